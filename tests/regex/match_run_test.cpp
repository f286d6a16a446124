// The match run over a recorded view: rows, columns and status texts for both engines, the
// input checks, and runs started while another one fills the table.
#include "app/regex/match_run.h"
#include "app/regex/match_runner.h"

#include "gbk_literal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using regex::RegexOptions;

namespace {

struct Row {
    std::vector<std::string> cells;
    int image = 0;
};

// A result table, status line and message box as plain values. Thread-safe, since the
// runner tests read it while runs write.
class RecordedView : public regex::MatchRunView {
public:
    template <typename F>
    auto locked(F f) -> decltype(f())
    {
        std::lock_guard lock(mutex);
        return f();
    }

    RecordedView()
    {
        columns = {gbk(u"序号"), gbk(u"匹配文本")};
        status = gbk(u"提示：");
    }

    std::string pattern() override { return locked([&] { return patternText; }); }
    std::string testText() override { return locked([&] { return text; }); }
    RegexOptions options() override { return locked([&] { return runOptions; }); }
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
            columns.resize(2);
        });
        return true;
    }
    bool addColumn(const std::string& title, int width) override
    {
        locked([&] {
            columns.push_back(title);
            widths.push_back(width);
        });
        return true;
    }
    bool addRow(const std::string& first, int image) override
    {
        locked([&] {
            rows.push_back({{first}, image});
            rows.back().cells.resize(columns.size());
        });
        return true;
    }
    bool setCell(int row, int column, const std::string& value) override
    {
        locked([&] { rows.at(row).cells.at(column) = value; });
        return true;
    }
    bool setStatus(const std::string& value) override
    {
        locked([&] { status = value; });
        return true;
    }
    void pauseAfterRow() override
    {
        ++pauses;
        if (pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }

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
    int pauseMs = 0;
};

RegexOptions engineOptions(bool newEngine)
{
    RegexOptions options;
    options.newEngine = newEngine;
    return options;
}

void run(RecordedView& view, const std::string& pattern, const std::string& text, bool newEngine)
{
    view.patternText = pattern;
    view.text = text;
    view.runOptions = engineOptions(newEngine);
    regex::RunMatch(view);
}

std::vector<std::string> subexpressionTitles(int count)
{
    std::vector<std::string> titles = {gbk(u"序号"), gbk(u"匹配文本")};
    for (int k = 1; k <= count; ++k)
        titles.push_back(gbk(u"子表达式") + std::to_string(k));
    return titles;
}

class BothEngines : public ::testing::TestWithParam<bool> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(MatchRun, BothEngines, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NewEngine" : "StandardEngine"; });

TEST_P(BothEngines, OneRowPerMatchWithEverySubexpressionAndTheCountInTheStatus)
{
    RecordedView view;
    run(view, "(a)(b)?", "a ab", GetParam());

    EXPECT_EQ(view.status, gbk(u"提示： 匹配数量: 2    子表达式数量: 2"));
    EXPECT_EQ(view.columns, subexpressionTitles(2));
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
    EXPECT_EQ(view.status, gbk(u"提示：正则表达式错误!"));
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
        EXPECT_EQ(view.rows.at(0).cells.at(1), c.firstMatch) << c.pattern;
    }
}

TEST(MatchRunner, ANewRunStopsTheOneFillingTheTableAndTheTableHoldsOnlyItsRows)
{
    auto view = std::make_shared<RecordedView>();
    view->pauseMs = 2;
    view->patternText = "\\d";
    view->text = std::string(3000, '1');
    view->runOptions = engineOptions(false);
    regex::MatchRunner runner(view);

    runner.start();
    ASSERT_TRUE([&] {
        for (int i = 0; i < 5000; ++i) {
            if (view->locked([&] { return view->rows.size(); }) >= 20)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }()) << "the first run never started filling the table";

    view->locked([&] {
        view->patternText = "(x)(y)";
        view->text = "xy xy xy";
    });
    runner.start();
    runner.waitForRuns();

    EXPECT_EQ(view->status, gbk(u"提示： 匹配数量: 3    子表达式数量: 2"));
    EXPECT_EQ(view->columns, subexpressionTitles(2));
    ASSERT_EQ(view->rows.size(), 3u);
    for (const Row& row : view->rows)
        EXPECT_EQ(row.cells[1], "xy");
}

TEST(MatchRunner, AClickWithAnEmptyPatternLeavesTheRunningRunAlone)
{
    auto view = std::make_shared<RecordedView>();
    view->pauseMs = 1;
    view->patternText = "\\d";
    view->text = std::string(200, '1');
    view->runOptions = engineOptions(true);
    regex::MatchRunner runner(view);

    runner.start();
    while (view->locked([&] { return view->rows.empty(); }))
        std::this_thread::yield();
    view->locked([&] { view->patternText.clear(); });
    runner.start();
    runner.waitForRuns();

    EXPECT_EQ(view->messages, std::vector<std::string>{gbk(u"请输入正则表达式!")});
    EXPECT_EQ(view->rows.size(), 200u);
    EXPECT_EQ(view->status, gbk(u"提示： 匹配数量: 200    子表达式数量: 0"));
}
