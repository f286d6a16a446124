// The one rule by which both engines' search-all loops move on after a match.
#pragma once

#include "app/regex/match_span.h"

#include <cstdint>
#include <optional>

namespace regex {

// Where the next search begins after a search that began at `searchBegin` found `match`
// (its whole-match span), or nothing when the loop ends: a match that ends where its search
// began is an empty match at that position, and searching again from there would find it
// forever. Any other match moves the search to its end, so every loop makes progress.
// Inline: the loops ask after every match, and a run of a million small matches would pay a
// call each time.
inline std::optional<std::int64_t> nextSearchStart(std::int64_t searchBegin, const MatchSpan& match)
{
    // "<=" rather than "==": an engine reporting a match that ends before its search began
    // (which neither should) must end the loop rather than move it backwards.
    if (!match.matched() || match.end <= searchBegin)
        return std::nullopt;
    return match.end;
}

} // namespace regex
