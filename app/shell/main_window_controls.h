// The main window's named standard controls and pop-up menus, found once after the window
// is loaded. Each is a small value around the control's handle: copies name the same
// control, and once the window is gone every operation on one does nothing.
#pragma once

#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/open_file_dialog.h"
#include "platform/popup_menu.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/window_handle.h"

namespace shell {

struct MainWindowControls {
    platform::TreeView syntaxTree;
    platform::EditBox patternEdit;
    platform::TabStrip workTabs;
    platform::EditBox syntaxHintView;
    platform::RichEdit replaceResultView;
    platform::ListView resultTable;
    platform::EditBox generatedCodeView;
    platform::RichEdit testTextView;
    platform::OpenFileDialog openFileDialog;

    platform::PopupMenu editMenu;
    platform::PopupMenu trayMenu;
    platform::PopupMenu resultMenu;
    platform::PopupMenu skinMenu;

    // Looks each one up in `window` by its name in the window description.
    static MainWindowControls of(platform::WindowHandle window);
};

} // namespace shell
