// Work the UI thread hands to threads of their own (copying the whole result table, reading
// a test-text file), so that the window keeps answering. Each job gets a stop token. At
// shutdown every job is told to stop and the UI thread is served until they have ended (a
// job may be waiting for it), then they are joined. Used only on the UI thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace shell {

class BackgroundJobs {
public:
    BackgroundJobs() = default;
    ~BackgroundJobs(); // stopAll()
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void start(std::function<void(std::stop_token)> work);
    // Tells every job to stop and returns at once.
    void requestStop();
    // Tells every job to stop, serves the UI thread until all have ended and joins them.
    void stopAll();
    bool running() const;

private:
    struct Job {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    void joinEnded();

    std::vector<Job> jobs_;
};

} // namespace shell
