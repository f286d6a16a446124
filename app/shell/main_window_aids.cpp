// The editing aids on the main window: the syntax tree writes hints into the hint view, and
// the search row finds and marks the keyword in the test text.
#include "app/shell/main_window.h"

#include "app/shell/control_names.h"
#include "platform/edit_box.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"

namespace shell {

void MainWindow::createAids()
{
    const platform::TreeView tree = platform::TreeView::named(window_, names::syntaxTree);
    syntaxHelp_ = std::make_unique<aids::SyntaxHelp>(
        aids::SyntaxHelp::Views{tree, platform::TabStrip::named(window_, names::workTabs),
                                platform::EditBox::named(window_, names::syntaxHintView)},
        [this] { ShowTabView(); });
    tree.setOnSelectionChanged([this](int) { OnSyntaxTreeSelect(); });

    const platform::RichEdit testText = platform::RichEdit::named(window_, names::testTextView);
    // The test text shows in the font of the search marks, so marking and unmarking change
    // only weight and colour.
    testText.setFont(aids::searchFontFamily(), aids::kSearchFontPoints);
    keywordSearch_ = std::make_unique<aids::KeywordSearch>(
        testText, [this] { return objects_.keywordEdit.text(); },
        [this](const std::string& status) { objects_.statusLine().text(status); });
}

void MainWindow::OnSyntaxTreeSelect()
{
    if (syntaxHelp_)
        syntaxHelp_->OnSyntaxTreeSelect();
}

void MainWindow::SearchKeyword()
{
    if (waitsForLoad(TextCommand::Search))
        return;
    if (keywordSearch_)
        keywordSearch_->SearchKeyword();
}

void MainWindow::ResetKeywordSearch()
{
    if (keywordSearch_)
        keywordSearch_->ResetKeywordSearch();
}

} // namespace shell
