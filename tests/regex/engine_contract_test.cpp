// What both engines must agree on: one table of searches run through the standard engine
// (multi-line, case-sensitive) and the new engine (flag word 3), plus the flag word itself.
#include "app/regex/match_list.h"
#include "app/regex/regex_options.h"
#include "tests/regex/match_description.h"
#include "text/gbk_literal.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

using text::gbk;

namespace regex {
namespace {

using enum NewRegexFlag;

using testing::describe;
using testing::Rows;

struct SharedCase {
    std::string pattern;
    std::string text;
    Rows expected;
    const char* reason;
};

const std::vector<SharedCase>& sharedCases()
{
    static const std::vector<SharedCase> cases = {
        {"(a)(b)?", "a ab", {"0:a|a|~", "2:ab|a|b"}, "a group that did not take part is unmatched"},
        {"(a)(x)?(c)", "ac", {"0:ac|a|~|c"}, "the middle of three groups did not take part"},
        {"(a)(x*)", "a", {"0:a|a|"}, "an empty group that took part is empty, not unmatched"},
        {"\\d+", "a1b22c", {"1:1", "3:22"}, "digits"},
        {"(\\w+)-(\\w+)", "ab-cd x-y", {"0:ab-cd|ab|cd", "6:x-y|x|y"}, "two groups per match"},
        {"cat|dog", "dog cat", {"0:dog", "4:cat"}, "alternation, leftmost first"},
        {"abc", "ABC abc", {"4:abc"}, "case-sensitive"},
        {"z", "abc", {}, "no match"},
        {"a*", "baa", {"0:"}, "an empty match where the search began ends the loop"},
        {"a*", "aab", {"0:aa", "2:"}, "a match, then the empty match at its end ends the loop"},
        {"x*", "abc", {"0:"}, "one empty match at the start"},
        {"\\d*", "abc", {"0:"}, "one empty match at the start"},
        {"a.c", "a\nc", {"0:a\nc"}, "dot matches a line break"},
        {"^a", "a\r\na", {"0:a", "3:a"}, "multi-line: ^ after CR LF"},
        {"a$", "a\r\na", {"0:a", "3:a"}, "multi-line: $ before CR LF"},
        {"b|$", "ab", {"1:b", "2:"}, "the empty match at the end after a match"},
        {"(?=b)", "abb", {"1:", "1:"}, "an empty match further on is found again from itself, which ends the loop"},
    };
    return cases;
}

TEST(EngineContract, StandardEngineTable)
{
    for (const auto& c : sharedCases()) {
        StandardRegex regex;
        ASSERT_TRUE(regex.create(c.pattern, {.multiLine = true})) << c.pattern;
        const auto matches = regex.searchAll(c.text);
        EXPECT_TRUE(matches.completed()) << c.pattern;
        EXPECT_EQ(describe(regex, matches, c.text), c.expected) << c.pattern << ": " << c.reason;
    }
}

TEST(EngineContract, NewEngineTable)
{
    for (const bool jit : {true, false}) {
        for (const auto& c : sharedCases()) {
            NewRegex regex;
            ASSERT_TRUE(regex.create(c.pattern, DotAll | MultiLine, NewRegexLimits{.useJit = jit})) << c.pattern;
            const auto matches = regex.searchAll(c.text);
            EXPECT_TRUE(matches.completed()) << c.pattern;
            EXPECT_EQ(describe(regex, matches), c.expected) << c.pattern << ": " << c.reason << (jit ? " (JIT)" : "");
        }
    }
}

TEST(EngineContract, SubexpressionCountIsKnownBeforeAnyMatch)
{
    StandardRegex standard;
    ASSERT_TRUE(standard.create("(a)(b)?((c))"));
    EXPECT_EQ(standard.subexpressionCount(), 4);
    EXPECT_EQ(standard.searchAll("zzz").groupCount(), 4);

    NewRegex fresh;
    ASSERT_TRUE(fresh.create("(a)(b)?((c))", DotAll | MultiLine));
    const auto matches = fresh.searchAll("ac");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(fresh.groupCount(matches[0]), 4);
    EXPECT_EQ(fresh.groupText(matches[0], 2), "");
    EXPECT_EQ(fresh.groupText(matches[0], 3), "c");
    EXPECT_EQ(fresh.groupText(matches[0], 5), "") << "beyond maxGroup";
    EXPECT_EQ(fresh.groupText(matches[0], 0), "") << "group texts count from 1";
}

TEST(EngineContract, RejectedByBoth)
{
    const char* patterns[] = {"(", "a)", "[a", "a{2,1}", "*a", "a\\", "(?<=a+)b"};
    for (const char* pattern : patterns) {
        StandardRegex standard;
        EXPECT_FALSE(standard.create(pattern)) << pattern;
        EXPECT_FALSE(standard.isCompiled());
        EXPECT_EQ(standard.subexpressionCount(), 0);
        EXPECT_TRUE(standard.searchAll("aaa").empty());
        NewRegex fresh;
        EXPECT_FALSE(fresh.create(pattern, DotAll | MultiLine)) << pattern;
        EXPECT_TRUE(fresh.searchAll("aaa").empty());
    }
}

TEST(EngineContract, PatternsOnlyOneEngineAccepts)
{
    // Han script by property: PCRE2 knows it, Boost has no such class. A replace run with
    // this pattern reports an error even when the new engine is chosen for matching.
    StandardRegex standard;
    EXPECT_FALSE(standard.create("\\p{Han}+"));
    NewRegex fresh;
    ASSERT_TRUE(fresh.create("\\p{Han}+", DotAll | MultiLine));
    const auto matches = fresh.searchAll(gbk(u"ab中文"));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(fresh.matchText(matches[0]), gbk(u"中文"));

    // "\l" is Boost's lower-case class; PCRE2 does not support it.
    EXPECT_TRUE(standard.create("\\l+"));
    EXPECT_EQ(describe(standard, standard.searchAll("AbcD"), "AbcD"), Rows({"1:bc"}));
    EXPECT_FALSE(fresh.create("\\l+", DotAll | MultiLine));
}

TEST(EngineContract, EmptyPattern)
{
    NewRegex fresh;
    EXPECT_FALSE(fresh.create("", DotAll | MultiLine)) << "the new engine refuses an empty pattern";
    EXPECT_FALSE(fresh.create(std::string("\0abc", 4), DotAll | MultiLine)) << "the pattern ends at its first NUL";
    EXPECT_FALSE(fresh.isCompiled());

    // Boost compiles the empty pattern; it matches the empty text at the start once.
    StandardRegex standard;
    ASSERT_TRUE(standard.create(""));
    EXPECT_EQ(describe(standard, standard.searchAll("ab"), "ab"), Rows({"0:"}));
}

TEST(EngineContract, FlagWordOfTheMatchRun)
{
    struct Case {
        bool caseSensitive;
        bool multiLine;
        int flags;
    };
    const Case cases[] = {{true, false, 3}, {true, true, 3}, {false, false, 7}, {false, true, 7}};
    for (const auto& c : cases) {
        RegexOptions options;
        options.caseSensitive = c.caseSensitive;
        options.multiLine = c.multiLine;
        for (const bool batch : {false, true}) {
            options.batch = batch;
            EXPECT_EQ(newEngineFlags(options).toInt(), c.flags) << c.caseSensitive << c.multiLine << batch;
        }
    }
    const RegexOptions atStart;
    EXPECT_FALSE(atStart.caseSensitive);
    EXPECT_TRUE(atStart.multiLine && atStart.batch && atStart.newEngine) << "the check boxes at start-up";
}

} // namespace
// A stop request ends a search-all at its next match, with what was found so far; one made
// before the search starts ends it before the first.
TEST(EngineContract, AStopRequestEndsTheSearchAtTheNextMatch)
{
    const std::string digits(200000, '7');
    std::stop_source stopped;
    stopped.request_stop();

    StandardRegex standard;
    ASSERT_TRUE(standard.create("\\d"));
    const StandardMatchList none = standard.searchAll(digits, stopped.get_token());
    EXPECT_EQ(none.outcome(), SearchOutcome::Cancelled);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(standard.searchAll(digits, std::stop_source().get_token()).size(), digits.size())
        << "a token never stopped changes nothing";

    NewRegex fresh;
    ASSERT_TRUE(fresh.create("\\d", DotAll | MultiLine));
    const NewMatchList alsoNone = fresh.searchAll(digits, 0, stopped.get_token());
    EXPECT_EQ(alsoNone.outcome(), SearchOutcome::Cancelled);
    EXPECT_TRUE(alsoNone.empty());

    // Stopped from another thread 20 ms into a search that takes the engine a good part of a
    // second (the text is converted beforehand, so the search itself is running): it ends
    // long before the end, with what it found by then.
    const auto many = std::make_shared<const std::u16string>(5000000, u'7');
    std::stop_source later;
    std::atomic<bool> searching{false};
    std::jthread stopper([&] {
        while (!searching)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later.request_stop();
    });
    searching = true;
    const NewMatchList some = fresh.searchAll(many, 0, later.get_token());
    EXPECT_EQ(some.outcome(), SearchOutcome::Cancelled);
    EXPECT_LT(some.size(), many->size() / 2);
}

} // namespace regex
