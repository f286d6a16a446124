// The edit on a real skinned window, driven by the messages the window gets: typing byte
// by byte, editing keys forwarded by the window, the clipboard, input modes, selection by
// keyboard and mouse, scrolling and the blinking caret.
#include "toolkit/controls/skin_edit.h"

#include "platform/clipboard.h"
#include "tests/toolkit/controls_fixture.h"
#include "text/gbk_literal.h"

using text::gbk;
using namespace controls_test;

namespace {

class EditTest : public ControlsTest {
protected:
    void TearDown() override
    {
        setSimulatedKeyState(VK_CONTROL, false);
        setSimulatedKeyState(VK_SHIFT, false);
    }

    // An edit at (20, 40), 190 x 18, focused by a click at its right end.
    int createFocused(SkinEdit& edit, std::string_view text, const SkinEditOptions& options = {})
    {
        const int id = edit.create(window.handle, text, RectF{20, 40, 190, 18}, options);
        skin.setFocusControl(id);
        return id;
    }
    void type(std::string_view bytes)
    {
        for (const char byte : bytes)
            sendMessage(window.handle, WM_CHAR, static_cast<unsigned char>(byte), 1);
    }
    void key(WParam code, bool ctrl = false, bool shift = false)
    {
        setSimulatedKeyState(VK_CONTROL, ctrl);
        setSimulatedKeyState(VK_SHIFT, shift);
        sendMessage(window.handle, WM_KEYDOWN, code, 1);
        setSimulatedKeyState(VK_CONTROL, false);
        setSimulatedKeyState(VK_SHIFT, false);
    }
};

const std::string kZhong = gbk(u"中");

} // namespace

TEST_F(EditTest, TypingAtTheMaximumLengthKeepsTextAndCaret)
{
    SkinEdit edit;
    createFocused(edit, "abcd");
    edit.maximumLength(4);
    key(VK_END);
    type("x");
    EXPECT_EQ(edit.text(), "abcd");
    EXPECT_EQ(edit.caret(), 4);
    key(VK_HOME);
    type("x");
    EXPECT_EQ(edit.text(), "abcd") << "nothing at the end is lost for a character typed in front";

    // Setting a longer text cuts it, never inside a two-byte character.
    edit.maximumLength(5);
    edit.text("abcd" + kZhong);
    EXPECT_EQ(edit.text(), "abcd");
}

TEST_F(EditTest, DeleteAndBackspaceRemoveTheCharacterBeforeTheCaret)
{
    SkinEdit edit;
    createFocused(edit, "a" + kZhong + "b");
    key(VK_END);
    key(VK_LEFT);
    key(VK_DELETE);
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(edit.caret(), 1);
    type("\b");
    EXPECT_EQ(edit.text(), "b");
    EXPECT_EQ(edit.caret(), 0);

    // At the start both leave the text alone.
    key(VK_DELETE);
    type("\b");
    EXPECT_EQ(edit.text(), "b");
}

TEST_F(EditTest, PasteDropsLineBreaksAndOtherControlCharacters)
{
    SkinEdit edit;
    createFocused(edit, "<>");
    key(VK_HOME);
    key(VK_RIGHT);
    ASSERT_TRUE(Clipboard::setText("one\r\ntwo\t" + kZhong));
    key('V', /*ctrl=*/true);
    EXPECT_EQ(edit.text(), "<onetwo" + kZhong + ">");
    EXPECT_EQ(edit.caret(), 8);

    edit.inputMode(EditInputMode::ReadOnly);
    key('V', true);
    EXPECT_EQ(edit.text(), "<onetwo" + kZhong + ">") << "read-only takes no paste";
}

TEST_F(EditTest, DigitAndDecimalModesFilterTypedCharacters)
{
    struct Case {
        EditInputMode mode;
        std::string expected;
    } cases[] = {
        {EditInputMode::Digits, "15"},
        {EditInputMode::Decimal, "1.5"},
        {EditInputMode::Normal, "1.5"},
        {EditInputMode::ReadOnly, ""},
    };
    for (const Case& c : cases) {
        SkinEdit edit;
        SkinEditOptions options;
        options.inputMode = c.mode;
        createFocused(edit, "", options);
        type("1.5");
        EXPECT_EQ(edit.text(), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(EditTest, PasswordModeMasksEveryByteAndKeepsTheTextOffTheClipboard)
{
    const QRect area(20, 40, 190, 18);
    QImage masked, stars;
    {
        SkinEdit edit;
        SkinEditOptions options;
        options.inputMode = EditInputMode::Password;
        createFocused(edit, "ab" + kZhong, options);
        skin.setFocusControl(0);
        masked = backArea(area);

        ASSERT_TRUE(Clipboard::setText("before"));
        skin.setFocusControl(edit.id());
        key('A', true);
        EXPECT_EQ(edit.selectedText(), "ab" + kZhong);
        key('C', true);
        key('X', true);
        EXPECT_EQ(Clipboard::text(), "before");
        EXPECT_EQ(edit.text(), "ab" + kZhong);
    }
    {
        SkinEdit edit;
        edit.create(window.handle, "****", RectF{20, 40, 190, 18});
        stars = backArea(area);
    }
    EXPECT_EQ(masked, stars) << "four bytes show four masks";
}

TEST_F(EditTest, CopyAndCutUseTheSelection)
{
    SkinEdit edit;
    createFocused(edit, "hello world");
    key(VK_END);
    for (int i = 0; i < 5; ++i)
        key(VK_LEFT, false, /*shift=*/true);
    EXPECT_EQ(edit.selectedText(), "world");
    key('C', true);
    EXPECT_EQ(Clipboard::text(), "world");
    key('X', true);
    EXPECT_EQ(edit.text(), "hello ");
    EXPECT_EQ(edit.selectedText(), "");

    // Typing over a selection replaces it.
    key(VK_HOME, false, true); // nothing selected: the caret was at the end
    EXPECT_EQ(edit.selectedText(), "hello ");
    type("X");
    EXPECT_EQ(edit.text(), "X");
}

TEST_F(EditTest, TwoByteCharacterTypedAsTwoBytesAdvancesTheCaretByOne)
{
    SkinEdit edit;
    createFocused(edit, "ab");
    key(VK_HOME);
    key(VK_RIGHT);
    const float before = edit.caretX();
    type(kZhong);
    EXPECT_EQ(edit.text(), "a" + kZhong + "b");
    EXPECT_EQ(edit.caret(), 2);
    EXPECT_GT(edit.caretX(), before + 6) << "the caret moved past the wide character";
    key(VK_LEFT, false, true);
    EXPECT_EQ(edit.selectedText(), kZhong);
}

TEST_F(EditTest, ShiftHomeAndShiftEndSelectFromTheAnchor)
{
    SkinEdit edit;
    createFocused(edit, "abcdef");
    key(VK_HOME);
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_END, false, true);
    EXPECT_EQ(edit.anchor(), 2);
    EXPECT_EQ(edit.selectedText(), "cdef");
    key(VK_HOME, false, true);
    EXPECT_EQ(edit.anchor(), 2);
    EXPECT_EQ(edit.selectedText(), "ab");
    key(VK_RIGHT);
    EXPECT_EQ(edit.selectedText(), "") << "a move without Shift ends the selection";
    EXPECT_EQ(edit.caret(), 1);
}

TEST_F(EditTest, SelectionIsHighlighted)
{
    SkinEdit edit;
    createFocused(edit, "abcdef");
    const QRect area(22, 42, 186, 14);
    skin.setFocusControl(0);
    const QImage plain = backArea(area);
    skin.setFocusControl(edit.id());
    key('A', true);
    skin.setFocusControl(0);
    EXPECT_NE(backArea(area), plain);
    // The highlight is blue where there is no text ink.
    int blueish = 0;
    for (int x = 22; x < 60; ++x) {
        const QColor c = skin.backBuffer().pixelColor(x, 55);
        blueish += c.blue() > c.red() + 60;
    }
    EXPECT_GT(blueish, 10);
}

TEST_F(EditTest, DoubleClickSelectsTheWholeText)
{
    SkinEdit edit;
    edit.create(window.handle, "two words", RectF{20, 40, 190, 18});
    mouse(WM_LBUTTONDOWN, 30, 48);
    mouse(WM_LBUTTONUP, 30, 48);
    EXPECT_EQ(edit.selectedText(), "");
    sendMessage(window.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(30, 48));
    mouse(WM_LBUTTONUP, 30, 48);
    EXPECT_EQ(edit.selectedText(), "two words");
    EXPECT_EQ(edit.caret(), 9);
}

TEST_F(EditTest, MouseDragSelectsAndClickPlacesTheCaret)
{
    SkinEdit edit;
    edit.create(window.handle, "abcdefgh", RectF{20, 40, 190, 18});
    mouse(WM_LBUTTONDOWN, 21, 48);
    EXPECT_EQ(edit.caret(), 0);
    mouse(WM_MOUSEMOVE, 205, 48);
    mouse(WM_LBUTTONUP, 205, 48);
    EXPECT_EQ(edit.anchor(), 0);
    EXPECT_EQ(edit.caret(), 8) << "past the text the caret goes to its end";
    EXPECT_EQ(edit.selectedText(), "abcdefgh");

    mouse(WM_LBUTTONDOWN, 21, 48);
    mouse(WM_LBUTTONUP, 21, 48);
    EXPECT_EQ(edit.selectedText(), "");
    EXPECT_EQ(edit.caret(), 0);
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInTheTextArea)
{
    SkinEdit edit;
    createFocused(edit, std::string(120, 'm'));
    const RectF area = edit.textArea();
    EXPECT_EQ(edit.scroll(), 0.0f);
    key(VK_END);
    EXPECT_LT(edit.scroll(), 0.0f);
    EXPECT_GE(edit.caretX(), area.x);
    EXPECT_LT(edit.caretX(), area.x + area.width);
    const float atEnd = edit.scroll();

    // Deleting from the end keeps the end of the text at the right edge.
    type("\b");
    EXPECT_GT(edit.scroll(), atEnd);
    EXPECT_LT(edit.caretX(), area.x + area.width);
    EXPECT_GT(edit.caretX(), area.x + area.width - 4);

    key(VK_HOME);
    EXPECT_EQ(edit.scroll(), 0.0f);
    EXPECT_FLOAT_EQ(edit.caretX(), area.x);
    edit.text("short");
    EXPECT_EQ(edit.scroll(), 0.0f);
}

TEST_F(EditTest, LargePasteArrivesWholeAndScrollsToItsEnd)
{
    // A whole test text pasted into the field by mistake: every character arrives and the
    // field stays usable (the paste and the layout must not cost the square of its length).
    SkinEdit edit;
    createFocused(edit, "");
    std::string clipboard;
    std::string expected;
    while (clipboard.size() < 300'000) {
        clipboard += "line " + kZhong + "\r\n";
        expected += "line " + kZhong;
    }
    ASSERT_TRUE(Clipboard::setText(clipboard));
    key('V', true);
    EXPECT_EQ(edit.text(), expected);
    const int characters = static_cast<int>(expected.size()) - static_cast<int>(expected.size()) / 7;
    EXPECT_EQ(edit.caret(), characters);
    const RectF area = edit.textArea();
    EXPECT_LT(edit.scroll(), 0.0f);
    EXPECT_GE(edit.caretX(), area.x);
    EXPECT_LT(edit.caretX(), area.x + area.width);

    type("\b");
    EXPECT_EQ(edit.caret(), characters - 1);
    EXPECT_LT(edit.caretX(), area.x + area.width);
    key(VK_HOME);
    EXPECT_EQ(edit.scroll(), 0.0f);
    EXPECT_FLOAT_EQ(edit.caretX(), area.x);
    key(VK_RIGHT);
    key(VK_RIGHT);
    EXPECT_GT(edit.caretX(), area.x);

    // Positions in a long text are measured piecewise: the caret at its end still stands at
    // the end of the text as drawn, with many kerned pairs on the way.
    std::string kerned;
    while (kerned.size() < 6000)
        kerned += "AVATAR To Wave ";
    edit.text(kerned + "LTA");
    key(VK_END);
    const int caretColumn = static_cast<int>(edit.caretX());
    const QImage beforeCaret = backArea(
        QRect(caretColumn - 4, static_cast<int>(area.y), 4, static_cast<int>(area.height)));
    bool ink = false;
    for (int y = 0; y < beforeCaret.height(); ++y)
        for (int x = 0; x < beforeCaret.width(); ++x)
            ink = ink || qGray(beforeCaret.pixel(x, y)) < 100;
    EXPECT_TRUE(ink) << "the last letter is drawn just left of the caret";
}

TEST_F(EditTest, CaretBlinksWhileFocusedAndStopsWhenTheFocusGoes)
{
    SkinEdit edit, other;
    edit.create(window.handle, "abc", RectF{20, 40, 190, 18});
    other.create(window.handle, "", RectF{20, 80, 190, 18});
    mouse(WM_LBUTTONDOWN, 205, 48);
    mouse(WM_LBUTTONUP, 205, 48);
    EXPECT_TRUE(edit.blinkRunning());
    EXPECT_TRUE(edit.caretVisible());
    const int caretX = static_cast<int>(edit.caretX());
    const QRect column(caretX, 44, 1, 8);
    auto caretOnScreen = [&] {
        const QImage screen = screenArea(column);
        for (int y = 0; y < screen.height(); ++y)
            if (qGray(screen.pixel(0, y)) > 40)
                return false;
        return true;
    };
    EXPECT_TRUE(caretOnScreen());
    EXPECT_NE(backArea(column), screenArea(column)) << "the caret is on the screen only";

    EXPECT_TRUE(pumpMessagesUntil([&] { return !caretOnScreen(); }, 3000)) << "it blinks off";
    EXPECT_TRUE(pumpMessagesUntil([&] { return caretOnScreen(); }, 3000)) << "and on again";

    skin.setFocusControl(other.id());
    EXPECT_FALSE(edit.blinkRunning());
    EXPECT_FALSE(caretOnScreen());
    serve(700);
    EXPECT_FALSE(caretOnScreen());
}
