// The replace run over a recorded view: the results through the dialog, the input
// checks, the cancelled dialog, a rejected pattern and an engine that gives up, tickets that
// keep the view to the last confirmed run, and the runner's threads.
#include "app/regex/replace_run.h"

#include "app/regex/new_regex.h"
#include "app/regex/replace_runner.h"
#include "app/regex/standard_regex.h"
#include "text/gbk_literal.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using regex::ReplaceTickets;
using text::gbk;

namespace {

// How long a test waits for the runs it started to end.
constexpr int kRunLimitMs = 60000;

struct Asked {
    std::string prompt;
    std::string title;
    std::string initialText;
};

// Controls as plain values; every write is logged in order. A step holds the step lock, so
// steps of different threads never interleave, as on the user-interface thread.
class RecordedReplaceView : public regex::ReplaceRunView {
public:
    std::string pattern() override
    {
        return locked([&] { return patternText; });
    }
    bool hasTestText() override
    {
        return locked([&] { return !text.empty(); });
    }
    std::shared_ptr<const std::string> testText() override
    {
        return locked([&] {
            textReadInStep = textReadInStep || inStep;
            return std::make_shared<const std::string>(text);
        });
    }
    void showMessage(const std::string& message) override
    {
        locked([&] {
            messages.push_back(message);
            log.push_back("box " + message);
        });
    }
    std::optional<std::string> askReplacement(const std::string& prompt, const std::string& title,
                                              const std::string& initialText) override
    {
        return locked([&]() -> std::optional<std::string> {
            asked.push_back({prompt, title, initialText});
            if (answers.empty())
                return initialText; // confirmed without editing
            std::optional<std::string> answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void showReplaceTab() override
    {
        locked([&] { log.push_back("tab"); });
    }
    std::function<void()> prepareResult(std::string value) override
    {
        locked([&] { ++prepared; });
        if (refuseResults)
            return {};
        return [this, value = std::move(value)] {
            locked([&] {
                result = value;
                log.push_back("result " + value);
            });
        };
    }
    void setStatus(const std::string& value) override
    {
        locked([&] {
            status = value;
            log.push_back("status " + value);
        });
    }
    bool runStep(const std::function<void()>& step) override
    {
        std::lock_guard lock(stepMutex);
        inStep = true;
        step();
        inStep = false;
        return true;
    }

    template <typename F>
    auto locked(F f) -> decltype(f())
    {
        std::lock_guard lock(mutex);
        return f();
    }

    std::recursive_mutex stepMutex;
    std::mutex mutex;
    std::string patternText;
    std::string text;
    std::deque<std::optional<std::string>> answers; // empty: confirm the initial text
    std::vector<Asked> asked;
    std::vector<std::string> messages;
    std::string result = "previous result";
    std::string status = gbk(u"提示：");
    std::vector<std::string> log;
    int prepared = 0;
    bool inStep = false;
    bool refuseResults = false; // as a view with no room for the result
    bool textReadInStep = false; // a text of megabytes read there would hold up the window
};

const std::string kSuccess = gbk(u"提示：替换成功!");
const std::string kPatternError = gbk(u"提示：正则表达式错误!");
const std::string kGaveUp = gbk(u"提示：替换中途停止, 未替换任何文本!");

// One run through the dialog, as a confirmed click does it.
void replaceThroughDialog(RecordedReplaceView& view, const std::string& pattern, const std::string& text,
                          std::optional<std::string> answer)
{
    view.patternText = pattern;
    view.text = text;
    view.answers = {answer};
    ReplaceTickets tickets;
    ASSERT_TRUE(regex::CheckReplaceInput(view));
    regex::AskReplacement(view, tickets);
}

} // namespace

TEST(ReplaceRun, ResultsThroughTheDialog)
{
    struct Case {
        std::string pattern;
        std::string text;
        std::optional<std::string> answer; // nothing: the initial text, confirmed as it stands
        std::string expected;
        const char* reason;
    };
    const std::string initial = gbk(u"这里输入替换的文本.");
    const Case cases[] = {
        {"\\d", "a1b2", std::nullopt, "a" + initial + "b" + initial, "the initial text is a literal replacement"},
        {"\\d+", "a1b22c", "", "abc", "an empty replacement deletes every match"},
        {"(\\w+)-(\\w+)", "ab-cd", "$2+$1", "cd+ab", "groups in the extended format syntax"},
        {"a", "aA", "-", "-A", "case-sensitive, whatever the check box says"},
        {"^a", "a\r\na", "-", "-\r\na", "single-line, whatever the check box says"},
        {"z", "abc", "-", "abc", "no match gives the text unchanged"},
        {gbk(u"文"), gbk(u"中文文本"), gbk(u"字"), gbk(u"中字字本"), "GBK text"},
    };
    for (const Case& c : cases) {
        RecordedReplaceView view;
        view.patternText = c.pattern;
        view.text = c.text;
        if (c.answer)
            view.answers = {c.answer};
        ReplaceTickets tickets;
        regex::AskReplacement(view, tickets);
        EXPECT_EQ(view.result, c.expected) << c.reason;
        EXPECT_EQ(view.log, (std::vector<std::string>{"tab", "result " + c.expected, "status " + kSuccess}))
            << c.reason << ": tab, result, status in that order";
        EXPECT_EQ(view.text, c.text) << "the test text is never changed";
        EXPECT_FALSE(view.textReadInStep) << "the test text is read off the user-interface thread";
    }
}

TEST(ReplaceRun, TheDialogAsksWithItsPromptTitleAndInitialText)
{
    RecordedReplaceView view;
    replaceThroughDialog(view, "a", "a", "b");
    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(view.asked[0].prompt, gbk(u"替换掉表达式所匹配到的所有文本(包括子匹配文本)"));
    EXPECT_EQ(view.asked[0].title, gbk(u"替换信息"));
    EXPECT_EQ(view.asked[0].initialText, gbk(u"这里输入替换的文本."));
}

TEST(ReplaceRun, ACancelledDialogChangesNothingNotEvenTheTab)
{
    RecordedReplaceView view;
    replaceThroughDialog(view, "a", "aaa", std::nullopt);
    EXPECT_EQ(view.asked.size(), 1u);
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.result, "previous result");
    EXPECT_EQ(view.status, gbk(u"提示："));
}

TEST(ReplaceRun, EmptyInputsAreRefusedBeforeAnyDialog)
{
    RecordedReplaceView view;
    view.text = "abc";
    EXPECT_FALSE(regex::CheckReplaceInput(view));
    view.patternText = "a";
    view.text.clear();
    EXPECT_FALSE(regex::CheckReplaceInput(view));
    EXPECT_EQ(view.messages, (std::vector<std::string>{gbk(u"请输入正则表达式!"), gbk(u"请提供欲测试文本!")}));
    EXPECT_TRUE(view.asked.empty());
}

TEST(ReplaceRun, ARejectedPatternSwitchesTheTabReportsAndKeepsTheView)
{
    // "\p{Han}" is a pattern only the new engine accepts; the replace run always uses the
    // standard engine, so the new-library check box makes no difference.
    regex::NewRegex newEngine;
    ASSERT_TRUE(newEngine.create("\\p{Han}+", regex::NewRegexFlag::DotAll | regex::NewRegexFlag::MultiLine));
    for (const std::string pattern : {"(a", "\\p{Han}+"}) {
        RecordedReplaceView view;
        replaceThroughDialog(view, pattern, gbk(u"中文"), "x");
        ASSERT_EQ(view.log.size(), 3u) << pattern;
        EXPECT_EQ(view.log[0], "tab");
        // The status names the engine's reason after the fixed text, as a match run does.
        const std::string reasonPrefix = "status " + kPatternError + gbk(u" (位置 ");
        EXPECT_EQ(view.log[1].substr(0, reasonPrefix.size()), reasonPrefix) << pattern;
        EXPECT_EQ(view.log[1].back(), ')') << pattern;
        EXPECT_EQ(view.log[2], "box " + gbk(u"正则表达式错误!"));
        EXPECT_EQ(view.result, "previous result") << pattern;
    }
}

TEST(ReplaceRun, AnEngineThatGivesUpShowsNoPartReplacedText)
{
    // The first match could be replaced, but Boost gives up on the rest: nothing is shown.
    RecordedReplaceView view;
    replaceThroughDialog(view, "x|(a+)+$", "x" + std::string(40, 'a') + "b", "-");
    EXPECT_EQ(view.log, (std::vector<std::string>{"tab", "status " + kGaveUp}));
    EXPECT_EQ(view.result, "previous result");
    EXPECT_TRUE(view.messages.empty());
}

TEST(ReplaceRun, AResultTheViewCannotTakeIsNotReportedAsReplaced)
{
    RecordedReplaceView view;
    view.refuseResults = true;
    replaceThroughDialog(view, "a", "aaa", "b");
    EXPECT_EQ(view.prepared, 1);
    EXPECT_EQ(view.log, (std::vector<std::string>{"tab", "status " + kGaveUp}));
    EXPECT_EQ(view.result, "previous result") << "the view keeps what it showed";
}

TEST(ReplaceTickets, OnlyTheLastConfirmedRunWrites)
{
    RecordedReplaceView view;
    ReplaceTickets tickets;
    const auto first = tickets.take();
    const auto second = tickets.take();
    EXPECT_TRUE(first.stop_requested()) << "a later ticket stops the earlier one";
    EXPECT_FALSE(second.stop_requested());

    // The later run finishes first; the earlier one, finishing after it, is refused and
    // does not even prepare its result.
    regex::RunReplace(view, second, "a", "aa", "2");
    regex::RunReplace(view, first, "a", "aa", "1");
    regex::RunReplace(view, first, "(", "aa", "1");
    EXPECT_EQ(view.result, "22");
    EXPECT_EQ(view.log, (std::vector<std::string>{"tab", "result 22", "status " + kSuccess}));
    EXPECT_EQ(view.prepared, 1);

    // A run confirmed after that one writes over it.
    const auto third = tickets.take();
    regex::RunReplace(view, third, "a", "aa", "3");
    EXPECT_EQ(view.result, "33");

    // A failed newer run leaves the result of the one before, and an older success that
    // comes in later does not overwrite the error status.
    const auto fourth = tickets.take();
    const auto fifth = tickets.take();
    regex::RunReplace(view, fifth, "(", "aa", "5");
    regex::RunReplace(view, fourth, "a", "aa", "4");
    EXPECT_EQ(view.result, "33");
    EXPECT_EQ(view.status.rfind(kPatternError, 0), 0u) << view.status;
}

TEST(ReplaceTickets, ARunOutdatedWhileItsResultIsPreparedIsNotShown)
{
    // The newer confirmation arrives between the replacement and the step that shows it.
    class OutdatingView : public RecordedReplaceView {
    public:
        std::function<void()> prepareResult(std::string value) override
        {
            newer = tickets->take();
            return RecordedReplaceView::prepareResult(std::move(value));
        }
        ReplaceTickets* tickets = nullptr;
        std::stop_token newer;
    };
    OutdatingView view;
    ReplaceTickets tickets;
    view.tickets = &tickets;
    regex::RunReplace(view, tickets.take(), "a", "aa", "1");
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.result, "previous result");
}

TEST(ReplaceTickets, ACancelStopsDialogsAndWrites)
{
    RecordedReplaceView view;
    view.patternText = "a";
    view.text = "aa";
    ReplaceTickets tickets;
    const auto ticket = tickets.take();
    tickets.cancel();
    EXPECT_TRUE(ticket.stop_requested());
    EXPECT_TRUE(tickets.take().stop_requested()) << "no ticket is current once cancelled";
    regex::RunReplace(view, ticket, "a", "aa", "b");
    regex::AskReplacement(view, tickets);
    EXPECT_TRUE(view.asked.empty()) << "no dialog once cancelled";
    EXPECT_TRUE(view.log.empty());
}

TEST(StandardReplace, TheStoppableLoopGivesWhatBoostsRegexReplaceGives)
{
    struct Case {
        std::string pattern;
        std::string format;
        std::string text;
    };
    const Case cases[] = {
        {"x*", "-", "abc"},
        {"a*", "<$&>", "baaac"},
        {"\\b", "|", "ab cd"},
        {"(a)|b", "(?1A:B)", "abba"},
        {"$", "!", "a\r\nb"},
        {"^", ">", "a\r\nb"},
        {"(\\w)(\\w)", "$2$1\\n", "abcde"},
        {"\\s+", "", " a  b \t"},
        {"(?=b)", "^", "abab"},
        {"z", "-", "abc"},
        {"[\\x80-\\xff]+", "#", "a\xd6\xd0z"},
    };
    const auto flags = boost::match_default | boost::match_single_line | boost::format_all;
    for (const Case& c : cases) {
        regex::StandardRegex engine;
        ASSERT_TRUE(engine.create(c.pattern)) << c.pattern;
        const std::string expected = boost::regex_replace(c.text, boost::regex(c.pattern, boost::regex::perl), c.format,
                                                          flags);
        EXPECT_EQ(engine.replace(c.text, c.format), expected) << c.pattern;
    }
}

TEST(StandardReplace, AStopEndsTheReplaceWithNothing)
{
    regex::StandardRegex engine;
    ASSERT_TRUE(engine.create("\\d"));
    std::stop_source source;
    EXPECT_EQ(engine.replace("12", "x", source.get_token()), "xx");
    source.request_stop();
    EXPECT_EQ(engine.replace("12", "x", source.get_token()), std::nullopt);
    EXPECT_EQ(engine.replace("", "x", source.get_token()), std::nullopt) << "not even started";
}

namespace {

// Waits up to 20 s for `condition`, reading `view` under its lock.
bool waitFor(RecordedReplaceView& view, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!view.locked(condition)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(ReplaceRunner, TwoClicksGiveTwoDialogsAndTheLastConfirmedShows)
{
    auto view = std::make_shared<RecordedReplaceView>();
    view->patternText = "a";
    view->text = "banana";
    view->answers = {"1", "2"};
    regex::ReplaceRunner runner(view);
    runner.start();
    runner.start();
    ASSERT_TRUE(waitFor(*view, [&] { return view->asked.size() == 2; }));
    ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));
    EXPECT_FALSE(runner.isRunning());
    // Whichever thread got its dialog first, the second answer was confirmed last.
    EXPECT_EQ(view->result, "b2n2n2");
    EXPECT_EQ(view->status, kSuccess);
}

TEST(ReplaceRunner, AClickWithEmptyInputStartsNothing)
{
    auto view = std::make_shared<RecordedReplaceView>();
    view->text = "abc";
    regex::ReplaceRunner runner(view);
    runner.start();
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(view->messages, (std::vector<std::string>{gbk(u"请输入正则表达式!")}));
    EXPECT_TRUE(view->asked.empty());
}

TEST(ReplaceRunner, ACancelledRunnerShowsNoDialogAndWritesNothing)
{
    auto view = std::make_shared<RecordedReplaceView>();
    view->patternText = "\\d";
    view->text = std::string(20'000'000, '5'); // long enough to be under way when cancelled
    view->answers = {"x"};
    {
        regex::ReplaceRunner runner(view);
        runner.start();
        ASSERT_TRUE(waitFor(*view, [&] { return !view->asked.empty(); }));
        runner.cancel();
        runner.start();
        ASSERT_TRUE(runner.waitForRuns(kRunLimitMs));
    }
    EXPECT_EQ(view->asked.size(), 1u) << "no dialog after the cancel";
    EXPECT_TRUE(view->log.empty()) << "the stopped run wrote nothing";
    EXPECT_EQ(view->result, "previous result");
}
