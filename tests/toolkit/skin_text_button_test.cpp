// The text button on a real skinned window: the focused look, the ellipsis of a long
// caption and the pressed offset.
#include "toolkit/controls/skin_text_button.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

class TextButtonTest : public ControlsTest { };

// Starts from the base fixture's options and changes only the corner style, for the test of
// buttons that follow the window's corners.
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
    // Two buttons of the same size 100 pixels apart, so their areas can be compared pixel for
    // pixel.
    const QRect leftArea(20, 40, 70, 24), rightArea(120, 40, 70, 24);
    const int leftId = left.create(window.handle, "Yes", RectF{20, 40, 70, 24});
    const int rightId = right.create(window.handle, "Yes", RectF{120, 40, 70, 24});
    const QImage idle = backArea(leftArea);
    EXPECT_EQ(backArea(rightArea), idle) << "same caption, same look";

    // Focus is set by program with the id create returned.
    skin.setFocusControl(rightId);
    const QImage focusedLook = backArea(rightArea);
    EXPECT_NE(focusedLook, idle);
    EXPECT_EQ(backArea(leftArea), idle);
    // The blue bottom of the focused gradient.
    const QColor unfocused = skin.backBuffer().pixelColor(25, 61);
    const QColor focused = skin.backBuffer().pixelColor(125, 61);
    // The focused pixel's blue minus red must exceed the unfocused one's by more than 20.
    EXPECT_GT(focused.blue() - focused.red(), unfocused.blue() - unfocused.red() + 20);

    // Moving the focus swaps the looks exactly: the right button goes back to idle, the left one
    // takes the focused look.
    skin.setFocusControl(leftId);
    EXPECT_EQ(backArea(rightArea), idle) << "losing the focus repaints it";
    EXPECT_EQ(backArea(leftArea), focusedLook);
}

TEST_F(TextButtonTest, LongCaptionEndsInAnEllipsisInsideTheButton)
{
    // 26 letters, far more than a 70-pixel button shows.
    const std::string longCaption = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QImage first, second, shortOne;
    {
        SkinTextButton button;
        button.create(window.handle, longCaption, RectF{20, 40, 70, 24});
        first = backArea(QRect(20, 40, 70, 24));
    }
    {
        SkinTextButton button;
        // Shares only the first 20 letters with the long caption, so equal pixels show nothing
        // past the 20th letter is drawn.
        button.create(window.handle, longCaption.substr(0, 20) + "!!!!!!", RectF{20, 40, 70, 24});
        second = backArea(QRect(20, 40, 70, 24));
    }
    {
        SkinTextButton button;
        // The first 8 letters alone must look different from the trimmed long caption.
        button.create(window.handle, longCaption.substr(0, 8), RectF{20, 40, 70, 24});
        shortOne = backArea(QRect(20, 40, 70, 24));
    }
    EXPECT_EQ(first, second) << "the end of a long caption is never drawn";
    EXPECT_NE(first, shortOne) << "the trimmed caption ends in an ellipsis, not just a cut";
}

TEST_F(TextButtonTest, PressingMovesTheCaptionOnePixelRightAndDown)
{
    // Unpressed, the content box is the bounds inset by 1 on each side, 21,41,68,22; pressed, the
    // same size moved 1 right and 1 down, 22,42.
    EXPECT_EQ(SkinTextButton::contentBox({20, 40, 70, 24}, false), (RectF{21, 41, 68, 22}));
    EXPECT_EQ(SkinTextButton::contentBox({20, 40, 70, 24}, true), (RectF{22, 42, 68, 22}));

    // A second button of the same caption shows the focused look to compare with.
    SkinTextButton button, focusedOne;
    const QRect area(20, 40, 70, 24), otherArea(120, 40, 70, 24);
    button.create(window.handle, "OK", RectF{20, 40, 70, 24});
    // The id returned by create goes straight to setFocusControl.
    skin.setFocusControl(focusedOne.create(window.handle, "OK", RectF{120, 40, 70, 24}));
    const QImage idle = backArea(area);
    const QImage focusedLook = backArea(otherArea);

    // (50, 50) lies inside the first button, 20..89 by 40..63.
    mouse(WM_MOUSEMOVE, 50, 50);
    const QImage hover = backArea(area);
    EXPECT_NE(hover, idle) << "hovering shows the hover look";
    mouse(WM_LBUTTONDOWN, 50, 50);
    const QImage pressed = backArea(area);
    EXPECT_NE(pressed, hover) << "pressing shows the pressed look";
    EXPECT_NE(pressed, idle);
    mouse(WM_LBUTTONUP, 50, 50);
    // Moving far away ends the hover, so what stays is the look left by the press.
    mouse(WM_MOUSEMOVE, 300, 200);
    // Same caption and size as focusedOne, so equal pixels mean the first button now has the
    // focused look.
    EXPECT_EQ(backArea(area), focusedLook) << "the press gave it the focus";
    EXPECT_EQ(backArea(otherArea), idle) << "which the other button lost";
}

TEST_F(RoundedTextButtonTest, RoundedFrameFollowsTheWindowsCorners)
{
    SkinTextButton rounded, square;
    rounded.create(window.handle, "", RectF{20, 40, 70, 24});
    SkinTextButtonOptions options;
    options.rounded = false;
    square.create(window.handle, "", RectF{120, 40, 70, 24}, options);
    EXPECT_TRUE(rounded.rounded());
    EXPECT_FALSE(square.rounded());
    // (20, 40) is the rounded button's top-left corner pixel; (120, 40) is the square one's, which
    // must be painted.
    EXPECT_EQ(skin.backBuffer().pixel(20, 40), skin.skinLayer().pixel(20, 40)) << "the corner is cut off";
    EXPECT_NE(skin.backBuffer().pixel(120, 40), skin.skinLayer().pixel(120, 40));
}
