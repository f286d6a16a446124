// Creating a window from its description.
#include "platform/window_description.h"

#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/open_file_dialog.h"
#include "platform/popup_menu.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"

namespace platform {

// Searches linearly and returns the first control with exactly this name, so with duplicate names
// the earlier one wins; null when none matches. The pointer stays valid only while `controls` is
// not changed.
const ControlDescription* WindowDescription::control(const std::string& name) const
{
    for (const ControlDescription& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Same search over `menus`: first exact match, or null.
const MenuDescription* WindowDescription::menu(const std::string& name) const
{
    for (const MenuDescription& m : menus)
        if (m.name == name)
            return &m;
    return nullptr;
}

namespace {

// Copies field by field and keeps the order, so the pre-order and levels of the description reach
// the tree unchanged.
std::vector<TreeItem> treeItemsOf(const std::vector<TreeItemDescription>& items)
{
    std::vector<TreeItem> converted;
    converted.reserve(items.size());
    for (const TreeItemDescription& item : items)
        converted.push_back({item.level, item.text, item.imageIndex, item.expanded});
    return converted;
}

std::vector<ListColumn> columnsOf(const std::vector<ColumnDescription>& columns)
{
    std::vector<ListColumn> converted;
    converted.reserve(columns.size());
    for (const ColumnDescription& column : columns)
        converted.push_back({column.title, column.width});
    return converted;
}

// A file dialog's filter may be given whole or split at its "|" into the items.
std::string filterOf(const std::vector<std::string>& parts)
{
    // Joins the parts with "|": {"Text (*.txt)", "*.txt"} gives "Text (*.txt)|*.txt", a single
    // whole filter passes as it is, and no parts give an empty filter.
    std::string filter;
    for (const std::string& part : parts) {
        // The separator goes only between parts, never before the first.
        if (!filter.empty())
            filter += '|';
        filter += part;
    }
    return filter;
}

void createControl(WindowHandle window, const ControlDescription& control)
{
    const QRect& place = control.geometry;
    // Each kind has its own create call with its own options; only the fields that kind uses are
    // read from the description.
    switch (control.kind) {
    case ControlKind::TreeView:
        TreeView::create(
            window, control.name, place,
            {.images = control.images, .items = treeItemsOf(control.treeItems), .visible = control.visible});
        break;
    case ControlKind::EditBox:
        EditBox::create(window, control.name, place,
                        {.text = control.text,
                         .multiLine = control.multiLine,
                         .readOnly = control.readOnly,
                         .visible = control.visible});
        break;
    case ControlKind::TabStrip:
        TabStrip::create(window, control.name, place, {.tabs = control.items, .visible = control.visible});
        break;
    case ControlKind::ListView:
        ListView::create(window, control.name, place,
                         {.columns = columnsOf(control.columns), .visible = control.visible});
        break;
    case ControlKind::RichEdit:
        RichEdit::create(window, control.name, place,
                         {.text = control.text, .readOnly = control.readOnly, .visible = control.visible});
        break;
    case ControlKind::OpenFileDialog: // shown on demand from its description
        // A file dialog takes no geometry: `text` becomes its title and `items` its filter.
        OpenFileDialog::create(window, control.name, control.text, filterOf(control.items));
        break;
    }
}

} // namespace

WindowHandle loadWindow(const WindowDescription& description, const std::function<void(WindowHandle)>& onCreated)
{
    // The whole build is one UI-thread call, so every control and menu exists before `onCreated`
    // runs; if the UI thread has stopped serving, a default handle comes back.
    return callOnUiThread([&] {
        TopLevelWindowOptions options;
        options.title = description.title;
        options.geometry = description.geometry;
        const WindowHandle window = createTopLevelWindow(options);
        // Controls are created in description order, and the menus after all of them.
        for (const ControlDescription& control : description.controls)
            createControl(window, control);
        for (const MenuDescription& menu : description.menus)
            PopupMenu::create(window, menu.name, menu.items);
        // An empty `onCreated` is skipped; when given, it runs on the UI thread before the handle
        // is returned.
        if (onCreated)
            onCreated(window);
        return window;
    });
}

} // namespace platform
