// Text measuring and drawing: alignment, vertical centring, wrapping, line limits,
// trimming, hotkey prefixes, effects and bad input, read back from pixels and measurements.
#include "tests/toolkit/canvas.h"
#include "text/gbk_literal.h"
#include "toolkit/drawing.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using text::gbk;

namespace toolkit {
namespace {

using fixtures::Canvas;
using fixtures::inkBounds;

constexpr Argb kBlack = 0xFF000000;

QFont testFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

QImage drawn(int width, int height, const RectF& rect, std::string_view text, const TextOptions& options,
             Argb colour = kBlack)
{
    Canvas canvas(width, height, Qt::white);
    drawText(*canvas.painter, rect, text, testFont(), colour, options);
    return canvas.finish();
}

TEST(DrawText, HorizontalAlignmentPlacesTheInk)
{
    // The box runs from x 10 to 129, so its right edge is pixel 129 and its centre is 10 + 120 / 2
    // = 70. The canvas is 140 wide, so ink placed past the box would still show.
    const RectF rect = makeRectF(10, 5, 120, 20);
    const QRect nearInk = inkBounds(drawn(140, 30, rect, "Hello", {.alignment = TextAlignment(0)}));
    const QRect centreInk = inkBounds(drawn(140, 30, rect, "Hello", {.alignment = TextAlignment(1)}));
    const QRect farInk = inkBounds(drawn(140, 30, rect, "Hello", {.alignment = TextAlignment(2)}));
    // A null ink rectangle here means nothing was drawn. Stopping at this point keeps the later
    // edge checks from comparing empty rectangles.
    ASSERT_FALSE(nearInk.isNull());
    EXPECT_NEAR(nearInk.left(), 10, 2);
    EXPECT_NEAR(farInk.right(), 129, 2);
    EXPECT_NEAR(centreInk.center().x(), 70, 2);
    // Alignment only moves the line. The same glyphs must give the same ink width at every
    // position.
    EXPECT_EQ(nearInk.width(), farInk.width());
    EXPECT_EQ(nearInk.top(), farInk.top()) << "alignments 0 to 2 keep the text at the top";
}

TEST(DrawText, AlignmentsThreeToFiveCentreVertically)
{
    // The box is 80 high, so vertically centred ink should have its middle near y 40. Top-aligned
    // ink starts within the first 10 rows.
    const RectF rect = makeRectF(0, 0, 120, 80);
    const QRect top = inkBounds(drawn(120, 80, rect, "Hello", {.alignment = TextAlignment(0)}));
    EXPECT_LT(top.top(), 10);
    // Alignments 3, 4 and 5 are each checked for centring and unchanged width. Only 5 is also
    // checked for its horizontal place below.
    for (int alignment : {3, 4, 5}) {
        const QRect ink = inkBounds(drawn(120, 80, rect, "Hello", {.alignment = TextAlignment(alignment)}));
        EXPECT_NEAR(ink.center().y(), 40, 4) << alignment;
        EXPECT_EQ(ink.width(), top.width()) << alignment;
    }
    const QRect right = inkBounds(drawn(120, 80, rect, "Hello", {.alignment = TextAlignment(5)}));
    // A far-aligned line in a box 120 wide ends at pixel 119, the box's last column.
    EXPECT_NEAR(right.right(), 119, 2);
}

TEST(DrawText, ClipsToItsBoxUnlessToldNotTo)
{
    // Twenty-six capitals at 12 pixels are much wider than the 60-pixel box; the trimming test
    // measures them at over 150. Any cut or clip therefore shows plainly.
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const RectF rect = makeRectF(0, 0, 60, 20);
    // NoWrap keeps the text on one line. Only the clip can then stop the ink at pixel 59, the
    // box's last column.
    const QRect clipped = inkBounds(drawn(200, 20, rect, text, {.formatFlags = StringFormatFlag::NoWrap}));
    EXPECT_LE(clipped.right(), 59);
    const QRect spilled = inkBounds(
        drawn(200, 20, rect, text, {.formatFlags = StringFormatFlag::NoWrap | StringFormatFlag::NoClip}));
    EXPECT_GT(spilled.right(), 100) << "no trimming, no clip: the text runs on";
}

TEST(DrawText, TrimmingShortensTextThatDoesNotFit)
{
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const RectF rect = makeRectF(0, 0, 60, 20);
    // NoClip is set so that only the trimming, not the clip, can keep the ink inside the box.
    const std::uint32_t flags = StringFormatFlag::NoWrap | StringFormatFlag::NoClip;
    // Trimmings 1 to 5 are each checked. With 0 and NoClip the line would spill past the box, as
    // the test above shows.
    for (int trimming = 1; trimming <= 5; ++trimming) {
        const QRect ink = inkBounds(
            drawn(200, 20, rect, text, {.trimming = StringTrimming(trimming), .formatFlags = flags}));
        ASSERT_FALSE(ink.isNull()) << trimming;
        EXPECT_LE(ink.right(), 60) << "trimming " << trimming << " keeps the text in its box";
        // Ink past pixel 40 of the 60 shows that the trimmed line keeps most of the box filled
        // instead of dropping the text.
        EXPECT_GT(ink.right(), 40) << "trimming " << trimming << " keeps what fits";
    }
    // The measured width tells the ellipsis forms from the plain cuts.
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(flags);
    // A zero-size layout box sets no limit, so this is the width of the whole untrimmed line.
    const float fullWidth = measureText(text, testFont(), makeRectF(0, 0, 0, 0), &format)->width;
    format.setTrimming(StringTrimming::EllipsisCharacter);
    const float trimmedWidth = measureText(text, testFont(), rect, &format)->width;
    EXPECT_GT(fullWidth, 150);
    EXPECT_LE(trimmedWidth, 60);
    EXPECT_GT(trimmedWidth, 45);
}

TEST(MeasureText, EveryTrimmingFitsAVeryLongLineIntoItsBox)
{
    // Five thousand copies of one letter are far wider than 300 pixels. Every trimming must cut
    // most of the text yet still fill the box to within 20 pixels.
    const std::string text(5000, 'w');
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(StringFormatFlag::NoWrap);
    for (int trimming = 1; trimming <= 5; ++trimming) {
        format.setTrimming(StringTrimming(trimming));
        const auto box = measureText(text, testFont(), makeRectF(0, 0, 300, 20), &format);
        ASSERT_TRUE(box.has_value());
        EXPECT_LE(box->width, 300) << trimming;
        EXPECT_GT(box->width, 280) << trimming;
    }
}

TEST(DrawText, EllipsisPathKeepsTheEndOfTheText)
{
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(StringFormatFlag::NoWrap);
    format.setTrimming(StringTrimming::EllipsisPath);
    // Counting from 0, index 10 is the first letter of "deeper", in the middle of the path. The
    // last index is the final 't' of the file name.
    const std::string text = "C:\\folder\\deeper\\file.txt";
    const RectF box = makeRectF(0, 0, 70, 20);
    // The last character is still shown: its range measures inside the box.
    const auto last = measureCharacterRange(text, testFont(), box, format, static_cast<int>(text.size()) - 1, 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_LE(last->x + last->width, 70.5f);
    EXPECT_FALSE(measureCharacterRange(text, testFont(), box, format, 10, 1).has_value())
        << "a character from the middle is gone";
}

TEST(MeasureText, WrapsAndLimitsLines)
{
    const std::string text = "one two three four five six seven eight nine ten";
    const QFont font = testFont();
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    // With no flags, wrapping is on and partly shown lines are kept. The height then follows the
    // number of lines laid out.
    format.setFlags(0);
    // One short word in a zero-size box measures the height of a single line. The checks below use
    // it as their unit.
    const auto oneLine = measureText("one", font, makeRectF(0, 0, 0, 0), &format);
    ASSERT_TRUE(oneLine.has_value());
    const float lineHeight = oneLine->height;
    EXPECT_GT(lineHeight, 10);

    // A width of 80 with a height of 0 wraps at 80 pixels and sets no limit on the number of
    // lines.
    const auto wrapped = measureText(text, font, makeRectF(0, 0, 80, 0), &format);
    EXPECT_LE(wrapped->width, 80);
    EXPECT_GE(wrapped->height, 3 * lineHeight) << "several lines";

    // This box holds two full lines and the upper half of a third line.
    const float twoAndAHalf = 2.5f * lineHeight;
    const auto partial = measureText(text, font, makeRectF(0, 0, 80, twoAndAHalf), &format);
    EXPECT_FLOAT_EQ(partial->height, 3 * lineHeight) << "a partly visible third line counts";
    format.setFlags(StringFormatFlag::LineLimit);
    const auto whole = measureText(text, font, makeRectF(0, 0, 80, twoAndAHalf), &format);
    EXPECT_FLOAT_EQ(whole->height, 2 * lineHeight) << "line limit: whole lines only";

    format.setFlags(StringFormatFlag::NoWrap);
    EXPECT_FLOAT_EQ(measureText(text, font, makeRectF(0, 0, 80, 0), &format)->height, lineHeight);
    // CR LF must count as one break, not two. Otherwise the three pieces of text would measure as
    // four lines.
    EXPECT_FLOAT_EQ(measureText("a\r\nb\nc", font, makeRectF(0, 0, 0, 0), &format)->height, 3 * lineHeight)
        << "CR LF, LF and CR each end a line";
}

TEST(MeasureText, TextCutShortByTheBoxEndsInAnEllipsisOnItsLastLine)
{
    const std::string text(100, 'k'); // no blanks: every line is as full as it can be
    const QFont font = testFont();
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(StringFormatFlag::LineLimit);
    // An empty RectF sets no width or height limit, so "k" measures one line's height.
    const float lineHeight = measureText("k", font, {}, &format)->height;
    // The box is exactly two lines high and 90 wide. With LineLimit, only two full lines of 'k'
    // can show.
    const RectF box = makeRectF(0, 0, 90, 2 * lineHeight);
    // The lambda checks every character index and keeps the highest one whose one-character range
    // still measures. That is the last character shown.
    auto lastShown = [&] {
        int last = -1;
        for (int i = 0; i < static_cast<int>(text.size()); ++i)
            if (measureCharacterRange(text, font, box, format, i, 1))
                last = i;
        return last;
    };
    const int untrimmed = lastShown();
    format.setTrimming(StringTrimming::EllipsisCharacter);
    const int trimmed = lastShown();
    EXPECT_FLOAT_EQ(measureText(text, font, box, &format)->height, 2 * lineHeight);
    EXPECT_GT(untrimmed, 15) << "two lines of characters";
    EXPECT_LT(trimmed, untrimmed) << "the ellipsis takes the place of the last characters";
    // About half of the untrimmed count is where the first line ends. A trimmed last index above
    // that, plus 2, means the first line kept all its characters.
    EXPECT_GT(trimmed, untrimmed / 2 + 2) << "and only of the last characters of the second line";
}

TEST(MeasureText, TrailingBlanksCountOnlyWhenAsked)
{
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(StringFormatFlag::NoWrap);
    // Without MeasureTrailingSpaces, the three trailing blanks add no width at all.
    const float without = measureText("ab   ", testFont(), {}, &format)->width;
    EXPECT_FLOAT_EQ(without, measureText("ab", testFont(), {}, &format)->width);
    format.setFlags(StringFormatFlag::NoWrap | StringFormatFlag::MeasureTrailingSpaces);
    // Three blanks at 12 pixels must add more than 5 pixels once trailing blanks are measured.
    EXPECT_GT(measureText("ab   ", testFont(), {}, &format)->width, without + 5);
}

TEST(MeasureText, AlignmentMovesTheMeasuredBox)
{
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setAlignment(StringAlignment::Far);
    format.setLineAlignment(StringAlignment::Center);
    // The layout spans x 10 to 110 and y 20 to 60. Far puts the right edge at 10 + 100 = 110, and
    // Center puts the middle at 20 + 40 / 2 = 40.
    const RectF layout = makeRectF(10, 20, 100, 40);
    const auto box = measureText("abc", testFont(), layout, &format);
    ASSERT_TRUE(box.has_value());
    EXPECT_FLOAT_EQ(box->x + box->width, 110);
    EXPECT_NEAR(box->y + box->height / 2, 40, 0.01);
}

TEST(MeasureCharacterRange, RangesTileTheLine)
{
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setFlags(StringFormatFlag::NoWrap | StringFormatFlag::MeasureTrailingSpaces);
    // The text is five characters, 'a', 'b', two double-byte characters and 'c', in seven bytes.
    // Range indices count characters, so they run from 0 to 4.
    const std::string text = gbk(u"ab正则c");
    // A zero-size layout at (5, 7) sets no limit. The first character starts at x 5, and every
    // range starts at y 7.
    const RectF layout = makeRectF(5, 7, 0, 0);
    const auto whole = measureText(text, testFont(), layout, &format);
    float x = 5;
    for (int i = 0; i < 5; ++i) {
        const auto box = measureCharacterRange(text, testFont(), layout, format, i, 1);
        ASSERT_TRUE(box.has_value()) << i;
        EXPECT_NEAR(box->x, x, 0.01) << "character " << i << " starts where the previous ended";
        EXPECT_GT(box->width, 0);
        EXPECT_FLOAT_EQ(box->y, 7);
        // The next character is expected to start at this one's right edge.
        x = box->x + box->width;
    }
    // The last right edge meets the whole text's right edge. The one-character ranges therefore
    // cover the line with no gap and no overlap.
    EXPECT_NEAR(x, whole->x + whole->width, 0.01);
    const auto chinese = measureCharacterRange(text, testFont(), layout, format, 2, 2);
    EXPECT_GT(chinese->width, 20) << "two double-byte characters are two wide characters";
    // Index 9 lies past the fifth character and gives no range. A length of 0 gives no range
    // either.
    EXPECT_FALSE(measureCharacterRange(text, testFont(), layout, format, 9, 1).has_value());
    EXPECT_FALSE(measureCharacterRange(text, testFont(), layout, format, 0, 0).has_value());
}

TEST(DrawText, HotkeyPrefixUnderlinesOrHides)
{
    const RectF rect = makeRectF(0, 0, 100, 20);
    // No descenders in "Hot", so an underline is the lowest ink.
    const QRect shown = inkBounds(drawn(100, 20, rect, "&Hot", {.hotkeyPrefix = HotkeyPrefix(1)}));
    const QRect hidden = inkBounds(drawn(100, 20, rect, "&Hot", {.hotkeyPrefix = HotkeyPrefix(2)}));
    const QRect literal = inkBounds(drawn(100, 20, rect, "&Hot", {.hotkeyPrefix = HotkeyPrefix(0)}));
    const QRect plain = inkBounds(drawn(100, 20, rect, "Hot", {}));
    EXPECT_EQ(hidden, plain) << "the & is dropped";
    EXPECT_GT(shown.bottom(), hidden.bottom()) << "the underline sits below the text";
    EXPECT_GT(literal.width(), plain.width() + 4) << "mode 0 shows the &";
    // Under mode 1, "&&" collapses to one literal '&'. So "a&&b" must give the same ink as "a&b"
    // drawn with prefixes off.
    const QRect doubled = inkBounds(drawn(100, 20, rect, "a&&b", {.hotkeyPrefix = HotkeyPrefix(1)}));
    const QRect single = inkBounds(drawn(100, 20, rect, "a&b", {.hotkeyPrefix = HotkeyPrefix(0)}));
    EXPECT_EQ(doubled, single) << "&& stands for one &";
}

TEST(DrawText, ShadowEffectsDrawAnOffsetCopyInTheEffectColour)
{
    const RectF rect = makeRectF(10, 10, 100, 20);
    // A pixel counts only if its red is strong and its green weak. The black text and the white
    // background both fail this, so only the effect colour is found.
    auto redPixels = [](const QImage& image) {
        return fixtures::boundsWhere(image, [](QColor c) { return c.red() > 150 && c.green() < 120; });
    };
    const QImage plain = drawn(130, 40, rect, "Shadow", {});
    const QImage downRight = drawn(130, 40, rect, "Shadow",
                                   {.effect = TextEffect::ShadowDownRight, .effectColour = 0xFFFF0000});
    const QImage upLeft = drawn(130, 40, rect, "Shadow",
                                {.effect = TextEffect::ShadowUpLeft, .effectColour = 0xFFFF0000});
    EXPECT_TRUE(redPixels(plain).isNull());
    const QRect ink = inkBounds(plain);
    // A down-right shadow ends one pixel right of and below the text's ink. An up-left shadow
    // starts one pixel left of and above it.
    EXPECT_EQ(redPixels(downRight).bottomRight(), ink.bottomRight() + QPoint(1, 1));
    EXPECT_EQ(redPixels(upLeft).topLeft(), ink.topLeft() - QPoint(1, 1));
}

TEST(DrawText, GlowSpreadsAHaloAroundTheText)
{
    const RectF rect = makeRectF(20, 20, 100, 20);
    // The text is white here, so its extent is read with paintedBounds on canvases made without a
    // white fill, not with inkBounds.
    Canvas plainCanvas(140, 60);
    drawText(*plainCanvas.painter, rect, "Glow", testFont(), 0xFFFFFFFF, {});
    Canvas glowCanvas(140, 60);
    drawText(*glowCanvas.painter, rect, "Glow", testFont(), 0xFFFFFFFF, {.effect = TextEffect::Glow});
    const QRect text = fixtures::paintedBounds(plainCanvas.finish());
    const QImage& glowing = glowCanvas.finish();
    const QRect halo = fixtures::paintedBounds(glowing);
    // The halo must cover the whole text and reach past it sideways.
    EXPECT_TRUE(halo.contains(text));
    EXPECT_GT(halo.width(), text.width());
    // White text is light, so the default halo is dark and faint.
    const QColor below = glowing.pixelColor(text.center().x(), text.bottom() + 2);
    EXPECT_GT(below.alpha(), 0);
    EXPECT_LT(below.alpha(), 90);
    EXPECT_LT(below.lightness(), 60);
}

// A box too small to shrink for the blur, or too large for a glow bitmap, gets no glow: the
// picture is the plain text's.
TEST(DrawText, GlowOnATinyOrHugeBoxIsSkippedButTheTextStillDraws)
{
    // One half-pixel box is too small, and the two others are too large, one 10000 wide and one
    // 10000 tall.
    const RectF boxes[] = {makeRectF(2, 2, 0.5f, 0.5f), makeRectF(2, 2, 10000, 20), makeRectF(2, 2, 40, 10000)};
    for (const RectF& box : boxes) {
        // NoClip lets the "x" show even from the half-pixel box, so the plain picture is not
        // empty.
        const QImage plain = drawn(60, 40, box, "x", {.formatFlags = StringFormatFlag::NoClip});
        const QImage glowing = drawn(
            60, 40, box, "x",
            {.formatFlags = StringFormatFlag::NoClip, .effect = TextEffect::Glow, .effectColour = 0xFFFF0000});
        EXPECT_FALSE(inkBounds(glowing).isNull()) << box.width << " x " << box.height;
        // The images must be equal pixel for pixel. Not even a faint red halo may be added.
        EXPECT_EQ(glowing, plain) << box.width << " x " << box.height;
    }
}

TEST(DrawText, BadInputGivesADefinedResult)
{
    const RectF rect = makeRectF(0, 0, 100, 20);
    // No font: nothing measured, nothing drawn.
    Canvas canvas(100, 20, Qt::white);
    // The copy is taken before drawing, so the image after the font-less calls can be compared
    // with it exactly.
    const QImage before = canvas.image.copy();
    drawText(*canvas.painter, rect, "text", std::nullopt, kBlack, {});
    drawTextWithFormat(*canvas.painter, rect, "text", std::nullopt, kBlack, SkinStringFormat::genericTypographic());
    EXPECT_EQ(canvas.finish(), before);
    // measureText without a format argument still gives no value when there is no font.
    EXPECT_FALSE(measureText("text", std::nullopt, rect).has_value());

    // Bytes that are not GBK become "?" and are drawn as such.
    const std::string broken = "\x81\xFF\x80";
    EXPECT_EQ(inkBounds(drawn(100, 20, rect, broken, {})).isNull(), false);
    // A width above zero shows that the replacement characters take up space when measured.
    EXPECT_GT(measureText(broken, testFont(), {})->width, 0);

    // Out-of-range options fall back to near alignment and no trimming.
    const QRect odd = inkBounds(
        drawn(100, 20, rect, "x",
              {.alignment = TextAlignment(9), .trimming = StringTrimming(17), .hotkeyPrefix = HotkeyPrefix(-2)}));
    // A left edge within 3 pixels shows that alignment 9 fell back to near alignment.
    EXPECT_LT(odd.left(), 3);

    // Empty text measures as an empty box and draws nothing.
    EXPECT_EQ(*measureText("", testFont(), makeRectF(3, 4, 50, 50)), makeRectF(3, 4, 0, 0));
    EXPECT_TRUE(inkBounds(drawn(100, 20, rect, "", {})).isNull());
    // Text after a NUL byte is not part of the text.
    EXPECT_EQ(inkBounds(drawn(100, 20, rect, std::string("ab\0cd", 5), {})), inkBounds(drawn(100, 20, rect, "ab", {})));
}

TEST(DrawText, LineLimitInABoxLowerThanALineDrawsNothing)
{
    // Alignment 0 is top-aligned and 4 is vertically centred. Under LineLimit, neither may draw a
    // line taller than the 5-pixel box.
    for (int alignment : {0, 4}) {
        const QImage image = drawn(100, 30, makeRectF(0, 10, 100, 5), "Hello",
                                   {.alignment = TextAlignment(alignment), .formatFlags = StringFormatFlag::LineLimit});
        EXPECT_TRUE(inkBounds(image).isNull()) << alignment;
    }
}

TEST(DrawText, DoubleByteTextIsDrawn)
{
    const QRect ink = inkBounds(drawn(100, 20, makeRectF(0, 0, 100, 20), gbk(u"正则表达式"), {}));
    // Over 50 pixels for five characters means each averages over 10 pixels wide.
    EXPECT_GT(ink.width(), 50) << "five full-width characters at 12 pixels";
}

} // namespace
} // namespace toolkit
