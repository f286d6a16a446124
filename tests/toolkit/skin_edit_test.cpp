// The edit on a real skinned window, driven by the messages the window gets: typing byte
// by byte, editing keys forwarded by the window, the clipboard, input modes, selection by
// keyboard and mouse, scrolling and the blinking caret. Where the caret is shows in what is
// typed next and in the column the screen shows it in.
#include "toolkit/controls/skin_edit.h"

#include "platform/clipboard.h"
#include "tests/toolkit/controls_fixture.h"
#include "text/gbk_literal.h"

#include <optional>

using text::gbk;
using namespace controls_test;

namespace {

// Fixture over ControlsTest. TearDown releases the simulated Ctrl and Shift, so no test can leave
// them held down for the next one.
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
        // Focus is given directly through the skin, and the returned value is the edit's control
        // id.
        const int id = edit.create(window.handle, text, RectF{20, 40, 190, 18}, options);
        skin.setFocusControl(id);
        return id;
    }
    // Each byte goes out as its own WM_CHAR, so a two-byte GBK character arrives in two messages
    // that the edit has to join.
    void type(std::string_view bytes)
    {
        for (const char byte : bytes)
            sendMessage(window.handle, WM_CHAR, static_cast<unsigned char>(byte), 1);
    }
    // Ctrl and Shift are held only for this one WM_KEYDOWN and released right after, so a key call
    // never affects the next one.
    void key(WParam code, bool ctrl = false, bool shift = false)
    {
        setSimulatedKeyState(VK_CONTROL, ctrl);
        setSimulatedKeyState(VK_SHIFT, shift);
        sendMessage(window.handle, WM_KEYDOWN, code, 1);
        setSimulatedKeyState(VK_CONTROL, false);
        setSimulatedKeyState(VK_SHIFT, false);
    }

    // The caret is drawn on the screen only, never into the back buffer: the column where
    // the two differ within the field is the caret's.
    std::optional<int> caretColumn() const
    {
        // Columns are scanned left to right, so the leftmost differing column is returned. nullopt
        // means screen and back buffer match across the whole field, that is, no caret is shown at
        // that moment.
        const QImage screen = screenArea(kField);
        const QImage back = backArea(kField);
        for (int x = 0; x < kField.width(); ++x)
            for (int y = 0; y < kField.height(); ++y)
                if (screen.pixel(x, y) != back.pixel(x, y))
                    return kField.x() + x;
        return std::nullopt;
    }
    // Whether text is drawn in some column of `columns` (window x) of the field.
    bool inkWithin(int fromX, int toX) const
    {
        // Pixels with a gray value under 100 count as text ink. The scan covers the field's full
        // height from fromX up to toX, exclusive.
        const QImage back = backArea(QRect(fromX, kField.y(), toX - fromX, kField.height()));
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x)
                if (qGray(back.pixel(x, y)) < 100)
                    return true;
        return false;
    }

    // This is the same rectangle createFocused uses. kTextLeft 22 and kTextRight 208 are its edges
    // at x 20 and 210 moved in by 2.
    static constexpr QRect kField{20, 40, 190, 18};
    // The text area: the field inset by 2 on each side.
    static constexpr int kTextLeft = 22;
    static constexpr int kTextRight = 208; // exclusive
};

// One character as its two GBK bytes, used to check that edits never split a two-byte character.
const std::string kZhong = gbk(u"中");

} // namespace

TEST_F(EditTest, TypingAtTheMaximumLengthKeepsTextAndCaret)
{
    SkinEdit edit;
    createFocused(edit, "abcd");
    // With a limit of 4 and text "abcd", the typed "x" is dropped and the caret stays at the end,
    // so after the limit rises to 5, "y" is appended. At the front the same holds: "x" is refused
    // at 5, and "z" is taken at 6 before "a".
    edit.maximumLength(4);
    key(VK_END);
    type("x");
    EXPECT_EQ(edit.text(), "abcd");
    edit.maximumLength(5);
    type("y");
    EXPECT_EQ(edit.text(), "abcdy") << "the caret stayed at the end";
    key(VK_HOME);
    type("x");
    EXPECT_EQ(edit.text(), "abcdy") << "nothing at the end is lost for a character typed in front";
    edit.maximumLength(6);
    type("z");
    EXPECT_EQ(edit.text(), "zabcdy") << "the caret stayed at the start";

    // Setting a longer text cuts it, never inside a two-byte character.
    edit.maximumLength(5);
    // "abcd" plus two bytes is six bytes. A limit of 5 would keep half of the character, so the
    // whole character goes and "abcd" remains.
    edit.text("abcd" + kZhong);
    EXPECT_EQ(edit.text(), "abcd");
}

TEST_F(EditTest, DeleteAndBackspaceRemoveTheCharacterBeforeTheCaret)
{
    SkinEdit edit;
    createFocused(edit, "a" + kZhong + "b");
    key(VK_END);
    // The caret now stands before "b", so VK_DELETE removes the two-byte character before it. The
    // following backspace then removes "a".
    key(VK_LEFT);
    key(VK_DELETE);
    EXPECT_EQ(edit.text(), "ab");
    type("\b");
    EXPECT_EQ(edit.text(), "b") << "the caret stood after the first character";

    // At the start both leave the text alone.
    key(VK_DELETE);
    type("\b");
    EXPECT_EQ(edit.text(), "b");
}

TEST_F(EditTest, PasteDropsLineBreaksAndOtherControlCharacters)
{
    SkinEdit edit;
    createFocused(edit, "<>");
    // The caret stands after "<". The paste drops CR, LF and tab, keeps the two-byte character
    // whole, and leaves the caret after the pasted text.
    key(VK_HOME);
    key(VK_RIGHT);
    ASSERT_TRUE(Clipboard::setText("one\r\ntwo\t" + kZhong));
    key('V', /*ctrl=*/true);
    EXPECT_EQ(edit.text(), "<onetwo" + kZhong + ">");
    type("|");
    EXPECT_EQ(edit.text(), "<onetwo" + kZhong + "|>") << "the caret follows the pasted text";

    edit.inputMode(EditInputMode::ReadOnly);
    key('V', true);
    EXPECT_EQ(edit.text(), "<onetwo" + kZhong + "|>") << "read-only takes no paste";
}

// Typing "1.5": Digits drops the dot, Decimal and Normal keep it, and ReadOnly takes nothing. Each
// case uses a fresh edit.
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
        // Focus is taken away before the capture, so no caret shows in masked.
        skin.setFocusControl(0);
        masked = backArea(area);

        ASSERT_TRUE(Clipboard::setText("before"));
        skin.setFocusControl(edit.id());
        // Ctrl+A selects all four bytes, but Ctrl+C and Ctrl+X leave the clipboard at "before" and
        // the text whole.
        key('A', true);
        EXPECT_EQ(edit.selectedText(), "ab" + kZhong);
        key('C', true);
        key('X', true);
        EXPECT_EQ(Clipboard::text(), "before");
        EXPECT_EQ(edit.text(), "ab" + kZhong);
    }
    {
        SkinEdit edit;
        // A plain edit showing "****" at the same rectangle is the reference image for four masks.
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
    // Five Shift+Left steps from the end select "world". Ctrl+C copies it, and Ctrl+X removes it
    // and leaves nothing selected.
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
    // The typed "X" replaces the selected "hello " as a whole.
    type("X");
    EXPECT_EQ(edit.text(), "X");
}

TEST_F(EditTest, TwoByteCharacterTypedAsTwoBytesAdvancesTheCaretByOne)
{
    SkinEdit edit;
    createFocused(edit, "ab");
    key(VK_HOME);
    // The caret stands between "a" and "b". The two bytes of kZhong, typed one at a time, insert
    // one character, and the caret jumps more than 6 pixels, past its full width.
    key(VK_RIGHT);
    const std::optional<int> before = caretColumn();
    ASSERT_TRUE(before);
    type(kZhong);
    EXPECT_EQ(edit.text(), "a" + kZhong + "b");
    const std::optional<int> after = caretColumn();
    ASSERT_TRUE(after);
    EXPECT_GT(*after, *before + 6) << "the caret moved past the wide character";
    // One Shift+Left covers both bytes of the character.
    key(VK_LEFT, false, true);
    EXPECT_EQ(edit.selectedText(), kZhong) << "one step back covers the whole character";
}

TEST_F(EditTest, ShiftHomeAndShiftEndSelectFromTheAnchor)
{
    SkinEdit edit;
    createFocused(edit, "abcdef");
    key(VK_HOME);
    key(VK_RIGHT);
    key(VK_RIGHT);
    // The anchor is after "b". Shift+End selects "cdef", and Shift+Home from there keeps the
    // anchor and selects "ab", leaving the caret at 0.
    key(VK_END, false, true);
    EXPECT_EQ(edit.selectedText(), "cdef");
    key(VK_HOME, false, true);
    EXPECT_EQ(edit.selectedText(), "ab") << "the anchor stayed after the second character";
    // Right without Shift moves the caret from 0 to 1 and collapses the selection, so "|" lands
    // after "a".
    key(VK_RIGHT);
    EXPECT_EQ(edit.selectedText(), "") << "a move without Shift ends the selection";
    type("|");
    EXPECT_EQ(edit.text(), "a|bcdef");
}

TEST_F(EditTest, SelectionIsHighlighted)
{
    SkinEdit edit;
    createFocused(edit, "abcdef");
    // The text area is the field inset by 2. Each image is captured unfocused, so no caret adds a
    // difference, and the selection stays highlighted without focus.
    const QRect area(22, 42, 186, 14);
    skin.setFocusControl(0);
    const QImage plain = backArea(area);
    skin.setFocusControl(edit.id());
    key('A', true);
    skin.setFocusControl(0);
    EXPECT_NE(backArea(area), plain);
    // The highlight is blue where there is no text ink.
    int blueish = 0;
    // Along row 55, pixels whose blue exceeds red by more than 60 are counted; more than 10 of the
    // 38 pixels from x 22 to 59 must qualify.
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
    // A single click selects nothing. The double-click message and its button-up select the whole
    // text and leave the caret at the end, so Shift+Left shrinks the selection to "two word".
    mouse(WM_LBUTTONDOWN, 30, 48);
    mouse(WM_LBUTTONUP, 30, 48);
    EXPECT_EQ(edit.selectedText(), "");
    sendMessage(window.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(30, 48));
    mouse(WM_LBUTTONUP, 30, 48);
    EXPECT_EQ(edit.selectedText(), "two words");
    key(VK_LEFT, false, /*shift=*/true);
    EXPECT_EQ(edit.selectedText(), "two word") << "from the start to the caret at the end";
}

TEST_F(EditTest, MouseDragSelectsAndClickPlacesTheCaret)
{
    SkinEdit edit;
    edit.create(window.handle, "abcdefgh", RectF{20, 40, 190, 18});
    // A press at x 21, left of the text area's start at 22, puts the caret at the start, and
    // dragging to x 205, past the last letter, ends the selection at the text's end.
    mouse(WM_LBUTTONDOWN, 21, 48);
    mouse(WM_MOUSEMOVE, 205, 48);
    mouse(WM_LBUTTONUP, 205, 48);
    EXPECT_EQ(edit.selectedText(), "abcdefgh") << "past the text the caret goes to its end";

    // A click at x 21 without a drag clears the selection and leaves the caret at the start.
    mouse(WM_LBUTTONDOWN, 21, 48);
    mouse(WM_LBUTTONUP, 21, 48);
    EXPECT_EQ(edit.selectedText(), "");
    type("|");
    EXPECT_EQ(edit.text(), "|abcdefgh");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInTheTextArea)
{
    SkinEdit edit;
    // 120 'm' characters are wider than the 186-pixel text area. The caret starts at kTextLeft,
    // and End scrolls until the caret sits within 6 pixels of the right edge.
    createFocused(edit, std::string(120, 'm'));
    EXPECT_EQ(caretColumn(), kTextLeft);
    key(VK_END);
    const std::optional<int> atEnd = caretColumn();
    ASSERT_TRUE(atEnd);
    EXPECT_GT(*atEnd, kTextRight - 6) << "scrolled to show the end";
    EXPECT_LT(*atEnd, kTextRight);

    // Deleting from the end keeps the end of the text at the right edge.
    type("\b");
    const std::optional<int> afterDelete = caretColumn();
    ASSERT_TRUE(afterDelete);
    EXPECT_GT(*afterDelete, kTextRight - 4);
    EXPECT_LT(*afterDelete, kTextRight);

    key(VK_HOME);
    EXPECT_EQ(caretColumn(), kTextLeft) << "scrolled back to the start";
    key(VK_END);
    // Setting a new text resets the scroll, so ink appears within 8 pixels of the left edge even
    // though End was pressed before.
    edit.text("short");
    EXPECT_TRUE(inkWithin(kTextLeft, kTextLeft + 8)) << "a new text starts unscrolled";
}

TEST_F(EditTest, LargePasteArrivesWholeAndScrollsToItsEnd)
{
    // A whole test text pasted into the field by mistake: every character arrives and the
    // field stays usable (the paste and the layout must not cost the square of its length).
    SkinEdit edit;
    createFocused(edit, "");
    std::string clipboard;
    std::string expected;
    // Each line adds 9 bytes ("line ", two GBK bytes and CR LF), so the loop stops at 33 334
    // lines, 300 006 bytes. expected is the same text without the CR LF pairs.
    while (clipboard.size() < 300'000) {
        clipboard += "line " + kZhong + "\r\n";
        expected += "line " + kZhong;
    }
    ASSERT_TRUE(Clipboard::setText(clipboard));
    key('V', true);
    EXPECT_EQ(edit.text(), expected);
    const std::optional<int> atEnd = caretColumn();
    ASSERT_TRUE(atEnd);
    EXPECT_GT(*atEnd, kTextRight - 20) << "scrolled to show the end";
    EXPECT_LT(*atEnd, kTextRight);

    type("\b");
    // Backspace at the end removes the whole final two-byte character.
    EXPECT_EQ(edit.text(), expected.substr(0, expected.size() - kZhong.size())) << "the caret stood at the end";
    const std::optional<int> afterDelete = caretColumn();
    ASSERT_TRUE(afterDelete);
    EXPECT_LT(*afterDelete, kTextRight);
    key(VK_HOME);
    EXPECT_EQ(caretColumn(), kTextLeft) << "scrolled back to the start";
    // Two steps right from Home must move the caret off the left edge.
    key(VK_RIGHT);
    key(VK_RIGHT);
    const std::optional<int> twoIn = caretColumn();
    ASSERT_TRUE(twoIn);
    EXPECT_GT(*twoIn, kTextLeft);

    // Positions in a long text are measured piecewise: the caret at its end still stands at
    // the end of the text as drawn, with many kerned pairs on the way.
    std::string kerned;
    // "AVATAR To Wave " is 15 bytes, so 400 repeats make exactly 6000 bytes before "LTA" is added.
    while (kerned.size() < 6000)
        kerned += "AVATAR To Wave ";
    edit.text(kerned + "LTA");
    key(VK_END);
    const std::optional<int> end = caretColumn();
    ASSERT_TRUE(end);
    // Ink within 4 pixels left of the caret shows that the caret's position agrees with where the
    // last letters were drawn.
    EXPECT_TRUE(inkWithin(*end - 4, *end)) << "the last letter is drawn just left of the caret";
}

TEST_F(EditTest, CaretBlinksWhileFocusedAndStopsWhenTheFocusGoes)
{
    SkinEdit edit, other;
    edit.create(window.handle, "abc", RectF{20, 40, 190, 18});
    other.create(window.handle, "", RectF{20, 80, 190, 18});
    // A click at x 205, right of "abc", focuses the edit, puts the caret at the end, and starts
    // its blink timer.
    mouse(WM_LBUTTONDOWN, 205, 48);
    mouse(WM_LBUTTONUP, 205, 48);
    EXPECT_TRUE(timerRuns(skin, edit));
    const std::optional<int> caretX = caretColumn();
    ASSERT_TRUE(caretX) << "the caret shows at once";
    const QRect column(*caretX, 44, 1, 8);
    // The caret counts as shown when every pixel in its 8-pixel column from y 44 is dark, meaning
    // no gray value above 40.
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

    // Moving focus to the other edit stops this edit's timer and removes its caret, which stays
    // off through a further 700 ms.
    skin.setFocusControl(other.id());
    EXPECT_FALSE(timerRuns(skin, edit));
    EXPECT_FALSE(caretOnScreen());
    serve(700);
    EXPECT_FALSE(caretOnScreen());
}

TEST_F(EditTest, HidingOrDisablingAFocusedEditStopsItsBlink)
{
    enum class Off { Hidden, Disabled };
    // Hiding or disabling a focused edit stops its blink timer, and disabling also leaves no caret
    // on the screen. Showing or enabling it again, followed by a redraw, restarts the blink.
    for (const Off off : {Off::Hidden, Off::Disabled}) {
        SCOPED_TRACE(off == Off::Hidden ? "hidden" : "disabled");
        SkinEdit edit;
        createFocused(edit, "abc");
        edit.redraw();
        ASSERT_TRUE(timerRuns(skin, edit)) << "the caret blinks";

        if (off == Off::Hidden) {
            edit.visible(false);
        } else {
            edit.disable();
            const QRect field(20, 40, 190, 18);
            EXPECT_EQ(screenArea(field), backArea(field)) << "no caret is left on the screen";
        }
        EXPECT_FALSE(timerRuns(skin, edit)) << "no timer fires at a control that hears nothing";

        if (off == Off::Hidden)
            edit.visible(true);
        else
            edit.enable();
        edit.redraw();
        EXPECT_TRUE(timerRuns(skin, edit)) << "back again, the caret blinks again";
    }
}

TEST_F(EditTest, DestroyTakesTheTextAlong)
{
    SkinEdit edit;
    createFocused(edit, "keep me");
    // Destroy clears both the text and the selection. A later create on the same object starts
    // afresh with the new text.
    key('A', /*ctrl=*/true);
    ASSERT_EQ(edit.selectedText(), "keep me");
    edit.destroy();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.selectedText(), "");

    edit.create(window.handle, "new", RectF{20, 40, 190, 18});
    EXPECT_EQ(edit.text(), "new");
}
