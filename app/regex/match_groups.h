// One match seen through its groups: a view of the group spans that a match list holds.
// Group 0 is the whole match, groups 1..groupCount() the sub-expressions.
#pragma once

#include "app/regex/match_span.h"

#include <span>

namespace regex {

class MatchGroups {
public:
    MatchGroups() = default;
    explicit MatchGroups(std::span<const MatchSpan> spans)
        : spans_(spans)
    { }

    // The number of capture groups, not counting the whole match.
    int groupCount() const { return spans_.empty() ? 0 : static_cast<int>(spans_.size()) - 1; }

    // Group k; an unmatched span when k is not a group of this match.
    MatchSpan group(int k) const
    {
        if (k < 0 || static_cast<std::size_t>(k) >= spans_.size())
            return {};
        return spans_[static_cast<std::size_t>(k)];
    }

    MatchSpan whole() const { return group(0); }
    std::span<const MatchSpan> spans() const { return spans_; }

private:
    std::span<const MatchSpan> spans_;
};

} // namespace regex
