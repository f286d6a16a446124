// Looking up the main window's named controls and menus, once.
#include "app/shell/main_window_controls.h"

#include "app/shell/control_names.h"

namespace shell {

// Looks up each named control and pop-up menu of the loaded window once, by its name in the shared
// name table, so the rest of the program works with these small handle values.
MainWindowControls MainWindowControls::of(platform::WindowHandle window)
{
    using namespace platform;
    // Designated initializers have to keep the declaration order of MainWindowControls. Each
    // lookup sees the window as it is now, so this runs only after the window is loaded.
    return {
        .syntaxTree = TreeView::named(window, names::syntaxTree),
        .patternEdit = EditBox::named(window, names::patternEdit),
        .workTabs = TabStrip::named(window, names::workTabs),
        .syntaxHintView = EditBox::named(window, names::syntaxHintView),
        .replaceResultView = RichEdit::named(window, names::replaceResultView),
        .resultTable = ListView::named(window, names::resultTable),
        .generatedCodeView = EditBox::named(window, names::generatedCodeView),
        .testTextView = RichEdit::named(window, names::testTextView),
        .openFileDialog = OpenFileDialog::named(window, names::openFileDialog),
        .editMenu = PopupMenu::named(window, names::editMenu),
        .trayMenu = PopupMenu::named(window, names::trayMenu),
        .resultMenu = PopupMenu::named(window, names::resultMenu),
        .skinMenu = PopupMenu::named(window, names::skinMenu),
    };
}

} // namespace shell
