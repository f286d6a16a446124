// How far a search has come through its text, written by the engine on the searching thread
// between its calls and read by the user interface to say that a long search is still going.
// Shared by the run, its engine and the view.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>

namespace regex {

class SearchProgress {
public:
    // The engine: the text has `units` code units, and everything before `position` is done.
    void start(std::int64_t units)
    {
        total_.store(units, std::memory_order_relaxed);
        covered_.store(0, std::memory_order_relaxed);
    }
    void reach(std::int64_t position) { covered_.store(position, std::memory_order_relaxed); }
    // The run: the search has ended (or stopped); set before the run writes its own status.
    void finish() { finished_.store(true, std::memory_order_release); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // The share of the text covered, in percent; nothing before the search knows its text.
    std::optional<int> percent() const
    {
        const std::int64_t total = total_.load(std::memory_order_relaxed);
        if (total <= 0)
            return std::nullopt;
        const std::int64_t covered = covered_.load(std::memory_order_relaxed);
        return static_cast<int>(std::clamp<std::int64_t>(covered * 100 / total, 0, 100));
    }

private:
    std::atomic<std::int64_t> total_{0};
    std::atomic<std::int64_t> covered_{0};
    std::atomic<bool> finished_{false};
};

} // namespace regex
