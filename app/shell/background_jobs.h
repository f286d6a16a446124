// Work the UI thread hands to threads of their own (copying the whole result table, reading
// a test-text file), so that the window keeps answering. Each job gets a stop token. At
// shutdown every job is told to stop and the UI thread is served until they have ended (a
// job may be waiting for it), for a bounded time; then those that ended are joined and any
// other is left to end on its own. Used only on the UI thread.
#pragma once

#include "app/regex/worker_threads.h"

#include <functional>
#include <stop_token>

namespace shell {

class BackgroundJobs {
public:
    void start(std::function<void(std::stop_token)> work);
    // Tells every job to stop and returns at once.
    void requestStop();
    // Tells every job to stop, serves the UI thread until all have ended (for a bounded
    // time) and joins them; true when none had to be left to end on its own.
    bool stopAll();
    bool running() const;

private:
    regex::WorkerThreads workers_;
};

} // namespace shell
