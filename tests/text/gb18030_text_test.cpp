// The codec beyond GBK: four-byte characters, the other planes, GB18030's extra pairs, and
// round trips of every character through both directions.
#include "text/gbk_text.h"

#include "text/character_count.h"
#include "text/code_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iconv.h>
#include <random>
#include <set>
#include <vector>

namespace {

std::u16string scalar(char32_t c)
{
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

struct CodeCase {
    std::string bytes;
    std::u16string text;
    const char* what;
};

// Both directions; the forms are GB18030's own.
TEST(Gb18030Text, KnownCharactersBothWays)
{
    const CodeCase cases[] = {
        {"\x81\x30\x81\x30", u"\u0080", "first four-byte code"},
        {"\x84\x31\xA4\x39", u"\uFFFF", "last BMP code"},
        {"\x90\x30\x81\x30", u"\U00010000", "first code of the other planes"},
        {"\xE3\x32\x9A\x35", u"\U0010FFFF", "last character"},
        {"\x94\x39\xFC\x36", u"\U0001F600", "an emoji"},
        {"\x95\x32\x82\x36", u"\U00020000", "CJK extension B"},
        {"\x83\x32\xE0\x37", u"\uC548", "a Hangul syllable"},
        {"\x81\x30\xCB\x34", u"\u03AC", "accented Greek"},
        {"\xA2\xE3", u"\u20AC", "the euro sign's pair"},
        {"\xAA\xA1", u"\uE000", "the user-defined area"},
        {"\xA6\xD9", u"\uFE10", "a vertical form"},
        {"a\x95\x32\x82\x36"
         "b\xD6\xD0",
         u"a\U00020000b中", "mixed with ASCII and GBK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::gbkToUtf16(c.bytes), c.text) << c.what;
        EXPECT_EQ(text::utf16ToGbk(c.text), c.bytes) << c.what;
    }
}

// Byte sequences that look like a four-byte character but are none decode one byte at a
// time, as any undefined byte does; nothing is dropped and the digits stay digits.
TEST(Gb18030Text, BrokenFourByteSequencesDecodeBytewise)
{
    const CodeCase cases[] = {
        {"\x81\x30", u"?0", "cut after two bytes"},
        {"\x81\x30\x81", u"?0?", "cut after three bytes"},
        {"\x81\x30\x7F\x30",
         u"?0\x7F"
         "0",
         "third byte not a lead byte"},
        {"\x81\x30\x81\x41", u"?0\u4E04", "fourth byte not a digit: the last two are a pair"},
        {"\x84\x31\xA5\x30", u"?1?0", "beyond the BMP's codes, before the other planes"},
        {"\xE3\x32\x9A\x36", u"?2?6", "beyond U+10FFFF"},
        {"\xFE\x39\xFE\x39", u"?9?9", "the very last code"},
        {"\x80\x30\x81\x30",
         u"\u20AC"
         "0?0",
         "0x80 opens nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::gbkToUtf16(c.bytes), c.text) << c.what;
}

// Every BMP character and a sweep over the other planes: encoding gives a form that decodes
// back, no form is shared, and the C library's GB18030 reads the same character from it
// (but for the private-use characters it leaves without a form).
TEST(Gb18030Text, EveryCharacterRoundTripsAndMatchesTheLibrary)
{
    iconv_t library = iconv_open("UTF-32LE", "GB18030");
    ASSERT_NE(library, reinterpret_cast<iconv_t>(-1));
    std::set<std::string> forms;
    int libraryDisagrees = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 97) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::u16string wide = scalar(c);
        const std::string bytes = text::utf16ToGbk(wide);
        ASSERT_TRUE(bytes.size() == 2 || bytes.size() == 4) << std::hex << unsigned(c);
        ASSERT_EQ(text::gbkToUtf16(bytes), wide) << std::hex << unsigned(c);
        ASSERT_TRUE(forms.insert(bytes).second) << std::hex << unsigned(c);
        char32_t read = 0;
        char* in = const_cast<char*>(bytes.data());
        char* out = reinterpret_cast<char*>(&read);
        size_t inLeft = bytes.size();
        size_t outLeft = sizeof read;
        iconv(library, nullptr, nullptr, nullptr, nullptr);
        if (iconv(library, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || read != c) {
            ++libraryDisagrees;
            EXPECT_TRUE(c >= 0xE000 && c <= 0xF8FF) << std::hex << unsigned(c);
        }
    }
    iconv_close(library);
    EXPECT_LE(libraryDisagrees, 24);
}

// Random strings of Unicode scalars, weighted towards the planes text really uses, come back
// unchanged; long ASCII runs around them exercise the block paths.
TEST(Gb18030Text, RandomScalarStringsRoundTrip)
{
    std::mt19937 random(24);
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x7E},     {0x80, 0x7FF},      {0x800, 0xD7FF},    {0xE000, 0xFFFF},    {0x4E00, 0x9FFF},
        {0xAC00, 0xD7A3}, {0x10000, 0x1FFFF}, {0x20000, 0x3FFFF}, {0xF0000, 0x10FFFF}, {0x20AC, 0x20AC},
    };
    for (int round = 0; round < 2000; ++round) {
        std::u16string wide;
        const int characters = static_cast<int>(random() % 40);
        for (int k = 0; k < characters; ++k) {
            const auto& [low, high] = ranges[random() % std::size(ranges)];
            const char32_t c = low + static_cast<char32_t>(random() % (high - low + 1));
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            if (random() % 8 == 0)
                wide.append(random() % 40, u'x');
            wide += scalar(c);
        }
        const std::string bytes = text::utf16ToGbk(wide);
        ASSERT_EQ(text::gbkToUtf16(bytes), wide) << "round " << round;
        std::string appended = "head";
        text::appendUtf16AsGbk(appended, wide);
        ASSERT_EQ(appended, "head" + bytes);
    }
}

// The bulk paths (blocks of ASCII, of pairs, of both mixed) must decode and encode exactly
// as the character-by-character rule does: random texts from bytes that make every kind of
// character, and broken ones, against the same text cut into characters and converted one
// character at a time (too short for any bulk path).
TEST(Gb18030Text, BulkPathsAgreeWithOneCharacterAtATime)
{
    std::mt19937 random(18030);
    const unsigned char alphabet[] = {'a',  ' ',  '0',  '9',  0x40, 0x7F, 0x80, 0x81, 0x84, 0x90, 0x95,
                                      0xA1, 0xB0, 0xD6, 0xD0, 0xE3, 0xFE, 0xFF, 0x31, 0x32, 0x36};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const size_t length = random() % 80;
        for (size_t k = 0; k < length; ++k)
            bytes.push_back(static_cast<char>(alphabet[random() % std::size(alphabet)]));
        std::u16string expected;
        for (size_t i = 0; i < bytes.size();) {
            const size_t step = text::decodedLength(bytes, i);
            expected += text::gbkToUtf16(bytes.substr(i, step));
            i += step;
        }
        ASSERT_EQ(text::gbkToUtf16(bytes), expected) << testing::PrintToString(bytes);

        std::u16string wide;
        const char16_t units[] = {u'a',      u'1',      u'\0',     u'\x80',          u'中',
                                  u'\u20AC', u'\uC548', u'\uE000', char16_t{0xD83D}, char16_t{0xDE00},
                                  u'\uFFFF'};
        for (size_t k = 0; k < length; ++k)
            wide.push_back(units[random() % std::size(units)]);
        std::string encoded;
        for (size_t i = 0; i < wide.size(); ++i) {
            const bool pair = i + 1 < wide.size() && wide[i] >= 0xD800 && wide[i] <= 0xDBFF && wide[i + 1] >= 0xDC00
                && wide[i + 1] <= 0xDFFF;
            encoded += text::utf16ToGbk(wide.substr(i, pair ? 2 : 1));
            i += pair;
        }
        ASSERT_EQ(text::utf16ToGbk(wide), encoded) << round;
    }
}

// A text made only of BMP four-byte characters takes twice the two bytes per unit that are
// reserved first; the output grows as it goes.
TEST(Gb18030Text, AllFourByteTextsOfEveryLength)
{
    for (size_t length : {1, 2, 3, 7, 100, 4097}) {
        const std::u16string wide(length, u'\uC548');
        const std::string bytes = text::utf16ToGbk(wide);
        ASSERT_EQ(bytes.size(), 4 * length);
        ASSERT_EQ(text::gbkToUtf16(bytes), wide);
    }
}

TEST(Gb18030Text, CharacterLengthsForStepping)
{
    struct Case {
        std::string text;
        size_t at;
        size_t length;
    };
    const Case cases[] = {
        {"a", 0, 1},
        {"\xD6\xD0", 0, 2},
        {"\xD6", 0, 1},
        {"\xD6\x0A", 0, 2},
        {"\x94\x39\xFC\x36", 0, 4},
        {"x\x94\x39\xFC\x36", 1, 4},
        {"\x94\x39\xFC", 0, 2},
        {"\x94\x39\xFC\x36", 1, 1},
        {"\x94\x39\xFC\x36", 2, 2},
        {"\xFE\x39\xFE\x39", 0, 2},
        {"\x80", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::characterLength(c.text, c.at), c.length) << testing::PrintToString(c.text) << " @" << c.at;
}

TEST(Gb18030Text, CharacterCountsStepWholeCharacters)
{
    struct Case {
        std::string text;
        size_t characters;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, "no text"},
        {"ab\r\n", 4, "single bytes, a line break as two"},
        {"a\xD6\xD0"
         "b",
         3, "a two-byte character once"},
        {"\x94\x39\xFC\x36"
         "1",
         2, "a four-byte character once, the digit after it apart"},
        {"\x94\x39\xFC", 2, "a cut four-byte form: a pair, then a lone lead byte"},
        {"a\xD6", 2, "a lead byte cut off at the end"},
        {"\xFE\x39\xFE\x39", 2, "digits after lead bytes that name no character make pairs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::characterCount(c.text), c.characters) << c.reason;
}

TEST(Gb18030Text, LoneEuroBytesBecomeThePair)
{
    EXPECT_EQ(text::withEuroPairs("a\x80"
                                  "b"),
              "a\xA2\xE3"
              "b");
    EXPECT_EQ(text::withEuroPairs("\xD6\x80\x80"), "\xD6\x80\xA2\xE3") << "a trail byte 0x80 stays";
    EXPECT_EQ(text::withEuroPairs("\x80\x80"), "\xA2\xE3\xA2\xE3");
    EXPECT_EQ(text::withEuroPairs("plain"), "plain");
    EXPECT_EQ(text::gbkToUtf16(text::withEuroPairs("\x80")), text::gbkToUtf16("\x80"));
}

// GBK text never builds GB18030's extra tables: a program started on GBK text pays nothing
// for them. Checked in a fresh process (the death-test machinery re-runs this test alone),
// since another test in this process may have built them already.
TEST(Gb18030Text, GbkTextLeavesTheExtraTablesUnbuilt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string gbk = "abc \xD6\xD0\xCE\xC4 \x80 \xFF \xD6\x0A \xA1\xA1 \x81";
            const bool same = text::utf16ToGbk(text::gbkToUtf16(gbk))
                == "abc \xD6\xD0\xCE\xC4 \xA2\xE3 ? ?\n \xA1\xA1 ?";
            const bool unbuilt = !text::detail::extendedTablesBuilt();
            text::gbkToUtf16("\x81\x30\x81\x30");
            std::exit(same && unbuilt && text::detail::extendedTablesBuilt() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
