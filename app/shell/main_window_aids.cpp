// The editing aids on the main window: the syntax tree writes hints into the hint view, and
// the search row finds and marks the keyword in the test text.
#include "app/shell/main_window.h"

namespace shell {

void MainWindow::createAids()
{
    syntaxHelp_ = std::make_unique<aids::SyntaxHelp>(
        aids::SyntaxHelp::Views{controls_.syntaxTree, controls_.syntaxHintView},
        [this] { showWorkTab(WorkTab::SyntaxHint); });
    controls_.syntaxTree.setOnSelectionChanged([this](int) { OnSyntaxTreeSelect(); });

    const platform::RichEdit& testText = controls_.testTextView;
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
