// Finding whether an offset falls inside a four-byte character.
#include "app/regex/four_byte_guard.h"

#include "text/gbk_text.h"

namespace regex {

bool FourByteGuard::splits(std::int64_t position)
{
    if (position <= 0 || position >= static_cast<std::int64_t>(text_.size()))
        return false;
    const auto at = static_cast<std::size_t>(position);
    const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    // Inside a four-byte character the byte here is a digit or a lead byte, and a lead byte
    // opens the character one to three bytes before.
    const bool digitOrLead = (byte(at) >= 0x30 && byte(at) <= 0x39) || text::isGbkLeadByte(byte(at));
    bool leadBefore = false;
    for (std::size_t back = 1; back <= 3 && back <= at; ++back)
        leadBefore = leadBefore || text::isGbkLeadByte(byte(at - back));
    if (!digitOrLead || !leadBefore)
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
