// Patterns that backtrack without end must come back with the matches found before the
// engine gave up, and a search that needs more stack than the JIT has must still finish.
// Nothing here measures time: a hang shows as the test runner's timeout.
#include "tests/regex/match_description.h"

namespace regex {
namespace {

using enum NewRegexFlag;

using testing::describe;
using testing::Rows;

const std::string kFortyAsAndB = std::string(40, 'a') + "b";

// For searches that test other limits: a budget that even a sanitizer build, many times
// slower, does not use up.
constexpr std::chrono::seconds kAmpleBudget{300};

TEST(RunawayPattern, StandardEngineGivesUpAndKeepsEarlierMatches)
{
    struct Case {
        std::string pattern;
        std::string text;
        Rows expected;
    };
    const Case cases[] = {
        {"(a+)+$", kFortyAsAndB, {}},
        {"x|(a+)+$", "x" + kFortyAsAndB, {"0:x|~"}},
        {"(x+x+)+y", std::string(5000, 'x'), {}},
        {"y|(x+x+)+y", "y" + std::string(20000, 'x'), {"0:y|~"}},
    };
    for (const auto& c : cases) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern));
        const auto matches = regex.searchAll(c.text);
        EXPECT_EQ(matches.outcome(), SearchOutcome::EngineError) << c.pattern;
        EXPECT_EQ(describe(regex, matches, c.text), c.expected) << c.pattern;
    }
}

TEST(RunawayPattern, StandardReplaceGivesNoResult)
{
    StandardRegex regex;
    ASSERT_TRUE(regex.create("(a+)+$"));
    EXPECT_EQ(regex.replace(kFortyAsAndB, "-"), std::nullopt);
}

TEST(RunawayPattern, NewEngineGivesUpAndKeepsEarlierMatches)
{
    // PCRE2 rejects "(x+x+)+y" at once when the text has no "y"; the "y" at the far end
    // makes it backtrack.
    const std::string xRun = std::string(40, 'x') + "zy";
    struct Case {
        std::string pattern;
        std::string text;
        Rows expected;
    };
    const Case cases[] = {
        {"(a+)+$", kFortyAsAndB, {}},
        {"x|(a+)+$", "x" + kFortyAsAndB, {"0:x|~"}},
        {"(x+x+)+y", xRun, {}},
        {"q|(x+x+)+y", "q" + xRun, {"0:q|~"}},
    };
    for (const bool jit : {true, false}) {
        for (const auto& c : cases) {
            NewRegex regex;
            ASSERT_TRUE(regex.create(c.pattern, DotAll | MultiLine, NewRegexLimits{.useJit = jit}));
            const auto matches = regex.searchAll(c.text);
            EXPECT_EQ(matches.outcome(), SearchOutcome::EngineError) << c.pattern << (jit ? " (JIT)" : "");
            EXPECT_EQ(describe(regex, matches), c.expected) << c.pattern << (jit ? " (JIT)" : "");
        }
    }
}

TEST(RunawayPattern, MatchLimitIsTheOneGiven)
{
    // A search of about 2^16 backtracking steps passes the default limit and fails a
    // limit of a thousand.
    const std::string text = std::string(16, 'a') + "b";
    for (const bool jit : {true, false}) {
        NewRegex regex;
        ASSERT_TRUE(regex.create("^(a|aa?)+$", DotAll | MultiLine, NewRegexLimits{.useJit = jit}));
        EXPECT_TRUE(regex.searchAll(text).completed()) << jit;
        ASSERT_TRUE(regex.create("^(a|aa?)+$", DotAll | MultiLine, NewRegexLimits{.matchLimit = 1000, .useJit = jit}));
        EXPECT_EQ(regex.searchAll(text).outcome(), SearchOutcome::EngineError) << jit;
    }
}

TEST(RunawayPattern, DeepBacktrackingFallsBackFromJitToInterpreter)
{
    // Each repetition of "(a|b)" leaves a backtracking point: 200 000 of them need more
    // than a 64 KiB JIT stack, and the interpreter finishes the search on the heap.
    const std::string text(200'000, 'a');
    NewRegex regex;
    ASSERT_TRUE(
        regex.create("(a|b)*", DotAll | MultiLine,
                     NewRegexLimits{.jitStackMaxBytes = 64 * 1024, .searchBudget = SearchBudget::fixed(kAmpleBudget)}));
    ASSERT_TRUE(regex.usesJit());
    const auto matches = regex.searchAll(text);
    EXPECT_TRUE(matches.completed());
    ASSERT_EQ(matches.size(), 2u) << "the whole text, then the empty match at its end";
    EXPECT_EQ(matches[0].whole(), (MatchSpan{0, 200'000}));

    // With the interpreter's heap capped as well, the search fails cleanly.
    ASSERT_TRUE(regex.create("(a|b)*", DotAll | MultiLine,
                             NewRegexLimits{.heapLimitKiB = 1024,
                                            .jitStackMaxBytes = 64 * 1024,
                                            .searchBudget = SearchBudget::fixed(kAmpleBudget)}));
    const auto capped = regex.searchAll(text);
    EXPECT_EQ(capped.outcome(), SearchOutcome::EngineError);
    EXPECT_TRUE(capped.empty());
}

TEST(RunawayPattern, StandardEngineBacktrackingMemory)
{
    // Every repetition of "(a|b)" keeps a backtracking state on Boost's own stack, which is
    // capped at 64 MiB: half a million fit, two million do not and end the search cleanly.
    StandardRegex regex;
    ASSERT_TRUE(regex.create("(a|b)*c"));
    regex.setSearchBudget(SearchBudget::fixed(kAmpleBudget));
    const std::string fits = std::string(500'000, 'a') + "c";
    const auto matches = regex.searchAll(fits);
    EXPECT_TRUE(matches.completed());
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].whole(), (MatchSpan{0, 500'001}));

    const auto tooDeep = regex.searchAll(std::string(2'000'000, 'a') + "c");
    EXPECT_EQ(tooDeep.outcome(), SearchOutcome::EngineError);
    EXPECT_TRUE(tooDeep.empty());
}

// A search that would run for some fifteen seconds: every line start is an attempt of some ten
// thousand steps, far under any per-attempt step limit, so only the budget of the whole
// search ends it. The "x" before them is found first and must come back.
std::string linesOfRunawayAttempts()
{
    std::string text = "x\n";
    for (int i = 0; i < 200'000; ++i)
        text += std::string(14, 'a') + "!\n";
    return text;
}

constexpr std::chrono::milliseconds kShortBudget{20};

TEST(SearchBudget, NewEngineEndsAManyAttemptSearchWithTheMatchesBefore)
{
    const std::string text = linesOfRunawayAttempts();
    for (const bool jit : {true, false}) {
        NewRegex regex;
        ASSERT_TRUE(regex.create("x|^(a+)+$", DotAll | MultiLine,
                                 NewRegexLimits{.searchBudget = SearchBudget::fixed(kShortBudget), .useJit = jit}));
        const auto matches = regex.searchAll(text);
        EXPECT_EQ(matches.outcome(), SearchOutcome::EngineError) << jit;
        EXPECT_EQ(describe(regex, matches), Rows{"0:x|~"}) << jit;
    }
}

TEST(SearchBudget, StandardEngineEndsWithinTheBudgetWhateverTheTextSize)
{
    // Boost's own limit grows with the text: over 8 MB it would allow half a billion states.
    const std::string text = "x" + std::string(8 << 20, 'a') + "!";
    StandardRegex regex;
    ASSERT_TRUE(regex.create("x|(a+)+$"));
    regex.setSearchBudget(SearchBudget::fixed(kShortBudget));
    const auto matches = regex.searchAll(text);
    EXPECT_EQ(matches.outcome(), SearchOutcome::EngineError);
    EXPECT_EQ(describe(regex, matches, text), Rows{"0:x|~"});
    EXPECT_EQ(regex.replace(text, "-"), std::nullopt);
}

// A long search gives up at once with a budget of a millisecond; what it reports is the start
// of the full result.
TEST(SearchBudget, AnOrdinaryLongSearchStopsEarlyOnlyWithATinyBudget)
{
    std::string text;
    while (text.size() < (4u << 20))
        text += "word_1 other 23 words; ";
    const auto expectPrefix = [](const auto& part, const auto& whole) {
        ASSERT_LT(part.size(), whole.size());
        for (std::size_t i = 0; i < part.size(); ++i)
            ASSERT_EQ(part[i].whole(), whole[i].whole()) << i;
    };

    StandardRegex standard;
    ASSERT_TRUE(standard.create("\\w+"));
    standard.setSearchBudget(SearchBudget::fixed(kAmpleBudget));
    const auto full = standard.searchAll(text);
    ASSERT_TRUE(full.completed());
    standard.setSearchBudget(SearchBudget::fixed(std::chrono::milliseconds(1)));
    const auto cut = standard.searchAll(text);
    EXPECT_EQ(cut.outcome(), SearchOutcome::EngineError);
    expectPrefix(cut, full);

    NewRegex fresh;
    ASSERT_TRUE(
        fresh.create("\\w+", DotAll | MultiLine, NewRegexLimits{.searchBudget = SearchBudget::fixed(kAmpleBudget)}));
    const auto newFull = fresh.searchAll(text);
    ASSERT_TRUE(newFull.completed());
    NewRegex hurried;
    ASSERT_TRUE(hurried.create("\\w+", DotAll | MultiLine,
                               NewRegexLimits{.searchBudget = SearchBudget::fixed(std::chrono::milliseconds(1))}));
    const auto newCut = hurried.searchAll(text);
    EXPECT_EQ(newCut.outcome(), SearchOutcome::EngineError);
    expectPrefix(newCut, newFull);
}

// The new engine looks for a match a window of start positions at a time; a text of
// thousands of characters crosses many window edges, where the result must be what one
// search of the whole text gives.
TEST(SearchBudget, NewEngineFindsTheSameMatchesAcrossItsWindows)
{
    std::string crLfLines; // lines of five with CR LF: some window edges fall between CR and LF
    for (int i = 0; i < 3000; ++i)
        crLfLines += "abc\r\n";
    const std::string bThenCs = "b" + std::string(3000, 'c') + std::string(100'000, 'a');
    std::string costlyLines; // every line start an attempt of thousands of steps
    for (int i = 0; i < 200; ++i)
        costlyLines += std::string(18, 'a') + "b\n";
    const std::int64_t costlyEnd = static_cast<std::int64_t>(costlyLines.size());
    struct Case {
        const char* why;
        std::string pattern;
        NewRegexFlags flags;
        std::string text;
        std::vector<MatchSpan> expected;
    };
    const Case cases[] = {
        {"no line starts between CR and LF", "^(?!a)", MultiLine, crLfLines, {}},
        {"no attempt between CR and LF after one failed at the CR", "\\v(?!\\v)", DotAll | MultiLine, crLfLines, {}},
        {"\\G holds where a search begins, not where a window does (flag 4)",
         "\\G[ab]|x",
         DotAll | MultiLine | SearchAnchor,
         bThenCs,
         {{0, 1}}},
        {"\\G holds where the search begins, not where a window does",
         "\\G[ab]|x",
         DotAll | MultiLine,
         bThenCs.substr(1),
         {}},
        {"look-behind sees past a window's start",
         "(?<=c)a",
         DotAll | MultiLine,
         std::string(3000, 'c') + "a",
         {{3000, 3001}}},
        {"a failed commit ends the search",
         "a(*COMMIT)b",
         DotAll | MultiLine,
         "ac" + std::string(5000, 'x') + "ab",
         {}},
        {"attempts of thousands of steps are searched in smaller windows",
         "(a|aa)+c",
         DotAll | MultiLine,
         costlyLines + "aac",
         {{costlyEnd, costlyEnd + 3}}},
    };
    for (const bool jit : {true, false}) {
        for (const Case& c : cases) {
            NewRegex regex;
            ASSERT_TRUE(regex.create(c.pattern, c.flags,
                                     NewRegexLimits{.searchBudget = SearchBudget::fixed(kAmpleBudget), .useJit = jit}))
                << c.why;
            const auto matches = regex.searchAll(c.text);
            EXPECT_TRUE(matches.completed()) << c.why << (jit ? " (JIT)" : "");
            std::vector<MatchSpan> found;
            for (std::size_t i = 0; i < matches.size(); ++i)
                found.push_back(matches[i].whole());
            EXPECT_EQ(found, c.expected) << c.why << (jit ? " (JIT)" : "");
        }
    }
}

TEST(SearchBudget, WatchingTheBudgetLeavesPatternsAsTheyWere)
{
    // Options PCRE2 reads only at the very start of a pattern and the user's own callouts
    // work as they always did.
    struct Case {
        std::string pattern;
        Rows expected;
    };
    const Case cases[] = {
        {"(*UTF)b", {"1:b"}},
        {"(*CRLF)(*LIMIT_MATCH=100000)^b", {}},
        {"(?C1)b|(?C2)c", {"1:b", "2:c"}},
        {"a(?C3)b", {"0:ab"}},
    };
    for (const auto& c : cases) {
        NewRegex regex;
        ASSERT_TRUE(regex.create(c.pattern, DotAll)) << c.pattern;
        EXPECT_EQ(describe(regex, regex.searchAll("abc")), c.expected) << c.pattern;
    }
    // An error offset still points into the pattern as typed.
    NewRegex broken;
    EXPECT_FALSE(broken.create("ab(", {}));
    EXPECT_EQ(broken.error().offset, 3);
    EXPECT_FALSE(broken.create("(*UTF)a)", {}));
    EXPECT_EQ(broken.error().offset, 7);
}

} // namespace
} // namespace regex
