// Starting and stopping the background jobs.
#include "app/shell/background_jobs.h"

#include "platform/application.h"

namespace shell {

void BackgroundJobs::start(std::function<void(std::stop_token)> work)
{
    // Each job sees only its own stop source's token; the worker id is dropped, and the job is
    // moved into the lambda.
    workers_.start(
        [work = std::move(work)](regex::WorkerThreads::Id, std::stop_source stop) { work(stop.get_token()); });
}

void BackgroundJobs::requestStop()
{
    workers_.requestStop();
}

bool BackgroundJobs::stopAll()
{
    // The message pump is the wait, so the UI thread is served while jobs end.
    return workers_.stopAll(platform::pumpMessagesUntil);
}

bool BackgroundJobs::running() const
{
    return workers_.running();
}

} // namespace shell
