// Replace runs on worker threads; the tickets keep their display to the last one confirmed.
#include "app/regex/replace_runner.h"

#include "app/regex/replace_run.h"

#include <algorithm>

namespace regex {

ReplaceRunner::ReplaceRunner(std::shared_ptr<ReplaceRunView> view)
    : view_(std::move(view))
{ }

ReplaceRunner::~ReplaceRunner()
{
    cancel();
    waitForRuns();
}

void ReplaceRunner::start()
{
    if (tickets_.cancelled() || !CheckReplaceInput(*view_))
        return;
    std::lock_guard lock(runsMutex_);
    reapFinishedRuns();
    auto run = std::make_unique<Run>();
    Run& started = *run;
    started.thread = std::jthread([this, &started] {
        AskReplacement(*view_, tickets_);
        started.finished = true;
    });
    runs_.push_back(std::move(run));
}

void ReplaceRunner::cancel()
{
    tickets_.cancel();
}

bool ReplaceRunner::isRunning()
{
    std::lock_guard lock(runsMutex_);
    return std::any_of(runs_.begin(), runs_.end(), [](const std::unique_ptr<Run>& run) { return !run->finished; });
}

void ReplaceRunner::waitForRuns()
{
    std::vector<std::unique_ptr<Run>> runs;
    {
        std::lock_guard lock(runsMutex_);
        runs.swap(runs_);
    }
    runs.clear(); // each jthread joins as it goes
}

void ReplaceRunner::reapFinishedRuns()
{
    std::erase_if(runs_, [](const std::unique_ptr<Run>& run) { return run->finished.load(); });
}

} // namespace regex
