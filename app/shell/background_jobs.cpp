// Starting, stopping and joining the background jobs.
#include "app/shell/background_jobs.h"

#include "platform/application.h"

#include <algorithm>

namespace shell {

namespace {

// A job checks its stop token at short intervals and waits for the UI thread only through
// calls that are served here, so it ends well within this.
constexpr int kStopGraceMs = 10000;

} // namespace

BackgroundJobs::~BackgroundJobs()
{
    stopAll();
}

void BackgroundJobs::start(std::function<void(std::stop_token)> work)
{
    joinEnded();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([work = std::move(work), done](std::stop_token stop) {
        work(stop);
        done->store(true);
    });
    jobs_.push_back({std::move(done), std::move(thread)});
}

void BackgroundJobs::requestStop()
{
    for (Job& job : jobs_)
        job.thread.request_stop();
}

void BackgroundJobs::stopAll()
{
    requestStop();
    platform::pumpMessagesUntil([this] { return !running(); }, kStopGraceMs);
    jobs_.clear(); // joins
}

bool BackgroundJobs::running() const
{
    return std::any_of(jobs_.begin(), jobs_.end(), [](const Job& job) { return !job.done->load(); });
}

void BackgroundJobs::joinEnded()
{
    std::erase_if(jobs_, [](const Job& job) { return job.done->load(); });
}

} // namespace shell
