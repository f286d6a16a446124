// Conversion between the program's text and UTF-16. The program's text is GB18030 bytes:
// every GBK (code page 936) character keeps its one or two bytes, and every other Unicode
// character has a two- or four-byte form, so no character is lost on the way in.
// Program text stays in bytes everywhere; these functions are the only way across, used at
// the edges: platform controls, drawing, file names and the new regex engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Decodes the program's bytes. A byte or byte sequence that defines no character becomes one
// "?" per byte, so nothing is dropped and the result is always valid UTF-16. A lone 0x80 is
// code page 936's euro sign.
std::u16string gbkToUtf16(std::string_view gbk);
// The same into `out`, which has room for gbk.size() units (never more are needed); returns
// how many it wrote. For callers that decode megabytes straight into a buffer of their own.
size_t decodeGbkInto(std::string_view gbk, char16_t* out);

// Encodes UTF-16. Every character has a form; only a lone surrogate (no character at all)
// becomes "?". The euro sign is written as the pair A2 E3.
std::string utf16ToGbk(std::u16string_view text);
// The same, appended to `out`.
void appendUtf16AsGbk(std::string& out, std::u16string_view text);

// True when `byte` opens a two- or four-byte character (0x81..0xFE).
constexpr bool isGbkLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// True when the four bytes at `bytes` form a four-byte character: a lead byte, a digit, a
// lead byte, a digit, with a linear index that names a character (the BMP's 39420 codes or
// U+10000..U+10FFFF). The caller makes sure four bytes are there.
bool isFourByteCharacter(const unsigned char* bytes);

// How many bytes the character starting at `at` takes when the text is stepped through
// character by character: 4 for a four-byte character, 2 for a lead byte with a byte after
// it, 1 otherwise.
size_t characterLength(std::string_view text, size_t at);

// How many bytes the character starting at `at` takes as decoding reads it: 4 for a
// four-byte character, 2 for a lead byte with a trail byte (0x40..0xFE but 0x7F), 1 otherwise.
size_t decodedLength(std::string_view text, size_t at);

// The program's bytes with each 0x80 that stands alone (code page 936's euro sign, which
// GB18030 lacks) written as the pair A2 E3; anything else stays as it is.
std::string withEuroPairs(std::string text);

} // namespace text
