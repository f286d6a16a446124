// How long one whole search may keep an engine busy: every match of a match run, or every
// replacement of a replace run. Past it the search gives up with what it found so far and
// outcome EngineError, so no runaway pattern holds a run (and the user waiting for it) for
// minutes.
//
// The budget grows with the text: a second for the first megabyte and a tenth of a second for
// every further one. A search whose work grows linearly with the text runs well within that
// (the slowest ordinary patterns go at tens of megabytes a second, see search_budget_bench),
// so only work that grows faster than the text, exponentially within one attempt or
// quadratically over the text, reaches it; on a text of 64 MB it then ends after 7.3 s.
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

struct SearchBudget {
    std::chrono::nanoseconds base{std::chrono::seconds(1)};
    // Added for each megabyte (2^20 units: bytes, or UTF-16 code units) beyond the first.
    std::chrono::nanoseconds perMegabyte{std::chrono::milliseconds(100)};

    // The budget of a search over a text of `units` code units.
    std::chrono::nanoseconds forText(std::int64_t units) const
    {
        constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;
        const std::int64_t beyond = std::max<std::int64_t>(0, units - kMegabyte);
        return base + perMegabyte * beyond / kMegabyte;
    }

    // A fixed budget, whatever the size of the text (tests).
    static constexpr SearchBudget fixed(std::chrono::nanoseconds total) { return {total, {}}; }
};

// The budget of every search of the program. Tests give the engines a shorter one.
inline constexpr SearchBudget kSearchBudget{};

// Processor time of the calling thread, in nanoseconds.
inline std::int64_t threadWorkNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The coarse monotonic clock: read in a few nanoseconds, fine to a few milliseconds.
inline std::int64_t coarseNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The end of one search's budget, fixed when the search starts on the thread that runs it.
class SearchDeadline {
public:
    explicit SearchDeadline(std::chrono::nanoseconds budget)
        : endNs_(threadWorkNs() + budget.count())
        , nextLookNs_(coarseNowNs() + budget.count())
    { }

    bool passed() const { return threadWorkNs() >= endNs_; }

    // The same, cheap enough to ask between every two matches: it looks at a clock only
    // every few calls, as a call of an engine between two looks is short (a few milliseconds
    // at most) while a run of tiny matches would pay for every look. The thread's processor
    // time costs a system call to read, but it cannot grow faster than the coarse clock, so it
    // is read only once that clock has passed the point where the budget could be spent.
    bool passedSoFar()
    {
        if (--callsBeforeLook_ > 0)
            return false;
        callsBeforeLook_ = kCallsPerLook;
        const std::int64_t wall = coarseNowNs();
        if (wall < nextLookNs_)
            return false;
        const std::int64_t left = endNs_ - threadWorkNs();
        if (left <= 0)
            return true;
        nextLookNs_ = wall + left;
        return false;
    }

    std::chrono::nanoseconds remaining() const
    {
        return std::chrono::nanoseconds(std::max<std::int64_t>(0, endNs_ - threadWorkNs()));
    }

private:
    static constexpr int kCallsPerLook = 8;

    std::int64_t endNs_;
    std::int64_t nextLookNs_;
    int callsBeforeLook_ = 1;
};

} // namespace regex
