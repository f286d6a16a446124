// Caption buttons (glyphs, looks, window commands) and the picture control (still images,
// animation frames and their delays) on a real skinned window.
#include "tests/toolkit/skin_window_fixture.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_picture.h"
#include "toolkit/toolkit_runtime.h"

using namespace skin_test;

namespace {

using Look = SkinCaptionButton::Look;

// Scans the window's caption buttons in order and returns the first of that kind, or nullptr when
// there is none. The callers dereference the result, so the attach flags must create the kind they
// ask for.
SkinCaptionButton* buttonOfType(SkinWindow& skin, CaptionButtonKind type)
{
    for (const auto& button : skin.captionButtons())
        if (button->buttonKind() == type)
            return button.get();
    return nullptr;
}

// The back-buffer rows 2.. of a button (its first row carries the window frame), and the
// same rows as the glyph drawn over the skin layer would give.
QImage drawnButton(const SkinWindow& skin, const RectF& bounds)
{
    // `adjusted(0, 1, 0, 0)` moves the top edge down one row. This matches the first-row drop in
    // `expectedButton`, so both images have the same size.
    const QRect area = bounds.toTruncatedRect().adjusted(0, 1, 0, 0);
    return skin.backBuffer().copy(area);
}

QImage expectedButton(const SkinWindow& skin, const RectF& bounds, const QRect& glyph)
{
    // Starts from the skin layer under the button, not the back buffer, so that the expected image
    // holds only skin plus glyph.
    QImage expected = skin.skinLayer().copy(bounds.toTruncatedRect());
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The glyph's source rectangle in the strip is stretched over the whole button with smooth
    // scaling.
    painter.drawImage(QRectF(0, 0, bounds.width, bounds.height), captionGlyphStrip().image(), QRectF(glyph));
    painter.end();
    return expected.copy(0, 1, expected.width(), expected.height() - 1);
}

// A GIF of 1 x 1 frames in red, green and blue with the given delays (hundredths).
std::vector<unsigned char> threeFrameGif(int delay0, int delay1, int delay2)
{
    // Every frame uses the 1 x 1 header, palette and loop extension.
    std::vector<unsigned char> gif = {'G',  'I', 'F', '8', '9',  'a', 1, 0, 1,    0, 0x91, 0, 0,
                                      0xFF, 0,   0,   0,   0xFF, 0,   0, 0, 0xFF, 0, 0,    0};
    const unsigned char loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                  'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    gif.insert(gif.end(), std::begin(loop), std::end(loop));
    const int delays[] = {delay0, delay1, delay2};
    for (int frame = 0; frame < 3; ++frame) {
        // Each delay is cast to one byte, so only values from 0 to 255 come through unchanged.
        const unsigned char control[] = {0x21, 0xF9, 4, 0, static_cast<unsigned char>(delays[frame]), 0, 0, 0};
        gif.insert(gif.end(), std::begin(control), std::end(control));
        // One pixel of colour `frame`: the codes clear (4), the index, end (5) in 3 bits each.
        const unsigned char image[] = {
            0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, static_cast<unsigned char>(0x44 | (frame << 3)), 0x01, 0};
        gif.insert(gif.end(), std::begin(image), std::end(image));
    }
    gif.push_back(0x3B);
    return gif;
}

class CaptionTest : public ::testing::Test {
protected:
    // Uses a solid 60 x 60 skin with fades off, then shows the window. Clearing `window.passed`
    // afterwards means message counts see only what the test itself causes.
    void attach(uint32_t flags = 0x15D)
    {
        SkinWindowOptions options;
        options.captionFlags = flags;
        options.fadeSwitch = false;
        ASSERT_TRUE(skin.attach(window.handle, solidSkin({60, 60}, QColor(40, 90, 160)), options));
        showWindow(window.handle, SW_SHOW);
        window.passed.clear();
    }
    // With the window's fades on, so that every look a button draws starts its timer.
    void attachFading()
    {
        // Unlike `attach`, this passes an empty skin and does not set `fadeSwitch`, show the
        // window or clear the recorded messages.
        SkinWindowOptions options;
        options.captionFlags = 0x15D;
        ASSERT_TRUE(skin.attach(window.handle, {}, options));
    }
    void click(const RectF& bounds)
    {
        // The press lands 10 pixels right of and 8 below the button's truncated origin, inside
        // every caption button the tests use.
        const int x = bounds.intX() + 10, y = bounds.intY() + 8;
        sendMessage(window.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
        sendMessage(window.handle, WM_LBUTTONUP, 0, at(x, y));
        // Serves for 30 after the release, so that anything the click posts runs before the caller
        // checks.
        serve(30);
    }

    RecordedWindow window{QRect(100, 100, 400, 300)};
    SkinWindow skin;
};

} // namespace

TEST(CaptionGlyphs, TableGivesEachKindItsColumns)
{
    struct Row {
        CaptionButtonKind kind;
        bool maximized;
        int normal, hover, pressed;
    };
    using enum CaptionButtonKind;
    // Each kind's three looks sit in the strip at its normal column, then +29 and +58; Close uses
    // +40 and +80. Only Maximize changes columns when maximized (120 to 207), while Close ignores
    // the flag.
    const Row rows[] = {
        {Close, false, 0, 40, 80},        {Close, true, 0, 40, 80},          {Maximize, false, 120, 149, 178},
        {Maximize, true, 207, 236, 265},  {Minimize, false, 294, 323, 352},  {Button32, false, 381, 410, 439},
        {Button64, false, 468, 497, 526}, {Button128, false, 555, 584, 613}, {Button256, true, 642, 671, 700},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<uint32_t>(row.kind));
        EXPECT_EQ(SkinCaptionButton::glyphX(row.kind, row.maximized, Look::Normal), row.normal);
        EXPECT_EQ(SkinCaptionButton::glyphX(row.kind, row.maximized, Look::Hover), row.hover);
        EXPECT_EQ(SkinCaptionButton::glyphX(row.kind, row.maximized, Look::Pressed), row.pressed);
    }
    // The source rectangle starts at the look's column and y = 2 and is 19 high. It is 39 wide for
    // Close and 28 wide for the others.
    EXPECT_EQ(SkinCaptionButton::glyphSource(Close, false, Look::Hover), QRect(40, 2, 39, 19));
    EXPECT_EQ(SkinCaptionButton::glyphSource(Minimize, false, Look::Pressed), QRect(352, 2, 28, 19));
    // A kind value with no column gives an invalid rectangle, not a wrong glyph.
    EXPECT_FALSE(SkinCaptionButton::glyphSource(static_cast<CaptionButtonKind>(2), false, Look::Normal).isValid())
        << "2 (the title flag) is no button";
}

TEST_F(CaptionTest, ButtonsDrawTheirGlyphsAndHoverOnAMaximisedWindowShowsRestore)
{
    attach();
    ASSERT_FALSE(captionGlyphStrip().isEmpty());
    SkinCaptionButton* close = buttonOfType(skin, CaptionButtonKind::Close);
    EXPECT_EQ(drawnButton(skin, close->bounds()),
              expectedButton(skin, close->bounds(),
                             SkinCaptionButton::glyphSource(CaptionButtonKind::Close, false, Look::Normal)));

    // Once the window is maximized, the Maximize button's glyphs come from the maximized columns.
    showWindow(window.handle, SW_SHOWMAXIMIZED);
    SkinCaptionButton* maximize = buttonOfType(skin, CaptionButtonKind::Maximize);
    const RectF bounds = maximize->bounds();
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(bounds.intX() + 10, bounds.intY() + 8));
    EXPECT_EQ(
        drawnButton(skin, bounds),
        expectedButton(skin, bounds, SkinCaptionButton::glyphSource(CaptionButtonKind::Maximize, true, Look::Hover)));
    sendMessage(window.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(bounds.intX() + 10, bounds.intY() + 8));
    EXPECT_EQ(
        drawnButton(skin, bounds),
        expectedButton(skin, bounds, SkinCaptionButton::glyphSource(CaptionButtonKind::Maximize, true, Look::Pressed)));
    sendMessage(window.handle, WM_LBUTTONUP, 0, at(300, 200));
}

TEST_F(CaptionTest, CloseMaximiseAndMinimiseCarryOutTheirCommands)
{
    attach();
    click(buttonOfType(skin, CaptionButtonKind::Maximize)->bounds());
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_MAXIMIZE), 1);
    EXPECT_TRUE(isMaximized(window.handle));
    // A second click on the same button, now on a maximized window, restores it.
    click(buttonOfType(skin, CaptionButtonKind::Maximize)->bounds());
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_RESTORE), 1);
    click(buttonOfType(skin, CaptionButtonKind::Minimize)->bounds());
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_MINIMIZE), 1);
    // Restores the window after the minimize, before the clicks on other kinds.
    showWindow(window.handle, SW_RESTORE);

    std::vector<std::optional<CaptionButtonKind>> clickedTypes;
    skin.setOnClick(
        [&](WindowHandle, int id, SkinControl&, ControlKind) { clickedTypes.push_back(skin.captionButtonType(id)); });
    // Cleared so the WM_SYSCOMMAND and WM_CLOSE counts below see only the Button64 click.
    window.passed.clear();
    click(buttonOfType(skin, CaptionButtonKind::Button64)->bounds());
    EXPECT_EQ(clickedTypes, std::vector<std::optional<CaptionButtonKind>>{CaptionButtonKind::Button64});
    EXPECT_EQ(window.count(WM_SYSCOMMAND), 0) << "further kinds leave the command to the application";
    EXPECT_EQ(window.count(WM_CLOSE), 0);

    // Last step, because Close destroys the window the fixture records.
    click(buttonOfType(skin, CaptionButtonKind::Close)->bounds());
    EXPECT_FALSE(isWindow(window.handle));
}

TEST_F(CaptionTest, AnInertCaptionButtonDoesNothingWhenClicked)
{
    attach();
    ASSERT_TRUE(skin.setCaptionButtonInert(CaptionButtonKind::Close, true));
    click(buttonOfType(skin, CaptionButtonKind::Close)->bounds());
    EXPECT_TRUE(isWindow(window.handle));
    EXPECT_EQ(window.count(WM_CLOSE), 0);
    // Returns false when the window has no button of that kind.
    EXPECT_FALSE(skin.setCaptionButtonInert(CaptionButtonKind::Button32, true)) << "no such button";
}

TEST_F(CaptionTest, CaptionButtonPropertiesByType)
{
    attach();
    ASSERT_TRUE(skin.setCaptionButtonTooltip(CaptionButtonKind::Button256, "menu"));
    SkinCaptionButton* tray = buttonOfType(skin, CaptionButtonKind::Button256);
    EXPECT_EQ(tray->tooltip(), "menu");
    ASSERT_TRUE(skin.setCaptionButtonBounds(CaptionButtonKind::Button256, RectF{100, 100, 20, 20}));
    EXPECT_EQ(tray->bounds(), (RectF{100, 100, 20, 20}));
    EXPECT_EQ(skin.captionButtonType(tray->id()), CaptionButtonKind::Button256);
    // An id that belongs to no caption button gives nullopt.
    EXPECT_EQ(skin.captionButtonType(9999), std::nullopt);
}

TEST_F(CaptionTest, FadeStepsRunToTheEndAndStop)
{
    attachFading();
    SkinCaptionButton* close = buttonOfType(skin, CaptionButtonKind::Close);
    const RectF bounds = close->bounds();
    const QImage before = windowSurface(window.handle).copy(bounds.toTruncatedRect());
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(bounds.intX() + 10, bounds.intY() + 8));
    // The hover move starts the fade timer for this button.
    ASSERT_TRUE(timerRuns(skin, *close));
    // The hover look fades in from 102; each step adds 51.
    sendMessage(window.handle, WM_TIMER, timerIdOf(skin, *close), 0);
    EXPECT_EQ(windowSurface(window.handle).copy(bounds.toTruncatedRect()),
              blended(before, skin.backBuffer().copy(bounds.toTruncatedRect()), 153));
    ASSERT_TRUE(pumpMessagesUntil([&] { return !timerRuns(skin, *close); }, 3000));
    // At the end of the fade, the surface equals the back buffer.
    EXPECT_EQ(windowSurface(window.handle).copy(bounds.toTruncatedRect()),
              skin.backBuffer().copy(bounds.toTruncatedRect()));
}

// Unlike a push button, a caption button draws its hover look again for every mouse move;
// a press is drawn once until another message comes.
TEST_F(CaptionTest, EveryHoverIsDrawnAgainButARepeatedPressIsNot)
{
    attachFading();
    SkinCaptionButton* close = buttonOfType(skin, CaptionButtonKind::Close);
    const RectF bounds = close->bounds();
    const auto send = [&](uint32_t message, int dx) {
        // Only the press carries MK_LBUTTON; moves and the release carry no button flags.
        const WParam buttons = message == WM_LBUTTONDOWN ? WParam{MK_LBUTTON} : WParam{0};
        sendMessage(window.handle, message, buttons, at(bounds.intX() + 10 + dx, bounds.intY() + 8));
    };
    const auto fadeEnds = [&] { return pumpMessagesUntil([&] { return !timerRuns(skin, *close); }, 3000); };

    send(WM_MOUSEMOVE, 0);
    ASSERT_TRUE(timerRuns(skin, *close));
    ASSERT_TRUE(fadeEnds());
    // Moving one pixel within the same look starts a new fade, since a caption button draws each
    // hover again.
    send(WM_MOUSEMOVE, 1);
    EXPECT_TRUE(timerRuns(skin, *close)) << "the hover look is drawn again";
    ASSERT_TRUE(fadeEnds());

    send(WM_LBUTTONDOWN, 1);
    EXPECT_TRUE(timerRuns(skin, *close)) << "the press is drawn";
    ASSERT_TRUE(fadeEnds());
    // The same press repeated at the same spot starts no fade.
    send(WM_LBUTTONDOWN, 1);
    EXPECT_FALSE(timerRuns(skin, *close)) << "a second press without another message in between is not";
    // Releases 100 pixels to the right, away from the button.
    send(WM_LBUTTONUP, 100);
}

TEST_F(CaptionTest, StillPictureIsDrawnStretchedOnEveryPaint)
{
    attach(0);
    QImage tiny(2, 2, QImage::Format_ARGB32);
    tiny.fill(Qt::red);
    SkinPicture picture;
    // A 2 x 2 red image stretched over 40 x 30 at (50, 50) fills pixels 50..89 across and 50..79
    // down.
    ASSERT_NE(picture.create(window.handle, RectF{50, 50, 40, 30}, pngBytes(tiny)), 0);
    EXPECT_EQ(skin.backBuffer().pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(skin.backBuffer().pixelColor(89, 79), QColor(Qt::red));
    // (90, 80) is the first pixel past both the right and bottom edges, so it must keep the skin.
    EXPECT_NE(skin.backBuffer().pixelColor(90, 80), QColor(Qt::red));
    EXPECT_EQ(windowSurface(window.handle).pixelColor(70, 60), QColor(Qt::red));
    picture.redraw();
    EXPECT_EQ(picture.frameIndex(), 1) << "each paint draws frame 0 and counts on";
    serve(150);
    EXPECT_EQ(picture.frameIndex(), 1) << "a still picture runs no timer";
}

TEST_F(CaptionTest, AnimatedPictureAdvancesOneFramePerTickAndWraps)
{
    attach(0);
    SkinPicture picture;
    // With `fillZeroDelays`, the middle frame's zero delay is replaced by 10, as `frameDelays`
    // shows.
    ASSERT_NE(picture.create(window.handle, RectF{50, 50, 20, 20}, threeFrameGif(2, 0, 3),
                             {.animate = true, .fillZeroDelays = true}),
              0);
    ASSERT_EQ(picture.frameCount(), 3);
    EXPECT_EQ(picture.frameDelays(), (std::vector<int>{2, 10, 3}));
    std::vector<QColor> seen{skin.backBuffer().pixelColor(55, 55)};
    // Each pass waits, with a limit of 2000, until the frame index moves, then samples the same
    // pixel. Five samples cover one full cycle and the wrap back to red.
    while (seen.size() < 5) {
        const int index = picture.frameIndex();
        ASSERT_TRUE(pumpMessagesUntil([&] { return picture.frameIndex() != index; }, 2000));
        seen.push_back(skin.backBuffer().pixelColor(55, 55));
    }
    EXPECT_EQ(seen, (std::vector<QColor>{Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green}));

    // After the animation is stopped, the index holds still and the pixel shows the first frame's
    // red.
    EXPECT_FALSE(picture.animate(false));
    const int stopped = picture.frameIndex();
    serve(300);
    EXPECT_EQ(picture.frameIndex(), stopped);
    EXPECT_EQ(skin.backBuffer().pixelColor(55, 55), QColor(Qt::red));
}

TEST_F(CaptionTest, ZeroDelaysAreFilledOnlyWhenAsked)
{
    attach(0);
    SkinPicture picture;
    // No options: zero delays stay 0 and the picture does not animate.
    picture.create(window.handle, RectF{50, 50, 20, 20}, threeFrameGif(2, 0, 3));
    EXPECT_EQ(picture.frameDelays(), (std::vector<int>{2, 0, 3}));
    picture.destroy();
    EXPECT_EQ(picture.frameCount(), 3) << "a still picture keeps its frames until it is created again";
}

TEST_F(CaptionTest, DestroyingAnAnimatedPictureStopsItsTimer)
{
    attach(0);
    SkinPicture picture;
    picture.create(window.handle, RectF{50, 50, 20, 20}, threeFrameGif(1, 1, 1), {.animate = true});
    // Waits until the animation has advanced at least twice, so the timer is known to run before
    // the destroy.
    ASSERT_TRUE(pumpMessagesUntil([&] { return picture.frameIndex() >= 2; }, 2000));
    picture.destroy();
    // Unlike a still picture, destroying an animated one drops its frames, stops the animation and
    // resets the index to 0.
    EXPECT_EQ(picture.frameCount(), 0);
    EXPECT_FALSE(picture.animate());
    serve(100);
    EXPECT_EQ(picture.frameIndex(), 0);
}
