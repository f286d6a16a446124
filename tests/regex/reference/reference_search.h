// Plain reference loops for the two engines, written straight from the engine contract and
// nothing else: no windows, no budget, no fast path. Tests and the fuzz target compare the
// engines' search-all and replace with them.
#pragma once

#include "app/regex/match_span.h"
#include "app/regex/new_regex_flags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace regex::reference {

// One match: every group's span, group 0 first; unmatched groups are (-1, -1).
using Groups = std::vector<MatchSpan>;

struct Result {
    bool compiled = false;
    // False when the reference itself gave up (its engine's own limit); nothing to compare.
    bool completed = true;
    std::vector<Groups> matches;
};

// Standard engine: Boost.Regex, Perl syntax, "C" locale, over the bytes up to the first NUL.
// Each search covers [pos, end) as a text of its own; the loop moves to each match's end
// and stops after an empty match where its search began. A match that starts or ends inside
// a four-byte character is none: the search goes on from the byte after its start.
Result standardSearchAll(std::string_view pattern, bool caseSensitive, bool multiLine, std::string_view text);

// Standard replace: boost::regex_replace's loop written out over the whole text with
// format_all and single-line matching, skipping matches that split a four-byte character as
// search-all does; an empty text gives an empty result. Nothing when the pattern does not compile
// or Boost gives up.
std::optional<std::string> standardReplace(std::string_view pattern, std::string_view text,
                                           std::string_view replacement);

// New engine: PCRE2 (16-bit, interpreter) over the whole UTF-16 text, one call per search
// from `pos`, which sees the text before `pos`. "\G" holds at `pos` with the search-anchor
// flag, otherwise only at the first search.
// `matchLimit` caps each PCRE2 call (a runaway input then gives an incomplete result).
Result newSearchAll(std::u16string_view pattern, NewRegexFlags flags, std::u16string_view text,
                    std::uint32_t matchLimit = 100'000'000);

} // namespace regex::reference
