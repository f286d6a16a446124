// The advance rule shared by the standard and the new engine's search loops.
#include "app/regex/search_advance.h"

namespace regex {

std::optional<std::int64_t> nextSearchStart(std::int64_t searchBegin, const MatchSpan& match)
{
    // "<=" rather than "==": an engine reporting a match that ends before its search began
    // (which neither should) must end the loop rather than move it backwards.
    if (!match.matched() || match.end <= searchBegin)
        return std::nullopt;
    return match.end;
}

} // namespace regex
