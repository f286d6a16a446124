// Starts replace runs, one worker thread per accepted click, and stops them at shutdown.
#pragma once

#include "app/regex/replace_run_view.h"
#include "app/regex/replace_tickets.h"
#include "app/regex/worker_threads.h"

#include <memory>

namespace regex {

class ReplaceRunner {
public:
    // `view` is shared by every run.
    explicit ReplaceRunner(std::shared_ptr<ReplaceRunView> view);
    // Cancels, joins the runs that have ended and leaves any other to end on its own (it
    // then touches nothing of the view). Call stopAll first to have every run joined.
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
    // Cancels, serves the user-interface thread until every run has ended (for a bounded
    // time) and joins them; true when none had to be left to end on its own.
    bool stopAll(const WorkerThreads::Serve& serve);

    // Whether a run has not ended yet.
    bool isRunning() const;
    // Waits up to `timeoutMs` until every run started so far has ended and joins them; false
    // when one had not. Not on a thread the runs wait for.
    bool waitForRuns(int timeoutMs);

private:
    // Shared with the runs, which may outlive the runner.
    struct Shared {
        std::shared_ptr<ReplaceRunView> view;
        ReplaceTickets tickets;
    };

    std::shared_ptr<Shared> shared_;
    WorkerThreads workers_;
};

} // namespace regex
