// The codec on GBK text: round trips, two-byte characters, bytes that define no character,
// and every code page 936 pair keeping its mapping.
#include "text/gbk_text.h"

#include "text/gbk_characters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

struct DecodeCase {
    std::string gbk;
    std::u16string expected;
    const char* reason;
};

TEST(GbkText, DecodesTable)
{
    const DecodeCase cases[] = {
        {"", u"", "empty text"},
        {"abc\r\n", u"abc\r\n", "ASCII passes through"},
        {"\xD6\xD0\xCE\xC4", u"中文", "two-byte characters"},
        {"a\xA1\xA1z", u"a\u3000z", "full-width blank"},
        {"\x80", u"\u20AC", "single byte 0x80 is the euro sign"},
        {"\xFF", u"?", "0xFF is not a GBK byte"},
        {"\xD6", u"?", "a lead byte at the end stands alone"},
        {"\xD6\x0A", u"?\n", "a lead byte before a line break keeps the break"},
        {"\x81\x7F", u"?\x7F", "0x7F is never a trail byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::gbkToUtf16(c.gbk), c.expected) << c.reason;
}

TEST(GbkText, EncodesTable)
{
    EXPECT_EQ(text::utf16ToGbk(u""), "");
    EXPECT_EQ(text::utf16ToGbk(u"中文 ok"), "\xD6\xD0\xCE\xC4 ok");
    EXPECT_EQ(text::utf16ToGbk(u"\u20AC"), "\xA2\xE3") << "the euro sign as the pair that keeps it";
    EXPECT_EQ(text::utf16ToGbk(std::u16string(1, u'\xDC00')), "?") << "a lone surrogate";
    EXPECT_EQ(text::utf16ToGbk(std::u16string(1, u'\xD800') + u"a"), "?a") << "a lone high surrogate";
}

TEST(GbkText, EveryDefinedPairRoundTrips)
{
    int pairs = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string wide = text::gbkToUtf16(bytes);
            if (wide.size() != 1)
                continue; // not a character
            ++pairs;
            ASSERT_EQ(text::utf16ToGbk(wide), bytes) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(pairs, 126 * 190) << "with GB18030's additions every pair is a character";
}

// Long ASCII runs are converted in blocks: a character other than ASCII anywhere in or right
// after a block, and a text ending inside one, must come out as it does one at a time.
TEST(GbkText, AsciiRunsOfEveryLengthAroundOtherCharacters)
{
    const std::string pieces[] = {"\xD6\xD0", "\x80", "\xFF", "\xA1\xA1", "\xD6"};
    for (const std::string& other : pieces) {
        for (size_t before = 0; before <= 40; ++before) {
            for (size_t after : {0, 1, 15, 16, 17, 33}) {
                const std::string head(before, 'a');
                const std::string tail(after, '-'); // below every trail byte
                const std::string whole = head + other + tail;
                // Short pieces never reach the block path, so they are the reference.
                std::u16string expected = text::gbkToUtf16(other);
                expected = std::u16string(before, u'a') + expected + std::u16string(after, u'-');
                ASSERT_EQ(text::gbkToUtf16(whole), expected) << before << " + " << after;
                if (other == "\xD6\xD0" || other == "\xA1\xA1") {
                    ASSERT_EQ(text::utf16ToGbk(expected), whole) << before << " + " << after;
                }
            }
        }
    }
    EXPECT_EQ(text::utf16ToGbk(std::u16string(100, u'\x7F')), std::string(100, '\x7F')) << "0x7F is still ASCII";
}

// Every code page 936 pair, from a table generated once from the C library's converter
// (tests/text/make_cp936_fixture.py): decoding gives the same character and encoding that
// character gives the same two bytes as before GB18030 was added.
TEST(GbkText, EveryCodePage936PairKeepsItsMapping)
{
    std::ifstream file(QUARVIX_CP936_FIXTURE);
    ASSERT_TRUE(file) << QUARVIX_CP936_FIXTURE;
    int defined = 0;
    std::string line;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        ASSERT_TRUE(std::getline(file, line)) << "line for lead byte " << std::hex << lead;
        std::istringstream units(line);
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            unsigned unit = 0;
            ASSERT_TRUE(units >> std::hex >> unit);
            if (unit == 0)
                continue;
            ++defined;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(text::gbkToUtf16(bytes), std::u16string(1, static_cast<char16_t>(unit)))
                << std::hex << lead << ' ' << trail;
            ASSERT_EQ(text::utf16ToGbk(std::u16string(1, static_cast<char16_t>(unit))), bytes)
                << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(defined, 21791);
}

// One step per character: ASCII, a two-byte character whose trail byte is ASCII-range, a
// four-byte character, the euro byte, and a lead byte cut off at the end.
TEST(GbkCharacters, StepsOneCharacterAtATime)
{
    const std::string text = std::string("a\x81\x40") + "\x94\x39\xFC\x36" + "\x80" + "\xD6";
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    for (const text::GbkCharacters::Character character : text::GbkCharacters(text))
        steps.emplace_back(character.offset, character.length);
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 1}, {1, 2}, {3, 4}, {7, 1}, {8, 1}};
    EXPECT_EQ(steps, expected);

    const std::size_t offsets[] = {0, 1, 3, 7, 8, 9, 9};
    for (std::size_t index = 0; index < std::size(offsets); ++index)
        EXPECT_EQ(text::characterOffset(text, index), offsets[index]) << "character " << index;
    const std::size_t fits[][2] = {{0, 0}, {2, 1}, {3, 3}, {6, 3}, {7, 7}, {9, 9}, {20, 9}};
    for (const auto& [limit, end] : fits)
        EXPECT_EQ(text::wholeCharactersWithin(text, limit), end) << "limit " << limit;
}

} // namespace
