// The result of a search-all: every match in one flat vector of group spans, (groups + 1)
// spans per match, so a million matches cost a few dozen bytes each and no string.
#pragma once

#include "app/regex/match_span.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace regex {

// How a search-all ended. Either way the list holds the matches found up to that point.
enum class SearchOutcome {
    Completed,   // the loop ran to its end
    EngineError, // the engine gave up (backtracking or memory limit, internal error)
    Cancelled,   // the caller asked the search to stop (a newer run, the program ending)
};

template <class Match>
class MatchList {
public:
    // `groupCount` capture groups per match, plus the whole match.
    explicit MatchList(int groupCount = 0)
        : slots_(static_cast<std::size_t>(std::max(groupCount, 0)) + 1)
    { }

    std::size_t size() const { return spans_.size() / slots_; }
    bool empty() const { return spans_.empty(); }
    int groupCount() const { return static_cast<int>(slots_) - 1; }

    Match operator[](std::size_t index) const
    {
        return Match(std::span<const MatchSpan>(spans_).subspan(index * slots_, slots_));
    }
    Match front() const { return (*this)[0]; }
    Match back() const { return (*this)[size() - 1]; }

    SearchOutcome outcome() const { return outcome_; }
    bool completed() const { return outcome_ == SearchOutcome::Completed; }

    class Iterator {
    public:
        Iterator(const MatchList& list, std::size_t index)
            : list_(&list)
            , index_(index)
        { }
        Match operator*() const { return (*list_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const MatchList* list_;
        std::size_t index_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

    // For the engines: append one match, exactly groupCount() + 1 spans.
    void append(std::span<const MatchSpan> groups) { spans_.insert(spans_.end(), groups.begin(), groups.end()); }
    // The same for a list without groups (groupCount() == 0), the common case: one push.
    void append(const MatchSpan& whole) { spans_.push_back(whole); }
    void setOutcome(SearchOutcome outcome) { outcome_ = outcome; }

    // Puts the matches in the opposite order, each match's groups unchanged.
    void reverseOrder()
    {
        std::reverse(spans_.begin(), spans_.end());
        for (auto match = spans_.begin(); match != spans_.end(); match += static_cast<std::ptrdiff_t>(slots_))
            std::reverse(match, match + static_cast<std::ptrdiff_t>(slots_));
    }

    // Gives back the slack of the growing vector once the search is done.
    void shrinkToFit() { spans_.shrink_to_fit(); }

private:
    std::size_t slots_;
    std::vector<MatchSpan> spans_;
    SearchOutcome outcome_ = SearchOutcome::Completed;
};

} // namespace regex
