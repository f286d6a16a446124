// Finds live marks on worker threads, one computation per request. A newer request stops
// every older computation (its search ends at the next match) and only the newest one is
// delivered. The runner knows nothing of windows: it reads the test text through a
// function and hands the marks to another, both called on the worker.
#pragma once

#include "app/regex/match_marks.h"
#include "app/regex/worker_threads.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace regex {

class MatchMarkRunner {
public:
    struct Request {
        std::string pattern;
        RegexOptions options;
    };
    // Gives the test text in the form asked for, or null when there is none to read.
    using TextSource = std::function<std::shared_ptr<const TestText>(TestTextForm form)>;
    // Receives the marks of request `ticket`; must not wait for the thread that starts
    // requests. Not called for a computation that was stopped.
    using Delivery = std::function<void(std::uint64_t ticket, MatchMarks marks)>;

    MatchMarkRunner(TextSource source, Delivery delivery);
    // Stops every computation; joins those that have ended and leaves any other (inside one
    // engine attempt, or waiting for the text) to end on its own without delivering. Call
    // stopAll first to have every computation joined.
    ~MatchMarkRunner();
    MatchMarkRunner(const MatchMarkRunner&) = delete;
    MatchMarkRunner& operator=(const MatchMarkRunner&) = delete;

    // Starts computing the marks of `request` and returns its ticket at once.
    std::uint64_t start(Request request);
    // Reads the test text in `form` on a worker and delivers nothing: reading a big text
    // takes a good part of a second the first time, and it does not depend on the pattern,
    // so the text source can have it ready before the request that needs it. A newer
    // request does not stop the reading.
    void prepareText(TestTextForm form);
    // Stops every computation; none of them delivers.
    void cancel();
    // Cancels, serves what the computations may wait for (reading the text) until they have
    // ended, for a bounded time, and joins them; true when none had to be left.
    bool stopAll(const WorkerThreads::Serve& serve);
    // The ticket of the last request (0 before the first).
    std::uint64_t lastTicket() const;
    // Whether a computation has not ended yet.
    bool isRunning() const;

private:
    // Shared with the computations, which may outlive the runner.
    std::shared_ptr<const TextSource> source_;
    std::shared_ptr<const Delivery> delivery_;
    WorkerThreads workers_;
};

} // namespace regex
