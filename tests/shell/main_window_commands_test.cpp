// "正则替换 ", "生成代码 " and "复制代码" clicked in the composed main window, headless: the real
// controls, the real clipboard, the input dialog and the message box answered by their test
// responders; several replace runs at once; and the window going while runs are under way.
#include "app/codegen/snippet_generator.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/edit_box.h"
#include "platform/input_dialog.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "tests/shell/composed_main_window.h"
#include "tests/support/watchdog.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using text::gbk;
using namespace platform;
using shell_test::ComposedMainWindow;
using namespace shell;

namespace {

const std::string kReplaced = gbk(u"提示：替换成功!");

// Every dialog and box the program asks, answered from scripts. The responders run on the
// user-interface thread.
class Answers {
public:
    Answers()
    {
        InputDialog::setTestResponder([this](const InputRequest& request) -> std::optional<std::string> {
            std::lock_guard lock(mutex_);
            dialogs.push_back(request);
            if (onDialog)
                return onDialog(static_cast<int>(dialogs.size()), request);
            return request.initialText;
        });
        toolkit::setMessageBoxTestResponder([this](const toolkit::MessageBoxRequest& request) {
            std::lock_guard lock(mutex_);
            boxes.push_back(request);
            return toolkit::MessageBoxResult::Ok;
        });
    }
    ~Answers()
    {
        InputDialog::setTestResponder({});
        toolkit::setMessageBoxTestResponder({});
    }

    int dialogCount()
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(dialogs.size());
    }

    // The n-th dialog (from 1) and its request; the answer. Unset: confirm the initial text.
    std::function<std::optional<std::string>(int, const InputRequest&)> onDialog;
    std::vector<InputRequest> dialogs;
    std::vector<toolkit::MessageBoxRequest> boxes;

private:
    std::mutex mutex_;
};

class CommandsInMainWindow : public shell_test::ComposedMainWindow {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.replaceRunning(); }, 30000));
        ComposedMainWindow::TearDown();
    }

    // The row buttons are hidden off their tab, and a hidden control takes no click.
    void clickShown(toolkit::SkinControl& control)
    {
        ASSERT_TRUE(control.visible());
        click(control);
    }

    void setInputs(const std::string& pattern, const std::string& text)
    {
        EditBox::named(window_, names::patternEdit).setText(pattern);
        RichEdit::named(window_, names::testTextView).setText(text);
    }

    void setOptions(const regex::RegexOptions& options)
    {
        objects().caseSensitiveCheckBox.checked(options.caseSensitive);
        objects().multiLineCheckBox.checked(options.multiLine);
        objects().batchCheckBox.checked(options.batch);
        objects().newEngineCheckBox.checked(options.newEngine);
    }

    // Clicks "正则替换 " and serves the run until it has ended.
    void replace()
    {
        click(objects().replaceButton);
        ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.replaceRunning(); }, 60000));
    }

    int currentTab() { return TabStrip::named(window_, names::workTabs).currentIndex(); }
    std::string replaceResult() { return RichEdit::named(window_, names::replaceResultView).text(); }
    std::string generatedCode() { return EditBox::named(window_, names::generatedCodeView).text(); }
};

} // namespace

// --- the replace run ---

TEST_F(CommandsInMainWindow, ReplaceAsksThenShowsTheWholeResultOnItsTab)
{
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("$2+$1"); };
    setInputs("(\\w+)-(\\w+)", "ab-cd, ef-gh");
    replace();

    ASSERT_EQ(answers.dialogs.size(), 1u);
    EXPECT_EQ(answers.dialogs[0].title, gbk(u"替换信息"));
    EXPECT_EQ(answers.dialogs[0].prompt, gbk(u"替换掉表达式所匹配到的所有文本(包括子匹配文本)"));
    EXPECT_EQ(answers.dialogs[0].initialText, gbk(u"这里输入替换的文本."));
    EXPECT_EQ(replaceResult(), "cd+ab, gh+ef");
    EXPECT_EQ(status(), kReplaced);
    EXPECT_EQ(currentTab(), 3);
    EXPECT_TRUE(RichEdit::named(window_, names::replaceResultView).isVisible());
    EXPECT_FALSE(RichEdit::named(window_, names::testTextView).isVisible());
    EXPECT_EQ(RichEdit::named(window_, names::testTextView).text(), "ab-cd, ef-gh") << "the test text stays";
    EXPECT_TRUE(answers.boxes.empty());
}

TEST_F(CommandsInMainWindow, ReplaceIgnoresTheCheckBoxes)
{
    // Not case-sensitive, multi-line and new-library mode for a match run: the replace run is
    // case-sensitive and single-line with the standard engine all the same.
    setOptions({.caseSensitive = false, .multiLine = true, .batch = true, .newEngine = true});
    Answers answers;
    struct Case {
        std::string pattern;
        std::string text;
        std::optional<std::string> answer;
        std::string expected;
    };
    const std::string initial = gbk(u"这里输入替换的文本.");
    const Case cases[] = {
        {"a", "aA", "-", "-A"},
        {"^a", "a\r\na", "-", "-\r\na"},
        {"\\d+", "a1b22c", "", "abc"},
        {"\\d", "x1", std::nullopt, "x" + initial},
    };
    for (const Case& c : cases) {
        answers.onDialog = [&](int, const InputRequest& request) { return c.answer ? c.answer : request.initialText; };
        setInputs(c.pattern, c.text);
        replace();
        EXPECT_EQ(replaceResult(), c.expected) << c.pattern;
        EXPECT_EQ(status(), kReplaced) << c.pattern;
    }
}

TEST_F(CommandsInMainWindow, ACancelledDialogChangesNothing)
{
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>(); };
    setInputs("a", "aaa");
    replace();
    EXPECT_EQ(answers.dialogCount(), 1);
    EXPECT_EQ(currentTab(), 1) << "not even the tab";
    EXPECT_EQ(status(), gbk(u"提示："));
    EXPECT_EQ(replaceResult(), "");
}

TEST_F(CommandsInMainWindow, EmptyInputsAreReportedWithoutADialog)
{
    Answers answers;
    setInputs("", "abc");
    click(objects().replaceButton);
    setInputs("a", "");
    click(objects().replaceButton);
    EXPECT_FALSE(mainWindow_.replaceRunning()) << "checked on the click, no thread started";

    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].text, gbk(u"请输入正则表达式!"));
    EXPECT_EQ(answers.boxes[1].text, gbk(u"请提供欲测试文本!"));
    for (const auto& box : answers.boxes) {
        EXPECT_EQ(box.title, gbk(u"替换信息:"));
        EXPECT_EQ(box.buttons, toolkit::MessageBoxButtons::Ok);
        EXPECT_EQ(box.icon, toolkit::MessageBoxIcon::Information);
        EXPECT_FALSE(box.beep);
        EXPECT_EQ(box.owner, window_);
    }
    EXPECT_EQ(answers.dialogCount(), 0);
    EXPECT_EQ(currentTab(), 1);
}

TEST_F(CommandsInMainWindow, ARejectedPatternReportsAndKeepsThePreviousResult)
{
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("x"); };
    setInputs("a", "abc");
    replace();
    ASSERT_EQ(replaceResult(), "xbc");

    // "\p{Han}" only the new engine accepts; new-library mode is on, the replace still fails.
    for (const std::string pattern : {"(a", "\\p{Han}"}) {
        answers.boxes.clear();
        TabStrip::named(window_, names::workTabs).setCurrentIndex(1);
        setInputs(pattern, gbk(u"中文"));
        replace();
        EXPECT_EQ(status().rfind(gbk(u"提示：正则表达式错误! (位置 "), 0), 0u) << "the engine's reason follows";
        ASSERT_EQ(answers.boxes.size(), 1u) << pattern;
        EXPECT_EQ(answers.boxes[0].text, gbk(u"正则表达式错误!"));
        EXPECT_EQ(answers.boxes[0].title, gbk(u"替换信息:"));
        EXPECT_EQ(currentTab(), 3) << "the tab has switched all the same";
        EXPECT_EQ(replaceResult(), "xbc") << "the view keeps the previous result";
    }
}

TEST_F(CommandsInMainWindow, ARunawayPatternEndsWithAClearStatusAndNoPartResult)
{
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("-"); };
    setInputs("y|(x+x+)+y", "y" + std::string(3000, 'x'));
    replace();
    EXPECT_EQ(status(), gbk(u"提示：替换中途停止, 未替换任何文本!"));
    EXPECT_EQ(replaceResult(), "") << "not the text with only the first match replaced";
    EXPECT_EQ(currentTab(), 3);
}

// Work that grows with the square of the text (each "a" matches only after a look to the end
// of the run) goes on past a second, and the status line says so with the share of the text
// covered until the run's own status replaces it.
TEST_F(CommandsInMainWindow, ALongSearchSaysSoUntilItsOwnStatus)
{
    const std::string text = std::string(std::size_t{4} << 20, 'a') + "c";
    const std::string searching = gbk(u"提示：正在搜索……");
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("-"); };
    setInputs("a(?=a*c)", text);

    click(objects().replaceButton);
    ASSERT_TRUE(pumpMessagesUntil([&] { return status().starts_with(searching); }, 20000)) << status();
    EXPECT_TRUE(status().ends_with("%")) << status();
    ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.replaceRunning(); }, 60000));
    EXPECT_EQ(status(), gbk(u"提示：替换中途停止, 未替换任何文本!"));

    mainWindow_.StartMatchRun(); // "正则匹配" is not shown on the tab the replace left
    ASSERT_TRUE(pumpMessagesUntil([&] { return status().starts_with(searching); }, 20000)) << status();
    ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.matchRunning(); }, 60000));
    EXPECT_TRUE(status().starts_with(gbk(u"提示： 匹配数量: "))) << status();
    EXPECT_TRUE(status().ends_with(gbk(u"(搜索中途停止, 结果可能不完整)"))) << status();
}

TEST_F(CommandsInMainWindow, ABigTextWithHundredsOfThousandsOfMatchesIsReplacedWhole)
{
    // Ten bytes per match: "ab12 中x\r\n". The whole replace is one search and has the
    // one-second search budget of engine time; the size keeps well within it on a loaded
    // machine (about a sixth of it here) and under AddressSanitizer, which runs the engine
    // several times slower. The benchmark measures ten megabytes.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kMatches = 100'000;
#else
    constexpr int kMatches = 300'000;
#endif
    std::string line = gbk(u"ab12 中x\r\n");
    ASSERT_EQ(line.size(), 10u);
    std::string text;
    text.reserve(line.size() * kMatches);
    for (int i = 0; i < kMatches; ++i)
        text += line;
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("<$1>"); };
    setInputs("(\\d+)", text);

    click(objects().replaceButton);
    int served = 0; // the window keeps serving messages while the worker replaces
    ASSERT_TRUE(pumpMessagesUntil([&] { return ++served, !mainWindow_.replaceRunning(); }, 120000));
    EXPECT_GT(served, 1);

    const std::string result = replaceResult();
    EXPECT_EQ(result.size(), text.size() + 2 * kMatches);
    EXPECT_EQ(result.substr(0, 24), gbk(u"ab<12> 中x\r\nab<12> 中x\r\n"));
    EXPECT_TRUE(result.ends_with(gbk(u"ab<12> 中x\r\n")));
    EXPECT_EQ(status(), kReplaced);
}

TEST_F(CommandsInMainWindow, TwoClicksTwoDialogsAndTheLastConfirmedIsShown)
{
    // The first dialog confirmed takes a big text whose replacement takes a while; the
    // second a small one that is done first. The view must end with the second, never with
    // the first written over it.
    std::string big;
    for (int i = 0; i < 400'000; ++i)
        big += "a1 ";
    Answers answers;
    answers.onDialog = [&](int n, const InputRequest&) {
        RichEdit::named(window_, names::testTextView).setText(n == 1 ? big : "banana");
        return std::optional<std::string>(n == 1 ? "first" : "2");
    };
    setInputs("a", "x");
    click(objects().replaceButton);
    click(objects().replaceButton);
    ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.replaceRunning(); }, 60000));

    EXPECT_EQ(answers.dialogCount(), 2);
    EXPECT_EQ(replaceResult(), "b2n2n2");
    EXPECT_EQ(status(), kReplaced);
    EXPECT_EQ(currentTab(), 3);
}

namespace {

// A main window of its own with a replace of `pattern` over `text` started, for the tests
// that take the window away while its replace is under way.
std::unique_ptr<MainWindow> windowReplacing(const std::string& pattern, const std::string& text)
{
    auto mainWindow = std::make_unique<MainWindow>();
    const WindowHandle window = mainWindow->load();
    EditBox::named(window, names::patternEdit).setText(pattern);
    RichEdit::named(window, names::testTextView).setText(text);
    mainWindow->StartReplaceRun();
    return mainWindow;
}

} // namespace

TEST(ReplaceAtShutdown, TheWindowGoesWhileADialogWaitsToBeShown)
{
    Answers answers;
    {
        const Watchdog watchdog("destroying the main window", std::chrono::seconds(30));
        auto mainWindow = windowReplacing("a", "aaa");
        mainWindow.reset(); // the worker's dialog has not been served yet
    }
    EXPECT_EQ(answers.dialogCount(), 0) << "no dialog once the window is going";
}

TEST(ReplaceAtShutdown, TheMessageLoopHasEndedWhileADialogWaits)
{
    Answers answers;
    {
        const Watchdog watchdog("destroying the main window", std::chrono::seconds(30));
        auto mainWindow = windowReplacing("a", "aaa");
        mainWindow->StartReplaceRun();
        setUiThreadServing(false); // as when the program's message loop has ended
        mainWindow.reset();
        setUiThreadServing(true);
    }
    EXPECT_EQ(answers.dialogCount(), 0);
}

TEST(ReplaceAtShutdown, TheWindowGoesWhileALongReplaceIsUnderWay)
{
    Answers answers;
    answers.onDialog = [](int, const InputRequest&) { return std::optional<std::string>("-"); };
    {
        const Watchdog watchdog("destroying the main window during a replace", std::chrono::seconds(60));
        std::string digits;
        for (int i = 0; i < 300'000; ++i)
            digits += "1234567\r\n";
        auto mainWindow = windowReplacing("\\d", digits);
        ASSERT_TRUE(pumpMessagesUntil([&] { return answers.dialogCount() == 1; }, 30000));
        mainWindow.reset();
    }
}

// --- the snippet generator ---

TEST_F(CommandsInMainWindow, GenerateWritesTheRoutineForTheBoxesAndShowsItsTab)
{
    const std::string pattern = gbk(u"(\\d+)\"||“引”$$@@");
    for (int state = 0; state < 16; ++state) {
        const regex::RegexOptions options{.caseSensitive = (state & 1) != 0,
                                          .multiLine = (state & 2) != 0,
                                          .batch = (state & 4) != 0,
                                          .newEngine = (state & 8) != 0};
        TabStrip::named(window_, names::workTabs).setCurrentIndex(1);
        EditBox::named(window_, names::patternEdit).setText(pattern);
        setOptions(options);
        click(objects().generateCodeButton);

        const codegen::Snippet expected = codegen::buildSnippet(pattern, options);
        EXPECT_EQ(generatedCode(), expected.code) << "state " << state << ": the view holds the routine byte for byte";
        EXPECT_EQ(status(), expected.status) << "state " << state;
        EXPECT_EQ(currentTab(), 4);
        EXPECT_TRUE(EditBox::named(window_, names::generatedCodeView).isVisible());
        EXPECT_TRUE(objects().copyCodeButton.visible());
    }
}

TEST_F(CommandsInMainWindow, GenerateRefusesTheEmptyPatternOnly)
{
    Answers answers;
    click(objects().generateCodeButton);
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, gbk(u"请输入正则表达式!"));
    EXPECT_EQ(answers.boxes[0].title, gbk(u"生成易代码信息:"));
    EXPECT_EQ(answers.boxes[0].buttons, toolkit::MessageBoxButtons::Ok);
    EXPECT_EQ(answers.boxes[0].icon, toolkit::MessageBoxIcon::Information);
    EXPECT_FALSE(answers.boxes[0].beep);
    EXPECT_EQ(answers.boxes[0].owner, window_);
    EXPECT_EQ(currentTab(), 1);
    EXPECT_EQ(status(), gbk(u"提示："));
    EXPECT_EQ(generatedCode(), "");

    EditBox::named(window_, names::patternEdit).setText(" ");
    click(objects().generateCodeButton);
    EXPECT_EQ(answers.boxes.size(), 1u) << "a single blank is a pattern";
    EXPECT_NE(generatedCode().find(gbk(u"(“ ”,")), std::string::npos);
}

TEST_F(CommandsInMainWindow, TextOutsideGbkReachesTheRoutineWhole)
{
    // Pasted text beyond GBK is read from the pattern edit whole and stands in the routine.
    runOnUiThread([] {
        QGuiApplication::clipboard()->setText(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                "b\xE2\x82\xAC"));
    });
    sendMessage(EditBox::named(window_, names::patternEdit).handle(), WM_PASTE);
    const std::string pattern = EditBox::named(window_, names::patternEdit).text();
    click(objects().generateCodeButton);
    EXPECT_NE(generatedCode().find(gbk(u"(“") + pattern + gbk(u"”,")), std::string::npos) << pattern;
    EXPECT_EQ(text::gbkToUtf16(pattern), u"a\U0001F600b\u20AC");
}

TEST_F(CommandsInMainWindow, CopyPutsTheViewOnTheClipboard)
{
    Answers answers;
    ASSERT_TRUE(Clipboard::setText("before"));
    TabStrip::named(window_, names::workTabs).setCurrentIndex(4); // the user picks the tab
    ASSERT_EQ(currentTab(), 4);
    clickShown(objects().copyCodeButton);
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, gbk(u"请生成易代码后再试!"));
    EXPECT_EQ(answers.boxes[0].title, gbk(u"生成代码信息:"));
    EXPECT_EQ(answers.boxes[0].buttons, toolkit::MessageBoxButtons::Ok);
    EXPECT_FALSE(answers.boxes[0].beep);
    EXPECT_EQ(Clipboard::text(), "before") << "the clipboard is not touched";
    EXPECT_EQ(status(), gbk(u"提示："));

    EditBox::named(window_, names::patternEdit).setText("a\"b");
    click(objects().generateCodeButton);
    const std::string code = generatedCode();
    clickShown(objects().copyCodeButton);
    EXPECT_EQ(Clipboard::text(), code);
    EXPECT_TRUE(code.ends_with("\r\n"));
    EXPECT_EQ(status(), gbk(u"提示：复制易语言代码 成功! "));
    EXPECT_EQ(currentTab(), 4);

    // Whatever the view holds is copied, edited or not.
    EditBox::named(window_, names::generatedCodeView).setText(gbk(u"改过的代码"));
    clickShown(objects().copyCodeButton);
    EXPECT_EQ(Clipboard::text(), gbk(u"改过的代码"));
}
