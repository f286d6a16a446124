// Both engines against the plain reference loops, at the text lengths where the new
// engine's search windows begin and end (1024 positions at first, doubling up to 65536, and
// shrinking by eight when a window's attempts need too many steps), with patterns that end
// in empty matches, anchors, look-behind and "\G", through the JIT and the interpreter.
#include "tests/regex/reference/reference_search.h"

#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"
#include "text/gbk_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace regex {
namespace {

using enum NewRegexFlag;

template <class List>
std::vector<reference::Groups> groupsOf(const List& matches)
{
    std::vector<reference::Groups> all;
    for (const auto match : matches) {
        const auto spans = match.spans();
        all.emplace_back(spans.begin(), spans.end());
    }
    return all;
}

std::string describeText(const std::string& text)
{
    return "a text of " + std::to_string(text.size()) + " bytes ending in \""
        + text.substr(text.size() - std::min<std::size_t>(text.size(), 6)) + "\"";
}

void expectNewMatchesReference(const std::string& pattern, NewRegexFlags flags, const std::string& text)
{
    const std::u16string wide = text::gbkToUtf16(text);
    const reference::Result expected = reference::newSearchAll(text::gbkToUtf16(pattern), flags, wide);
    ASSERT_TRUE(expected.compiled) << pattern;
    ASSERT_TRUE(expected.completed) << pattern;
    for (const bool jit : {true, false}) {
        NewRegex regex;
        ASSERT_TRUE(regex.create(pattern, flags, NewRegexLimits{.useJit = jit})) << pattern;
        const auto matches = regex.searchAll(text);
        EXPECT_TRUE(matches.completed()) << pattern;
        EXPECT_EQ(groupsOf(matches), expected.matches) << "pattern " << pattern << ", flags " << flags.toInt() << ", "
                                                       << describeText(text) << (jit ? " (JIT)" : " (interpreter)");
    }
}

void expectStandardMatchesReference(const std::string& pattern, bool multiLine, const std::string& text)
{
    const reference::Result expected = reference::standardSearchAll(pattern, true, multiLine, text);
    ASSERT_TRUE(expected.compiled) << pattern;
    ASSERT_TRUE(expected.completed) << pattern;
    StandardRegex regex;
    ASSERT_TRUE(regex.create(pattern, {.multiLine = multiLine}));
    const auto matches = regex.searchAll(text);
    EXPECT_TRUE(matches.completed()) << pattern;
    EXPECT_EQ(groupsOf(matches), expected.matches)
        << "pattern " << pattern << (multiLine ? " multi-line, " : ", ") << describeText(text);
}

void expectReplaceMatchesReference(const std::string& pattern, const std::string& replacement, const std::string& text)
{
    const auto expected = reference::standardReplace(pattern, text, replacement);
    ASSERT_TRUE(expected) << pattern;
    StandardRegex regex;
    ASSERT_TRUE(regex.create(pattern));
    const auto replaced = regex.replace(text, replacement);
    ASSERT_TRUE(replaced) << pattern;
    EXPECT_TRUE(*replaced == *expected) << "replace " << pattern << " by " << replacement << " in "
                                        << describeText(text);
}

// Lengths on both sides of every edge the search windows can have: the first window, the
// growth steps, the largest window, and 1 + such a length for a text after a first match.
std::vector<std::size_t> edgeLengths()
{
    std::vector<std::size_t> lengths{0, 1, 2, 127, 128, 129, 1000};
    for (const std::size_t edge : {1024, 2048, 3072, 4096, 6144, 8192, 65536}) {
        lengths.push_back(edge - 1);
        lengths.push_back(edge);
        lengths.push_back(edge + 1);
    }
    return lengths;
}

// Patterns whose last match is empty at the very end, anchors, look-behind, "\G", and ones
// that match often or never. "a*$" costs each start position the rest of a run of a's that
// does not end the text: over the longest texts that is quadratic work, which the search
// budget rightly cuts, so it runs up to the 4096 edge only.
struct EdgePattern {
    std::string pattern;
    std::size_t longestText = std::string::npos;
};

const std::vector<EdgePattern>& edgePatterns()
{
    static const std::vector<EdgePattern> patterns{
        {"$"}, {"\\z"}, {"\\Z"},    {"(?=\\z)"}, {"\\s*$"}, {"x|$"},   {"(?<=a)$"}, {"a*"}, {"a*$", 4097}, {"b|$"},
        {"^"}, {"\\b"}, {"(?<=a)"}, {"\\Ga"},    {"\\G"},   {"(a)|b"}, {"a{7}"},    {"q"},  {"(?<!a)$"},   {"[^b]*+$"},
    };
    return patterns;
}

// The texts at each length: a run of a's alone, after a first match, before a final line
// break and before a character that ends no match.
std::vector<std::string> edgeTexts(std::size_t length)
{
    const std::string run(length, 'a');
    std::vector<std::string> texts{"b" + run, run + "\r\n", run + "x"};
    if (!run.empty())
        texts.push_back(run);
    return texts;
}

TEST(EngineOracle, NewEngineAtWindowEdges)
{
    for (const std::size_t length : edgeLengths())
        for (const std::string& text : edgeTexts(length))
            for (const EdgePattern& edge : edgePatterns())
                if (text.size() <= edge.longestText)
                    for (const NewRegexFlags flags :
                         {DotAll | MultiLine, DotAll | MultiLine | SearchAnchor, NewRegexFlags{}})
                        expectNewMatchesReference(edge.pattern, flags, text);
}

TEST(EngineOracle, NewEngineFindsTheEmptyMatchAtTheEndOfAWholeWindow)
{
    // The case seen from outside: "$" on one line of exactly 1024 characters, which the
    // match run showed as no match.
    NewRegex regex;
    ASSERT_TRUE(regex.create("$", DotAll | MultiLine));
    const auto matches = regex.searchAll(std::string(1024, 'a'));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].whole(), (MatchSpan{1024, 1024}));
    EXPECT_EQ(matches[1].whole(), (MatchSpan{1024, 1024}));
}

TEST(EngineOracle, NewEngineWhenWindowsShrink)
{
    // Runs of a's that cost an attempt thousands of steps make a window's step limit run
    // out, and the search goes on in smaller windows; CR LF pairs and matches then fall on
    // other edges. Cheap stretches of c's between them let the windows grow again.
    std::string text;
    for (int i = 0; text.size() < 70'000; ++i)
        text += std::string(static_cast<std::size_t>(1 + (i * 37) % 400), 'c') + std::string(18, 'a')
            + (i % 3 == 0 ? "b" : "") + "\r\n";
    for (const std::size_t length : {1023u, 1024u, 1025u, 8192u, 65537u, 70'000u})
        for (const std::string pattern : {"(?:a|aa)+b", "(?:a|aa)+b|$", "(?<=\\n)c*(?:a|aa)+b", "a*a*a*b", "^c"})
            for (const NewRegexFlags flags : {DotAll | MultiLine, NewRegexFlags{}})
                expectNewMatchesReference(pattern, flags, text.substr(0, length));
}

TEST(EngineOracle, StandardEngineAndReplaceAtTheSameLengths)
{
    for (const std::size_t length : edgeLengths()) {
        for (const std::string& text : edgeTexts(length)) {
            for (const EdgePattern& edge : edgePatterns()) {
                if (text.size() > edge.longestText)
                    continue;
                for (const bool multiLine : {false, true})
                    expectStandardMatchesReference(edge.pattern, multiLine, text);
                expectReplaceMatchesReference(edge.pattern, "<$&>", text);
            }
        }
    }
}

// One search of millions of states (every start position of six megabytes tried and failed)
// outgrows the standard engine's fast path and goes on to its end on the budgeted one.
TEST(EngineOracle, StandardEngineGoesOnPastItsFastPath)
{
    const std::string text = std::string(std::size_t{6} << 20, 'a') + "zq!";
    StandardRegex regex;
    ASSERT_TRUE(regex.create("[a-z]q|!"));
    // The budget is not what this is about: a sanitizer build is many times slower.
    regex.setSearchBudget(SearchBudget::fixed(std::chrono::seconds(300)));
    const auto matches = regex.searchAll(text);
    ASSERT_TRUE(matches.completed());
    EXPECT_EQ(groupsOf(matches), reference::standardSearchAll("[a-z]q|!", true, false, text).matches);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].whole(), (MatchSpan{6 << 20, (6 << 20) + 2}));
    const auto replaced = regex.replace(text, "<$&>");
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(*replaced == *reference::standardReplace("[a-z]q|!", text, "<$&>"));
}

// Random patterns from a small grammar over random texts of a few letters and line breaks,
// at lengths around the window edges; a fixed seed keeps any failure reproducible.
TEST(EngineOracle, RandomPatternsAgreeWithTheReference)
{
    std::mt19937 random(20261213);
    const std::vector<std::string> atoms{"a",      "b",   ".", "\\d",  "\\s",   "[ab]",   "(a|b)",
                                         "(?:ab)", "\\b", "^", "$",    "(?=a)", "(?<=b)", "(?!a)",
                                         "\\r",    "\\n", "x", "(a*)", "\\G",   "\\z"};
    const std::vector<std::string> quantifiers{"", "", "*", "+", "?", "*?", "{2}", "{0,3}"};
    const std::string letters = "aab1 \r\nb";
    auto pick = [&](const auto& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 300; ++round) {
        std::string pattern;
        for (int k = 0, n = 1 + static_cast<int>(random() % 4); k < n; ++k)
            pattern += pick(atoms) + pick(quantifiers);
        if (random() % 4 == 0)
            pattern += "|" + pick(atoms);
        const std::size_t length = pick(std::vector<std::size_t>{1, 5, 1023, 1024, 1025, 2048, 4097});
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += letters[random() % letters.size()];
        const auto flags = NewRegexFlags::withKnownBits(static_cast<int>(random() % 16));
        SCOPED_TRACE("round " + std::to_string(round));
        if (reference::newSearchAll(text::gbkToUtf16(pattern), flags, text::gbkToUtf16(text)).compiled)
            expectNewMatchesReference(pattern, flags, text);
        if (reference::standardSearchAll(pattern, true, false, text).compiled) {
            expectStandardMatchesReference(pattern, random() % 2 == 0, text);
            expectReplaceMatchesReference(pattern, "[$&]", text);
        }
    }
}

// The standard engine over texts with four-byte characters (whose second and fourth bytes
// are digits), cut ones and two-byte characters mixed with digits: search-all and replace
// drop every match that would split a four-byte character, as the reference does.
TEST(EngineOracle, StandardEngineAroundFourByteCharactersAgreesWithTheReference)
{
    std::mt19937 random(18030);
    const std::vector<std::string> atoms{"\\d", ".",   "[0-9]", "9",        "1",   "\\x81", "[\\x80-\\xff]",
                                         "a",   "\\b", "^",     "(?<=\\d)", "\\D", "\\W",   "x*"};
    const std::vector<std::string> quantifiers{"", "", "+", "*", "?", "{2}", "{4}"};
    const std::vector<std::string> pieces{
        "a",        "1",        "9",    " ",           "\x94\x39\xFC\x36", "\x83\x32\xE0\x37", "\x95\x32\x82\x36",
        "\xD6\xD0", "\x81\x30", "\x81", "\x30\x81\x30"};
    auto pick = [&](const auto& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 400; ++round) {
        std::string pattern;
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k)
            pattern += pick(atoms) + pick(quantifiers);
        std::string text;
        for (int k = 0, n = static_cast<int>(random() % 40); k < n; ++k)
            text += pick(pieces);
        SCOPED_TRACE("round " + std::to_string(round) + ", pattern " + pattern);
        if (!reference::standardSearchAll(pattern, true, false, text).compiled)
            continue;
        expectStandardMatchesReference(pattern, random() % 2 == 0, text);
        expectReplaceMatchesReference(pattern, "[$&]", text);
    }
}

} // namespace
} // namespace regex
