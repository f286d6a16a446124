// Starts replace runs, one worker thread per accepted click, and stops them at shutdown.
#pragma once

#include "app/regex/replace_run_view.h"
#include "app/regex/replace_tickets.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace regex {

class ReplaceRunner {
public:
    // `view` is shared by every run.
    explicit ReplaceRunner(std::shared_ptr<ReplaceRunView> view);
    // Cancels and joins. A run waiting for the user-interface thread must be served or
    // released first (see cancel), or this waits for it.
    ~ReplaceRunner();
    ReplaceRunner(const ReplaceRunner&) = delete;
    ReplaceRunner& operator=(const ReplaceRunner&) = delete;

    // The click: the input check on the calling (user-interface) thread, then the dialog
    // and the replacement on a new thread. Returns at once; nothing starts once cancelled.
    void start();

    // From now on no dialog opens, no run writes and a replacement under way stops at its
    // next check. Runs waiting for the user-interface thread end as soon as it serves them
    // (or stops serving). Does not wait.
    void cancel();

    // Whether a run has not ended yet; shutdown serves the user interface until it is false.
    bool isRunning();
    // Joins every run started so far. Not on a thread the runs wait for.
    void waitForRuns();

private:
    struct Run {
        std::atomic<bool> finished{false};
        std::jthread thread;
    };

    void reapFinishedRuns();

    std::shared_ptr<ReplaceRunView> view_;
    ReplaceTickets tickets_;
    std::mutex runsMutex_; // guards runs_; never held while waiting for a run
    std::vector<std::unique_ptr<Run>> runs_;
};

} // namespace regex
