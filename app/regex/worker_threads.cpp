// Starting, stopping, joining and leaving worker threads.
#include "app/regex/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace regex {

namespace {

std::atomic<int> leftBehindCount{0};

} // namespace

struct WorkerThreads::Stopper::State {
    struct Worker {
        Id id = 0;
        std::stop_source stop;
        std::thread thread;
        bool ended = false; // guarded by the mutex
    };

    // Held only for bookkeeping: never while a worker runs, is joined or is told to stop.
    mutable std::mutex mutex;
    std::condition_variable workerEnded;
    Id lastId = 0;
    std::vector<std::shared_ptr<Worker>> workers;

    bool anyRunning() const
    {
        return std::any_of(workers.begin(), workers.end(), [](const auto& worker) { return !worker->ended; });
    }

    // Stop requests run the stop callbacks of the work, so they are made outside the lock.
    void requestStopWhere(const std::function<bool(Id)>& chosen)
    {
        std::vector<std::stop_source> stops;
        {
            std::lock_guard lock(mutex);
            for (const auto& worker : workers)
                if (chosen(worker->id))
                    stops.push_back(worker->stop);
        }
        for (std::stop_source& stop : stops)
            stop.request_stop();
    }
};

WorkerThreads::Stopper::Stopper(std::shared_ptr<State> state)
    : state_(std::move(state))
{ }

void WorkerThreads::Stopper::requestStop() const
{
    state_->requestStopWhere([](Id) { return true; });
}

void WorkerThreads::Stopper::requestStopBefore(Id id) const
{
    state_->requestStopWhere([id](Id worker) { return worker < id; });
}

WorkerThreads::WorkerThreads()
    : state_(std::make_shared<State>())
{ }

WorkerThreads::~WorkerThreads()
{
    requestStop();
    release(Unended::Leave);
}

WorkerThreads::Id WorkerThreads::start(Work work)
{
    release(Unended::Keep);
    auto worker = std::make_shared<State::Worker>();
    std::lock_guard lock(state_->mutex);
    worker->id = ++state_->lastId;
    // Given its thread before it is listed, under one lock, so that no one meets a listed
    // worker without one.
    worker->thread = std::thread([state = state_, worker, work = std::move(work)]() mutable {
        {
            // The work and what it holds go before the worker counts as ended.
            const Work owned = std::move(work);
            owned(worker->id, worker->stop);
        }
        {
            std::lock_guard ending(state->mutex);
            worker->ended = true;
        }
        state->workerEnded.notify_all();
    });
    state_->workers.push_back(std::move(worker));
    return state_->lastId;
}

void WorkerThreads::requestStop()
{
    stopper().requestStop();
}

WorkerThreads::Stopper WorkerThreads::stopper() const
{
    return Stopper(state_);
}

WorkerThreads::Id WorkerThreads::lastId() const
{
    std::lock_guard lock(state_->mutex);
    return state_->lastId;
}

bool WorkerThreads::running() const
{
    std::lock_guard lock(state_->mutex);
    return state_->anyRunning();
}

bool WorkerThreads::waitForAll(int timeoutMs)
{
    {
        std::unique_lock lock(state_->mutex);
        if (!state_->workerEnded.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [this] { return !state_->anyRunning(); }))
            return false;
    }
    release(Unended::Keep);
    return true;
}

bool WorkerThreads::stopAll(const Serve& serve)
{
    requestStop();
    serve([this] { return !running(); }, kStopGraceMs);
    return release(Unended::Leave);
}

int WorkerThreads::leftBehind()
{
    return leftBehindCount;
}

bool WorkerThreads::release(Unended unended)
{
    std::vector<std::shared_ptr<State::Worker>> ended;
    std::vector<std::shared_ptr<State::Worker>> left;
    {
        std::lock_guard lock(state_->mutex);
        std::erase_if(state_->workers, [&](const std::shared_ptr<State::Worker>& worker) {
            if (worker->ended)
                ended.push_back(worker);
            else if (unended == Unended::Leave)
                left.push_back(worker);
            else
                return false;
            return true;
        });
    }
    for (const auto& worker : ended)
        worker->thread.join();
    for (const auto& worker : left) {
        worker->thread.detach(); // it holds what it uses, see above
        ++leftBehindCount;
    }
    return left.empty();
}

} // namespace regex
