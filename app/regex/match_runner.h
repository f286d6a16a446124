// Starts match runs on worker threads, one per request, and keeps the result table to one
// run at a time. A run's writes are collected and handed to the view's thread in batches,
// without waiting; each batch is checked there against the run that holds the table. Once
// a newer run's first batch arrives, it holds the table, every older run is told to stop
// (its search ends at the next match) and its later batches are dropped. A newer run
// stopped by its input check takes nothing over, so a click with an empty pattern leaves
// the run in progress alone.
#pragma once

#include "app/regex/match_run_view.h"
#include "app/regex/worker_threads.h"

#include <chrono>
#include <memory>

namespace regex {

class MatchRunner {
public:
    // Rows come no faster than one per `rowPace` (the table visibly grows row by row), in
    // batches no longer than `batchSpan`.
    struct Pacing {
        std::chrono::microseconds rowPace{2000};
        std::chrono::microseconds batchSpan{16000};
    };

    // `view` is shared by every run. Its writes are called only inside work given to
    // view->post(), one batch at a time; its inputs and message box from the workers.
    explicit MatchRunner(std::shared_ptr<MatchRunView> view);
    MatchRunner(std::shared_ptr<MatchRunView> view, Pacing pacing);
    // Cancels every run, joins those that have ended and leaves any other to finish on its
    // own (it then touches nothing of the view). Call stopAll first to have every run
    // joined.
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Starts a run on a new thread and returns at once.
    void start();
    // Stops every run: searches end at their next match, pending batches are dropped and
    // no run writes again. Runs started later run normally.
    void cancel();
    // Cancels, serves the view's thread until every run has ended (for a bounded time) and
    // joins them; true when none had to be left to end on its own.
    bool stopAll(const WorkerThreads::Serve& serve);

    // Whether a run has not ended yet, or the table does not show all it wrote yet.
    bool isRunning() const;
    // Waits up to `timeoutMs` until every run started so far has ended; false when one had
    // not. Only where the runs need nothing from the calling thread (a view whose post()
    // runs the work at once); elsewhere serve that thread until isRunning() is false.
    bool waitForRuns(int timeoutMs);

private:
    struct Shared;
    class RunView;

    WorkerThreads workers_;
    std::shared_ptr<Shared> shared_;
};

} // namespace regex
