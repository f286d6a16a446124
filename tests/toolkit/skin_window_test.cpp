// The skinned window driven through its real platform window, headless: caption layout,
// composition of the skin layer, window table slots, fade-in, layered windows, maximise
// limits and release.
#include "tests/toolkit/skin_window_fixture.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_picture.h"
#include "toolkit/window_table.h"

#include <QRegion>

using namespace skin_test;

namespace {

// One row of the caption table: the value given as captionFlags (nullopt leaves the option unset),
// the window style, the button kinds expected in the order captionButtons() returns them, and
// whether the icon picture should be registered.
struct CaptionCase {
    const char* name;
    std::optional<uint32_t> flags;
    uint32_t style;
    std::vector<uint32_t> typesRightToLeft;
    bool icon;
};

// Copies each caption button's kind and bounds into plain values, in the skin's own order, so a
// test can compare them without holding the button objects.
std::vector<std::pair<uint32_t, RectF>> captionButtonsOf(const SkinWindow& skin)
{
    std::vector<std::pair<uint32_t, RectF>> buttons;
    for (const auto& button : skin.captionButtons())
        buttons.emplace_back(static_cast<uint32_t>(button->buttonKind()), button->bounds());
    return buttons;
}

} // namespace

// Each case attaches a fresh skin to a 400-wide window, then checks the kinds and rectangles of
// the caption buttons, the icon, and what the attach left on the window or in the window table.
TEST(SkinWindowCaption, ButtonsFollowTheFlagsAndTheStyle)
{
    // A style that has both boxes and a thick frame, so the cases that omit the flags take their
    // buttons from it.
    const uint32_t bothBoxes = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    // A flags value of 0 gives no buttons and no icon, while an omitted value gives buttons that
    // depend on the style. An explicit non-zero value gives the listed kinds whatever the style.
    const CaptionCase cases[] = {
        {"flags 0: no caption at all", 0u, bothBoxes, {}, false},
        {"flags omitted: close plus the boxes of the style", std::nullopt, bothBoxes, {4, 8, 16}, true},
        {"flags omitted, style without boxes: close only", std::nullopt, WS_CAPTION | WS_SYSMENU, {4}, true},
        {"the application's flags 0x15D", 0x15Du, bothBoxes, {4, 8, 16, 64, 256}, true},
        {"1024 among other flags adds the standard ones", 1024u | 64u, bothBoxes, {4, 8, 16, 64}, true},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedWindow window({50, 50, 400, 300}, c.style);
        SkinWindow skin;
        SkinWindowOptions options;
        options.captionFlags = c.flags;
        ASSERT_TRUE(skin.attach(window.handle, solidSkin({40, 40}, Qt::gray), options));
        const auto buttons = captionButtonsOf(skin);
        ASSERT_EQ(buttons.size(), c.typesRightToLeft.size());
        // Buttons are laid out leftwards from x 392 (400 − 5 − 3). For flags 0x15D the close
        // button (39 wide) lands at 353 and the four 28-wide ones at 325, 297, 269 and 241, all at
        // y 6 with height 19.
        float expectedX = 400 - 5 - 3;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Only the close button is 39 wide; every other kind is 28.
            const float width = buttons[i].first == CaptionClose ? 39 : 28;
            expectedX -= width;
            EXPECT_EQ(buttons[i].first, c.typesRightToLeft[i]);
            EXPECT_EQ(buttons[i].second, (RectF{expectedX, 6, width, 19})) << "button " << i;
        }
        EXPECT_EQ(skin.iconPicture().isRegistered(), c.icon);
        // Explicit zero flags must leave the slot with no controls at all; in every other case
        // WS_SYSMENU must still be set on the window after attach.
        if (c.flags && *c.flags == 0)
            EXPECT_EQ(WindowTable::instance().controlCount(skin.slot()), 0);
        else
            EXPECT_TRUE(windowStyle(window.handle) & WS_SYSMENU);
    }
}

// On a 500-wide window the close button sits at 453 (500 − 8 − 39), the next at 425 and the fifth
// at 341 (453 − 4 × 28). Maximising moves the right margin from 8 to 3 and the top from 6 to 1.
TEST(SkinWindowCaption, CloseButtonSitsAtWidthMinus47AndMovesUpWhenMaximised)
{
    RecordedWindow window({50, 50, 500, 300});
    SkinWindow skin;
    SkinWindowOptions options;
    options.captionFlags = 0x15D;
    ASSERT_TRUE(skin.attach(window.handle, solidSkin({40, 40}, Qt::gray), options));
    // The reference is kept across the maximise, so the later check sees the same button object
    // being moved rather than a rebuilt one.
    const SkinCaptionButton& close = *skin.captionButtons().front();
    EXPECT_EQ(close.bounds(), (RectF{500 - 47, 6, 39, 19}));
    EXPECT_EQ(skin.captionButtons()[1]->bounds().x, 500 - 47 - 28);
    EXPECT_EQ(skin.captionButtons()[4]->bounds().x, 500 - 47 - 4 * 28);

    showWindow(window.handle, SW_SHOWMAXIMIZED);
    // The maximised width comes from the platform window, since it depends on the screen the test
    // runs on.
    const int width = windowRect(window.handle).width();
    EXPECT_EQ(close.bounds(), (RectF{static_cast<float>(width - 42), 1, 39, 19}));
    EXPECT_EQ(skin.captionButtons()[4]->bounds().y, 1);
}

// Attach with fixedSize clears WS_THICKFRAME. Without it, attach sets WS_THICKFRAME on a style
// that lacked it. Empty skin bytes are enough here.
TEST(SkinWindowCaption, FixedSizeRemovesTheThickFrameAndItsAbsenceAddsIt)
{
    RecordedWindow fixed({0, 0, 200, 100});
    SkinWindow fixedSkin;
    SkinWindowOptions options;
    options.fixedSize = true;
    fixedSkin.attach(fixed.handle, {}, options);
    EXPECT_FALSE(windowStyle(fixed.handle) & WS_THICKFRAME);

    RecordedWindow sizable({0, 0, 200, 100}, WS_CAPTION | WS_SYSMENU);
    SkinWindow sizableSkin;
    sizableSkin.attach(sizable.handle, {});
    EXPECT_TRUE(windowStyle(sizable.handle) & WS_THICKFRAME);
}

// The theme colour is read from the skin pixel at 85 % of its size, which is (85, 85) for a 100 ×
// 100 image. The colour (200, 100, 50) packs with red in the low byte to 0x3264C8, and
// SKIN_THEME_COLOR answers the same value. An explicit themeColor option replaces the sampled one.
TEST(SkinWindowCompose, ThemeColourIsSampledAt85PercentUnlessGiven)
{
    QImage skinImage(100, 100, QImage::Format_ARGB32);
    skinImage.fill(QColor(10, 20, 30));
    skinImage.setPixelColor(85, 85, QColor(200, 100, 50));
    RecordedWindow window({0, 0, 300, 200});
    SkinWindow skin;
    skin.attach(window.handle, pngBytes(skinImage));
    EXPECT_EQ(skin.themeColor(), 0x3264C8u); // COLORREF: red in the low byte
    EXPECT_EQ(sendMessage(window.handle, SKIN_THEME_COLOR), 0x3264C8);

    RecordedWindow given({0, 0, 300, 200});
    SkinWindow givenSkin;
    SkinWindowOptions options;
    options.themeColor = 0x00FF00;
    givenSkin.attach(given.handle, pngBytes(skinImage), options);
    EXPECT_EQ(givenSkin.themeColor(), 0x00FF00u);
}

// A natural-size skin fades its right and bottom edges into the theme colour over half its
// size, at most 100 pixels.
TEST(SkinWindowCompose, EdgeFadeCoversHalfTheSkinUpTo100Pixels)
{
    // The fade length is half the skin width, capped at 100: a width of 60 gives 30 and a width of
    // 300 gives 100.
    struct FadeCase {
        int skinWidth;
        int fadeLength;
    };
    for (const FadeCase c : {FadeCase{60, 30}, FadeCase{300, 100}}) {
        SCOPED_TRACE(c.skinWidth);
        RecordedWindow window({0, 0, 400, 300});
        SkinWindow skin;
        SkinWindowOptions options;
        options.themeColor = 0xFF0000; // blue
        // No caption and no corners, so nothing but skin, fade and theme colour lands on the
        // sampled row.
        options.captionFlags = 0;
        options.cornerStyle = 0;
        ASSERT_TRUE(skin.attach(window.handle, solidSkin({c.skinWidth, 120}, Qt::red), options));
        const QImage& layer = skin.skinLayer();
        // The skin is drawn from x 5 on. Row 15 lies above the bottom fade, which for a 120-high
        // skin starts near y 65.
        const int row = 5 + 10; // above the bottom fade
        const int left = 5;
        // For a width of 60 the fade starts at 36 (5 + 60 − 30 + 1). The samples are taken at 34
        // (pure red), 51 (mixed), 64 (last skin column, nearly blue) and 70 (past the skin, pure
        // theme colour).
        const int fadeStart = left + c.skinWidth - c.fadeLength + 1;
        const QColor before = layer.pixelColor(fadeStart - 2, row);
        EXPECT_EQ(before.red(), 255) << "pure skin before the fade";
        EXPECT_EQ(before.blue(), 0);
        const QColor middle = layer.pixelColor(fadeStart + c.fadeLength / 2, row);
        EXPECT_GT(middle.red(), 60);
        EXPECT_GT(middle.blue(), 60);
        const QColor end = layer.pixelColor(left + c.skinWidth - 1, row);
        EXPECT_GT(end.blue(), 220) << "the skin's last column is nearly the theme colour";
        const QColor beyond = layer.pixelColor(left + c.skinWidth + 5, row);
        EXPECT_EQ(beyond.blue(), 255);
        EXPECT_EQ(beyond.red(), 0);
    }
}

// A 20 × 20 skin stretched over the 300 × 200 window is still pure red at (290, 190), so no fade
// toward the theme colour is applied when stretching.
TEST(SkinWindowCompose, StretchedSkinCoversTheInnerRectangleWithoutFade)
{
    RecordedWindow window({0, 0, 300, 200});
    SkinWindow skin;
    SkinWindowOptions options;
    options.themeColor = 0xFF0000;
    options.stretchSkin = true;
    options.captionFlags = 0;
    skin.attach(window.handle, solidSkin({20, 20}, Qt::red), options);
    const QColor inner = skin.skinLayer().pixelColor(290, 190);
    EXPECT_EQ(inner.red(), 255);
    EXPECT_EQ(inner.blue(), 0);
}

// The back buffer starts at the window size, and the skin layer always has the current size. An
// opaque window has no layered buffer.
TEST(SkinWindowCompose, BackBufferGrowsWithTheWindowAndTheSkinLayerHasItsSize)
{
    RecordedWindow window({0, 0, 320, 240});
    SkinWindow skin;
    skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
    EXPECT_EQ(skin.backBuffer().size(), QSize(320, 240)) << "not the whole desktop at the start";
    EXPECT_EQ(skin.skinLayer().size(), QSize(320, 240));
    EXPECT_TRUE(skin.layeredBuffer().isNull());

    setWindowPos(window.handle, 0, 0, 360, 250, SWP_NOMOVE);
    EXPECT_EQ(skin.skinLayer().size(), QSize(360, 250));
    EXPECT_EQ(skin.backBuffer().size(), QSize(360, 250));
    const QColor inner = skin.backBuffer().pixelColor(350, 240);
    // A pixel in the newly grown strip must match the skin layer, showing the composition covered
    // the enlarged area and not just the old one.
    EXPECT_EQ(inner, skin.skinLayer().pixelColor(350, 240)) << "the grown part is composed";

    // Shrinking the width to 200 while growing the height to 300 leaves the back buffer 360 × 300.
    // Each dimension only grows, while the skin layer follows the window exactly.
    setWindowPos(window.handle, 0, 0, 200, 300, SWP_NOMOVE);
    EXPECT_EQ(skin.skinLayer().size(), QSize(200, 300));
    EXPECT_EQ(skin.backBuffer().size(), QSize(360, 300)) << "kept where it was large enough";
}

// With a white theme and no corners or caption, column 5 holds the dark outer outline and column 6
// stays light. The same outline pixel must appear on the window's surface, showing the composed
// buffer was presented.
TEST(SkinWindowCompose, FrameIsDrawnAroundTheInnerRectangleAndPresented)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    SkinWindowOptions options;
    options.themeColor = 0xFFFFFF;
    options.cornerStyle = 0;
    options.captionFlags = 0;
    skin.attach(window.handle, {}, options);
    // The outer outline is dark over the white theme colour, the inner one stays light.
    const QColor outline = skin.backBuffer().pixelColor(5, 50);
    const QColor inside = skin.backBuffer().pixelColor(6, 50);
    EXPECT_LT(outline.red(), 200);
    EXPECT_GT(inside.red(), 240);
    EXPECT_EQ(windowSurface(window.handle).pixelColor(5, 50), outline);
}

// Bytes that do not decode still let attach succeed. The background image stays empty and the skin
// layer is filled with the theme colour 0x0000FF, red in the low byte.
TEST(SkinWindowCompose, SkinThatDoesNotDecodeLeavesTheThemeColourOnly)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    SkinWindowOptions options;
    options.themeColor = 0x0000FF;
    const std::vector<unsigned char> garbage{1, 2, 3, 4, 5};
    ASSERT_TRUE(skin.attach(window.handle, garbage, options));
    EXPECT_TRUE(skin.backgroundImage().isEmpty());
    EXPECT_EQ(skin.skinLayer().pixelColor(100, 100).red(), 255);
}

// The paint callback draws on the skin layer at the window's size. It runs once during attach, and
// its green square reaches the back buffer.
TEST(SkinWindowCompose, PaintEventsSeeTheSkinLayerAndComposeOnlyOnChanges)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    int paints = 0;
    skin.setOnPaint([&](WindowHandle, QPainter& layer, int width, int height) {
        ++paints;
        EXPECT_EQ(width, 200);
        layer.fillRect(QRect(50, 50, 10, 10), Qt::green);
    });
    skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(skin.backBuffer().pixelColor(55, 55), QColor(Qt::green));

    // A child control's redraw and a mouse move over it must not call the callback again. Changing
    // the corner style recomposes exactly once.
    ProbeControl probe;
    probe.create(window.handle, {20, 40, 10, 10});
    probe.redraw();
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(25, 45));
    EXPECT_EQ(paints, 1) << "control repaints do not recompose";
    skin.cornerStyle(0);
    EXPECT_EQ(paints, 2);
}

// On a black theme the title must be light: more than 10 pixels of lightness above 128 are
// expected in the band x 33–119, y 12–26.
TEST(SkinWindowCompose, TitleIsDrawnInContrastAndNotWhenThereIsNoRoom)
{
    RecordedWindow window({0, 0, 300, 150});
    SkinWindow skin;
    SkinWindowOptions options;
    options.themeColor = 0x000000; // dark: white title
    skin.attach(window.handle, {}, options);
    setWindowText(window.handle, "Title Text");
    const QImage& back = skin.backBuffer();
    int light = 0;
    for (int x = 33; x < 120; ++x)
        for (int y = 12; y < 27; ++y)
            light += back.pixelColor(x, y).lightness() > 128;
    EXPECT_GT(light, 10);

    // Too narrow: the caption buttons leave the title no width.
    RecordedWindow narrow({0, 0, 120, 150});
    SkinWindow narrowSkin;
    narrowSkin.attach(narrow.handle, {}, options);
    // A copy is taken because backBuffer() is read again after the text change; comparing the two
    // shows the narrow window's buffer was left untouched.
    const QImage before = narrowSkin.backBuffer().copy(0, 0, 120, 150);
    setWindowText(narrow.handle, "Title Text");
    EXPECT_EQ(narrowSkin.backBuffer().copy(0, 0, 120, 150), before);
}

// Slots are handed out after those already in the table, so two attaches get before + 1 and before
// + 2. Destroying the first window moves the second, its controls, its caption buttons and its
// table entry down to before + 1.
TEST(SkinWindowTable, SlotsAreSequentialAndReleasingTheFirstRenumbersTheSecond)
{
    const int before = WindowTable::instance().windowCount();
    RecordedWindow first({0, 0, 200, 150});
    RecordedWindow second({0, 0, 200, 150});
    SkinWindow firstSkin;
    SkinWindow secondSkin;
    firstSkin.attach(first.handle, {});
    secondSkin.attach(second.handle, {});
    ASSERT_EQ(firstSkin.slot(), before + 1);
    ASSERT_EQ(secondSkin.slot(), before + 2);

    ProbeControl probe;
    probe.create(second.handle, {40, 40, 30, 20});
    int clicks = 0;
    // The handler checks the slot at the time of the click. That click happens after the
    // renumbering, so before + 1 is expected even though the binding was made under before + 2.
    probe.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent& event) {
        ++clicks;
        EXPECT_EQ(event.windowSlot, before + 1);
    });
    EXPECT_EQ(probe.windowIndex(), before + 2);

    destroyWindow(first.handle);
    EXPECT_FALSE(firstSkin.isAttached());
    EXPECT_EQ(secondSkin.slot(), before + 1);
    EXPECT_EQ(probe.windowIndex(), before + 1);
    for (const auto& button : secondSkin.captionButtons())
        EXPECT_EQ(button->windowIndex(), before + 1);
    EXPECT_EQ(WindowTable::instance().slotOf(second.handle), before + 1);

    sendMessage(second.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(50, 50));
    sendMessage(second.handle, WM_LBUTTONUP, 0, at(50, 50));
    EXPECT_EQ(clicks, 1);
}

// Detach destroys the window's controls (the probe sees one WM_DESTROY and is unregistered) and
// removes one window from the table. It also hands messages back to the recording procedure.
TEST(SkinWindowTable, DetachPutsThePreviousProcedureBackAndTheObjectCanAttachAgain)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    skin.attach(window.handle, {});
    ProbeControl probe;
    probe.create(window.handle, {40, 40, 30, 20});
    const int windowsBefore = WindowTable::instance().windowCount();
    skin.detach();
    EXPECT_FALSE(skin.isAttached());
    EXPECT_FALSE(probe.isRegistered());
    EXPECT_EQ(probe.count(WM_DESTROY), 1);
    EXPECT_EQ(WindowTable::instance().windowCount(), windowsBefore - 1);
    window.passed.clear();
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(10, 10));
    EXPECT_EQ(window.count(WM_MOUSEMOVE), 1) << "the recording procedure is the window's again";

    // The same object can attach again after detach, but a second attach while already attached
    // returns false.
    EXPECT_TRUE(skin.attach(window.handle, {}));
    EXPECT_FALSE(skin.attach(window.handle, {})) << "already attached";
}

// Attach to a handle with no window fails, and setSkin on an object that is not attached fails as
// well.
TEST(SkinWindowTable, AttachToAWindowThatDoesNotExistFails)
{
    SkinWindow skin;
    EXPECT_FALSE(skin.attach(WindowHandle{999999}, {}));
    EXPECT_FALSE(skin.setSkin());
}

// A fade-in suspends painting until its timer has raised the alpha from 51 to 255 in steps of 51.
// The tick that ends the fade reads 0, and no further ticks come within 200 ms.
TEST(SkinWindowFade, FadeInShowsAlphas51To255ThenResumesPainting)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
    std::vector<int> alphas;
    const WindowProc skinProc = windowProc(window.handle);
    // The wrapper calls the skin's procedure first, so the alpha it records is the value after
    // that tick was handled. The captured procedure is copied because the window's procedure slot
    // is replaced here.
    setWindowProc(window.handle, [&, skinProc](WindowHandle w, uint32_t message, WParam wParam, LParam lParam) {
        const MessageResult result = skinProc(w, message, wParam, lParam);
        if (message == WM_TIMER && wParam == kFadeInTimerId)
            alphas.push_back(skin.fadeAlpha());
        return result;
    });
    ASSERT_TRUE(skin.setSkin(std::nullopt, std::nullopt, SkinTransition::FadeIn));
    EXPECT_TRUE(skin.paintingSuspended());
    ASSERT_TRUE(pumpMessagesUntil([&] { return !skin.paintingSuspended(); }, 3000));
    EXPECT_EQ(alphas, (std::vector<int>{51, 102, 153, 204, 255, 0}));
    serve(200);
    EXPECT_EQ(alphas.size(), 6u) << "the timer stopped";
}

// An opacity below full makes the window layered and writes that alpha into the skin layer. After
// a resize the opacity, the resized layered buffer and the presented surface all still carry alpha
// 128 in the new area.
TEST(SkinWindowLayered, KeepsItsOpacityAcrossAResizeAndAnOpaqueWindowNeverBecomesLayered)
{
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    SkinWindowOptions options;
    options.opacity = 128;
    options.themeColor = 0x00FF00;
    options.cornerStyle = 0;
    skin.attach(window.handle, {}, options);
    EXPECT_TRUE(windowExStyle(window.handle) & WS_EX_LAYERED);
    EXPECT_EQ(qAlpha(skin.skinLayer().pixel(100, 100)), 128);

    setWindowPos(window.handle, 0, 0, 260, 180, SWP_NOMOVE);
    EXPECT_EQ(skin.opacity(), 128);
    EXPECT_EQ(skin.layeredBuffer().size(), QSize(260, 180));
    EXPECT_EQ(qAlpha(skin.skinLayer().pixel(200, 150)), 128);
    EXPECT_EQ(qAlpha(skin.layeredBuffer().pixel(200, 150)), 128);
    EXPECT_EQ(qAlpha(windowSurface(window.handle).pixel(200, 150)), 128);

    // Setting a new opacity returns it and recomposes the layer with the new alpha.
    EXPECT_EQ(skin.opacity(200), 200);
    EXPECT_EQ(qAlpha(skin.skinLayer().pixel(100, 100)), 200);

    RecordedWindow opaque({0, 0, 200, 150});
    SkinWindow opaqueSkin;
    opaqueSkin.attach(opaque.handle, {});
    // For a window that was attached opaque, opacity(100) returns −1 and the window is never made
    // layered.
    EXPECT_EQ(opaqueSkin.opacity(100), -1);
    EXPECT_FALSE(windowExStyle(opaque.handle) & WS_EX_LAYERED);
}

// The maximised size and position come from the work area. The minimum track width is 191 (28 × 5
// + 11 + 40) with five caption buttons, and the minimum height is 40.
TEST(SkinWindowLimits, MinMaxInfoFollowsTheWorkAreaAndTheCaptionButtons)
{
    RecordedWindow window({0, 0, 400, 300});
    SkinWindow skin;
    SkinWindowOptions options;
    options.captionFlags = 0x15D; // close + four buttons
    skin.attach(window.handle, {}, options);
    MinMaxInfo info;
    sendMessage(window.handle, WM_GETMINMAXINFO, 0, lParamOf(info));
    const QRect area = workArea();
    // The work area's edges are exclusive: width right − left + 1, height (bottom − top + 1) − 1.
    EXPECT_EQ(info.maxSizeWidth, area.width() + 1);
    EXPECT_EQ(info.maxSizeHeight, area.height());
    EXPECT_EQ(info.maxPositionX, area.left());
    EXPECT_EQ(info.maxPositionY, area.top());
    EXPECT_EQ(info.minTrackWidth, 28 * 5 + 11 + 40);
    EXPECT_EQ(info.minTrackHeight, 40);
}

TEST(SkinWindowLimits, ShowWithTheSpecialFlagPlacesTheWindowBelowTheScreen)
{
    RecordedWindow window({0, 0, 200, 100});
    SkinWindow skin;
    skin.attach(window.handle, {});
    // With bit 0x8000 and SWP_SHOWWINDOW, the handler rewrites the position in place to the
    // screen's right edge minus the width, and to just below the screen's bottom. It answers 0.
    WindowPos pos{10, 10, 200, 100, 0x8000 | SWP_SHOWWINDOW};
    EXPECT_EQ(sendMessage(window.handle, WM_WINDOWPOSCHANGING, 0, lParamOf(pos)), 0);
    EXPECT_EQ(pos.x, screenSize().width() - 200);
    EXPECT_EQ(pos.y, screenSize().height());

    // Without that bit the proposed position is left unchanged.
    WindowPos ordinary{10, 10, 200, 100, SWP_SHOWWINDOW};
    sendMessage(window.handle, WM_WINDOWPOSCHANGING, 0, lParamOf(ordinary));
    EXPECT_EQ(ordinary.x, 10);
}

TEST(SkinWindowMessages, NonClientMessagesAreAnsweredAndTheHookComesFirst)
{
    RecordedWindow window({0, 0, 200, 100});
    SkinWindow skin;
    skin.attach(window.handle, {});
    // WM_NCCALCSIZE with wParam 1 answers 1. WM_NCACTIVATE answers 1 when deactivating and 0 when
    // activating.
    EXPECT_EQ(sendMessage(window.handle, WM_NCCALCSIZE, 1, 0), 1);
    EXPECT_EQ(sendMessage(window.handle, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(sendMessage(window.handle, WM_NCACTIVATE, 1, 0), 0);

    std::vector<uint32_t> hooked;
    // The hook sees each message before the skin. Any result other than −1 is returned as the
    // message's answer; −1 lets the message continue to the window's own procedure.
    skin.setMessageHook([&](WindowHandle, uint32_t message, WParam, LParam) -> MessageResult {
        hooked.push_back(message);
        return message == WM_USER + 1 ? 77 : -1;
    });
    EXPECT_EQ(sendMessage(window.handle, WM_USER + 1, 0, 0), 77);
    window.passed.clear();
    sendMessage(window.handle, WM_USER + 2, 0, 0);
    EXPECT_EQ(window.count(WM_USER + 2), 1) << "-1 lets the message through";
    EXPECT_EQ(hooked, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2}));
}

TEST(SkinWindowMessages, SystemMenuCommandsBecomeSystemCommands)
{
    RecordedWindow window({0, 0, 200, 100});
    SkinWindow skin;
    skin.attach(window.handle, {});
    window.passed.clear();
    // A WM_COMMAND carrying SC_MINIMIZE reaches the window's procedure as WM_SYSCOMMAND with the
    // same code.
    sendMessage(window.handle, WM_COMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_MINIMIZE), 1);
}

// For each of the six animations, WM_CLOSE runs the animation and destroys the window before
// sendMessage returns, leaving the skin detached.
TEST(SkinWindowClose, CloseAnimationsRunAndTheWindowIsDestroyed)
{
    for (CloseAnimation type : {CloseAnimation::Fade, CloseAnimation::Zoom, CloseAnimation::WipeToRight,
                                CloseAnimation::WipeToLeft, CloseAnimation::WipeDown, CloseAnimation::WipeUp}) {
        SCOPED_TRACE(static_cast<int>(type));
        RecordedWindow window({0, 0, 160, 120});
        SkinWindow skin;
        skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
        showWindow(window.handle, SW_SHOW);
        skin.setCloseAnimation(type);
        sendMessage(window.handle, WM_CLOSE);
        EXPECT_FALSE(isWindow(window.handle));
        EXPECT_FALSE(skin.isAttached());
    }
}

// A hook answering 0 to WM_CLOSE declines the close. After the fade, painting resumes, the opacity
// is back to −1, the layered style is removed and the surface again shows the back buffer.
TEST(SkinWindowClose, DeclinedCloseBringsThePictureBack)
{
    RecordedWindow window({0, 0, 160, 120});
    SkinWindow skin;
    skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
    skin.setMessageHook(
        [](WindowHandle, uint32_t message, WParam, LParam) -> MessageResult { return message == WM_CLOSE ? 0 : -1; });
    skin.setCloseAnimation(CloseAnimation::Fade);
    sendMessage(window.handle, WM_CLOSE);
    ASSERT_TRUE(isWindow(window.handle));
    EXPECT_FALSE(skin.paintingSuspended());
    EXPECT_EQ(skin.opacity(), -1);
    EXPECT_FALSE(windowExStyle(window.handle) & WS_EX_LAYERED);
    EXPECT_EQ(windowSurface(window.handle).pixel(80, 60), skin.backBuffer().pixel(80, 60));
}

// showAnimated returns only after the fade: the window is visible, painting is not suspended, the
// window is not layered, and the surface matches the back buffer.
TEST(SkinWindowShow, ShowSequenceShowsTheWindowAndEndsOnTheFinishedPicture)
{
    RecordedWindow window({0, 0, 160, 120});
    SkinWindow skin;
    skin.attach(window.handle, solidSkin({30, 30}, Qt::gray));
    skin.showAnimated(ShowAnimation::FadeIn);
    EXPECT_TRUE(isWindowVisible(window.handle));
    EXPECT_FALSE(skin.paintingSuspended());
    EXPECT_FALSE(windowExStyle(window.handle) & WS_EX_LAYERED);
    EXPECT_EQ(windowSurface(window.handle).pixel(80, 60), skin.backBuffer().pixel(80, 60));
}

// When another procedure was installed above the skin's, detach cannot unhook the skin's
// procedure. That procedure stays in the chain and passes each message through, including after
// the SkinWindow object is destroyed.
TEST(SkinWindowTable, DetachKeepsAProcedureInstalledOnTopAndNeverReachesTheReleasedObject)
{
    RecordedWindow window({0, 0, 200, 150});
    int onTop = 0;
    {
        SkinWindow skin;
        skin.attach(window.handle, {});
        const WindowProc skinned = windowProc(window.handle);
        setWindowProc(window.handle, [&, skinned](WindowHandle w, uint32_t message, WParam wParam, LParam lParam) {
            ++onTop;
            return skinned(w, message, wParam, lParam);
        });
        skin.detach();
        window.passed.clear();
        sendMessage(window.handle, WM_USER + 5, 0, 0);
        EXPECT_EQ(onTop, 1) << "the procedure on top stays";
        EXPECT_EQ(window.count(WM_USER + 5), 1) << "ours passes the message on";
    } // the object is gone; its procedure is still in the chain
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(10, 10));
    EXPECT_EQ(onTop, 2);
    EXPECT_EQ(window.count(WM_MOUSEMOVE), 1);
}

// With the nine-grid corner style, the 10 × 10 corners keep their size at all four corners of the
// 200 × 150 window. The edges and the centre stretch, no frame is drawn (pixel (0, 0) is skin),
// and setting a title changes nothing.
TEST(SkinWindowCompose, NineGridSkinKeepsItsCornersAndHasNoFrameOrCaptionDrawing)
{
    // A 30 x 30 skin: red corners of 10 x 10, green edges, a blue centre.
    QImage nine(30, 30, QImage::Format_ARGB32);
    nine.fill(Qt::green);
    for (const QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(20, 20)})
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                nine.setPixelColor(corner + QPoint(x, y), Qt::red);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            nine.setPixelColor(x, y, Qt::blue);
    RecordedWindow window({0, 0, 200, 150});
    SkinWindow skin;
    SkinWindowOptions options;
    options.cornerStyle = kNineGridSkin;
    // The centre rectangle given here matches the blue square painted at 10–19 on both axes.
    options.nineGridCentre = NineGridCentre{10, 10, 20, 20};
    skin.attach(window.handle, pngBytes(nine), options);
    const QImage& back = skin.backBuffer();
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red)) << "no frame: the skin reaches the edge";
    EXPECT_EQ(back.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(199, 149), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(190, 140), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(100, 3), QColor(Qt::green)) << "the top edge stretches";
    EXPECT_EQ(back.pixelColor(100, 75), QColor(Qt::blue)) << "the centre stretches";
    const QImage before = back.copy(0, 0, 200, 150);
    setWindowText(window.handle, "no title on a nine-grid skin");
    EXPECT_EQ(back.copy(0, 0, 200, 150), before);
}

// Control timer ids are derived from the window slot and the control's index. After the first
// window is destroyed and the second drops a slot, ticks arrive under the id recomputed from the
// new slot, with the interval of 5 ms kept.
TEST(SkinWindowTable, AControlTimerRunningWhileTheWindowMovesDownASlotFollowsIt)
{
    RecordedWindow first({0, 0, 200, 150});
    RecordedWindow second({0, 0, 200, 150});
    SkinWindow firstSkin;
    SkinWindow secondSkin;
    firstSkin.attach(first.handle, {});
    secondSkin.attach(second.handle, {});
    ProbeControl probe;
    probe.create(second.handle, {40, 40, 30, 20});
    const int index = WindowTable::instance().controlIndexOf(secondSkin.slot(), probe.id());
    setTimer(second.handle, SkinControl::timerIdFor(secondSkin.slot(), index), 5);

    destroyWindow(first.handle);
    // Messages recorded before this point are dropped, so only ticks after the renumbering are
    // checked against the new id.
    probe.clear();
    ASSERT_TRUE(pumpMessagesUntil([&] { return probe.count(WM_TIMER) >= 2; }, 2000));
    const uint32_t renamed = SkinControl::timerIdFor(secondSkin.slot(), index);
    for (const ControlMessage& tick : probe.of(WM_TIMER))
        EXPECT_EQ(tick.wParam, renamed);
    EXPECT_EQ(timerInterval(second.handle, renamed), 5) << "the timer keeps its own interval";
    // Killing the timer under the new id must succeed and stop it: no further ticks arrive within
    // 150 ms.
    EXPECT_TRUE(killTimer(second.handle, renamed)) << "the control can stop it under its new id";
    const int ticks = probe.count(WM_TIMER);
    serve(150);
    EXPECT_EQ(probe.count(WM_TIMER), ticks);
}
