// Program text (GBK bytes) to UTF-16 and back, where text meets the drawing layer and the
// font database. A thin layer over text/gbk_text.h that keeps the NUL-terminated reading.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The text up to its first NUL byte (if any), as UTF-16. Bytes that are not valid GBK
// become "?" each. The result's c_str() is the NUL-terminated wide text; an empty text
// gives an empty string, i.e. a single NUL character.
std::u16string toWideText(std::string_view text);

// The UTF-16 text up to its first NUL (if any), as GBK; characters GBK cannot hold become "?".
std::string toAnsiText(std::u16string_view text);

} // namespace toolkit
