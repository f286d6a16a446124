// A window description: the main window's size, title, named standard controls and pop-up
// menus, as a form designer would store them. loadWindow creates the window from it.
#pragma once

#include "platform/window_handle.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind { TreeView, EditBox, TabStrip, ListView, RichEdit, OpenFileDialog };

struct ColumnDescription {
    std::string title; // GBK
    int width = 0;
};

struct TreeItemDescription {
    int level = 1;    // 1 = root
    std::string text; // GBK
    int imageIndex = 0;
    bool expanded = false;
};

struct ControlDescription {
    std::string name; // GBK, the name by which the program addresses the control
    ControlKind kind = ControlKind::EditBox;
    QRect geometry;
    std::string text;               // initial text (GBK); the dialog's title for a file dialog
    std::vector<std::string> items; // tab texts; the filter parts of a file dialog
    std::vector<ColumnDescription> columns;
    std::vector<TreeItemDescription> treeItems;
    std::vector<QImage> images; // a tree's image list
    bool visible = true;
    bool readOnly = false;
    bool multiLine = true; // edit boxes: false makes a one-line box
};

struct MenuDescription {
    std::string name;               // GBK
    std::vector<std::string> items; // GBK; "-" is a separator line
};

struct WindowDescription {
    std::string title; // GBK
    QRect geometry;
    std::vector<ControlDescription> controls;
    std::vector<MenuDescription> menus;

    const ControlDescription* control(const std::string& name) const;
    const MenuDescription* menu(const std::string& name) const;
};

// Creates the window and its controls, hidden, then calls `onCreated` with the window (the
// created event), which decides how the window becomes visible.
WindowHandle loadWindow(const WindowDescription& description, const std::function<void(WindowHandle)>& onCreated);

} // namespace platform
