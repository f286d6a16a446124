// The text button on a real skinned window: the focused look, the ellipsis of a long
// caption, the pressed offset and the inert look.
#include "toolkit/controls/skin_text_button.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

class TextButtonTest : public ControlsTest {};

class RoundedTextButtonTest : public ControlsTest {
protected:
    SkinWindowOptions options() const override
    {
        SkinWindowOptions options = ControlsTest::options();
        options.cornerStyle = 5;
        return options;
    }
};

} // namespace

TEST_F(TextButtonTest, FocusedIdleLookDiffersFromTheUnfocusedOne)
{
    SkinTextButton left, right;
    const int leftId = left.create(window.handle, "Yes", 20, 40, 70, 24);
    const int rightId = right.create(window.handle, "Yes", 120, 40, 70, 24);
    EXPECT_EQ(backArea(QRect(20, 40, 70, 24)), backArea(QRect(120, 40, 70, 24))) << "same caption, same look";

    skin.setFocusControl(rightId);
    EXPECT_EQ(right.lastState(), TextButtonState::IdleFocused);
    EXPECT_EQ(left.lastState(), TextButtonState::Idle);
    // The blue bottom of the focused gradient.
    const QColor unfocused = skin.backBuffer().pixelColor(25, 61);
    const QColor focused = skin.backBuffer().pixelColor(125, 61);
    EXPECT_GT(focused.blue() - focused.red(), unfocused.blue() - unfocused.red() + 20);

    skin.setFocusControl(leftId);
    EXPECT_EQ(right.lastState(), TextButtonState::Idle) << "losing the focus repaints it";
    EXPECT_EQ(left.lastState(), TextButtonState::IdleFocused);
    EXPECT_EQ(backArea(QRect(20, 40, 70, 24)).pixel(5, 21), focused.rgba());
}

TEST_F(TextButtonTest, LongCaptionEndsInAnEllipsisInsideTheButton)
{
    const std::string longCaption = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QImage first, second, shortOne;
    {
        SkinTextButton button;
        button.create(window.handle, longCaption, 20, 40, 70, 24);
        first = backArea(QRect(20, 40, 70, 24));
    }
    {
        SkinTextButton button;
        button.create(window.handle, longCaption.substr(0, 20) + "!!!!!!", 20, 40, 70, 24);
        second = backArea(QRect(20, 40, 70, 24));
    }
    {
        SkinTextButton button;
        button.create(window.handle, longCaption.substr(0, 8), 20, 40, 70, 24);
        shortOne = backArea(QRect(20, 40, 70, 24));
    }
    EXPECT_EQ(first, second) << "the end of a long caption is never drawn";
    EXPECT_NE(first, shortOne) << "the trimmed caption ends in an ellipsis, not just a cut";
}

TEST_F(TextButtonTest, PressingMovesTheCaptionOnePixelRightAndDown)
{
    EXPECT_EQ(SkinTextButton::contentBox({20, 40, 70, 24}, false), (RectF{21, 41, 68, 22}));
    EXPECT_EQ(SkinTextButton::contentBox({20, 40, 70, 24}, true), (RectF{22, 42, 68, 22}));

    SkinTextButton button;
    button.create(window.handle, "OK", 20, 40, 70, 24);
    mouse(WM_MOUSEMOVE, 50, 50);
    EXPECT_EQ(button.lastState(), TextButtonState::Hover);
    mouse(WM_LBUTTONDOWN, 50, 50);
    EXPECT_EQ(button.lastState(), TextButtonState::Pressed);
    mouse(WM_LBUTTONUP, 50, 50);
    mouse(WM_MOUSEMOVE, 300, 200);
    EXPECT_EQ(button.lastState(), TextButtonState::IdleFocused) << "the press gave it the focus";
}

TEST_F(TextButtonTest, InertButtonHasItsOwnLookAndTakesNoPress)
{
    SkinTextButton button;
    button.create(window.handle, "OK", 20, 40, 70, 24);
    const QImage idle = backArea(QRect(20, 40, 70, 24));
    button.drawFlag(true);
    EXPECT_EQ(button.lastState(), TextButtonState::Inert);
    EXPECT_NE(backArea(QRect(20, 40, 70, 24)), idle);
    int clicks = 0;
    button.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { ++clicks; });
    click(50, 50);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.lastState(), TextButtonState::Inert);
}

TEST_F(RoundedTextButtonTest, RoundedFrameFollowsTheWindowsCorners)
{
    SkinTextButton rounded, square;
    rounded.create(window.handle, "", 20, 40, 70, 24);
    SkinTextButtonOptions options;
    options.rounded = false;
    square.create(window.handle, "", 120, 40, 70, 24, options);
    EXPECT_TRUE(rounded.rounded());
    EXPECT_FALSE(square.rounded());
    EXPECT_EQ(skin.backBuffer().pixel(20, 40), skin.skinLayer().pixel(20, 40)) << "the corner is cut off";
    EXPECT_NE(skin.backBuffer().pixel(120, 40), skin.skinLayer().pixel(120, 40));
}
