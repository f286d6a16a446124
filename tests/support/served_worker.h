// A worker thread for widget tests that is joined the safe way: the UI thread is served
// until the worker has ended (a worker may be waiting for the UI thread), and on every path
// out of the test, an assertion that returns early included. A worker that does not end
// within the limit ends the test program with a failure instead of hanging it.
#pragma once

#include "platform/application.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

class ServedWorker {
public:
    explicit ServedWorker(std::function<void()> work)
        : thread_([this, work = std::move(work)] {
            work();
            finished_ = true;
        })
    { }
    ~ServedWorker() { join(); }
    ServedWorker(const ServedWorker&) = delete;
    ServedWorker& operator=(const ServedWorker&) = delete;

    bool finished() const { return finished_; }

    void join(int limitMs = 30000)
    {
        if (!thread_.joinable())
            return;
        if (!platform::pumpMessagesUntil([this] { return finished_.load(); }, limitMs)) {
            std::fprintf(stderr, "WORKER: a test's worker thread did not end within %d ms\n", limitMs);
            std::fflush(stderr);
            std::_Exit(3);
        }
        thread_.join();
    }

private:
    std::atomic<bool> finished_{false};
    std::thread thread_; // last: started once finished_ exists
};
