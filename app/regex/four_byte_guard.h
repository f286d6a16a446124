// The standard engine's rule for four-byte characters: it matches bytes, and a four-byte
// character's second and fourth bytes are ASCII digits, so a match could start or end in
// the middle of one (an emoji, a Hangul syllable) and a replace would then cut it apart.
// Such a match is dropped and the search goes on from the next byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace regex {

class FourByteGuard {
public:
    explicit FourByteGuard(std::string_view text)
        : text_(text)
    { }

    // True when byte offset `position` lies inside a four-byte character (not at its start).
    // Cheap for offsets that no four-byte character can surround; otherwise the text is
    // stepped through from the last offset asked about, so rising offsets cost one pass.
    bool splits(std::int64_t position);

private:
    std::string_view text_;
    std::size_t characterStart_ = 0; // a character boundary at or before the last offset asked
};

} // namespace regex
