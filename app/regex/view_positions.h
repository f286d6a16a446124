// Turns offsets into a searched text (GBK bytes for the standard engine, UTF-16 units for the
// new one) into positions of the test-text view, which counts characters as the user sees
// them: a two- or four-byte character is one position, a surrogate pair is one, and so is a line
// break, CR LF included. An offset that falls inside a character (a byte range of the
// standard engine may end between the two bytes of one) widens to the whole character: a
// start goes back to where the character begins, an end forward to where it ends.
#pragma once

#include "app/regex/match_span.h"

#include <cstdint>
#include <string_view>

namespace regex {

class ViewPositions {
public:
    explicit ViewPositions(std::string_view gbk);
    explicit ViewPositions(std::u16string_view utf16);

    // The position of the character that holds `offset`, or of the end for an offset at or
    // past it; an offset below 0 gives 0.
    std::int64_t startAt(std::int64_t offset);
    // The position just after the character that `offset` falls inside; the position of
    // `offset` itself when it lies between characters.
    std::int64_t endAt(std::int64_t offset);
    // A span of the engine in positions: begin widened back, end widened forward; an empty
    // span stays empty, at the start of the character it falls in. A span that did not take
    // part stays {-1, -1}.
    MatchSpan spanOf(const MatchSpan& span);

    // Offsets asked for in growing order cost one pass over the text in all; a smaller
    // offset than the last starts the pass over.

private:
    // The number of units of the character that starts at `offset` (which is < size_).
    std::int64_t characterUnits(std::int64_t offset) const;
    // Moves the cursor to the last character boundary at or before `offset`.
    void advanceTo(std::int64_t offset);

    std::string_view gbk_;
    std::u16string_view utf16_;
    bool wide_ = false;
    std::int64_t size_ = 0;
    std::int64_t offset_ = 0;   // a character boundary
    std::int64_t position_ = 0; // the position of offset_
};

} // namespace regex
