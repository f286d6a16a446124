// Where one group of a match lies in the searched text: a half-open range [begin, end) in
// the engine's units (bytes for the standard engine, UTF-16 code units for the new one).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// The part of `text` that `span` covers, clipped to the text; empty for a group that did not
// take part in the match.
template <typename Char>
std::basic_string_view<Char> spannedText(const MatchSpan& span, std::basic_string_view<Char> text)
{
    if (!span.matched())
        return {};
    const auto size = static_cast<std::int64_t>(text.size());
    const std::int64_t begin = std::clamp<std::int64_t>(span.begin, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(span.end, begin, size);
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

} // namespace regex
