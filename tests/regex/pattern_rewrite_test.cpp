// The scanner that rewrites new-engine patterns before PCRE2 compiles them.
#include "app/regex/pattern_rewrite.h"

#include <gtest/gtest.h>

namespace regex {
namespace {

// The tables keep one case a line.
// clang-format off

struct RewriteCase {
    std::u16string pattern;
    std::u16string expected;
    const char* reason;
};

// Only the rewritten pattern is compared; hasSearchAnchor and hasPossessiveGroup are checked on
// their own.
void runTable(const PatternRewriteOptions& options, const std::vector<RewriteCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(rewritePattern(c.pattern, options).pattern, c.expected) << c.reason;
}

TEST(PatternRewrite, UnicodeEscapes)
{
    runTable({}, {
        {u"\\u4e00", u"\\x{4e00}", "four hex digits"},
        {u"[\\u4e00-\\u9fa5]+", u"[\\x{4e00}-\\x{9fa5}]+", "in a class"},
        {u"\\u{4e2d}x", u"\\x{4e2d}x", "braced"},
        {u"\\\\u4e00", u"\\\\u4e00", "an escaped backslash before u"},
        {u"[\\\\u4e00]", u"[\\\\u4e00]", "the same in a class"},
        {u"\\u4e0", u"\\u4e0", "three digits: left to PCRE2, which refuses it"},
        {u"\\u{}", u"\\u{}", "no digits in braces"},
        {u"\\Q\\u4e00\\E", u"\\Q\\u4e00\\E", "quoted text"},
        {u"\\u4e00\\u4e01", u"\\x{4e00}\\x{4e01}", "one after another"},
    });
}

TEST(PatternRewrite, SearchAnchor)
{
    PatternRewriteOptions never;
    // Each \G that acts as an anchor becomes (?!), which never matches. A \G in a class, in quoted
    // text, in a comment, a verb name or a callout string is left as it stands.
    never.searchAnchorNeverHolds = true;
    runTable(never, {
        {u"abc", u"abc", "no \\G"},
        {u"a|\\G|b\\G", u"a|(?!)|b(?!)", "every one"},
        {u"\\\\G", u"\\\\G", "an escaped backslash and a letter"},
        {u"\\\\\\G", u"\\\\(?!)", "an escaped backslash, then \\G"},
        {u"[\\G]", u"[\\G]", "inside a class"},
        {u"[]\\G]", u"[]\\G]", "] first in a class is a character"},
        {u"[^]\\G]\\G", u"[^]\\G](?!)", "also after ^"},
        {u"[[:alpha:]\\G]", u"[[:alpha:]\\G]", "a POSIX name does not end the class"},
        {u"[[:alpha:]]\\G", u"[[:alpha:]](?!)", "after the class"},
        {u"\\Q\\G\\E\\G", u"\\Q\\G\\E(?!)", "quoted text"},
        {u"\\Q\\G", u"\\Q\\G", "quoted to the end"},
        {u"(?#\\G)\\G", u"(?#\\G)(?!)", "a comment group"},
        {u"(*MARK:\\G)\\G", u"(*MARK:\\G)(?!)", "a verb's name"},
        {u"(*pla:\\Ga)", u"(*pla:(?!)a)", "an alphabetic assertion holds a pattern"},
        {u"(?C'[\\G')\\G", u"(?C'[\\G')(?!)", "a callout string"},
        {u"# \\G\n\\G", u"# (?!)\n(?!)", "# is a character without free-spacing"},
        {u"\\c\\G", u"\\c\\G", "\\c takes the backslash"},
        {u"\\", u"\\", "a lone backslash at the end"},
        {u"[", u"[", "an open class at the end"},
    });
    // hasSearchAnchor is reported even without the option, which leaves the pattern unchanged. A
    // \G in a class or a letter G after an escaped backslash does not count.
    EXPECT_TRUE(rewritePattern(u"a\\G", {}).hasSearchAnchor);
    EXPECT_EQ(rewritePattern(u"a\\G", {}).pattern, u"a\\G") << "kept unless asked";
    EXPECT_FALSE(rewritePattern(u"[\\G]\\\\G", {}).hasSearchAnchor);

    // Only free-spacing turns "#" into a comment up to the line break, so the first \G survives
    // and the one on the next line does not.
    PatternRewriteOptions freeSpacing = never;
    freeSpacing.freeSpacing = true;
    runTable(freeSpacing, {{u"# \\G\n\\G", u"# \\G\n(?!)", "a free-spacing comment"}});
}

TEST(PatternRewrite, LineAnchors)
{
    PatternRewriteOptions lines;
    // Each live ^ and $ is wrapped with (?!(?<=\r)\n), which fails at a spot that has a CR before
    // it and an LF after it, the gap inside a CR LF pair.
    lines.lineAnchorsSkipCrLf = true;
    runTable(lines, {
        {u"^a$", u"(?:^(?!(?<=\\r)\\n))a(?:$(?!(?<=\\r)\\n))", "both anchors"},
        {u"[^$]", u"[^$]", "in a class"},
        {u"\\^\\$", u"\\^\\$", "escaped"},
        {u"(?^i)a", u"(?^i)a", "an option reset"},
        {u"\\p{^Lu}", u"\\p{^Lu}", "a negated property"},
        {u"(*MARK:^)", u"(*MARK:^)", "a verb's name"},
        {u"(?C$x$)", u"(?C$x$)", "a callout string"},
    });
    // Without lineAnchorsSkipCrLf nothing is wrapped.
    runTable({}, {{u"^a$", u"^a$", "single-line patterns are left alone"}});
}

// A group counts only if its closing parenthesis is followed by a possessive quantifier (*+,
// {0,}+, ++). An escaped parenthesis, one in a class, a possessive single character or a plain
// quantifier does not count.
TEST(PatternRewrite, PossessiveGroups)
{
    struct Case {
        std::u16string pattern;
        bool freeSpacing;
        bool possessive;
    };
    // "(a) *+" counts only with free-spacing; otherwise the blank is a character and takes the
    // quantifier.
    const Case cases[] = {
        {u"(a)*+b", false, true},  {u"(a){0,}+b", false, true}, {u"(?:a)++", false, true},
        {u"(a) *+", true, true},   {u"(a)*b", false, false},    {u"(a)+b", false, false},
        {u"a*+b", false, false},   {u"\\)*+", false, false},    {u"[)]*+", false, false},
        {u"(a){2}", false, false}, {u"(a) *+", false, false},
    };
    for (const auto& c : cases) {
        PatternRewriteOptions options;
        options.freeSpacing = c.freeSpacing;
        EXPECT_EQ(rewritePattern(c.pattern, options).hasPossessiveGroup, c.possessive)
            << std::string(c.pattern.begin(), c.pattern.end());
    }
}

} // namespace
// clang-format on

} // namespace regex
