// Stepping through the text to find whether an offset falls inside a four-byte character.
#include "app/regex/four_byte_guard.h"

#include "text/gbk_text.h"

namespace regex {

bool FourByteGuard::stepsInside(std::size_t at)
{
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
