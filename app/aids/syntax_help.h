// The syntax-help tree's handler: selecting an entry brings the hint view to the front and
// shows its hint there; selecting a root or a group does nothing.
#pragma once

#include "platform/edit_box.h"
#include "platform/tree_view.h"

#include <functional>

namespace aids {

class SyntaxHelp {
public:
    struct Views {
        platform::TreeView tree;    // 树型框1
        platform::EditBox hintView; // 编辑框_语法提示
    };

    // `showHintTab` selects the tab of the hint view and shows that view.
    SyntaxHelp(Views views, std::function<void()> showHintTab);

    // Handler of every change of the tree's current item, by mouse, keyboard or program.
    void OnSyntaxTreeSelect();
    // Shows the hint of the current syntax entry: its token, the separator, its explanation.
    void ShowSyntaxEntryHint();

private:
    void showHintTab();

    Views views_;
    std::function<void()> showHintTab_;
};

} // namespace aids
