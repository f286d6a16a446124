// The label on a real skinned window: clearing, gradients, automatic contrast over dark and
// light skins, trimming at a word, and text set from worker threads.
#include "toolkit/controls/skin_label.h"

#include "tests/support/served_worker.h"
#include "tests/toolkit/controls_fixture.h"
#include "toolkit/controls/skin_shape.h"
#include "toolkit/toolkit_runtime.h"

#include <cstdlib>
#include <thread>

using namespace controls_test;

namespace {

// Adds nothing to ControlsTest, so the label tests share its window and skin under their own suite
// name.
class LabelTest : public ControlsTest { };

} // namespace

TEST_F(LabelTest, EmptyTextClearsTheLabelButKeepsItsBorder)
{
    SkinLabel label;
    SkinLabelOptions options;
    options.border = 0xFF00FF00;
    label.create(window.handle, "Hello", RectF{20, 40, 200, 20}, options);
    // The label bounds 20,40,200,20 shrunk by 2 pixels on each side, 22..217 by 42..57, so border
    // pixels on x = 20 and y = 40 fall outside it.
    const QRect inside(22, 42, 196, 16);
    // The text must first have changed pixels here, otherwise the empty check below would prove
    // nothing.
    EXPECT_FALSE(changedArea(inside).isEmpty());
    label.text("");
    EXPECT_TRUE(changedArea(inside).isEmpty()) << "no text left";
    // (100, 40) lies on the top edge of the bounds and (20, 50) on the left edge; both must still
    // be the green border after the text is emptied, with no redraw call.
    EXPECT_EQ(skin.backBuffer().pixel(100, 40), 0xFF00FF00u) << "the border is drawn again";
    EXPECT_EQ(skin.backBuffer().pixel(20, 50), 0xFF00FF00u);
    EXPECT_EQ(label.text(), "");
}

TEST_F(LabelTest, GradientOfTransparentColoursShowsNothing)
{
    SkinLabel label;
    SkinLabelOptions options;
    options.gradientMode = LabelGradient::Vertical;
    label.create(window.handle, "", RectF{20, 40, 200, 20}, options);
    // With a gradient mode but no start or end colour set, no pixel in the whole bounds may
    // change.
    EXPECT_TRUE(changedArea(QRect(20, 40, 200, 20)).isEmpty());
    // The setters repaint with no redraw call; with both ends the same opaque blue the gradient is
    // uniform, so the middle pixel equals that colour exactly.
    label.gradientStart(0xFF0000FF);
    label.gradientEnd(0xFF0000FF);
    EXPECT_EQ(skin.backBuffer().pixel(100, 50), 0xFF0000FFu);
}

namespace {

// Which end of a red-to-blue gradient a pixel is near: red, blue, or the middle.
char gradientEndAt(const QImage& image, int x, int y)
{
    // Classifies by the gap between red and blue: above 100 either way is that end, under 60 is
    // the middle, and a gap of 60 to 100 gives '?' so an in-between pixel fails any expected
    // string. Example: (200, 0, 55) gives 'r', (128, 0, 127) gives 'm', (170, 0, 85) gives '?'.
    const QColor c = image.pixelColor(x, y);
    if (c.red() > c.blue() + 100)
        return 'r';
    if (c.blue() > c.red() + 100)
        return 'b';
    return std::abs(c.red() - c.blue()) < 60 ? 'm' : '?';
}

} // namespace

TEST_F(LabelTest, GradientRunsInItsModesDirection)
{
    // Corners top-left, top-right, bottom-left, bottom-right of a red-to-blue gradient. A
    // diagonal runs from one corner to the opposite one, the other two corners in between.
    struct Case {
        LabelGradient mode;
        std::string corners;
    } cases[] = {
        {LabelGradient::Horizontal, "rbrb"},
        {LabelGradient::Vertical, "rrbb"},
        {LabelGradient::ForwardDiagonal, "rmmb"},
        {LabelGradient::BackwardDiagonal, "mrbm"},
    };
    // Right edge 140 and bottom 90; the probes at x 22 and 137, y 42 and 87 sit 2 or 3 pixels
    // inside each corner.
    const RectF bounds{20, 40, 120, 50};
    for (const Case& c : cases) {
        SkinLabel label;
        SkinLabelOptions options;
        options.gradientMode = c.mode;
        options.gradientStart = 0xFFFF0000;
        options.gradientEnd = 0xFF0000FF;
        label.create(window.handle, "", bounds, options);
        const QImage& back = skin.backBuffer();
        const std::string seen = {gradientEndAt(back, 22, 42), gradientEndAt(back, 137, 42),
                                  gradientEndAt(back, 22, 87), gradientEndAt(back, 137, 87)};
        // Each case draws a fresh label; on a mismatch the mode is printed as its number.
        EXPECT_EQ(seen, c.corners) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(LabelTest, AutoContrastFollowsTheSkinUnderTheText)
{
    SkinLabel label;
    SkinLabelOptions options;
    // Grey with alpha 230, which is 0xE6; the expected colours below keep that alpha and change
    // only the RGB part.
    options.textColor = toArgb(0x808080, 230);
    label.create(window.handle, "Status", RectF{20, 40, 200, 20}, options);
    // Auto contrast is switched on after creation, so the redraw is what makes the label pick a
    // colour from what lies under it.
    label.autoContrast(true);
    label.redraw();
    EXPECT_EQ(label.textColor(), 0xE6000000u) << "black over the light skin";

    // A solid 400 by 300 skin in dark blue (20, 30, 60).
    skin.setSkin(solidSkin({400, 300}, QColor(20, 30, 60)));
    label.redraw();
    EXPECT_EQ(label.textColor(), 0xE6FFFFFFu) << "white over the dark skin, alpha kept";
}

TEST_F(LabelTest, AutoContrastSeesALightPanelBetweenTheSkinAndTheText)
{
    skin.setSkin(solidSkin({400, 300}, QColor(20, 30, 60)));
    SkinShape panel;
    SkinShapeOptions fill;
    // White at alpha 230 over 10..310 by 30..90, which covers the label's 20..220 by 40..60
    // entirely.
    fill.fill = toArgb(0xFFFFFF, 230);
    panel.create(window.handle, RectF{10, 30, 300, 60}, ShapeKind::Rectangle, fill);
    SkinLabel label;
    SkinLabelOptions options;
    options.textColor = toArgb(0x808080, 230);
    label.create(window.handle, "Status", RectF{20, 40, 200, 20}, options);
    label.autoContrast(true);
    label.redraw();
    EXPECT_EQ(label.textColor(), 0xE6000000u) << "black on the white panel, though the skin is dark";
    // Setting the text triggers the repaint itself, with no redraw call.
    label.text(std::string("Changed"));
    EXPECT_EQ(label.textColor(), 0xE6000000u) << "a repaint of the label alone sees the panel too";
}

TEST_F(LabelTest, WordTrimmingCutsALongLineAfterAWholeWord)
{
    const std::string shown = "alpha beta";
    const std::string full = shown + " gamma delta";
    const std::optional<RectF> fits = measureText(shown, defaultFont(), {});
    const std::optional<RectF> longer = measureText(shown + " gam", defaultFont(), {});
    ASSERT_TRUE(fits && longer);
    // Wide enough for "alpha beta" plus 4 pixels and half the extra width of " gam", so part of
    // the next word would fit but the whole of "gamma" cannot. Example: widths 60 and 80 give 60 +
    // 4 + 10 = 74.
    const float width = fits->width + 4 + (longer->width - fits->width) / 2;

    SkinLabelOptions options;
    options.trimming = StringTrimming::Word;
    options.alignment = TextAlignment::NearTop;
    // One pixel wider than the truncated width, so the fractional right edge is compared too.
    const QRect area(20, 40, static_cast<int>(width) + 1, 20);
    QImage trimmed, whole;
    {
        SkinLabel label;
        label.create(window.handle, full, RectF{20, 40, width, 20}, options);
        trimmed = backArea(area);
    }
    {
        SkinLabel label;
        label.create(window.handle, shown, RectF{20, 40, width, 20}, options);
        whole = backArea(area);
    }
    EXPECT_EQ(trimmed, whole) << "only the words that fit whole are drawn";
}

TEST_F(LabelTest, TextFromAWorkerThreadIsSetOnTheUiThreadInOrder)
{
    SkinLabel label;
    label.create(window.handle, "", RectF{20, 40, 200, 20});
    // Written by the worker and read by the pump's predicate on this thread.
    std::atomic<bool> done = false;
    std::vector<std::string> readBack;
    ServedWorker worker([&] {
        for (int i = 0; i < 40; ++i) {
            const std::string text = "step " + std::to_string(i);
            // Each set is made from the worker thread; reading the text straight back must give
            // the value just set, so every call has taken effect before it returns and the 40
            // values stay in order.
            label.text(text);
            readBack.push_back(label.text());
        }
        done = true;
    });
    // Pumps this thread's messages until the worker sets done, failing after 10000 ms.
    ASSERT_TRUE(pumpMessagesUntil([&] { return done.load(); }, 10000));
    // Joined only after done, so the worker has finished writing readBack before it is read here.
    worker.join();
    ASSERT_EQ(readBack.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(readBack[i], "step " + std::to_string(i));

    // What the screen shows is the last text.
    QImage last = backArea(QRect(20, 40, 200, 20));
    // Setting the same text again must leave every pixel as captured.
    label.text("step 39");
    EXPECT_EQ(backArea(QRect(20, 40, 200, 20)), last);
}
