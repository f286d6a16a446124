// Conversion between the program's text (GBK / code page 936 bytes) and UTF-16.
// Program text stays GBK everywhere; these two functions are the only way across, used at
// the edges: platform controls, drawing, file names and the new regex engine.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Decodes GBK bytes. A byte or byte pair that code page 936 does not define becomes one
// "?" per byte, so nothing is dropped and the result is always valid UTF-16.
std::u16string gbkToUtf16(std::string_view gbk);
// The same into `out`, which has room for gbk.size() units (never more are needed); returns
// how many it wrote. For callers that decode megabytes straight into a buffer of their own.
size_t decodeGbkInto(std::string_view gbk, char16_t* out);

// Encodes UTF-16. A character that GBK cannot hold (and a lone surrogate) becomes "?";
// a surrogate pair becomes a single "?".
std::string utf16ToGbk(std::u16string_view text);
// The same, appended to `out`.
void appendUtf16AsGbk(std::string& out, std::u16string_view text);

// True when `byte` opens a two-byte GBK character (0x81..0xFE).
constexpr bool isGbkLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

} // namespace text
