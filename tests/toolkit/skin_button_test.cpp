// The push button on a real skinned window: mnemonics, when a look is drawn again,
// the caption box, the image layouts and the fade of a new look.
#include "toolkit/controls/skin_button.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

class ButtonTest : public ControlsTest { };

class FadingButtonTest : public ControlsTest {
protected:
    SkinWindowOptions options() const override
    {
        SkinWindowOptions options = ControlsTest::options();
        options.fadeSwitch = true;
        return options;
    }
};

std::vector<unsigned char> solidImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytes(image);
}

} // namespace

// Each button is bound to its own counter, so a key that reaches the wrong button shows up as a
// stray click.
TEST_F(ButtonTest, AmpersandRegistersTheMnemonicWithTheWindow)
{
    SkinButton withMnemonic, without;
    int clicks = 0, otherClicks = 0;
    ASSERT_NE(withMnemonic.create(window.handle, "&Open", RectF{20, 40, 60, 20}, {.framed = true}), 0);
    ASSERT_NE(without.create(window.handle, "Close", RectF{100, 40, 60, 20}, {.framed = true}), 0);
    withMnemonic.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { ++clicks; });
    without.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { ++otherClicks; });

    // An Alt key press comes as WM_SYSKEYDOWN; 'O' matches the letter after the ampersand in
    // "&Open".
    sendMessage(window.handle, WM_SYSKEYDOWN, 'O', 0);
    EXPECT_EQ(clicks, 1);
    // "Close" has no ampersand, so a 'C' key must reach no button.
    sendMessage(window.handle, WM_SYSKEYDOWN, 'C', 0);
    EXPECT_EQ(otherClicks, 0) << "a caption without an ampersand registers no mnemonic";

    // A new caption moves the mnemonic; one without an ampersand takes it away.
    withMnemonic.caption("E&xit");
    // After the caption becomes "E&xit", the letter after the ampersand, 'X', clicks the button.
    sendMessage(window.handle, WM_SYSKEYDOWN, 'X', 0);
    EXPECT_EQ(clicks, 2);
    withMnemonic.caption("Plain");
    // After "Plain", neither the moved letter 'X' nor the first letter 'O' may click it, so the
    // count stays at 2.
    sendMessage(window.handle, WM_SYSKEYDOWN, 'X', 0);
    sendMessage(window.handle, WM_SYSKEYDOWN, 'O', 0);
    EXPECT_EQ(clicks, 2);
}

// `mark` stamps an area; if `isMarked` still finds the stamp after an event, nothing was drawn
// there.
TEST_F(ButtonTest, HoverRepaintsOnlyWhenTheLookChanges)
{
    SkinButton button;
    button.create(window.handle, "Go", RectF{20, 40, 60, 20}, {.framed = true});
    // The same rectangle as the button's bounds, in back-buffer pixels.
    const QRect area(20, 40, 60, 20);
    const QImage idle = backArea(area);
    mouse(WM_MOUSEMOVE, 50, 50);
    const QImage hover = backArea(area);
    EXPECT_NE(hover, idle) << "hovering draws the hover look";

    mark(area);
    // A second move inside the button keeps the hover look, so the stamp must survive.
    mouse(WM_MOUSEMOVE, 52, 51);
    EXPECT_TRUE(isMarked(area)) << "the same look is not drawn again";

    mouse(WM_LBUTTONDOWN, 52, 51);
    // A press changes the look, so the stamp is drawn over.
    EXPECT_FALSE(isMarked(area));
    const QImage pressed = backArea(area);
    EXPECT_NE(pressed, hover);

    // While held, moving over it keeps the pressed look.
    mark(area);
    mouse(WM_MOUSEMOVE, 53, 51);
    EXPECT_TRUE(isMarked(area));
    mouse(WM_LBUTTONUP, 53, 51);
    // The release leaves the back buffer as it was while pressed, not back at the hover look.
    EXPECT_EQ(backArea(area), pressed) << "the release shows the pressed look too";
}

TEST_F(ButtonTest, CaptionWithoutImageStaysInsideTheBoundsInsetByFour)
{
    // No image and not pressed: the caption box is the bounds inset by 4 on each side, so width 60
    // - 8 = 52 and height 20 - 8 = 12, at (20 + 4, 40 + 4).
    const SkinButton::Layout boxes = SkinButton::layout({20, 40, 60, 20}, QSize(), ImagePlacement::Left, false);
    EXPECT_EQ(boxes.captionBox, (RectF{24, 44, 52, 12}));

    // A flat button draws only its caption: every changed pixel lies in that box.
    SkinButton button;
    // A default button is not framed, so only the caption text touches the back buffer.
    SkinButtonOptions options;
    options.alignment = TextAlignment::NearTop;
    button.create(window.handle, "WWWWWWWWWWWWWWWWWWWW", RectF{20, 40, 60, 20}, options);
    // A search area 10 pixels wider than the button on every side, so drawing outside the bounds
    // would also be caught.
    const QRect changed = changedArea(QRect(10, 30, 80, 40));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRect(24, 44, 52, 12).contains(changed))
        << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
    // NearTop places the text at the box's left edge at 24, allowing up to 2 pixels of glyph
    // bearing.
    EXPECT_LE(changed.left(), 26) << "the text starts at the box's left edge";
}

TEST_F(ButtonTest, ImageLayoutsPlaceThePictureAndTheCaption)
{
    struct Case {
        ImagePlacement placement;
        RectF imageBox;
        RectF captionBox;
    } cases[] = {
        {ImagePlacement::OnTop, {24, 44, 52, 32}, {24, 78, 52, 15}},
        {ImagePlacement::Left, {24, 44, 32, 49}, {58, 44, 18, 49}},
    };
    for (const Case& c : cases) {
        // The origin 20.7, 40.2 is truncated before the inset of 4, giving 24, 44. OnTop puts the
        // image box 32 high (the image height) with a 2-pixel gap, so the caption starts at 44 +
        // 32 + 2 = 78 and is 57 - 8 - 32 - 2 = 15 high. Left puts it 32 wide, so the caption
        // starts at 24 + 32 + 2 = 58 and is 52 - 32 - 2 = 18 wide.
        const SkinButton::Layout boxes = SkinButton::layout({20.7f, 40.2f, 60, 57}, QSize(32, 32), c.placement, false);
        EXPECT_EQ(boxes.imageBox, c.imageBox);
        EXPECT_EQ(boxes.captionBox, c.captionBox);
        // Pressed layouts shift the image one pixel right and the caption one pixel down.
        const SkinButton::Layout pressed = SkinButton::layout({20, 40, 60, 57}, QSize(32, 32), c.placement, true);
        EXPECT_EQ(pressed.imageBox.x, c.imageBox.x + 1);
        EXPECT_EQ(pressed.captionBox.y, c.captionBox.y + 1);
    }

    // The picture is drawn at its natural size, centred in its box.
    SkinButton button;
    button.create(window.handle, "", RectF{20, 40, 60, 57},
                  {.image = solidImage({32, 32}, Qt::red), .placement = ImagePlacement::OnTop});
    // The 32-pixel picture is centred in the 52-wide image box at 24: 24 + (52 - 32) / 2 = 34. Its
    // top stays at 44 because the box is exactly as tall as the image.
    EXPECT_EQ(changedArea(QRect(15, 35, 70, 67)), QRect(34, 44, 32, 32));
    EXPECT_EQ(skin.backBuffer().pixelColor(34, 44), QColor(Qt::red));

    // Bytes that do not decode give the layout without an image.
    SkinButton broken;
    const unsigned char junk[] = {1, 2, 3, 4};
    // Four arbitrary bytes go in as the image; with an empty caption and no frame, the button then
    // draws nothing.
    broken.create(window.handle, "", RectF{120, 40, 60, 57}, {.image = junk, .placement = ImagePlacement::OnTop});
    EXPECT_TRUE(changedArea(QRect(115, 35, 70, 67)).isEmpty());
}

TEST_F(ButtonTest, AutoContrastPicksTheCaptionColourAfterTheSkin)
{
    SkinButton button;
    SkinButtonOptions options;
    // White with alpha 200 (0xC8), the colour that auto contrast must replace.
    options.textColor = toArgb(0xFFFFFF, 200);
    button.create(window.handle, "Go", RectF{20, 40, 60, 20}, options);
    button.autoContrast(true);
    EXPECT_EQ(button.textColor(), toArgb(0xFFFFFF, 200)) << "switching it on does not repaint";
    button.redraw();
    // Only the redraw recomputes the colour: RGB becomes 0 and alpha 0xC8 stays, giving
    // 0xC8000000.
    EXPECT_EQ(button.textColor(), 0xC8000000u) << "black over the light skin, alpha kept";
}

TEST_F(ButtonTest, WithoutTheFadeSwitchANewLookReachesTheScreenAtOnce)
{
    SkinButton button;
    button.create(window.handle, "Go", RectF{20, 40, 60, 20}, {.framed = true});
    mouse(WM_MOUSEMOVE, 50, 50);
    // Without the fade switch, the screen copy of the area matches the back buffer straight after
    // the move.
    EXPECT_EQ(screenArea(QRect(20, 40, 60, 20)), backArea(QRect(20, 40, 60, 20)));
    EXPECT_FALSE(timerRuns(skin, button)) << "no timer fades the look in";
}

TEST_F(FadingButtonTest, WithTheFadeSwitchANewLookFadesIn)
{
    SkinButton button;
    button.create(window.handle, "Go", RectF{20, 40, 60, 20}, {.framed = true});
    // Creating the button draws its first look, which starts a fade. The test waits for it to
    // finish so that the later screen comparison starts from a settled image.
    ASSERT_TRUE(pumpMessagesUntil([&] { return !timerRuns(skin, button); }, 3000));
    const QRect area(20, 40, 60, 20);
    const QImage idleOnScreen = screenArea(area);

    mouse(WM_MOUSEMOVE, 50, 50);
    EXPECT_EQ(screenArea(area), idleOnScreen) << "the screen changes only with the timer";
    ASSERT_TRUE(timerRuns(skin, button));
    // The hover look fades in from 153; each step adds 51.
    sendMessage(window.handle, WM_TIMER, timerIdOf(skin, button), 0);
    EXPECT_EQ(screenArea(area), blended(idleOnScreen, backArea(area), 204));
    // Once the timer stops, the fade has reached full strength and the screen equals the back
    // buffer.
    ASSERT_TRUE(pumpMessagesUntil([&] { return !timerRuns(skin, button); }, 3000));
    EXPECT_EQ(screenArea(area), backArea(area));
    EXPECT_NE(screenArea(area), idleOnScreen);
}

TEST_F(FadingButtonTest, HidingOrDisablingStopsAFadeThatRuns)
{
    const QRect area(20, 40, 60, 20);
    enum class Off { Hidden, Disabled };
    // Both ways of taking the button out are checked on a fresh button each round, with the same
    // expectations.
    for (const Off off : {Off::Hidden, Off::Disabled}) {
        SCOPED_TRACE(off == Off::Hidden ? "hidden" : "disabled");
        SkinButton button;
        button.create(window.handle, "Go", RectF{20, 40, 60, 20}, {.framed = true});
        ASSERT_TRUE(pumpMessagesUntil([&] { return !timerRuns(skin, button); }, 3000));
        mouse(WM_MOUSEMOVE, 50, 50);
        ASSERT_TRUE(timerRuns(skin, button)) << "the hover look fades in";

        if (off == Off::Hidden) {
            button.visible(false);
        } else {
            button.disable();
            // Disabling jumps the running fade to its end, so the screen already equals the back
            // buffer.
            EXPECT_EQ(screenArea(area), backArea(area)) << "the new look shows whole, not half faded in";
        }
        EXPECT_FALSE(timerRuns(skin, button)) << "no timer fires at a control that hears nothing";

        if (off == Off::Hidden)
            button.visible(true);
        else
            button.enable();
        // After showing or enabling again, a redraw draws a new look, which must start the fade
        // timer again.
        button.redraw();
        EXPECT_TRUE(timerRuns(skin, button)) << "back again, a new look fades in as before";
        ASSERT_TRUE(pumpMessagesUntil([&] { return !timerRuns(skin, button); }, 3000));
        EXPECT_EQ(screenArea(area), backArea(area));
        // (300, 250) lies outside the button, so the next round's move onto it is again a change
        // of look.
        mouse(WM_MOUSEMOVE, 300, 250);
    }
}
