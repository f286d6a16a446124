// Starts match runs on worker threads, one per request, and keeps the result table to one
// run at a time: once a newer run writes its first update, every older run finds its next
// update refused and ends. A newer run stopped by its input check takes nothing over, so
// a click with an empty pattern leaves the run in progress alone.
#pragma once

#include "app/regex/match_run_view.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace regex {

class MatchRunner {
public:
    // `view` is shared by every run; its calls are made one at a time.
    explicit MatchRunner(std::shared_ptr<MatchRunView> view);
    // Stops every run at its next update and waits for the threads. Runs that wait for the
    // user-interface thread must be released first (the platform does so once its message
    // loop has ended).
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Starts a run on a new thread and returns at once.
    void start();

    // Waits until every run started so far has ended; for tests and shutdown. Not on a
    // thread the runs wait for: use isRunning() there while serving their requests.
    void waitForRuns();
    bool isRunning();

private:
    class RunView;
    struct Run;

    bool claim(std::uint64_t ticket);
    void reapFinishedRuns();

    std::shared_ptr<MatchRunView> view_;
    std::mutex updateMutex_; // held for each update of the table, never across a pause
    std::uint64_t activeTicket_ = 0;
    std::uint64_t lastTicket_ = 0;
    std::mutex runsMutex_;
    std::vector<std::unique_ptr<Run>> runs_;
};

} // namespace regex
