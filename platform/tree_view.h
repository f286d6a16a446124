// The tree view: items given in pre-order with their level (1 = root), text, image index
// and whether they start expanded; an image list; the current item by pre-order index; and
// an event for every change of the current item.
//
// Rows are 18 pixels high, more only where the font needs it.
//
// An item's index is its position in pre-order (a parent before its children, siblings in
// order), counted over all items whether or not their parents are expanded, from 0.
#pragma once

#include "platform/standard_control.h"

#include <QImage>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TreeItem {
    int level = 1;    // 1 = root; at most one deeper than the item before
    std::string text; // GBK
    int imageIndex = 0;
    bool expanded = false;
};

struct TreeViewOptions {
    std::vector<QImage> images;
    std::vector<TreeItem> items;
    bool visible = true;
};

class TreeView : public StandardControl {
public:
    using SelectionHandler = std::function<void(int newIndex)>;

    TreeView() = default;

    static TreeView named(WindowHandle parent, std::string_view name);
    static TreeView create(WindowHandle parent, std::string_view name, const QRect& geometry,
                           const TreeViewOptions& options = {});

    void setImageList(const std::vector<QImage>& images) const;

    // Appends an item after all others, so items go in in pre-order. A level below 1 is a
    // root; a level more than one deeper than the previous item's is taken as one deeper.
    // Returns the item's index, -1 when the control is gone.
    int appendItem(const TreeItem& item) const;
    int itemCount() const;
    std::string itemText(int index) const; // empty for no such item
    int itemImage(int index) const;        // -1 for no such item
    bool isExpanded(int index) const;

    // The current (selected) item, -1 when there is none.
    int currentIndex() const;
    // Makes `index` current and visible, expanding its parents; -1 (or no such item)
    // leaves no item current.
    void setCurrent(int index) const;

    // Called after every change of the current item, by the mouse, the keyboard or the
    // program, with the new index (-1 when none is current any more).
    void setOnSelectionChanged(SelectionHandler handler) const;

private:
    explicit TreeView(WindowHandle handle)
        : StandardControl(handle)
    { }
};

} // namespace platform
