// The match run over a recorded view: rows, columns and status texts for both engines, the
// input checks, and runs started while another one fills the table.
#include "app/regex/match_run.h"

#include "app/regex/match_runner.h"
#include "app/regex/new_regex.h"
#include "app/regex/result_columns.h"
#include "app/regex/standard_regex.h"
#include "tests/support/watchdog.h"
#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using regex::RegexOptions;
using text::gbk;

namespace {

// How long a test waits for the runs it started to end.
constexpr int kRunLimitMs = 60000;

struct Row {
    std::vector<std::string> cells;
    // The row's image index: the runs below give 2 to a match row and 1 to a message row.
    int image = 0;
};

// A result table, status line and message box as plain values. Thread-safe, since the
// runner tests read it while runs write.
class RecordedView : public regex::MatchRunView {
public:
    // Runs f under the view's mutex and returns its result; the runner tests use it to read or
    // change fields while a run on another thread writes them.
    template <typename F>
    auto locked(F f) -> decltype(f())
    {
        std::lock_guard lock(mutex);
        return f();
    }

    RecordedView()
    {
        // The table starts with the fixed columns' titles, and the status with the prefix that
        // every expected status text below begins with.
        for (const regex::FixedColumn& column : regex::fixedResultColumns())
            columns.push_back(column.title);
        status = gbk(u"提示：");
    }

    // Keeps only the form of the latest read, starting as GBK.
    regex::TestTextForm formAsked = regex::TestTextForm::Gbk;

    std::string pattern() override
    {
        return locked([&] { return patternText; });
    }
    bool testTextIsEmpty() override
    {
        return locked([&] {
            // Counted so a test can show that the emptiness check and the text read are separate
            // calls.
            ++emptinessChecks;
            return text.empty();
        });
    }
    std::shared_ptr<const regex::TestText> testText(regex::TestTextForm form) override
    {
        return locked([&] {
            ++textReads;
            formAsked = form;
            // Every read makes a fresh copy of the text as a GBK TestText, whatever form was
            // asked; the form is only recorded.
            return std::make_shared<const regex::TestText>(std::make_shared<const std::string>(text));
        });
    }
    RegexOptions options() override
    {
        return locked([&] { return runOptions; });
    }
    void showInputMessage(const std::string& message) override
    {
        locked([&] { messages.push_back(message); });
    }
    bool showResults() override
    {
        locked([&] { ++resultTabSelections; });
        return true;
    }
    bool clearTable() override
    {
        locked([&] {
            rows.clear();
            // Rows are dropped and columns cut back to the fixed ones, but widths are kept, so
            // they pile up across runs on one view.
            columns.resize(regex::fixedResultColumns().size());
        });
        return true;
    }
    bool addColumn(const std::string& title, int width) override
    {
        locked([&] {
            columns.push_back(title);
            widths.push_back(width);
            calls.push_back('C');
        });
        return true;
    }
    bool addRow(const regex::ResultRow& row) override
    {
        locked([&] {
            rows.push_back({row.cells, row.image});
            // Cells are padded or cut to the current column count, so a match whose last group did
            // not take part shows "" in that column.
            rows.back().cells.resize(columns.size());
            calls.push_back('R');
        });
        return true;
    }
    bool addRows(const std::vector<regex::ResultRow>& added) override
    {
        // Counts each batch, then lets the base class add its rows; the batch test expects one 'R'
        // per row all the same, so the rows still reach addRow one by one.
        locked([&] { ++rowBatches; });
        return MatchRunView::addRows(added);
    }
    bool setStatus(const std::string& value) override
    {
        locked([&] {
            status = value;
            calls.push_back('S');
        });
        return true;
    }
    // Not under the lock; pauses is atomic, so it can be counted while other fields are read under
    // the mutex.
    void pauseAfterRow() override { ++pauses; }

    std::mutex mutex;
    std::string patternText;
    std::string text;
    RegexOptions runOptions;
    std::vector<std::string> messages;
    int resultTabSelections = 0;
    std::vector<std::string> columns;
    std::vector<int> widths;
    std::vector<Row> rows;
    std::string status;
    std::atomic<int> pauses{0};
    int emptinessChecks = 0;
    int textReads = 0;
    int rowBatches = 0;
    std::string calls; // S status, C column, R row, in the order they came
};

void run(RecordedView& view, const std::string& pattern, const std::string& text, bool newEngine)
{
    // Sets the inputs without the lock; RunMatch then runs to its end on the calling thread, so no
    // other thread is touching the view.
    view.patternText = pattern;
    view.text = text;
    view.runOptions = RegexOptions{.newEngine = newEngine};
    regex::RunMatch(view);
}

std::vector<std::string> subexpressionTitles(int count)
{
    // The two fixed columns, then one per subexpression, numbered from 1.
    std::vector<std::string> titles = {gbk(u"序号"), gbk(u"匹配文本")};
    for (int k = 1; k <= count; ++k)
        titles.push_back(gbk(u"子表达式") + std::to_string(k));
    return titles;
}

class BothEngines : public ::testing::TestWithParam<bool> { };

} // namespace

INSTANTIATE_TEST_SUITE_P(MatchRun, BothEngines, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "NewEngine" : "StandardEngine"; });

TEST_P(BothEngines, OneRowPerMatchWithEverySubexpressionAndTheCountInTheStatus)
{
    RecordedView view;
    // "(a)(b)?" on "a ab" matches "a" at 0 with group 2 unused, and "ab" at 2 with both groups;
    // each row holds the match number, the whole text and one cell per group.
    run(view, "(a)(b)?", "a ab", GetParam());

    EXPECT_EQ(view.status, gbk(u"提示： 匹配数量: 2    子表达式数量: 2"));
    EXPECT_EQ(view.columns, subexpressionTitles(2));
    // Each subexpression column is added with width 100; the fixed columns add no width.
    EXPECT_EQ(view.widths, (std::vector<int>{100, 100}));
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].cells, (std::vector<std::string>{"1", "a", "a", ""})) << "group 2 did not take part";
    EXPECT_EQ(view.rows[1].cells, (std::vector<std::string>{"2", "ab", "a", "b"}));
    EXPECT_EQ(view.rows[0].image, 2);
    EXPECT_EQ(view.resultTabSelections, 1);
    EXPECT_EQ(view.pauses, 2) << "a pause after every row, the last one included";
}

TEST_P(BothEngines, APatternWithoutGroupsAddsNoColumn)
{
    RecordedView view;
    run(view, "\\d+", "a1 b22", GetParam());
    EXPECT_EQ(view.status, gbk(u"提示： 匹配数量: 2    子表达式数量: 0"));
    EXPECT_EQ(view.columns, subexpressionTitles(0));
    EXPECT_EQ(view.rows[1].cells, (std::vector<std::string>{"2", "22"}));
}

TEST_P(BothEngines, ARejectedPatternLeavesOneMessageRow)
{
    RecordedView view;
    run(view, "(a", "aaa", GetParam());
    // rfind(x, 0) == 0 is a prefix test: the status starts with the error text and the engine's
    // reason follows it.
    EXPECT_EQ(view.status.rfind(gbk(u"提示：正则表达式错误!"), 0), 0u) << "the reason follows";
    EXPECT_EQ(view.columns, subexpressionTitles(0));
    ASSERT_EQ(view.rows.size(), 1u);
    EXPECT_EQ(view.rows[0].cells, (std::vector<std::string>{"1", gbk(u"正则表达式错误!")}));
    EXPECT_EQ(view.rows[0].image, 1);
}

TEST_P(BothEngines, ALaterRunWithFewerGroupsLeavesOnlyItsOwnColumns)
{
    RecordedView view;
    run(view, "(a)(b)(c)(d)(e)", "abcde", GetParam());
    ASSERT_EQ(view.columns.size(), 7u);
    // The second run clears the table back to the fixed columns before adding its one group
    // column, so none of the first run's five remain.
    run(view, "(x)", "x", GetParam());
    EXPECT_EQ(view.columns, subexpressionTitles(1));
    ASSERT_EQ(view.rows.size(), 1u);
}

TEST_P(BothEngines, EmptyInputsAreReportedAndTheTableKeepsThePreviousRun)
{
    RecordedView view;
    run(view, "a", "aa", GetParam());
    const std::vector<Row> before = view.rows;
    const std::string statusBefore = view.status;

    // An empty pattern and then an empty text each end with one message and leave the earlier
    // table and status as they were; only the first run selected the results tab.
    run(view, "", "aa", GetParam());
    run(view, "a", "", GetParam());

    EXPECT_EQ(view.messages, (std::vector<std::string>{gbk(u"请输入正则表达式!"), gbk(u"请提供欲测试文本!")}));
    EXPECT_EQ(view.rows.size(), before.size());
    EXPECT_EQ(view.status, statusBefore);
    EXPECT_EQ(view.resultTabSelections, 1);
}

TEST_P(BothEngines, AThousandDigitsGiveAThousandRows)
{
    RecordedView view;
    run(view, "\\d", std::string(1000, '7'), GetParam());
    ASSERT_EQ(view.rows.size(), 1000u);
    EXPECT_EQ(view.rows[999].cells, (std::vector<std::string>{"1000", "7"}));
    EXPECT_EQ(view.pauses, 1000);
}

TEST(MatchRun, NoMatchKeepsTheStandardEnginesColumnsButNotTheNewEngines)
{
    struct Case {
        bool newEngine;
        std::size_t columns;
    };
    // On a failed match the standard engine has already added the group column (three columns),
    // while the new engine adds none (two).
    for (const Case c : {Case{false, 3}, Case{true, 2}}) {
        RecordedView view;
        run(view, "(z)", "abc", c.newEngine);
        EXPECT_EQ(view.status, gbk(u"提示： 匹配失败!")) << c.newEngine;
        EXPECT_EQ(view.columns.size(), c.columns) << c.newEngine;
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].cells[1], gbk(u"匹配失败!"));
        EXPECT_EQ(view.rows[0].image, 1);
    }
}

TEST(MatchRun, TheNewEngineFindsChineseTextByItsCodeRange)
{
    RecordedView view;
    // The range is written as escapes in the pattern, and the new engine compares it against
    // characters, not GBK bytes.
    run(view, "[\\u4e00-\\u9fa5]+", gbk(u"abc中文def正则"), true);
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].cells[1], gbk(u"中文"));
    EXPECT_EQ(view.rows[1].cells[1], gbk(u"正则"));
}

TEST(MatchRun, OptionsChooseCaseAndLineRulesOfTheStandardEngine)
{
    struct Case {
        std::string pattern;
        std::string text;
        bool caseSensitive;
        bool multiLine;
        std::size_t rows; // a failed match leaves one message row
        std::string firstMatch;
    };
    // Rows are (pattern, text, caseSensitive, multiLine, rows, first cell): without multiLine,
    // "^a" matches only at the start of the text, so "a\r\na" gives one row instead of two.
    const std::vector<Case> cases = {
        {"abc", "ABC", false, true, 1, "ABC"},
        {"abc", "ABC", true, true, 1, gbk(u"匹配失败!")},
        {"^a", "a\r\na", true, true, 2, "a"},
        {"^a", "a\r\na", true, false, 1, "a"},
    };
    for (const Case& c : cases) {
        RecordedView view;
        view.patternText = c.pattern;
        view.text = c.text;
        view.runOptions.newEngine = false;
        view.runOptions.caseSensitive = c.caseSensitive;
        view.runOptions.multiLine = c.multiLine;
        regex::RunMatch(view);
        EXPECT_EQ(view.rows.size(), c.rows) << c.pattern << " " << c.caseSensitive << c.multiLine;
        // at(0) holds in both outcomes: a match row's cell 1 is the matched text, a failed run's
        // is the failure message.
        EXPECT_EQ(view.rows.at(0).cells.at(1), c.firstMatch) << c.pattern;
    }
}

// A pattern that costs about half a million steps of backtracking per match, so a
// search over this text takes many seconds while still reaching a match every few
// milliseconds: long enough to tell a stopped search from one that ran to its end.
struct SlowSearch {
    std::string pattern = "x*z|y";
    std::string text;
    SlowSearch()
    {
        // Twenty thousand segments of 1000 x's and a y give 20,020,000 characters and 20,000
        // matches of "y"; the x* branch rescans the run of x's from each start before failing on
        // z.
        const std::string segment = std::string(1000, 'x') + "y";
        for (int i = 0; i < 20000; ++i)
            text += segment;
    }
};

// Waits up to `limitMs` for `condition`; false when it never held.
template <typename Condition>
bool waitFor(Condition condition, int limitMs = 10000)
{
    // Checks, then sleeps 1 ms, up to limitMs times, so the limit is approximate; one last check
    // follows the loop.
    for (int i = 0; i < limitMs; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

TEST(MatchRunner, ANewRunStopsTheOneFillingTheTableAndTheTableHoldsOnlyItsRows)
{
    Watchdog watchdog("two runs", std::chrono::seconds(60));
    auto view = std::make_shared<RecordedView>();
    view->patternText = "\\d";
    view->text = std::string(3000, '1');
    view->runOptions = RegexOptions{.newEngine = false};
    regex::MatchRunner runner(view);

    runner.start();
    // Twenty rows show the first run is well under way before the second start.
    ASSERT_TRUE(waitFor([&] { return view->locked([&] { return view->rows.size(); }) >= 20; }))
        << "the first run never started filling the table";

    // Changed under the lock because the first run's thread may still be reading the view.
    view->locked([&] {
        view->patternText = "(x)(y)";
        view->text = "xy xy xy";
    });
    runner.start();
    // After both runs end, only the second run's three rows and status remain: the first run
    // neither kept its rows nor added any after the second began.
    ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));

    EXPECT_EQ(view->status, gbk(u"提示： 匹配数量: 3    子表达式数量: 2"));
    EXPECT_EQ(view->columns, subexpressionTitles(2));
    ASSERT_EQ(view->rows.size(), 3u);
    for (const Row& row : view->rows)
        EXPECT_EQ(row.cells[1], "xy");
}

TEST(MatchRunner, AClickWithAnEmptyPatternLeavesTheRunningRunAlone)
{
    Watchdog watchdog("two runs", std::chrono::seconds(60));
    auto view = std::make_shared<RecordedView>();
    view->patternText = "\\d";
    view->text = std::string(200, '1');
    view->runOptions = RegexOptions{.newEngine = true};
    regex::MatchRunner runner(view, {std::chrono::microseconds(1000), std::chrono::microseconds(16000)});

    runner.start();
    ASSERT_TRUE(waitFor([&] { return !view->locked([&] { return view->rows.empty(); }); }));
    // With an empty pattern, the second start only shows the message; the first run goes on and
    // finishes all 200 rows and its status.
    view->locked([&] { view->patternText.clear(); });
    runner.start();
    ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));

    EXPECT_EQ(view->messages, std::vector<std::string>{gbk(u"请输入正则表达式!")});
    EXPECT_EQ(view->rows.size(), 200u);
    EXPECT_EQ(view->status, gbk(u"提示： 匹配数量: 200    子表达式数量: 0"));
}

TEST(MatchRunner, RowsTravelInBatchesWithTheCountAndColumnsFirst)
{
    for (const bool newEngine : {false, true}) {
        auto view = std::make_shared<RecordedView>();
        view->patternText = "(\\d)";
        view->text = std::string(1000, '5');
        view->runOptions = RegexOptions{.newEngine = newEngine};
        regex::MatchRunner runner(view, {std::chrono::microseconds(0), std::chrono::microseconds(16000)});
        runner.start();
        ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));

        ASSERT_EQ(view->rows.size(), 1000u) << newEngine;
        EXPECT_EQ(view->rows[999].cells, (std::vector<std::string>{"1000", "5", "5"})) << newEngine;
        EXPECT_LT(view->rowBatches, 1000) << "rows are handed over together, not one at a time";
        EXPECT_EQ(view->columns, subexpressionTitles(1)) << newEngine;
        // One status, one column, then the rows: the status and columns are written before any
        // row, and the status is not written again afterwards.
        EXPECT_EQ(view->calls, "SC" + std::string(1000, 'R')) << "the count, then the column, then the rows";
    }
}

// A superseded run and a cancelled one stop their search at the next match instead of
// searching on to the end of the text (which here would take many seconds).
TEST(MatchRunner, ASupersededOrCancelledRunStopsItsSearch)
{
    const SlowSearch slow;
    for (const bool supersede : {true, false}) {
        Watchdog watchdog(supersede ? "a superseded search" : "a cancelled search", std::chrono::seconds(20));
        auto view = std::make_shared<RecordedView>();
        view->patternText = slow.pattern;
        view->text = slow.text;
        view->runOptions = RegexOptions{.newEngine = false};
        regex::MatchRunner runner(view);
        runner.start();
        // The tab is selected once the run has begun, so this marks the start of the search.
        ASSERT_TRUE(waitFor([&] { return view->locked([&] { return view->resultTabSelections; }) == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // well into the search
        if (supersede) {
            view->locked([&] {
                view->patternText = "b";
                view->text = "abc";
            });
            runner.start();
        } else {
            runner.cancel();
        }
        ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));
        if (supersede) {
            EXPECT_EQ(view->status, gbk(u"提示： 匹配数量: 1    子表达式数量: 0"));
            EXPECT_EQ(view->rows.size(), 1u);
        } else {
            // Nothing was written before the cancel either: the first match at 1000 x's into the
            // text is reached only after about half a million steps.
            EXPECT_TRUE(view->rows.empty()) << "a cancelled run writes nothing more";
        }
    }
}

TEST(MatchRun, EachInputIsReadOnceAndAnEmptyTextIsNotRead)
{
    RecordedView view;
    run(view, "a", "aaa", true);
    // One emptiness check and one text read per run.
    EXPECT_EQ(view.emptinessChecks, 1);
    EXPECT_EQ(view.textReads, 1);

    RecordedView empty;
    run(empty, "a", "", true);
    // The check comes first, and an empty text ends the run before any read.
    EXPECT_EQ(empty.textReads, 0) << "the emptiness check needs no copy of the text";
}

// Each engine asks for the text in the form it searches, so a run holds one copy of it.
TEST(MatchRun, EachEngineReadsTheTextInItsOwnForm)
{
    RecordedView standard;
    run(standard, "a", "aaa", false);
    // The standard engine asks for GBK and the new engine for UTF-16.
    EXPECT_EQ(standard.formAsked, regex::TestTextForm::Gbk);
    RecordedView newEngine;
    run(newEngine, "a", "aaa", true);
    EXPECT_EQ(newEngine.formAsked, regex::TestTextForm::Utf16);
}

// A text read in UTF-16 is shared as it is, or cut at its first NUL as the engine reads it.
TEST(TestText, AUtf16TextIsSharedOrCutAtItsFirstNul)
{
    const auto whole = std::make_shared<const std::u16string>(u"正则 abc");
    const regex::TestText plain(whole);
    EXPECT_FALSE(plain.hasGbk());
    // Built from a UTF-16 string with no NUL, the TestText hands back the same shared string and
    // holds no GBK form.
    EXPECT_EQ(plain.utf16(), whole) << "no copy";

    const regex::TestText withNul(std::make_shared<const std::u16string>(std::u16string(u"ab\0cd", 5)));
    EXPECT_EQ(*withNul.utf16(), u"ab");
    // Repeated calls return the same pointer, so the text is cut once and the cut copy is kept.
    EXPECT_EQ(withNul.utf16(), withNul.utf16()) << "cut once";

    const regex::TestText fromGbk(std::make_shared<const std::string>(std::string("x\0y", 3)));
    EXPECT_TRUE(fromGbk.hasGbk());
    // A GBK text is turned into UTF-16 and cut at its NUL the same way.
    EXPECT_EQ(*fromGbk.utf16(), u"x");
}

// When the engine gives up part of the way through the text, the status says so: what the
// table shows may not be every match, and "no match" cannot be claimed.
TEST(MatchRun, ASearchTheEngineGaveUpOnSaysSo)
{
    const std::string stopped = gbk(u"    (搜索中途停止, 结果可能不完整)");
    {
        RecordedView view;
        // Nested "(a+)+" against a line of 40 a's followed by b backtracks until the new engine
        // gives up; the first line "aaa" has already matched, so one row stays and the status
        // gains the stopped note.
        run(view, "^(a+)+$", "aaa\r\n" + std::string(40, 'a') + "b\r\naaa", true);
        EXPECT_EQ(view.status, gbk(u"提示： 匹配数量: 1    子表达式数量: 1") + stopped);
        EXPECT_EQ(view.rows.size(), 1u);
    }
    {
        std::string text;
        for (int i = 0; i < 2000; ++i)
            text += std::string(16, 'a') + "b\r\n";
        RecordedView view;
        // With 2000 failing lines before the last "aaa", the standard engine gives up before any
        // match, so the status may not claim there is no match and the row says the search
        // stopped.
        run(view, "^(a+)+$", text + "aaa", false);
        EXPECT_EQ(view.status, gbk(u"提示： 搜索中途停止, 未找到匹配!"));
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].cells[1], gbk(u"搜索中途停止!"));
    }
}

TEST(MatchRun, ARejectedPatternIsReportedWithTheEnginesReason)
{
    struct Case {
        std::string pattern;
        bool newEngine;
        std::string statusAfterPrefix; // empty: the pattern is accepted
        const char* reason;
    };
    // One hundred thousand literal a's: the new engine refuses the pattern as too large, while the
    // standard engine accepts it.
    const std::string huge(100000, 'a');
    const std::vector<Case> cases = {
        {"(a", true, gbk(u" (位置 2: missing closing parenthesis)"), "a syntax error at an offset"},
        {"a{2,1}", true, gbk(u" (位置 5: numbers out of order in {} quantifier)"), "offsets count characters"},
        {huge, true, gbk(u" (表达式过大: regular expression is too large)"), "too large for the new engine"},
        {huge, false, "", "the standard engine takes the same pattern"},
    };
    for (const Case& c : cases) {
        RecordedView view;
        run(view, c.pattern, "aaa", c.newEngine);
        // An empty expected status marks an accepted pattern; only the status prefix is checked
        // then.
        if (c.statusAfterPrefix.empty()) {
            EXPECT_EQ(view.status.rfind(gbk(u"提示： 匹配"), 0), 0u) << c.reason << ": " << view.status;
            continue;
        }
        EXPECT_EQ(view.status, gbk(u"提示：正则表达式错误!") + c.statusAfterPrefix) << c.reason;
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].cells[1], gbk(u"正则表达式错误!")) << "the table row keeps its text";
    }
    RecordedView standard;
    run(standard, "(a", "aaa", false);
    // The standard engine's reason is checked only up to the offset, since its own text follows.
    EXPECT_EQ(standard.status.rfind(gbk(u"提示：正则表达式错误! (位置 "), 0), 0u) << standard.status;
}
