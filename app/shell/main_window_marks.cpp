// The live marks of the test text and the result rows that lead to their matches.
#include "app/shell/main_window.h"

#include "app/shell/live_marks.h"
#include "app/shell/main_window_match_view.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace shell {

// Ties the live marks of the test text to edits of the text, the pattern and the three option
// boxes, and lets an activated result row select its match. One match view, made on first use,
// serves both the live marks and the row lookup.
std::shared_ptr<MainWindowMatchView> MainWindow::matchView()
{
    if (!matchView_)
        matchView_ = std::make_shared<MainWindowMatchView>(*this);
    return matchView_;
}

void MainWindow::bindLiveMarks()
{
    liveMarks_ = std::make_unique<LiveMarks>(*this, matchView());
    // These handlers use liveMarks_ without a check, so it is set before any of them is bound.
    controls_.testTextView.setOnTextChanging([this] { liveMarks_->inputChanged(); });
    const auto changed = [this] { liveMarks_->patternOrOptionChanged(); };
    controls_.patternEdit.setOnTextChanged(changed);
    for (toolkit::SkinCheckBox* option :
         {&objects_.caseSensitiveCheckBox, &objects_.multiLineCheckBox, &objects_.newEngineCheckBox})
        option->bindEvent(toolkit::TOOLKIT_CLICK, [changed](const toolkit::ControlEvent&) { changed(); });
    controls_.resultTable.setOnRowActivated([this](int row) { ShowMatchOfRow(row); });
}

bool MainWindow::liveMarksPending() const
{
    return liveMarks_ && liveMarks_->pending();
}

void MainWindow::ShowMatchOfRow(int row)
{
    if (!matchView_)
        return;
    const std::optional<MainWindowMatchView::RowTarget> target = matchView_->rowTarget(row);
    if (!target)
        return; // a message row leads nowhere
    const platform::RichEdit& view = controls_.testTextView;
    // A row keeps the change count of the text it was matched in; after any later edit its range
    // may be wrong, so the user is asked to match again.
    if (target->textRevision != view.changeCount()) {
        objects_.statusLine().text(gbk(u"提示：测试文本已改变, 请重新匹配!"));
        return;
    }
    showWorkTab(WorkTab::TestText);
    const auto begin = static_cast<int>(target->where.begin);
    view.setSelectionStart(begin);
    // The length is end minus begin: a match over 10 to 14 selects four characters from 10.
    view.setSelectionLength(static_cast<int>(target->where.end) - begin);
    platform::setFocus(view.handle());
}

} // namespace shell
