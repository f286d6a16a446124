// Program text literals. Source files are UTF-8; the program's text is GBK, so literals are
// written as UTF-16 (u"...") and converted once where they are defined.
#pragma once

#include "text/gbk_text.h"

namespace text {

inline std::string gbk(std::u16string_view text)
{
    return utf16ToGbk(text);
}

} // namespace text
