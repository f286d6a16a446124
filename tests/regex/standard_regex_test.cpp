// The standard engine on its own: the search-all rules that differ from the new engine
// (each search starts a new text; the single-line flag), GBK bytes, and replace.
#include "tests/regex/match_description.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace regex {
namespace {

using testing::describe;
using testing::Rows;

// One search-all case: the compile options it is created with and the rows describe gives for its
// matches, each a start offset in bytes, a colon and the matched bytes.
struct SearchCase {
    std::string pattern;
    std::string text;
    bool caseSensitive;
    bool multiLine;
    Rows expected;
    const char* reason;
};

// Each case gets a new object through create, then searchAll, and must finish without an engine
// error. Trace of the first case: "^\\d" on "123" matches "1" at 0, then the next search sees "23"
// as a text of its own, where ^ holds again, so all three digits match.
TEST(StandardRegex, SearchTable)
{
    // Two bytes in the test's encoding, so the dot case expects two one-byte matches, one at 0 and
    // one at 1.
    const std::string zhong = gbk(u"中"); // D6 D0
    const SearchCase cases[] = {
        {"^\\d", "123", true, false, {"0:1", "1:2", "2:3"}, "each search sees the rest as a new text"},
        {"^\\d", "123", true, true, {"0:1", "1:2", "2:3"}, "the same in multi-line mode"},
        {"\\Aa", "aa", true, false, {"0:a", "1:a"}, "\\A holds where each search began"},
        {"^a", "a\r\na", true, false, {"0:a"}, "single-line: the rest starts with CR, so ^ fails"},
        {"^a", "a\r\na", true, true, {"0:a", "3:a"}, "multi-line: ^ after the line break"},
        {"a$", "a\r\na", true, false, {"3:a"}, "single-line: $ only at the end"},
        {"(?<=x)y|x", "xy", true, false, {"0:x"}, "look-behind sees nothing before the search"},
        {"a|\\bb", "ab", true, false, {"0:a", "1:b"}, "a word boundary at the start of the rest"},
        {"abc", "ABC abc", false, false, {"0:ABC", "4:abc"}, "case-insensitive"},
        {".", zhong, true, false, {"0:\xD6", "1:\xD0"}, "dot matches one byte of a two-byte character"},
        {"[\\x80-\\xff]+", "a" + zhong + "b", true, false, {"1:" + zhong}, "byte ranges"},
        {gbk(u"Ａ"), gbk(u"ａ"), false, false, {}, "only ASCII letters fold"},
        {"\\w+", "ab" + zhong + "cd", true, false, {"0:ab", "4:cd"}, "bytes above 0x7F are not word bytes"},
        {".+", "\xFF\x80\x81z", true, false, {"0:\xFF\x80\x81z"}, "bytes that are not GBK are matched as they are"},
        {"b", std::string("ab\0ab", 5), true, false, {"1:b"}, "the text ends at its first NUL"},
        {"a", "", true, false, {}, "an empty text"},
    };
    // A new object per case, so neither options nor a compiled pattern carries over from the case
    // before.
    for (const auto& c : cases) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern, {.caseSensitive = c.caseSensitive, .multiLine = c.multiLine})) << c.pattern;
        const auto matches = regex.searchAll(c.text);
        EXPECT_TRUE(matches.completed()) << c.pattern;
        EXPECT_EQ(describe(regex, matches, c.text), c.expected) << c.pattern << ": " << c.reason;
    }
}

// Fixes the option defaults, shows that create stores the options it was given, and shows that a
// failed create leaves nothing to search or replace with.
TEST(StandardRegex, CreateTakesItsOptionsAndFailureDropsTheExpression)
{
    StandardRegex regex;
    EXPECT_TRUE(regex.options().caseSensitive) << "a new object is case-sensitive";
    EXPECT_FALSE(regex.options().multiLine) << "and single-line";
    ASSERT_TRUE(regex.create("(a)", {.caseSensitive = false, .multiLine = true}));
    EXPECT_FALSE(regex.options().caseSensitive);
    EXPECT_TRUE(regex.options().multiLine);
    EXPECT_EQ(regex.subexpressionCount(), 1);
    // create without options goes back to case-sensitive and single-line: "A" fails at 0 on case,
    // and ^ cannot hold after the "\n", so "A\na" gives no match.
    ASSERT_TRUE(regex.create("^a"));
    EXPECT_EQ(regex.searchAll("A\na").size(), 0u) << "a new create starts from the defaults again";
    // After this failure the earlier "^a" must be gone as well: isCompiled is false, the group
    // count is 0, and searchAll gives no match.
    EXPECT_FALSE(regex.create("(a"));
    EXPECT_FALSE(regex.isCompiled());
    EXPECT_EQ(regex.subexpressionCount(), 0);
    EXPECT_TRUE(regex.searchAll("aaa").empty());
    EXPECT_EQ(regex.replace("aaa", "b"), std::nullopt) << "no expression, no result";
}

// The pattern is read only up to its first NUL, so "b\0(" compiles as "b" and finds the "b" at 1.
TEST(StandardRegex, PatternEndsAtItsFirstNul)
{
    StandardRegex regex;
    ASSERT_TRUE(regex.create(std::string("b\0(", 3))) << "the unbalanced part after NUL is not read";
    EXPECT_EQ(describe(regex, regex.searchAll("abc"), "abc"), Rows({"1:b"}));
}

// The view stops at the backslash while the buffer goes on with "w]". create must reject the three
// bytes it was given and read nothing past the view's end. The whole buffer is a valid class and
// compiles.
TEST(StandardRegex, PatternEndingInsideAClassWithABackslash)
{
    // Former fault: Boost read past the end of "[a\\" when the next byte in memory was a
    // class letter, and ran on through memory. The pattern here is followed by a "w".
    const std::string buffer = "[a\\w]";
    StandardRegex regex;
    EXPECT_FALSE(regex.create(std::string_view(buffer).substr(0, 3)));
    EXPECT_TRUE(regex.create(buffer));
}

// matchText and submatchText cut spans out of whatever text the caller passes. A group that did
// not take part, an index of 0 and an index past the last group all give an empty string.
TEST(StandardRegex, TextsAreTakenFromTheTextPassed)
{
    StandardRegex regex;
    ASSERT_TRUE(regex.create("(b)(x)?"));
    const auto matches = regex.searchAll("abc");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(regex.matchText(matches[0], "abc"), "b");
    EXPECT_EQ(regex.submatchText(matches[0], "abc", 1), "b");
    EXPECT_EQ(regex.submatchText(matches[0], "abc", 2), "") << "group 2 did not take part";
    EXPECT_EQ(regex.submatchText(matches[0], "abc", 3), "") << "no such group";
    EXPECT_EQ(regex.submatchText(matches[0], "abc", 0), "") << "sub-matches count from 1";
    // The match spans bytes 1 to 2, which lie past the end of "a", so clipping leaves nothing.
    EXPECT_EQ(regex.matchText(matches[0], "a"), "") << "a shorter text clips the range";
    // A default StandardMatch has no group 0, so matchText has no span to cut and gives an empty
    // string.
    EXPECT_EQ(regex.matchText(StandardMatch(), "abc"), "") << "an element without groups";
}

// A copy keeps the compiled pattern and the options it was copied with. A later create on the
// original changes only the original.
TEST(StandardRegex, CopiesKeepThePatternAndOptionsTheyWereMadeWith)
{
    StandardRegex original;
    ASSERT_TRUE(original.create("^a", {.multiLine = true}));
    const StandardRegex copy = original;
    // The copy is still multi-line: ^ holds at 0 and after the "\n", which gives two matches.
    EXPECT_EQ(copy.searchAll("a\na").size(), 2u);
    ASSERT_TRUE(original.create("^a"));
    EXPECT_EQ(original.searchAll("a\na").size(), 1u);
    EXPECT_EQ(copy.searchAll("a\na").size(), 2u) << "re-creating one object leaves its copy alone";
}

// One replace case: the pattern, the format string in Boost's format_all syntax, the input text
// and the exact output.
struct ReplaceCase {
    std::string pattern;
    std::string replacement;
    std::string text;
    std::string expected;
    const char* reason;
};

// Replace always matches case-sensitively, in single-line mode, over the whole text. Trace of "x*"
// on "abc": it finds an empty match at 0, 1, 2 and 3, which gives "-a-b-c-" with four dashes and
// no position replaced twice.
TEST(StandardRegex, ReplaceTable)
{
    const std::string placeholder = gbk(u"这里输入替换的文本.");
    const ReplaceCase cases[] = {
        {"(\\d)", "<$1>", "a1b2", "a<1>b<2>", "group reference"},
        {"\\d+", "", "a1b22c", "abc", "an empty replacement deletes"},
        {"(\\w+)-(\\w+)", "$2+$1", "ab-cd", "cd+ab", "groups swapped"},
        {"a", "-", "aA", "-A", "case-sensitive"},
        {"^a", "-", "a\r\na", "-\r\na", "always single-line"},
        {"\\d", placeholder, "a1", "a" + placeholder, "the dialog's initial text as it stands"},
        {"z", "-", "abc", "abc", "no match leaves the text"},
        {"x*", "-", "abc", "-a-b-c-", "empty matches, none repeated"},
        {"\\d", "[$&$$]", "a1", "a[1$]", "whole match and a dollar"},
        {"(\\w+)", "\\U$1", "ab cd", "AB CD", "case conversion"},
        {"(a)(b)?", "(?2[$2]:[none])", "a ab", "[none] [b]", "conditional on a group"},
        {"b", "$`|$'", "abc", "aa|cc", "prefix and suffix"},
        {"b", "-", std::string("ab\0b", 4), std::string("a-\0-", 4), "replace takes the whole text"},
        {"a", "b", "", "", "an empty text gives an empty result"},
        {"x*", "-", "", "", "even when the pattern matches the empty text"},
    };
    // Every case is created with multiLine set. The "^a" case still replaces only the first "a",
    // which shows that replace ignores the flag.
    for (const auto& c : cases) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern, {.multiLine = true})) << c.pattern; // replace ignores it
        EXPECT_EQ(regex.replace(c.text, c.replacement), c.expected) << c.pattern << ": " << c.reason;
    }
}

// A four-byte character's second and fourth bytes are ASCII digits: no match may start or
// end inside one, so neither a search nor a replace cuts it apart.
TEST(StandardRegex, MatchesNeverSplitFourByteCharacters)
{
    // Four bytes, as the comment above describes. The cases below count offsets from its start.
    const std::string emoji = gbk(u"\U0001F600");    // 94 39 FC 36
    const std::string hangul = gbk(u"\uC548\uB155"); // four bytes each
    // In the "...." case the first candidate runs from 0 into the emoji and ends inside it, so it
    // is dropped. The search starts again at byte 1 and finds the whole emoji there.
    const SearchCase cases[] = {
        {"\\d+", emoji + "12", true, false, {"4:12"}, "only the digits after the emoji"},
        {"\\d", hangul, true, false, {}, "no digit inside Hangul"},
        {".", emoji, true, false, {}, "one byte is never a whole four-byte character"},
        {"....", "a" + emoji, true, false, {"1:" + emoji}, "the next search starts after the dropped candidate"},
        {"9", emoji + "9", true, false, {"4:9"}, "a literal digit"},
        {"[^a]{4}", emoji + emoji, true, false, {"0:" + emoji, "4:" + emoji}, "whole characters match"},
        {"\\d", "\x81\x30\x81", true, false, {"1:0"}, "a cut four-byte form is no character"},
        {"\\d", gbk(u"中") + "1", true, false, {"2:1"}, "two-byte characters as before"},
    };
    for (const auto& c : cases) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern, {.caseSensitive = c.caseSensitive}));
        const auto matches = regex.searchAll(c.text);
        EXPECT_TRUE(matches.completed()) << c.pattern;
        EXPECT_EQ(describe(regex, matches, c.text), c.expected) << c.pattern << ": " << c.reason;
    }
    // Replace skips matches that split a character, as search-all does. Digits inside Hangul or
    // emoji stay, and empty matches fall only on character edges.
    const ReplaceCase replaces[] = {
        {"\\d", "#", hangul + " 7", hangul + " #", "a digit replace leaves Hangul whole"},
        {"\\d+", "<$&>", emoji + "12" + emoji, emoji + "<12>" + emoji, "around emoji"},
        {"x*", "-", emoji, "-" + emoji + "-", "empty matches only between characters"},
        {"[0-9]", "", "a\x81\x30", "a\x81", "a cut form loses its digit as before"},
    };
    // Created with default options: case-sensitive, which replace uses in any case.
    for (const auto& c : replaces) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern));
        EXPECT_EQ(regex.replace(c.text, c.replacement), c.expected) << c.pattern << ": " << c.reason;
    }
}

} // namespace
} // namespace regex
