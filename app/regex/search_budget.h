// How long one whole search may keep an engine busy: every match of a match run, or every
// replacement of a replace run. Past it the search gives up with what it found so far and
// outcome EngineError, whatever the size of the text and the pattern, so no pattern holds
// a run (and the user waiting for it) for minutes.
//
// The budget counts the engine's own work: processor time of the searching thread, so that a
// busy machine (other programs, the window repainting) does not make an ordinary search of a
// big text give up.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace regex {

// The budget of every search of the program. Tests give the engines a shorter one.
inline constexpr std::chrono::milliseconds kSearchBudget{1000};

// Processor time of the calling thread, in nanoseconds.
inline std::int64_t threadWorkNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The end of one search's budget, fixed when the search starts on the thread that runs it.
class SearchDeadline {
public:
    explicit SearchDeadline(std::chrono::nanoseconds budget)
        : endNs_(threadWorkNs() + budget.count())
    { }

    bool passed() const { return threadWorkNs() >= endNs_; }
    std::chrono::nanoseconds remaining() const
    {
        return std::chrono::nanoseconds(std::max<std::int64_t>(0, endNs_ - threadWorkNs()));
    }

private:
    std::int64_t endNs_;
};

} // namespace regex
