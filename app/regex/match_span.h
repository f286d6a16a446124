// Where one group of a match lies in the searched text: a half-open range [begin, end) in
// the engine's units (bytes for the standard engine, UTF-16 code units for the new one).
#pragma once

#include <cstdint>

namespace regex {

struct MatchSpan {
    // Both -1 when the group did not take part in the match; an empty group that did take
    // part has begin == end >= 0, so the two cases stay distinct.
    std::int64_t begin = -1;
    std::int64_t end = -1;

    bool matched() const { return begin >= 0; }
    std::int64_t length() const { return matched() ? end - begin : 0; }

    friend bool operator==(const MatchSpan&, const MatchSpan&) = default;
};

} // namespace regex
