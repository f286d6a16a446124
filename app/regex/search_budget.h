// How long one whole search may keep an engine busy: every match of a match run, or every
// replacement of a replace run. Past it the search gives up with what it found so far and
// outcome EngineError, whatever the size of the text and the pattern, so no pattern holds
// a run (and the user waiting for it) for minutes.
#pragma once

#include <algorithm>
#include <chrono>

namespace regex {

// The budget of every search of the program. Tests give the engines a shorter one.
inline constexpr std::chrono::milliseconds kSearchBudget{1000};

// The end of one search's budget, fixed when the search starts.
class SearchDeadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit SearchDeadline(std::chrono::nanoseconds budget) : end_(Clock::now() + budget) {}

    bool passed() const { return Clock::now() >= end_; }
    std::chrono::nanoseconds remaining() const
    {
        return std::max(std::chrono::nanoseconds(0), std::chrono::nanoseconds(end_ - Clock::now()));
    }

private:
    Clock::time_point end_;
};

} // namespace regex
