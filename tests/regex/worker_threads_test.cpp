// The worker lifecycle every runner shares: stopping older workers by id, bounded waits, a
// shutdown that serves workers until they end and leaves, never joins, one that does not.
#include "app/regex/worker_threads.h"

#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using regex::WorkerThreads;

namespace {

constexpr int kLimitMs = 20000;
// Longer than any watchdog here: a shutdown that joined a worker at its gate would hang.
constexpr int kGateLimitMs = 120000;

// Waits up to `timeoutMs` for `condition`, as a served UI thread would, calling `onRound`
// each time it would serve.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs, const std::function<void()>& onRound = {})
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (onRound)
            onRound();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A gate a worker waits at, blind to its stop request, like a worker inside one engine call.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::atomic<bool> passed{false};

    void waitOpen()
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(kGateLimitMs), [&] { return open; });
        passed = true;
    }
    void openUp()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// A worker that ends once it has seen its stop request (or after the limit).
void untilStopped(WorkerThreads::Id, std::stop_source stop)
{
    waitUntil([&] { return stop.stop_requested(); }, kLimitMs);
}

} // namespace

TEST(WorkerThreads, IdsGrowAndAStopBeforeAnIdReachesOnlyOlderWorkers)
{
    Watchdog watchdog("stopping older workers", std::chrono::seconds(60));
    WorkerThreads workers;
    std::atomic<int> stoppedMask{0};
    const auto worker = [&](WorkerThreads::Id id, std::stop_source stop) {
        if (waitUntil([&] { return stop.stop_requested(); }, kLimitMs))
            stoppedMask |= 1 << id;
    };
    const WorkerThreads::Id first = workers.start(worker);
    const WorkerThreads::Id second = workers.start(worker);
    const WorkerThreads::Id third = workers.start(worker);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(third, 3u);
    EXPECT_EQ(workers.lastId(), third);

    workers.stopper().requestStopBefore(third);
    ASSERT_TRUE(waitUntil([&] { return stoppedMask == 0b0110; }, kLimitMs)) << stoppedMask;
    EXPECT_TRUE(workers.running()) << "the newest worker goes on";

    workers.requestStop();
    ASSERT_TRUE(workers.waitForAll(kLimitMs));
    EXPECT_EQ(stoppedMask, 0b1110);
    EXPECT_FALSE(workers.running());
}

TEST(WorkerThreads, WaitingForAllIsBoundedAndTheWorkIsGoneOnceItReturnsTrue)
{
    Watchdog watchdog("waiting for workers", std::chrono::seconds(60));
    auto gate = std::make_shared<Gate>();
    WorkerThreads workers;
    workers.start([gate](WorkerThreads::Id, std::stop_source) { gate->waitOpen(); });

    EXPECT_FALSE(workers.waitForAll(50)) << "the worker is still at its gate";
    EXPECT_TRUE(workers.running());

    gate->openUp();
    ASSERT_TRUE(workers.waitForAll(kLimitMs));
    EXPECT_FALSE(workers.running());
    EXPECT_EQ(gate.use_count(), 1) << "what the work held went with it";
}

// A worker that waits for the thread that shuts down (as a replace run waits for its
// dialog) ends once that thread serves it, and is joined.
TEST(WorkerThreads, StoppingServesAWorkerThatWaitsForTheServingThreadAndJoinsIt)
{
    Watchdog watchdog("stopping a served worker", std::chrono::seconds(60));
    const int leftBefore = WorkerThreads::leftBehind();
    std::atomic<bool> served{false};
    WorkerThreads workers;
    workers.start([&](WorkerThreads::Id, std::stop_source stop) {
        waitUntil([&] { return served.load(); }, kLimitMs);
        untilStopped(0, stop);
    });
    workers.start(untilStopped);

    int rounds = 0;
    const bool joinedAll = workers.stopAll([&](const std::function<bool()>& ended, int timeoutMs) {
        return waitUntil(ended, timeoutMs, [&] {
            ++rounds;
            served = true;
        });
    });

    EXPECT_TRUE(joinedAll);
    EXPECT_GT(rounds, 0) << "the shutdown served";
    EXPECT_FALSE(workers.running());
    EXPECT_EQ(WorkerThreads::leftBehind(), leftBefore);
}

// A worker blind to its stop request outlasts the grace: shutdown returns without joining
// it, and the worker later ends on what it owns.
TEST(WorkerThreads, AWorkerThatOutlastsTheGraceIsLeftNotJoined)
{
    for (const bool byDestructor : {false, true}) {
        SCOPED_TRACE(byDestructor ? "destructor" : "stopAll");
        Watchdog watchdog("leaving a worker behind", std::chrono::seconds(30));
        const int leftBefore = WorkerThreads::leftBehind();
        auto gate = std::make_shared<Gate>();
        {
            WorkerThreads workers;
            workers.start([gate](WorkerThreads::Id, std::stop_source) { gate->waitOpen(); });
            if (!byDestructor) {
                EXPECT_FALSE(workers.stopAll(
                    [](const std::function<bool()>& ended, int timeoutMs) { return waitUntil(ended, timeoutMs); }));
                EXPECT_FALSE(workers.running()) << "a worker left behind is no longer the owner's";
            }
        }
        EXPECT_EQ(WorkerThreads::leftBehind(), leftBefore + 1);
        EXPECT_FALSE(gate->passed);

        gate->openUp();
        EXPECT_TRUE(waitUntil([&] { return gate.use_count() == 1; }, kLimitMs)) << "the left worker ended";
        EXPECT_TRUE(gate->passed);
    }
}

TEST(WorkerThreads, AStopperStillWorksOnceItsOwnerHasGone)
{
    std::optional<WorkerThreads::Stopper> stopper;
    {
        WorkerThreads workers;
        stopper = workers.stopper();
        workers.start(untilStopped);
        ASSERT_TRUE(workers.running());
        stopper->requestStop();
        ASSERT_TRUE(workers.waitForAll(kLimitMs));
    }
    stopper->requestStop();
    stopper->requestStopBefore(10);
}
