// Counting characters of the program's text as the user sees them: a two- or four-byte
// character counts once, as any single byte does.
#pragma once

#include "text/gbk_text.h"

#include <cstddef>
#include <string_view>

namespace text {

// The characters in `text`; a lead byte cut off at the end counts as one.
inline std::size_t characterCount(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters)
        at += characterLength(text, at);
    return characters;
}

} // namespace text
