// The live marks in the real main window: where they fall, what removes them, what they leave
// alone; and the result row that leads to its match.
#include "platform/detail/control_widgets.h"
#include "tests/shell/composed_main_window.h"
#include "text/gbk_literal.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>

using platform::MarkLook;
using text::gbk;

namespace shell_test {

namespace {

constexpr int kWaitMs = 30000;

class LiveMarksTest : public ComposedMainWindow {
protected:
    RichEdit testText() { return RichEdit::named(window_, shell::names::testTextView); }
    EditBox patternEdit() { return EditBox::named(window_, shell::names::patternEdit); }

    void setInputs(const std::string& pattern, const std::string& text, bool newEngine)
    {
        objects().newEngineCheckBox.checked(newEngine);
        testText().setText(text);
        patternEdit().setText(pattern);
    }

    void waitForMarks()
    {
        ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.liveMarksPending(); }, kWaitMs));
    }

    std::vector<MarkLook> looks()
    {
        std::vector<MarkLook> result;
        for (int p = 0; p < testText().characterCount(); ++p)
            result.push_back(testText().markLookAt(p));
        return result;
    }

    int currentTab() { return TabStrip::named(window_, shell::names::workTabs).currentIndex(); }
};

constexpr MarkLook N = MarkLook::None;
constexpr MarkLook E = MarkLook::Even;
constexpr MarkLook O = MarkLook::Odd;
constexpr MarkLook P = MarkLook::EmptyMatch;

struct MarkCase {
    const char* reason;
    std::string pattern;
    std::string text;
    std::vector<MarkLook> expected; // one per position
};

TEST_F(LiveMarksTest, MarksCoverExactlyTheMatches)
{
    const std::vector<MarkCase> cases = {
        // The search ends after an empty match, so one can only come last.
        {"neighbours alternate, an empty match points", "ab|$", "abab\r\nc", {E, E, O, O, P, N}},
        {"a line break is one position", "b\r\nc", "ab\r\ncd", {N, E, E, E, N}},
        {"no match, no mark", "z", "abc", {N, N, N}},
        {"two-byte characters", gbk(u"文"), gbk(u"中文中文"), {N, E, N, O}},
    };
    for (bool newEngine : {false, true}) {
        for (const MarkCase& c : cases) {
            setInputs(c.pattern, c.text, newEngine);
            waitForMarks();
            EXPECT_EQ(looks(), c.expected) << c.reason << (newEngine ? " (new engine)" : " (standard engine)");
        }
    }
}

// An empty match at the very end has no character for the editor to point at: the view draws
// the pointer past the last character, and only while that match stands.
TEST_F(LiveMarksTest, AnEmptyMatchAtTheVeryEndPointsPastTheLastCharacter)
{
    auto* view = platform::controlWidget<QAbstractScrollArea>(testText().handle());
    ASSERT_NE(view, nullptr);
    const auto pointerPixels = [&] {
        const QImage image = view->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                count += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
            }
        return count;
    };
    for (bool newEngine : {false, true}) {
        setInputs("b$", "ab", newEngine);
        waitForMarks();
        EXPECT_EQ(pointerPixels(), 0) << "a match that is not empty has no pointer";
        patternEdit().setText("$");
        waitForMarks();
        EXPECT_EQ(looks(), (std::vector<MarkLook>{N, N}));
        EXPECT_EQ(testText().markLookAt(2), P) << (newEngine ? "new engine" : "standard engine");
        EXPECT_GT(pointerPixels(), 3) << "the pointer shows past the last character";
        patternEdit().setText("z");
        waitForMarks();
        EXPECT_EQ(testText().markLookAt(2), N);
        EXPECT_EQ(pointerPixels(), 0) << "the pointer goes with its match";
    }
}

TEST_F(LiveMarksTest, ByteOfATwoByteCharacterMarksTheWholeCharacter)
{
    // The standard engine matches bytes: "." takes each half of a character on its own.
    setInputs(".", gbk(u"中a"), false);
    waitForMarks();
    // Both halves of the first character are matches of their own: it shows as one.
    EXPECT_EQ(looks(), (std::vector<MarkLook>{E, E}));
}

TEST_F(LiveMarksTest, MarksFollowTheOptions)
{
    // The standard engine: case folding follows the box directly.
    setInputs("a", "aA", false);
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{E, O}));
    click(objects().caseSensitiveCheckBox);
    ASSERT_TRUE(objects().caseSensitiveCheckBox.checked());
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{E, N}));
    // The engine box too: the standard engine reads "\u" as an upper-case letter, the new
    // one refuses it without hex digits.
    testText().setText("aB");
    patternEdit().setText("\\u");
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, E}));
    click(objects().newEngineCheckBox);
    ASSERT_TRUE(objects().newEngineCheckBox.checked());
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, N}));
}

TEST_F(LiveMarksTest, MarksAreLooksOnly)
{
    runMatch("q", "qq", true); // a table and a status of a run, which the marks must keep
    const std::string statusBefore = status();
    const std::vector<std::string> rowBefore = row(0);
    const int tabBefore = currentTab();
    setInputs("b", "abcb", false);
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, E, N, O}));
    EXPECT_EQ(status(), statusBefore);
    EXPECT_EQ(row(0), rowBefore);
    EXPECT_EQ(table().rowCount(), 2);
    EXPECT_EQ(currentTab(), tabBefore);
    EXPECT_EQ(testText().text(), "abcb");
}

TEST_F(LiveMarksTest, KeywordSearchMarksAndLiveMarksStandTogether)
{
    setInputs("b", "abcab", true);
    waitForMarks();
    objects().keywordEdit.text("ca");
    mainWindow_.SearchKeyword(); // marks "ca" bold and red and selects it
    ASSERT_TRUE(testText().formatAt(2).bold);
    // Neither kind of mark took the other away, and the keyword mark changed no live mark.
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, E, N, N, O}));
    EXPECT_FALSE(mainWindow_.liveMarksPending());
    patternEdit().setText("c");
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, N, E, N, N}));
    EXPECT_TRUE(testText().formatAt(2).bold);
    EXPECT_TRUE(testText().formatAt(3).bold);
}

TEST_F(LiveMarksTest, EmptyOrRefusedPatternRemovesTheMarksQuietly)
{
    const std::string statusBefore = status();
    for (const std::string& removing : {std::string(), std::string("a(")}) {
        for (bool newEngine : {false, true}) {
            setInputs("a", "xa", newEngine);
            waitForMarks();
            ASSERT_EQ(looks(), (std::vector<MarkLook>{N, E}));
            patternEdit().setText(removing);
            waitForMarks();
            EXPECT_EQ(looks(), (std::vector<MarkLook>{N, N})) << "pattern '" << removing << "'";
            EXPECT_EQ(status(), statusBefore);
        }
    }
}

TEST_F(LiveMarksTest, ChangedTextDropsOldMarksAndGetsNewOnes)
{
    setInputs("b", "abab", true);
    waitForMarks();
    ASSERT_EQ(looks(), (std::vector<MarkLook>{N, E, N, O}));
    testText().setText("bba");
    // Right after the change (once the editor allows it) no mark stands on the old positions.
    pumpMessagesUntil([] { return false; }, 20);
    ASSERT_TRUE(mainWindow_.liveMarksPending());
    EXPECT_EQ(looks(), (std::vector<MarkLook>{N, N, N}));
    waitForMarks();
    EXPECT_EQ(looks(), (std::vector<MarkLook>{E, O, N}));
}

// ---- A result row leads to its match ----

TEST_F(LiveMarksTest, ActivatedRowSelectsItsMatchInTheTestText)
{
    for (bool newEngine : {false, true}) {
        runMatch("b+", gbk(u"中b\r\nxbb文b"), newEngine);
        ASSERT_EQ(table().rowCount(), 3);
        mainWindow_.ShowMatchOfRow(1);
        EXPECT_EQ(currentTab(), 1);
        EXPECT_TRUE(testText().isVisible());
        EXPECT_EQ(testText().selectionStart(), 4);
        EXPECT_EQ(testText().selectionLength(), 2);
        EXPECT_EQ(focusWindow(), testText().handle());
    }
}

TEST_F(LiveMarksTest, EnterOnARowLeadsToItsMatch)
{
    runMatch("c", "abcabc", true);
    table().selectRow(1);
    auto* widget = platform::controlWidget<QWidget>(table().handle());
    ASSERT_NE(widget, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(currentTab(), 1);
    EXPECT_EQ(testText().selectionStart(), 5);
    EXPECT_EQ(testText().selectionLength(), 1);
}

TEST_F(LiveMarksTest, MessageRowLeadsNowhere)
{
    runMatch("z", "abc", true);
    ASSERT_EQ(table().itemText(0, 1), gbk(u"匹配失败!"));
    const std::string statusBefore = status();
    mainWindow_.ShowMatchOfRow(0);
    EXPECT_EQ(currentTab(), 2);
    EXPECT_EQ(status(), statusBefore);
}

TEST_F(LiveMarksTest, RowOfAChangedTextSelectsNothingAndSaysWhy)
{
    runMatch("c", "abcabc", true);
    testText().setText("xxabcabc");
    testText().setSelectionStart(1);
    testText().setSelectionLength(0);
    mainWindow_.ShowMatchOfRow(1);
    EXPECT_EQ(testText().selectionStart(), 1);
    EXPECT_EQ(testText().selectionLength(), 0);
    EXPECT_EQ(status(), gbk(u"提示：测试文本已改变, 请重新匹配!"));
    EXPECT_EQ(currentTab(), 2);
}

} // namespace

} // namespace shell_test
