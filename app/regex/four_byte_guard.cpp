// Finding whether an offset falls inside a four-byte character.
#include "app/regex/four_byte_guard.h"

#include "text/gbk_text.h"

namespace regex {

bool FourByteGuard::splits(std::int64_t position)
{
    if (position <= 0 || position >= static_cast<std::int64_t>(text_.size()))
        return false;
    const auto at = static_cast<std::size_t>(position);
    // Only where the four-byte shape (lead, digit, lead, digit) surrounds the offset can it
    // be inside such a character. GBK text never has that shape (a lead byte there would be
    // followed by a digit, which no GBK pair has), so it is never stepped through.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const auto shapeAt = [&](std::size_t back) {
        return back <= at && at - back + 4 <= text_.size() && text::isFourByteCharacter(bytes + at - back);
    };
    if (!shapeAt(1) && !shapeAt(2) && !shapeAt(3))
        return false;
    if (characterStart_ > at)
        characterStart_ = 0; // asked about an earlier offset: start over from the text's start
    for (;;) {
        const std::size_t length = text::decodedLength(text_, characterStart_);
        if (characterStart_ + length > at)
            return characterStart_ < at && length == 4;
        characterStart_ += length;
    }
}

} // namespace regex
