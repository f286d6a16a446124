// Reading the match run's input from the main window and writing its results there. The
// inputs are read on the run's worker thread (each control operation is carried out on the
// UI thread); the writes come in batches that the runner posts to the UI thread.
#include "app/shell/main_window_match_view.h"

#include "app/regex/result_columns.h"
#include "app/shell/check_box_options.h"
#include "app/shell/information_box.h"
#include "app/shell/main_window.h"
#include "app/shell/searching_status.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace shell {

namespace {

// A search shorter than this shows no busy cursor, so quick runs do not flicker.
constexpr int kBusyCursorDelayMs = 200;

} // namespace

std::string MainWindowMatchView::pattern()
{
    return window_.controls().patternEdit.text();
}

bool MainWindowMatchView::testTextIsEmpty()
{
    return window_.controls().testTextView.isEmpty();
}

std::shared_ptr<const regex::TestText> MainWindowMatchView::testText(regex::TestTextForm form)
{
    const platform::RichEdit& view = window_.controls().testTextView;
    // Read before the text: a change in between makes the text look older than it is, so
    // that rows of this run are never taken for rows of a newer text.
    const std::uint64_t revision = view.changeCount();
    const auto keep = [this, revision](KeptText& kept, auto snapshot) -> std::shared_ptr<const regex::TestText> {
        if (!snapshot)
            return nullptr;
        std::lock_guard lock(textMutex_);
        if (snapshot != kept.snapshot) {
            kept.snapshot = snapshot;
            kept.text = std::make_shared<const regex::TestText>(std::move(snapshot), revision);
        }
        return kept.text;
    };
    if (form == regex::TestTextForm::Utf16)
        return keep(keptUtf16_, view.wideTextSnapshot());
    return keep(keptGbk_, view.textSnapshot());
}

regex::RegexOptions MainWindowMatchView::options()
{
    return checkBoxOptions(window_.objects());
}

void MainWindowMatchView::showInputMessage(const std::string& text)
{
    ShowInformation(window_.handle(), text, gbk(u"匹配信息:"));
}

bool MainWindowMatchView::showResults()
{
    if (!window_.controls().workTabs.exists())
        return false;
    window_.showWorkTab(WorkTab::Results);
    return true;
}

bool MainWindowMatchView::clearTable()
{
    pendingColumns_.clear();
    rowTargets_.clear();
    const platform::ListView& table = window_.controls().resultTable;
    if (!table.exists())
        return false;
    table.deleteAllItems();
    // The fixed columns stay; every sub-expression column of the last run goes.
    const auto fixed = static_cast<int>(regex::fixedResultColumns().size());
    if (table.columnCount() > fixed)
        table.deleteColumnsFrom(fixed);
    return true;
}

// Columns wait for the next rows or status of the run (every run that adds columns writes
// one of them next) and then go in together.
bool MainWindowMatchView::addColumn(const std::string& title, int width)
{
    if (!window_.controls().resultTable.exists())
        return false;
    pendingColumns_.push_back({title, width});
    return true;
}

bool MainWindowMatchView::appendPendingColumns()
{
    if (pendingColumns_.empty())
        return true;
    const std::vector<platform::ListColumn> columns = std::move(pendingColumns_);
    pendingColumns_.clear();
    return window_.controls().resultTable.appendColumns(columns) >= 0;
}

bool MainWindowMatchView::addRow(const regex::ResultRow& row)
{
    return addRows({row});
}

bool MainWindowMatchView::addRows(const std::vector<regex::ResultRow>& rows)
{
    if (!appendPendingColumns())
        return false;
    std::vector<platform::ListView::Item> items;
    items.reserve(rows.size());
    for (const regex::ResultRow& row : rows) {
        items.push_back({row.cells, row.image});
        rowTargets_.push_back({row.where, row.textRevision});
    }
    return window_.controls().resultTable.appendItems(std::move(items)) >= 0;
}

std::optional<MainWindowMatchView::RowTarget> MainWindowMatchView::rowTarget(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= rowTargets_.size())
        return std::nullopt;
    const RowTarget& target = rowTargets_[static_cast<std::size_t>(row)];
    if (!target.where.matched())
        return std::nullopt; // a message row
    return target;
}

bool MainWindowMatchView::setStatus(const std::string& text)
{
    appendPendingColumns();
    window_.objects().statusLine().text(text);
    return true;
}

void MainWindowMatchView::searchStarted(std::shared_ptr<const regex::SearchProgress> progress)
{
    showSearchingWhileRunning(window_.lifetime(), window_.objects().statusLine(), std::move(progress));
    ++searching_;
    platform::postToUiThreadAfter(kBusyCursorDelayMs, [self = shared_from_this()] { self->updateBusyCursor(); });
}

void MainWindowMatchView::searchFinished()
{
    --searching_;
    platform::postToUiThread([self = shared_from_this()] { self->updateBusyCursor(); });
}

void MainWindowMatchView::updateBusyCursor()
{
    const bool busy = searching_ > 0;
    if (busy == busyShown_)
        return;
    busyShown_ = busy;
    if (busy)
        platform::beginBusyCursor();
    else
        platform::endBusyCursor();
}

void MainWindowMatchView::post(std::function<void()> work)
{
    platform::postToUiThread(std::move(work));
}

} // namespace shell
