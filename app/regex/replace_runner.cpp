// Replace runs on worker threads; the tickets keep their display to the last one confirmed.
#include "app/regex/replace_runner.h"

#include "app/regex/replace_run.h"

namespace regex {

ReplaceRunner::ReplaceRunner(std::shared_ptr<ReplaceRunView> view)
    : shared_(std::make_shared<Shared>())
{
    shared_->view = std::move(view);
}

ReplaceRunner::~ReplaceRunner()
{
    cancel();
}

void ReplaceRunner::start()
{
    if (shared_->tickets.cancelled() || !CheckReplaceInput(*shared_->view))
        return;
    // The run stops through its ticket, which a later confirmed dialog or the cancel stops.
    workers_.start(
        [shared = shared_](WorkerThreads::Id, std::stop_source) { AskReplacement(*shared->view, shared->tickets); });
}

void ReplaceRunner::cancel()
{
    shared_->tickets.cancel();
}

bool ReplaceRunner::stopAll(const WorkerThreads::Serve& serve)
{
    cancel();
    return workers_.stopAll(serve);
}

bool ReplaceRunner::isRunning() const
{
    return workers_.running();
}

bool ReplaceRunner::waitForRuns(int timeoutMs)
{
    return workers_.waitForAll(timeoutMs);
}

} // namespace regex
