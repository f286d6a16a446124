// Decoding a test-text file's bytes: UTF-8 with and without the mark, UTF-16 with its mark in
// either byte order, and everything else as GBK bytes as they stand; the zero character ends
// the text; characters GBK cannot hold become "?" and are counted.
#include "app/shell/test_text_decoding.h"

#include "text/gbk_literal.h"

#include <gtest/gtest.h>

using text::gbk;
using namespace std::string_literals;
using namespace shell;

namespace {

std::string utf16le(std::u16string_view text, bool mark = true)
{
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string utf16be(std::u16string_view text)
{
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

} // namespace

TEST(TestTextDecoding, EachFormTurnsIntoGbkText)
{
    const std::string chinese = gbk(u"中文abc");
    struct Case {
        std::string bytes;
        std::string text;
        TestTextEncoding encoding;
        std::size_t replaced;
        const char* why;
    };
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87"
         "abc",
         chinese, TestTextEncoding::Utf8, 0, "UTF-8 with a multi-byte character"},
        {"\xEF\xBB\xBF"
         "abc",
         "abc", TestTextEncoding::Utf8WithMark, 0, "the mark is dropped"},
        {"\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87"
         "abc",
         chinese, TestTextEncoding::Utf8WithMark, 0, "marked UTF-8"},
        {utf16le(u"中文abc"), chinese, TestTextEncoding::Utf16LittleEndian, 0, "UTF-16 little-endian"},
        {utf16be(u"中文abc"), chinese, TestTextEncoding::Utf16BigEndian, 0, "UTF-16 big-endian"},
        {chinese, chinese, TestTextEncoding::Gbk, 0, "GBK bytes are not valid UTF-8: as they stand"},
        {"plain\r\ntext", "plain\r\ntext", TestTextEncoding::Gbk, 0, "ASCII alone stays as it is"},
        {"a\x80z\xFF", "a\xA2\xE3z\xFF", TestTextEncoding::Gbk, 0,
         "the lone euro byte becomes its pair; undefined bytes stay as they are"},
        {"\xB0\x80\x80", "\xB0\x80\xA2\xE3", TestTextEncoding::Gbk, 0, "0x80 as a trail byte stays"},
        {"\xC0\xAF"
         "abc",
         "\xC0\xAF"
         "abc",
         TestTextEncoding::Gbk, 0, "an overlong form is no UTF-8"},
        {"\xED\xA0\x80", "\xED\xA0\xA2\xE3", TestTextEncoding::Gbk, 0, "an encoded surrogate is no UTF-8"},
        {"\xE4\xB8\xAD\xE6\x96", "\xE4\xB8\xAD\xE6\x96", TestTextEncoding::Gbk, 0, "a cut-off sequence is no UTF-8"},
        {"ab\0cd"s, "ab", TestTextEncoding::Gbk, 0, "the zero byte ends the text"},
        {"\xE4\xB8\xAD\0\xFF"s, gbk(u"中"), TestTextEncoding::Utf8, 0, "only bytes before the zero count"},
        {utf16le(u"ab\0cd"s), "ab", TestTextEncoding::Utf16LittleEndian, 0, "the zero character ends UTF-16"},
        {"a\xF0\x9F\x98\x80?\xE0\xB8\x81\xF0\xA0\x80\x80", gbk(u"a\U0001F600?\u0E01\U00020000"), TestTextEncoding::Utf8,
         0, "an emoji, a Thai letter and CJK extension B load whole, with no notice"},
        {utf16le(u"\uC548\U0001F600"), gbk(u"\uC548\U0001F600"), TestTextEncoding::Utf16LittleEndian, 0,
         "UTF-16 loads whole"},
        {"\xEF\xBB\xBF"
         "a\xFF"
         "b",
         "a?b", TestTextEncoding::Utf8WithMark, 1, "a malformed byte after the mark"},
        {utf16le(u"x\xD800y"), "x?y", TestTextEncoding::Utf16LittleEndian, 1, "a lone surrogate"},
        {"\xFF\xFE"
         "a",
         "", TestTextEncoding::Utf16LittleEndian, 0, "an odd last byte is no character"},
        {"", "", TestTextEncoding::Gbk, 0, "an empty file"},
    };
    for (const Case& c : cases) {
        const DecodedTestText decoded = decodeTestText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.why;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.why;
        EXPECT_EQ(decoded.replaced, c.replaced) << c.why;
    }
}

// Big UTF-8 files are decoded a megabyte at a time: characters and malformed bytes across the
// edges of the pieces decode as they do anywhere else.
TEST(TestTextDecoding, Utf8AcrossTheEdgesOfItsPieces)
{
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    struct Case {
        std::size_t before; // ASCII bytes after the mark, ahead of the tail
        std::string tail;
        std::string expected;
        std::size_t replaced;
    };
    const Case cases[] = {
        {kMegabyte - 1, "\xE4\xB8\xAD", gbk(u"中"), 0},               // the edge after the lead byte
        {kMegabyte - 2, "\xE4\xB8\xAD", gbk(u"中"), 0},               // after the first continuation byte
        {kMegabyte - 1, "\xF0\x9F\x98\x80z", gbk(u"\U0001F600z"), 0}, // a four-byte character
        {kMegabyte - 1,
         "\xE4\xFF\xB8"
         "a",
         "???a", 3},                                                             // malformed bytes
        {kMegabyte - 2, "\xB8\xB8\xB8\xB8\xE4\xB8\xAD", "????" + gbk(u"中"), 4}, // strays
    };
    for (const Case& c : cases) {
        // With the mark, so that malformed bytes do not make the file GBK.
        const DecodedTestText decoded = decodeTestText("\xEF\xBB\xBF" + std::string(c.before, 'a') + c.tail);
        EXPECT_EQ(decoded.encoding, TestTextEncoding::Utf8WithMark);
        EXPECT_TRUE(decoded.text == std::string(c.before, 'a') + c.expected) << c.before << " " << c.tail.size();
        EXPECT_EQ(decoded.replaced, c.replaced) << c.before << " " << c.tail.size();
    }
}
