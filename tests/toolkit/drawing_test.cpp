// Shapes, borders, gradients, clips and images drawn by the toolkit's helpers, checked on
// the pixels of a premultiplied ARGB canvas.
#include "toolkit/drawing.h"

#include "tests/toolkit/canvas.h"
#include "toolkit/clip_guard.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

using fixtures::Canvas;

// Opaque colours in the toolkit's Argb layout, alpha in the top byte: 0xFF followed by one full
// channel.
constexpr Argb kOpaqueRed = 0xFFFF0000;
constexpr Argb kOpaqueBlue = 0xFF0000FF;
constexpr Argb kOpaqueGreen = 0xFF00FF00;

// Builds a non-premultiplied source bitmap for SkinImage::loadFromBitmap, every pixel set to
// `colour` with alpha in the top byte.
QImage solidImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(FillRect, CoversTheBoxLessItsLastRowAndColumnWithSoftEdges)
{
    Canvas canvas(30, 20);
    // The box spans x 2..12 and y 3..9 in geometry, but its fill stops one pixel short of x +
    // width and y + height.
    fillRect(*canvas.painter, makeRectF(2, 3, 10, 6), kOpaqueRed);
    const QImage& image = canvas.finish();
    EXPECT_EQ(image.pixelColor(6, 5), QColor(255, 0, 0)) << "inside";
    // Edges run through pixel centres: the first and last covered columns are half covered.
    EXPECT_GT(image.pixelColor(2, 5).alpha(), 0);
    EXPECT_LT(image.pixelColor(2, 5).alpha(), 255);
    EXPECT_GT(image.pixelColor(11, 5).alpha(), 0);
    EXPECT_LT(image.pixelColor(11, 5).alpha(), 255);
    EXPECT_EQ(image.pixelColor(12, 5).alpha(), 0) << "nothing beyond x + width − 1";
    EXPECT_EQ(image.pixelColor(6, 9).alpha(), 0) << "nothing beyond y + height − 1";
    EXPECT_EQ(fixtures::paintedBounds(image), QRect(2, 3, 10, 6));
}

TEST(FillRect, WithoutAntialiasingCoversExactlyWidthMinusOnePixels)
{
    Canvas canvas(30, 20);
    // Drawn aliased, the shortfall shows as whole pixels: columns 2..10 and rows 3..7, which is 9
    // by 5 instead of 10 by 6.
    canvas.painter->setRenderHint(QPainter::Antialiasing, false);
    fillRect(*canvas.painter, makeRectF(2, 3, 10, 6), kOpaqueRed);
    EXPECT_EQ(fixtures::paintedBounds(canvas.finish()), QRect(2, 3, 9, 5));
}

TEST(FillGradient, RunsFromTheFirstColourToTheSecondAlongTheMode)
{
    {
        // 41 rows put row 20 exactly halfway between rows 0 and 40, so both channels there should
        // be near 127. Rows 1 and 38 sit close to the two ends.
        Canvas canvas(20, 41);
        fillGradient(*canvas.painter, makeRectF(0, 0, 20, 41), kOpaqueRed, kOpaqueBlue, GradientMode::Vertical);
        const QImage& image = canvas.finish();
        const QColor top = image.pixelColor(10, 1);
        const QColor middle = image.pixelColor(10, 20);
        const QColor bottom = image.pixelColor(10, 38);
        EXPECT_GT(top.red(), 235);
        EXPECT_LT(top.blue(), 20);
        EXPECT_GT(bottom.blue(), 225);
        EXPECT_LT(bottom.red(), 30);
        EXPECT_NEAR(middle.red(), 127, 12);
        EXPECT_NEAR(middle.blue(), 127, 12);
        // Two columns far apart on the same row must match exactly, since a vertical gradient
        // varies only with y.
        EXPECT_EQ(image.pixelColor(2, 20), image.pixelColor(17, 20)) << "vertical: rows are uniform";
    }
    {
        Canvas canvas(41, 10);
        fillGradient(*canvas.painter, makeRectF(0, 0, 41, 10), kOpaqueRed, kOpaqueBlue, GradientMode::Horizontal);
        const QImage& image = canvas.finish();
        EXPECT_GT(image.pixelColor(1, 5).red(), 235);
        EXPECT_GT(image.pixelColor(38, 5).blue(), 225);
        EXPECT_EQ(image.pixelColor(20, 2), image.pixelColor(20, 7)) << "horizontal: columns are uniform";
    }
}

TEST(FillGradient, CarriesAlphaOfBothEnds)
{
    Canvas canvas(10, 41);
    // No mode is passed here. The alpha samples differ between rows 1 and 38, so the default runs
    // top to bottom. Row 38 of 41 lands roughly at 1 + 189 × 38/40 ≈ 181, inside the ±8 allowed
    // around 183.
    fillGradient(*canvas.painter, makeRectF(0, 0, 10, 41), toArgb(0xFFFFFF, 1), toArgb(0xFFFFFF, 190));
    const QImage& image = canvas.finish();
    EXPECT_LT(image.pixelColor(5, 1).alpha(), 12);
    EXPECT_NEAR(image.pixelColor(5, 38).alpha(), 183, 8);
}

TEST(DrawBorder, StyleZeroDrawsNothing)
{
    Canvas canvas(20, 20, Qt::white);
    // Copied before drawing, so the comparison is against the untouched white canvas.
    const QImage before = canvas.image.copy();
    drawBorder(*canvas.painter, makeRectF(2, 2, 15, 15), BorderStyle::None);
    // A raw style of 0 must draw nothing even when a colour and a 3-pixel width come with it.
    drawBorder(*canvas.painter, makeRectF(2, 2, 15, 15), 0, kOpaqueRed, 3.0f);
    EXPECT_EQ(canvas.finish(), before);
}

TEST(DrawBorder, AColourStyleDrawsAOnePixelOutlineInThatColour)
{
    Canvas canvas(20, 20);
    // The style value here is itself an ARGB colour: alpha 0x80 (128) and full red. Its one-pixel
    // line lies on columns 2 and 11 and rows 3 and 10, the last of each being x + width − 1 and y
    // + height − 1.
    drawBorder(*canvas.painter, makeRectF(2, 3, 10, 8), 0x80FF0000);
    const QImage& image = canvas.finish();
    for (QPoint edge : {QPoint(2, 6), QPoint(11, 6), QPoint(6, 3), QPoint(6, 10)}) {
        // pixelColor un-premultiplies the pixel, so red reads back as 255 even at half alpha.
        const QColor c = image.pixelColor(edge);
        EXPECT_NEAR(c.alpha(), 128, 2) << edge.x() << "," << edge.y();
        EXPECT_EQ(c.red(), 255);
        EXPECT_EQ(c.green(), 0);
    }
    EXPECT_EQ(image.pixelColor(6, 6).alpha(), 0) << "inside stays clear";
    EXPECT_EQ(fixtures::paintedBounds(image), QRect(2, 3, 10, 8)) << "exactly the box, 1 pixel wide";
}

TEST(DrawBorder, NumberedStyles)
{
    const RectF box = makeRectF(1, 1, 16, 12);
    {
        // A mid-grey background, so dark and light bevel edges can both be told apart from it by
        // lightness. Rows 1 and 12 are the top edge and the last row, y + height − 1, of the box.
        Canvas canvas(20, 16, Qt::gray);
        drawBorder(*canvas.painter, box, BorderStyle::Sunken);
        const QImage& image = canvas.finish();
        EXPECT_LT(image.pixelColor(8, 1).lightness(), 80) << "sunken: dark top";
        EXPECT_GT(image.pixelColor(8, 12).lightness(), 160) << "sunken: light bottom";
    }
    {
        Canvas canvas(20, 16, Qt::gray);
        drawBorder(*canvas.painter, box, BorderStyle::Raised);
        const QImage& image = canvas.finish();
        EXPECT_GT(image.pixelColor(8, 1).lightness(), 150) << "raised: light top";
        EXPECT_LT(image.pixelColor(8, 12).lightness(), 80) << "raised: dark bottom";
    }
    {
        Canvas canvas(20, 16);
        drawBorder(*canvas.painter, box, BorderStyle::Solid);
        // at() ends painting before reading. The second at() call below finds the painter already
        // reset and only reads the image. Column 1 is the left edge and column 3 is inside it.
        const QColor edge = canvas.at(1, 6);
        EXPECT_GE(edge.alpha(), 250) << "solid: default toArgb(0x646464, 255)";
        EXPECT_NEAR(edge.red(), 0x64, 2);
        EXPECT_EQ(canvas.at(3, 6).alpha(), 0);
    }
    {
        Canvas canvas(20, 16);
        drawBorder(*canvas.painter, box, BorderStyle::Dotted, kOpaqueBlue);
        const QImage& image = canvas.finish();
        int on = 0;
        int off = 0;
        // Scans the top edge between the corners, x 2..15, counting pixels over half alpha as dots
        // and the rest as gaps.
        for (int x = 2; x < 16; ++x)
            (image.pixelColor(x, 1).alpha() > 128 ? on : off) += 1;
        EXPECT_GT(on, 0);
        EXPECT_GT(off, 0) << "dotted: the top edge has gaps";
    }
}

TEST(RoundedShape, FillsInsideTheRoundedCornersOnly)
{
    Canvas canvas(24, 24);
    // A radius of 10 on a 20-pixel square leaves almost a circle. The fill is green, and
    // std::nullopt asks for no outline.
    roundedShape(*canvas.painter, makeRectF(2, 2, 20, 20), 10, kOpaqueGreen, std::nullopt);
    const QImage& image = canvas.finish();
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "corner cut away";
    // (20, 20) lies inside the box but deep in the rounded bottom-right corner, so at most faint
    // coverage is allowed.
    EXPECT_LT(image.pixelColor(20, 20).alpha(), 16) << "far corner cut away";
    EXPECT_EQ(image.pixelColor(12, 12), QColor(0, 255, 0));
    EXPECT_GT(image.pixelColor(3, 12).alpha(), 200) << "straight side is filled";
    EXPECT_EQ(image.pixelColor(22, 12).alpha(), 0) << "nothing past x + width − 1";
}

TEST(RoundedShape, OutlineOnlyLeavesTheInsideClear)
{
    Canvas canvas(24, 24);
    // Only an outline, black at alpha 120. The inside must stay clear while both vertical sides
    // sit on whole columns 2 and 21.
    roundedShape(*canvas.painter, makeRectF(2, 2, 20, 20), 6, std::nullopt, toArgb(0x000000, 120));
    const QImage& image = canvas.finish();
    EXPECT_EQ(image.pixelColor(12, 12).alpha(), 0);
    EXPECT_NEAR(image.pixelColor(2, 12).alpha(), 120, 4) << "left side on column x";
    EXPECT_NEAR(image.pixelColor(21, 12).alpha(), 120, 4) << "right side on column x + width − 1";
}

TEST(RoundedShape, OversizedOrDegenerateCornersStayDefined)
{
    Canvas canvas(24, 24);
    // A radius far beyond half the height must give a capsule, a negative radius a plain
    // rectangle, and an empty box must simply draw nothing. All three calls share one canvas.
    roundedShape(*canvas.painter, makeRectF(2, 2, 20, 10), 500, kOpaqueGreen, kOpaqueRed);
    roundedShape(*canvas.painter, makeRectF(2, 16, 20, 6), -3, kOpaqueGreen, std::nullopt);
    roundedShape(*canvas.painter, makeRectF(0, 0, 0, 0), 5, kOpaqueGreen, kOpaqueRed);
    const QImage& image = canvas.finish();
    EXPECT_EQ(image.pixelColor(12, 7).green(), 255) << "a capsule, still filled in the middle";
    EXPECT_EQ(image.pixelColor(10, 18), QColor(0, 255, 0)) << "negative corner: a plain rectangle";
}

TEST(ClipGuard, ClipsForItsScopeAndRestoresThePainter)
{
    Canvas canvas(20, 20);
    // The opacity is set outside the guard so that its return to 0.5 after the scope shows the
    // guard restores more than the clip.
    canvas.painter->setOpacity(0.5);
    {
        ClipGuard clip(*canvas.painter, makeRectF(5, 5, 5, 5));
        canvas.painter->setOpacity(1.0);
        // The fill covers the whole canvas at full opacity; only the 5 × 5 clip should receive it.
        canvas.painter->fillRect(QRect(0, 0, 20, 20), Qt::red);
    }
    EXPECT_FALSE(canvas.painter->hasClipping());
    EXPECT_DOUBLE_EQ(canvas.painter->opacity(), 0.5);
    EXPECT_EQ(fixtures::paintedBounds(canvas.finish()), QRect(5, 5, 5, 5));
}

TEST(DrawImageClipped, RoundedClipCutsTheCorners)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(20, 20, 0xFF00FF00));
    Canvas canvas(20, 20);
    // A radius of 9 on a 20-pixel image cuts the four corners. Pixels in the middle of each side
    // stay fully inside.
    drawImageClipped(*canvas.painter, image, makeRectF(0, 0, 20, 20), 9, 0, ImageFit::NaturalSize, EdgeFade::Off);
    const QImage& result = canvas.finish();
    EXPECT_EQ(result.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(result.pixelColor(19, 0).alpha(), 0);
    EXPECT_EQ(result.pixelColor(10, 10), QColor(0, 255, 0));
    EXPECT_EQ(result.pixelColor(0, 10), QColor(0, 255, 0)) << "left column inside";
    EXPECT_EQ(result.pixelColor(19, 10), QColor(0, 255, 0)) << "right column inside";
    EXPECT_EQ(result.pixelColor(10, 0), QColor(0, 255, 0)) << "top row inside";
    // Row 5 crosses both top corner arcs. Each pixel there must be fully in or fully out, which
    // shows the rounded clip is hard-edged.
    for (int x = 0; x < 20; ++x) {
        const int alpha = result.pixelColor(x, 5).alpha();
        EXPECT_TRUE(alpha == 0 || alpha == 255) << "whole pixels only, column " << x;
    }
}

TEST(DrawImageClipped, NaturalSizeStaysInsideTheRectangle)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(30, 30, 0xFF00FF00));
    Canvas canvas(40, 40);
    // A 30 × 30 image drawn at natural size into a 10 × 8 rectangle is cut to the rectangle, not
    // scaled.
    drawImageClipped(*canvas.painter, image, makeRectF(5, 5, 10, 8), 0, 0, ImageFit::NaturalSize, EdgeFade::Off);
    EXPECT_EQ(fixtures::paintedBounds(canvas.finish()), QRect(5, 5, 10, 8));
}

TEST(DrawImageClipped, StretchFillsTheRectangle)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(2, 2, 0xFFFF0000));
    Canvas canvas(30, 30);
    // A 2 × 2 image stretched to 20 × 10 must cover the rectangle exactly and be pure red in its
    // centre.
    drawImageClipped(*canvas.painter, image, makeRectF(4, 4, 20, 10), 0, 0, ImageFit::Stretch, EdgeFade::Off);
    const QImage& result = canvas.finish();
    EXPECT_EQ(fixtures::paintedBounds(result), QRect(4, 4, 20, 10));
    EXPECT_EQ(result.pixelColor(14, 9), QColor(255, 0, 0));
}

TEST(DrawImageClipped, FadedEdgesRunIntoTheBackground)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(40, 40, 0xFFFF0000));
    Canvas canvas(60, 60);
    // The image covers only the top-left 40 × 40 of the 60-pixel rectangle. With EdgeFade::On, its
    // right and bottom edges blend into the colour passed before the fit. The uncovered rest shows
    // that colour as opaque blue.
    drawImageClipped(*canvas.painter, image, makeRectF(0, 0, 60, 60), 0, toArgb(0xFF0000, 10), ImageFit::NaturalSize,
                     EdgeFade::On);
    const QImage& result = canvas.finish();
    EXPECT_GT(result.pixelColor(2, 2).red(), 200) << "top-left keeps the image";
    EXPECT_GT(result.pixelColor(38, 2).blue(), 180) << "right edge has faded to the background";
    EXPECT_GT(result.pixelColor(2, 38).blue(), 180) << "bottom edge has faded to the background";
    // Column 30 lies within the fading band of the image's right edge, so red and blue are both
    // clearly present.
    const QColor halfway = result.pixelColor(30, 2);
    EXPECT_GT(halfway.red(), 60);
    EXPECT_GT(halfway.blue(), 60);
    EXPECT_EQ(result.pixelColor(50, 50), QColor(0, 0, 255)) << "the rest is opaque background";
}

TEST(DrawImageClipped, OpacityScalesAlphaAndEmptyImageDrawsNothing)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(10, 10, 0xFF00FF00));
    Canvas canvas(10, 10);
    // Opacity 0.5 halves the alpha of an opaque image to about 128.
    drawImageClipped(*canvas.painter, image, makeRectF(0, 0, 10, 10), 0, 0, ImageFit::Stretch, EdgeFade::Off, 0.5);
    // A default-constructed SkinImage must leave the half-alpha result from the previous call as
    // it is.
    drawImageClipped(*canvas.painter, SkinImage(), makeRectF(0, 0, 10, 10), 0, 0, ImageFit::Stretch, EdgeFade::Off);
    EXPECT_NEAR(canvas.at(5, 5).alpha(), 128, 2);
}

TEST(DrawNineGrid, CornersAndEdgesKeepTheirSize)
{
    // 10 x 10: a 2-pixel red frame around a green middle.
    QImage source = solidImage(10, 10, 0xFFFF0000);
    // Fills source columns and rows 2..7, leaving a 2-pixel red band on every side.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            source.setPixel(x, y, 0xFF00FF00);
    source.setPixel(0, 0, 0xFF0000FF); // marks the top-left corner
    SkinImage image;
    image.loadFromBitmap(source);

    Canvas canvas(40, 30);
    // The destination covers x 5..34 and y 4..23, and the centre cell spans source 2..8. Each
    // frame band therefore keeps 2 pixels: columns 5–6 and 33–34, rows 4–5 and 22–23. Everything
    // between is stretched green.
    drawNineGrid(*canvas.painter, image, makeRectF(5, 4, 30, 20), NineGridCentre{2, 2, 8, 8});
    const QImage& result = canvas.finish();
    EXPECT_EQ(fixtures::paintedBounds(result), QRect(5, 4, 30, 20));
    EXPECT_EQ(result.pixelColor(5, 4), QColor(0, 0, 255)) << "corner pixel unscaled";
    struct Probe {
        QPoint point;
        QColor colour;
    };
    const Probe probes[] = {
        {{6, 14}, Qt::red},    {{7, 14}, Qt::green},  // left edge: 2 pixels wide
        {{33, 14}, Qt::red},   {{32, 14}, Qt::green}, // right edge
        {{20, 5}, Qt::red},    {{20, 6}, Qt::green},  // top edge: 2 pixels high
        {{20, 22}, Qt::red},   {{20, 21}, Qt::green}, // bottom edge
        {{20, 14}, Qt::green},                        // stretched middle
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(result.pixelColor(probe.point), probe.colour) << probe.point.x() << "," << probe.point.y();
}

TEST(DrawNineGrid, DestinationSmallerThanTheCornersShrinksThem)
{
    SkinImage image;
    image.loadFromBitmap(solidImage(10, 10, 0xFFFF0000));
    Canvas canvas(10, 10);
    // The 3 × 3 destination is smaller than the two 4-pixel corners together. The second call
    // passes centre bounds outside the 10 × 10 source, which must be clamped rather than fail.
    drawNineGrid(*canvas.painter, image, makeRectF(0, 0, 3, 3), NineGridCentre{4, 4, 6, 6});
    drawNineGrid(*canvas.painter, image, makeRectF(5, 5, 4, 4), NineGridCentre{-3, 20, 50, 2}); // clamped
    const QImage& result = canvas.finish();
    // The union of the two destinations, x and y 0..2 and 5..8, gives QRect(0, 0, 9, 9).
    EXPECT_EQ(fixtures::paintedBounds(result), QRect(0, 0, 9, 9));
    EXPECT_EQ(result.pixelColor(1, 1), QColor(255, 0, 0));
}

TEST(IsDarkBehind, AllThreeSamplesMustBeDark)
{
    QImage layer(100, 20, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::white);
    // Columns 0..59 are dark and columns 60..99 stay white. A sample at 80 % of the width is
    // therefore dark only while it falls before column 60.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            layer.setPixel(x, y, 0xFF202020);
    EXPECT_TRUE(isDarkBehind(layer, makeRectF(0, 0, 50, 20)));
    EXPECT_FALSE(isDarkBehind(layer, makeRectF(0, 0, 100, 20))) << "the 80 % sample is white";
    EXPECT_TRUE(isDarkBehind(layer, makeRectF(0, 0, 74, 20))) << "80 % of 74 is 59.2, still dark";
    EXPECT_FALSE(isDarkBehind(layer, makeRectF(0, 0, 75, 20))) << "80 % of 75 is 60, white";
    EXPECT_FALSE(isDarkBehind(layer, makeRectF(0, 30, 50, 20))) << "samples outside count as light";
    // A null image has no pixels to sample, so the answer is not dark.
    EXPECT_FALSE(isDarkBehind(QImage(), makeRectF(0, 0, 10, 10)));
}

} // namespace
} // namespace toolkit
