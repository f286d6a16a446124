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
    // Asked twice for every match, so the common answer is found inline: only where the
    // four-byte shape (lead, digit, lead, digit) surrounds the offset can it be inside such
    // a character, and GBK text never has that shape (a lead byte there would be followed by
    // a digit, which no GBK pair has). Otherwise the text is stepped through from the last
    // offset asked about, so rising offsets cost one pass.
    bool splits(std::int64_t position)
    {
        if (position <= 0 || position >= static_cast<std::int64_t>(text_.size()))
            return false;
        const auto at = static_cast<std::size_t>(position);
        if (!shapeAt(at, 1) && !shapeAt(at, 2) && !shapeAt(at, 3))
            return false;
        return stepsInside(at);
    }

private:
    bool shapeAt(std::size_t at, std::size_t back) const
    {
        if (back > at || at - back + 4 > text_.size())
            return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) + (at - back);
        const auto lead = [](unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; };
        const auto digit = [](unsigned char byte) { return static_cast<unsigned>(byte - '0') < 10u; };
        return lead(bytes[0]) && digit(bytes[1]) && lead(bytes[2]) && digit(bytes[3]);
    }
    bool stepsInside(std::size_t at);

    std::string_view text_;
    std::size_t characterStart_ = 0; // a character boundary at or before the last offset asked
};

} // namespace regex
