// Turning the bytes of a test-text file into program text (GB18030 bytes). Text files here are
// mostly UTF-8, so a file that starts with a UTF-8 byte-order mark, or whose bytes are valid
// UTF-8 with at least one multi-byte character, is read as UTF-8 (the mark dropped); one
// that starts with a UTF-16 byte-order mark is read as UTF-16; any other file is taken as
// GBK bytes as they stand (a lone 0x80, code page 936's euro sign, becomes the pair A2 E3).
// The text ends at the first zero character.
#pragma once

#include <cstddef>
#include <string>

namespace shell {

enum class TestTextEncoding { Gbk, Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedTestText {
    std::string text; // program text
    TestTextEncoding encoding = TestTextEncoding::Gbk;
    // Bytes or units that held no character, each now a "?": malformed UTF-8 after a mark,
    // lone surrogates in UTF-16.
    std::size_t replaced = 0;
};

// Takes the bytes by value so that they are released as soon as they have been decoded.
DecodedTestText decodeTestText(std::string bytes);

} // namespace shell
