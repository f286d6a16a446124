// Live-mark computations on worker threads, each stopped by the next request.
#include "app/regex/match_mark_runner.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace regex {

struct MatchMarkRunner::Shared {
    struct Job {
        std::uint64_t ticket = 0;
        std::stop_source stop;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    TextSource source;
    Delivery delivery;
    // Held only for bookkeeping, never while a computation runs or delivers.
    mutable std::mutex mutex;
    std::uint64_t lastTicket = 0;
    std::vector<std::shared_ptr<Job>> jobs;

    void stopAll()
    {
        std::lock_guard lock(mutex);
        for (const std::shared_ptr<Job>& job : jobs)
            job->stop.request_stop();
    }

    // What reap does with a job that has not ended: keep it listed, or let it end on its own.
    enum class Unended { Keep, Abandon };

    // Joins jobs that have ended; abandoning the unended, leaves the others to end on their own.
    void reap(Unended unended)
    {
        std::vector<std::shared_ptr<Job>> ended;
        {
            std::lock_guard lock(mutex);
            std::erase_if(jobs, [&](const std::shared_ptr<Job>& job) {
                if (!job->finished && unended == Unended::Keep)
                    return false;
                ended.push_back(job);
                return true;
            });
        }
        for (const std::shared_ptr<Job>& job : ended) {
            if (job->finished)
                job->thread.join();
            else
                job->thread.detach(); // it holds the shared state it uses
        }
    }

    static void compute(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Job>& job, const Request& request)
    {
        const std::stop_token stop = job->stop.get_token();
        std::shared_ptr<const TestText> text;
        if (!request.pattern.empty() && !stop.stop_requested())
            text = shared->source(markTextForm(request.options));
        if (stop.stop_requested())
            return;
        MatchMarks marks;
        if (text)
            marks = findMatchMarks(request.pattern, *text, request.options, stop);
        if (marks.outcome == SearchOutcome::Cancelled || stop.stop_requested())
            return;
        shared->delivery(job->ticket, std::move(marks));
    }
};

MatchMarkRunner::MatchMarkRunner(TextSource source, Delivery delivery)
    : shared_(std::make_shared<Shared>())
{
    shared_->source = std::move(source);
    shared_->delivery = std::move(delivery);
}

MatchMarkRunner::~MatchMarkRunner()
{
    shared_->stopAll();
    shared_->reap(Shared::Unended::Abandon);
}

std::uint64_t MatchMarkRunner::start(Request request)
{
    shared_->stopAll();
    shared_->reap(Shared::Unended::Keep);
    auto job = std::make_shared<Shared::Job>();
    std::lock_guard lock(shared_->mutex);
    job->ticket = ++shared_->lastTicket;
    shared_->jobs.push_back(job);
    job->thread = std::thread([shared = shared_, job, request = std::move(request)] {
        Shared::compute(shared, job, request);
        job->finished = true;
    });
    return job->ticket;
}

void MatchMarkRunner::cancel()
{
    shared_->stopAll();
}

std::uint64_t MatchMarkRunner::lastTicket() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->lastTicket;
}

bool MatchMarkRunner::isRunning() const
{
    std::lock_guard lock(shared_->mutex);
    return std::any_of(shared_->jobs.begin(), shared_->jobs.end(),
                       [](const std::shared_ptr<Shared::Job>& job) { return !job->finished; });
}

} // namespace regex
