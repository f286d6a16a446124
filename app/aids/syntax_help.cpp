// Selecting in the syntax-help tree: entries write their hint, examples their whole text.
#include "app/aids/syntax_help.h"

#include "app/aids/syntax_entry_hint.h"
#include "app/aids/syntax_tree_items.h"

#include <optional>
#include <utility>

namespace aids {

SyntaxHelp::SyntaxHelp(Views views, std::function<void()> showHintTab)
    : views_(std::move(views))
    , showHintTab_(std::move(showHintTab))
{ }

void SyntaxHelp::OnSyntaxTreeSelect()
{
    // Roots and groups carry the book image; with nothing selected the image is -1.
    const int index = views_.tree.currentIndex();
    if (views_.tree.itemImage(index) != kNoteImage)
        return;
    if (index < kFirstExampleIndex) {
        ShowSyntaxEntryHint();
        return;
    }
    showHintTab();
    if (const std::optional<std::string> example = exampleText(index))
        views_.hintView.setText(*example);
}

void SyntaxHelp::ShowSyntaxEntryHint()
{
    showHintTab();
    views_.hintView.setText(syntaxEntryHint(views_.tree.itemText(views_.tree.currentIndex())));
}

void SyntaxHelp::showHintTab()
{
    if (showHintTab_)
        showHintTab_();
}

} // namespace aids
