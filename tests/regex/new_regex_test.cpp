// The new engine on its own: the flag word, the search loop over the whole text, "\u"
// escapes, UTF-16 positions and the GBK round trip. JIT and interpreter run every table.
#include "app/regex/regex_options.h"
#include "tests/regex/match_description.h"
#include "text/gbk_literal.h"
#include "text/gbk_text.h"

using text::gbk;

namespace regex {
namespace {

using enum NewRegexFlag;

using testing::describe;
using testing::Rows;

struct FlagCase {
    std::string pattern;
    NewRegexFlags flags;
    std::string text;
    Rows expected;
    std::string reason;
};

// Runs every row twice, first with the JIT and then with the interpreter, on a fresh NewRegex each
// time so no text copy from an earlier row leaks in. ASSERT_TRUE only returns from this helper, so
// the first pattern that fails to compile ends the rest of the table.
void runTable(const std::vector<FlagCase>& cases)
{
    for (const bool jit : {true, false}) {
        for (const auto& c : cases) {
            NewRegex regex;
            ASSERT_TRUE(regex.create(c.pattern, c.flags, NewRegexLimits{.useJit = jit})) << c.pattern;
            // Searches the whole text from position 0; completed() must hold, so a row may not
            // stop early on an error or a limit.
            const auto matches = regex.searchAll(c.text);
            EXPECT_TRUE(matches.completed()) << c.pattern;
            // Rows read "position:text", with further groups after "|" and "~" for a group that
            // took no part. Positions count UTF-16 units of the converted text, and texts come
            // back as GBK bytes.
            EXPECT_EQ(describe(regex, matches), c.expected)
                << c.pattern << " flags " << c.flags.toInt() << ": " << c.reason << (jit ? " (JIT)" : " (interpreter)");
        }
    }
}

// Each later search goes on inside the same text rather than on the rest cut off. For "^\\d" on
// "123", a search on "23" alone would add "1:2"; the table expects only "0:1".
TEST(NewRegex, SearchSeesTheWholeText)
{
    // The reasons name flags by bit: 1 DotAll, 2 MultiLine, 4 SearchAnchor, 8 IgnoreCase, 16
    // RightToLeft, 32 FreeSpacing.
    runTable({
        {"^\\d", DotAll | MultiLine, "123", {"0:1"}, "^ judges the text before the search position"},
        {"\\Aa", DotAll | MultiLine, "aa", {"0:a"}, "\\A is the start of the text"},
        {"(?<=x)y|x", DotAll | MultiLine, "xy", {"0:x", "1:y"}, "look-behind sees the previous match"},
        {"a|\\bb", DotAll | MultiLine, "ab", {"0:a"}, "no word boundary inside a word"},
        {"^a", DotAll, "a\r\na", {"0:a"}, "without flag 2, ^ only at the start"},
        {"^a", DotAll | MultiLine, "a\r\na", {"0:a", "3:a"}, "flag 2: ^ after CR LF"},
        {"^a", DotAll | MultiLine, "a\ra\na", {"0:a", "2:a", "4:a"}, "flag 2: CR alone and LF alone are line breaks"},
        {"^\\n", DotAll | MultiLine, "\r\n", {}, "^ never between the CR and LF of a pair"},
        {"^\\n", DotAll | MultiLine, "x\r\n", {}, "not after text either"},
        {".$", DotAll | MultiLine, "a\r\nb", {"0:a", "3:b"}, "$ never between the CR and LF of a pair"},
        {"^\\w*$", MultiLine, "ab\r\ncd", {"0:ab", "4:cd"}, "whole lines"},
        {"a$", DotAll, "a\r\na", {"3:a"}, "without flag 2, $ only at the end"},
        {"a$", DotAll, "a\n", {}, "without flag 2, not before a final line break either"},
        {"a$", DotAll | MultiLine, "a\r\na\n", {"0:a", "3:a"}, "flag 2: $ before each line break"},
    });
}

// "中文" is four GBK bytes but two UTF-16 units, so its matches sit at 0 and 1.
TEST(NewRegex, DotAndLineBreaks)
{
    runTable({
        {".", DotAll, "a\r\n", {"0:a", "1:\r", "2:\n"}, "flag 1: dot matches CR and LF"},
        {".", {}, "a\r\nb", {"0:a", "3:b"}, "without flag 1: dot stops at line breaks"},
        {".",
         DotAll | MultiLine,
         gbk(u"中文"),
         {"0:" + gbk(u"中"), "1:" + gbk(u"文")},
         "dot matches a whole character"},
    });
}

// The \G rows differ only in whether bit 4 is set. With it, \G holds at the end of each match;
// without it, \G holds only where the search-all began.
TEST(NewRegex, SearchAnchorFlag)
{
    runTable({
        {"\\Gb", DotAll | MultiLine | SearchAnchor, "ab", {}, "flag 4: \\G at 0 only for the first search"},
        {"\\Ga", DotAll | MultiLine | SearchAnchor, "aab", {"0:a", "1:a"}, "flag 4: \\G follows each match"},
        {"\\Ga|b", DotAll | MultiLine | SearchAnchor, "aab", {"0:a", "1:a", "2:b"}, "flag 4: other branches go on"},
        {"\\Gb", DotAll | MultiLine, "ab", {}, "without flag 4: \\G only where the search-all began"},
        {"\\Ga", DotAll | MultiLine, "aab", {"0:a"}, "without flag 4: no second \\G match"},
        {"\\Ga|b", DotAll | MultiLine, "aab", {"0:a", "2:b"}, "without flag 4: the \\G branch never holds later"},
        {"[\\\\G]", DotAll | MultiLine, "G\\", {"0:G", "1:\\"}, "G in a class is a letter"},
    });
}

// The last two rows need case folding beyond ASCII, which holds in both runs.
TEST(NewRegex, CaseFlags)
{
    runTable({
        {"abc",
         DotAll | MultiLine | SearchAnchor,
         "ABC",
         {},
         "flag 4 is not ignore-case: the match run stays case-sensitive"},
        {"abc", IgnoreCase, "ABC abc", {"0:ABC", "4:abc"}, "flag 8 ignores case"},
        {gbk(u"ａ"), IgnoreCase, gbk(u"Ａ"), {"0:" + gbk(u"Ａ")}, "full-width letters fold too"},
        {gbk(u"α"), IgnoreCase, gbk(u"Α"), {"0:" + gbk(u"Α")}, "and Greek ones"},
    });
}

// "aa" on "aaa" finds 0..2 forward, then nothing from 2, so the reversed list is the single row
// "0:aa".
TEST(NewRegex, FreeSpacingAndRightToLeft)
{
    runTable({
        {"a b # comment\n c", FreeSpacing, "abc", {"0:abc"}, "flag 32 ignores blanks and comments"},
        {"a b", {}, "abc a b", {"4:a b"}, "without it blanks count"},
        {"[ ]", FreeSpacing, "a b", {"1: "}, "a blank in a class still counts"},
        {"\\d+", RightToLeft, "1 22 333", {"5:333", "2:22", "0:1"}, "flag 16 lists from the end"},
        {"(a)(b)?", RightToLeft | DotAll | MultiLine, "a ab", {"2:ab|a|b", "0:a|a|~"}, "groups stay with their match"},
        {"aa", RightToLeft, "aaa", {"0:aa"}, "emulated: forward matches, reversed"},
    });
}

// 0xFF and -1 both keep only the six flag bits, giving 63. 64|8 keeps 8 alone, which is
// IgnoreCase.
TEST(NewRegex, FlagWordFromOutside)
{
    // A word from outside (fuzz input) keeps the bits that name a flag and drops the rest.
    EXPECT_EQ(NewRegexFlags::withKnownBits(0xFF).toInt(), 63);
    EXPECT_EQ(NewRegexFlags::withKnownBits(-1).toInt(), 63);
    EXPECT_TRUE(NewRegexFlags::withKnownBits(64 | 8) == IgnoreCase);
    NewRegex regex;
    // 128 is dropped and 8 stays, so "a" finds the "A" at 1 in "bA".
    ASSERT_TRUE(regex.create("a", NewRegexFlags::withKnownBits(128 | 8)));
    EXPECT_TRUE(regex.flags() == IgnoreCase);
    EXPECT_EQ(describe(regex, regex.searchAll("bA")), Rows({"1:A"}));
}

TEST(NewRegex, UnicodeEscapes)
{
    // In UTF-16 units "abc" fills 0..2, 中 and 文 are 3 and 4, "def" is 5..7 and 汉 is 8. The 8 in
    // the first row shows units being counted, since 汉 starts at GBK byte 10.
    const std::string chinese = gbk(u"abc中文def汉字");
    runTable({
        {"[\\u4e00-\\u9fa5]+",
         DotAll | MultiLine,
         chinese,
         {"3:" + gbk(u"中文"), "8:" + gbk(u"汉字")},
         "the Chinese-text example"},
        {"\\u4e2d", DotAll | MultiLine, chinese, {"3:" + gbk(u"中")}, "a single \\u escape"},
        {"\\u{4e2d}\\x{6587}", DotAll | MultiLine, chinese, {"3:" + gbk(u"中文")}, "braced forms"},
        {"\\x41\\x{42}", DotAll | MultiLine, "xAB", {"1:AB"}, "\\x stays PCRE2's"},
        {"\\\\u4e2d", DotAll | MultiLine, "x\\u4e2d", {"1:\\u4e2d"}, "an escaped backslash before u"},
        {"[\\\\u]+", DotAll | MultiLine, "a\\u", {"1:\\u"}, "backslash and u in a class"},
        {gbk(u"[中文]+"), DotAll | MultiLine, chinese, {"3:" + gbk(u"中文")}, "GBK pattern text is converted"},
    });
}

TEST(NewRegex, PatternsPcre2Refuses)
{
    NewRegex regex;
    for (const char* pattern : {"\\u12", "\\U", "\\ud800", "(?<=a+)b", "a{2,1}"})
        EXPECT_FALSE(regex.create(pattern, DotAll | MultiLine)) << pattern;
}

TEST(NewRegex, PositionsAreUtf16UnitsAndTextsComeBackAsGbk)
{
    NewRegex regex;
    ASSERT_TRUE(regex.create("(\\d+)(x)?", DotAll | MultiLine));
    // 中0 文1 '1'2 '2'3 汉4 '3'5, so "12" spans 2..4 and "3" spans 5..6.
    const auto matches = regex.searchAll(gbk(u"中文12汉3"));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].whole(), (MatchSpan{2, 4}));
    EXPECT_EQ(matches[1].whole(), (MatchSpan{5, 6}));
    // A group that took no part compares equal to a default MatchSpan.
    EXPECT_EQ(matches[0].group(2), MatchSpan{}) << "did not take part";
    EXPECT_EQ(regex.text(), u"中文12汉3");
    EXPECT_EQ(regex.matchText(matches[0]), "12");
    EXPECT_EQ(regex.groupText(matches[1], 1), "3");
}

// The literal is split because "\xFFa" would read the a as a further hex digit of the escape. The
// D6 at the end is a lead byte without a trail byte.
TEST(NewRegex, InvalidGbkBecomesQuestionMarks)
{
    // 0xFF is no GBK byte and a lead byte at the end has no partner: each becomes "?".
    runTable({
        {".",
         DotAll | MultiLine,
         "\xFF"
         "a\xD6",
         {"0:?", "1:a", "2:?"},
         "one character per invalid byte"},
        {"\\?", DotAll | MultiLine, "\xFF", {"0:?"}, "the replacement character is a real ?"},
    });
}

TEST(NewRegex, StartPosition)
{
    NewRegex regex;
    ASSERT_TRUE(regex.create("a", DotAll | MultiLine));
    // From 1 the first "a" is skipped. A start equal to the length, 3, gives no rows, and 4 and -1
    // lie outside the text.
    EXPECT_EQ(describe(regex, regex.searchAll("aaa", 1)), Rows({"1:a", "2:a"}));
    EXPECT_EQ(describe(regex, regex.searchAll("aaa", 3)), Rows({}));
    EXPECT_TRUE(regex.searchAll("aaa", 4).empty()) << "beyond the text";
    EXPECT_TRUE(regex.searchAll("aaa", -1).empty()) << "before the text";

    ASSERT_TRUE(regex.create("\\Ga", DotAll | MultiLine));
    // Without bit 4, \G holds where this search-all began, here 1, and never again.
    EXPECT_EQ(describe(regex, regex.searchAll("aaa", 1)), Rows({"1:a"})) << "\\G holds at start";
}

TEST(NewRegex, EmptyTextKeepsThePreviousCopy)
{
    NewRegex regex;
    ASSERT_TRUE(regex.create("\\d*", DotAll | MultiLine));
    // The empty text matches \d* once at 0.
    EXPECT_EQ(describe(regex, regex.searchAll("")), Rows({"0:"})) << "nothing searched before";
    // The empty match at 0 ends the loop, so the "12" at 1 is never reached.
    EXPECT_EQ(describe(regex, regex.searchAll("x12")), Rows({"0:"}));
    ASSERT_TRUE(regex.create("\\d+", DotAll | MultiLine));
    // An empty text reuses the kept "x12" copy, even across a new create.
    EXPECT_EQ(describe(regex, regex.searchAll("")), Rows({"1:12"})) << "the copy survives create";
    // The explicit length keeps the NUL; the text is cut at its first NUL, so it counts as empty
    // and "x12" is searched again.
    EXPECT_EQ(describe(regex,
                       regex.searchAll(std::string("\0"
                                                   "9",
                                                   2))),
              Rows({"1:12"}))
        << "NUL first";
}

TEST(NewRegex, TextOperationsOnAnEmptyOrStaleMatch)
{
    NewRegex regex;
    ASSERT_TRUE(regex.create("b(c)", DotAll | MultiLine));
    const auto matches = regex.searchAll("abc");
    ASSERT_EQ(matches.size(), 1u);
    // The match spans 1..3 of "abc", but the kept text is now one unit long, so both texts come
    // back empty.
    regex.searchAll("x"); // the texts now come from the shorter copy
    EXPECT_EQ(regex.matchText(matches[0]), "") << "clipped to the kept text";
    EXPECT_EQ(regex.groupText(matches[0], 1), "");
    EXPECT_EQ(regex.matchText(NewMatch()), "");
}

TEST(NewRegex, FailedOrMovedFromObjectsSearchNothing)
{
    NewRegex regex;
    EXPECT_TRUE(regex.searchAll("abc").empty()) << "never created";
    ASSERT_TRUE(regex.create("b", DotAll | MultiLine));
    // A failed create leaves the object uncompiled, even though the previous pattern had compiled.
    EXPECT_FALSE(regex.create("(", DotAll | MultiLine));
    EXPECT_FALSE(regex.isCompiled());
    EXPECT_TRUE(regex.searchAll("abc").empty());

    ASSERT_TRUE(regex.create("b", DotAll | MultiLine));
    // The moved-to object takes the compiled pattern; the moved-from one still answers calls,
    // searches nothing and reports u"abc" as its text.
    NewRegex moved = std::move(regex);
    EXPECT_EQ(moved.searchAll("abc").size(), 1u);
    EXPECT_FALSE(regex.isCompiled()); // NOLINT(bugprone-use-after-move): moved-from stays usable
    EXPECT_TRUE(regex.searchAll("abc").empty());
    EXPECT_EQ(regex.text(), u"abc");
}

TEST(NewRegex, ConvertedTextNeverHoldsALoneSurrogate)
{
    // The engine skips PCRE2's UTF check because the converter gives surrogates only in
    // pairs (for four-byte characters); this holds it to that for every byte pair, and every
    // pair of pairs (which includes every four-byte form).
    std::string pairs;
    // 128 lead bytes by 256 trail bytes give 32768 pairs, 65536 bytes in all. Putting them side by
    // side also makes the four-byte sequences that arise across pair boundaries.
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail)
            pairs += {static_cast<char>(lead), static_cast<char>(trail)};
    const std::u16string wide = text::gbkToUtf16(pairs);
    int supplementary = 0;
    // A high surrogate must be followed by a low one, and both are then skipped. Any low surrogate
    // reached on its own fails.
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] >= 0xD800 && wide[i] <= 0xDBFF) {
            ASSERT_TRUE(i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) << i;
            ++i;
            ++supplementary;
        } else {
            ASSERT_FALSE(wide[i] >= 0xDC00 && wide[i] <= 0xDFFF) << i;
        }
    }
    // At least one pair must turn up, or the loop would have tested no four-byte form.
    EXPECT_GT(supplementary, 0);
}

// Characters beyond the BMP are surrogate pairs in the engine's text; in UTF mode "." and
// classes take a whole pair, and positions count UTF-16 units.
TEST(NewRegex, CharactersBeyondTheBmpAreWhole)
{
    // U+1F600 is one character but two UTF-16 units, so the "b" after it sits at 3 and the digits
    // after it start at 2.
    const std::string emoji = gbk(u"\U0001F600");
    const std::string hangul = gbk(u"\uC548");
    runTable({
        {".", DotAll | MultiLine, "a" + emoji + "b", {"0:a", "1:" + emoji, "3:b"}, "dot takes the pair"},
        {"[^a]", DotAll | MultiLine, emoji, {"0:" + emoji}, "a negated class takes the pair"},
        {"\\d+", DotAll | MultiLine, emoji + "12", {"2:12"}, "digits next to an emoji"},
        {hangul + "+",
         DotAll | MultiLine,
         "x" + hangul + hangul,
         {"1:" + hangul + hangul},
         "a literal Hangul syllable"},
        {"\\x{1F600}", DotAll | MultiLine, emoji, {"0:" + emoji}, "an escape beyond the BMP"},
    });
}

TEST(NewRegex, UsesTheJitWhereAvailable)
{
    NewRegex regex;
    ASSERT_TRUE(regex.create("a+", DotAll | MultiLine));
    // Limits left at their default use the JIT here; useJit = false turns it off for that create.
    EXPECT_TRUE(regex.usesJit());
    ASSERT_TRUE(regex.create("a+", DotAll | MultiLine, NewRegexLimits{.useJit = false}));
    EXPECT_FALSE(regex.usesJit());
}

TEST(NewRegex, FormerFaults)
{
    runTable({
        // PCRE2's JIT kept group 1 from the failed attempt at 0; such patterns now run on
        // the interpreter.
        {"(a)*+b", {}, "axb", {"2:b|~"}, "no stale capture after a possessive group"},
        {"x?(a+)*+\\n", {}, "ab\n", {"2:\n|~"}, "the same with a longer group"},
    });
}

} // namespace
} // namespace regex
