// The match run's view of the main window: the pattern edit, the test text, the check boxes,
// the result table, the status line and the message box.
#pragma once

#include "app/regex/match_run_view.h"
#include "platform/list_view.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace shell {

class MainWindow;

class MainWindowMatchView : public regex::MatchRunView, public std::enable_shared_from_this<MainWindowMatchView> {
public:
    explicit MainWindowMatchView(MainWindow& window)
        : window_(window)
    { }

    std::string pattern() override;
    bool testTextIsEmpty() override;
    std::shared_ptr<const regex::TestText> testText(regex::TestTextForm form) override;
    regex::RegexOptions options() override;
    void showInputMessage(const std::string& text) override;
    bool showResults() override;
    bool clearTable() override;
    bool addColumn(const std::string& title, int width) override;
    bool addRow(const regex::ResultRow& row) override;
    bool addRows(const std::vector<regex::ResultRow>& rows) override;
    bool setStatus(const std::string& text) override;
    void searchStarted(std::shared_ptr<const regex::SearchProgress> progress) override;
    void searchFinished() override;
    void post(std::function<void()> work) override;

    // Where the match of result row `row` lies in the test text, and the text's revision
    // when the run searched it; nothing for a message row or a row that is not there. UI
    // thread only.
    struct RowTarget {
        regex::MatchSpan where;
        std::uint64_t textRevision = 0;
    };
    std::optional<RowTarget> rowTarget(int row) const;

private:
    // On the UI thread: the busy cursor shows while a search has gone on for a moment.
    void updateBusyCursor();
    // On the UI thread: the columns added since the table last changed otherwise, appended
    // in one step (a pattern of thousands of groups adds thousands of columns).
    bool appendPendingColumns();

    MainWindow& window_;
    // The test text of the last run in each form, kept while the control's text is
    // unchanged so that runs over the same text share what was made of it.
    struct KeptText {
        std::shared_ptr<const void> snapshot;
        std::shared_ptr<const regex::TestText> text;
    };
    std::mutex textMutex_;
    KeptText keptGbk_;
    KeptText keptUtf16_;
    std::atomic<int> searching_{0};
    bool busyShown_ = false;                           // UI thread only
    std::vector<platform::ListColumn> pendingColumns_; // UI thread only
    std::vector<RowTarget> rowTargets_;                // UI thread only, one per table row
};

} // namespace shell
