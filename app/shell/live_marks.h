// Marks the matches of the pattern in the test text while the user types. A change of the
// pattern, the test text or an option that a match run reads cancels the computation under
// way and starts a new one a moment after the last change; the marks found on the worker
// then go into the test-text view. They never touch the status line, the result table, the
// tabs, the undo history or the clipboard.
#pragma once

#include "app/regex/match_mark_runner.h"
#include "platform/rich_edit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace shell {

class MainWindow;
class MainWindowMatchView;

class LiveMarks {
public:
    // The pause after the last change before the marks are found.
    static constexpr int kSettleMs = 150;

    // `source` reads the test text as a match run reads it.
    LiveMarks(MainWindow& window, std::shared_ptr<MainWindowMatchView> source);
    ~LiveMarks();
    LiveMarks(const LiveMarks&) = delete;
    LiveMarks& operator=(const LiveMarks&) = delete;

    // On the UI thread: something the marks depend on changed (or is about to).
    void inputChanged();
    // The same for a change of the pattern or an option: the test text, which such a change
    // leaves alone, is read for the marks at once instead of after the pause.
    void patternOrOptionChanged();
    // Whether marks are still to come for the last change; tests serve the window until not.
    bool pending() const;
    // Stops every computation; no marks arrive after this.
    void stop();
    // Stops every computation and serves the UI thread until they have ended, for a bounded
    // time: a computation reads the window's controls before it searches, so this keeps it
    // from outliving the window.
    void stopAll();

private:
    void startComputing(std::uint64_t generation);
    void show(std::uint64_t ticket, std::shared_ptr<const platform::TextMarks> marks);

    MainWindow& window_;
    std::unique_ptr<regex::MatchMarkRunner> runner_;
    std::uint64_t generation_ = 0;    // changes so far
    std::uint64_t startedTicket_ = 0; // the computation of the last change, 0 before it starts
    // The test text revision and form last read ahead, so that each is read ahead once.
    std::optional<std::pair<std::uint64_t, regex::TestTextForm>> readAhead_;
    bool waiting_ = false;            // a change waits for its computation or its marks
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace shell
