// The syntax-help tree's handler: selecting an entry shows its hint in the hint view on the
// first tab; selecting a root or a group does nothing.
#pragma once

#include "platform/edit_box.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"

#include <functional>

namespace aids {

class SyntaxHelp {
public:
    struct Views {
        platform::TreeView tree;    // 树型框1
        platform::TabStrip tabs;    // 高级选择夹1
        platform::EditBox hintView; // 编辑框_语法提示
    };

    // `showTabView` makes the visible views match the current tab.
    SyntaxHelp(Views views, std::function<void()> showTabView);

    // Handler of every change of the tree's current item, by mouse, keyboard or program.
    void OnSyntaxTreeSelect();
    // Shows the hint of the current syntax entry: its token, the separator, its explanation.
    void ShowSyntaxEntryHint();

private:
    void showHintTab();

    Views views_;
    std::function<void()> showTabView_;
};

} // namespace aids
