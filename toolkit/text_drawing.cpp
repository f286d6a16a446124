// Text measuring and drawing of drawing.h: program text is converted to UTF-16 here, laid
// out by TextLayout, and drawn line by line with its hotkey underlines and effects.
#include "toolkit/drawing.h"

#include "toolkit/text_conversion.h"
#include "toolkit/text_layout.h"

#include <QFontMetricsF>

#include <cmath>

namespace toolkit {
namespace {

// The limit is checked against the bitmap side, which is the box side plus two pixels, truncated
// to whole pixels; only the glow is skipped, and the text is still drawn.
constexpr int kMaxGlowSide = 8192; // text boxes beyond this get no glow bitmap

// The horizontal alignment is passed in separately because drawText derives it from its alignment
// code; the other options are copied onto a generic typographic format.
SkinStringFormat formatFromOptions(const TextOptions& options, int horizontalAlignment)
{
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    format.setAlignment(static_cast<StringAlignment>(horizontalAlignment));
    format.setTrimming(options.trimming);
    format.setHotkeyPrefix(options.hotkeyPrefix);
    format.setFlags(options.formatFlags);
    return format;
}

// Draws a laid-out text with its box's top-left corner at `origin`.
void drawLayout(QPainter& painter, const TextLayout& layout, const QFont& font, QPointF origin, QSizeF box, Argb colour)
{
    // Returning before save() leaves the painter untouched when there is no line to draw.
    if (layout.lines().empty())
        return;
    // save() and restore() bracket the clip, font and pen, so the caller's painter state is
    // unchanged afterwards.
    painter.save();
    if (layout.clipsToBox())
        painter.setClipRect(QRectF(origin, box), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(toQColor(colour));
    const QFontMetricsF metrics(font);
    for (const TextLine& line : layout.lines()) {
        const QPointF lineOrigin = origin + line.origin;
        // Line origins are the top-left of each line box, while drawText takes a baseline, so the
        // ascent is added: origin (10, 20) with ascent 9 draws on y = 29.
        const QPointF baseline(lineOrigin.x(), lineOrigin.y() + layout.ascent());
        painter.drawText(baseline, line.text);
        // Hotkey underlines are drawn by hand: x is the advance of the text before the character,
        // the width is that one character's advance, and the bar is at least one pixel thick; for
        // index 2 of "Open" the bar starts after "Op".
        for (int index : line.underlined) {
            const qreal x = baseline.x() + metrics.horizontalAdvance(line.text.left(index));
            const qreal width = metrics.horizontalAdvance(line.text.mid(index, 1));
            const qreal thickness = std::max<qreal>(1, metrics.lineWidth());
            painter.fillRect(QRectF(x, baseline.y() + metrics.underlinePos(), width, thickness), toQColor(colour));
        }
    }
    painter.restore();
}

// The soft glow: the text four times, offset by one and two pixels, into a bitmap two
// pixels larger than the box; shrunk to a third and stretched back, which blurs it.
void drawGlow(QPainter& painter, const TextLayout& layout, const QFont& font, const RectF& rect, Argb colour)
{
    // A 100 by 20 box gives a 102 by 22 bitmap, which is shrunk below to 34 by 7.
    const int width = static_cast<int>(rect.width + 2);
    const int height = static_cast<int>(rect.height + 2);
    // Bitmap sides under three pixels would shrink to nothing.
    if (width / 3 <= 0 || height / 3 <= 0 || width > kMaxGlowSide || height > kMaxGlowSide)
        return;
    QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before any text is drawn into it.
    glow.fill(Qt::transparent);
    {
        // This painter lives only inside the block, so painting on the bitmap has ended before the
        // bitmap is scaled.
        QPainter glowPainter(&glow);
        glowPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QSizeF box(rect.width, rect.height);
        for (QPointF offset : {QPointF(1, 1), QPointF(1, 2), QPointF(2, 1), QPointF(2, 2)})
            drawLayout(glowPainter, layout, font, offset, box, colour);
    }
    const QImage small = glow.scaled(width / 3, height / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The reduced image is stretched back over the box, moved two pixels up and left; the smooth
    // transform produces the blur.
    painter.drawImage(QRectF(rect.x - 2, rect.y - 2, rect.width + 2, rect.height + 3), small);
    painter.restore();
}

} // namespace

// Moves the layout's box-relative bounds onto the layout rectangle, so a layout at (5, 5) with
// bounds (0, 0, 40, 12) gives (5, 5, 40, 12); with no font there is no result, and a null format
// means the generic default.
std::optional<RectF> measureText(std::string_view text, const std::optional<QFont>& font, const RectF& layout,
                                 const SkinStringFormat* format)
{
    if (!font)
        return std::nullopt;
    const TextLayout laidOut(toWideText(text), *font, QSizeF(layout.width, layout.height),
                             format ? *format : SkinStringFormat::genericDefault());
    const QRectF bounds = laidOut.bounds();
    return RectF{static_cast<float>(layout.x + bounds.x()), static_cast<float>(layout.y + bounds.y()),
                 static_cast<float>(bounds.width()), static_cast<float>(bounds.height())};
}

// first and count index the UTF-16 text after conversion, not the GBK bytes; a null range box
// means none of those characters is shown, for example because all of them lie past the line
// limit.
std::optional<RectF> measureCharacterRange(std::string_view text, const std::optional<QFont>& font, const RectF& layout,
                                           const SkinStringFormat& format, int first, int count)
{
    if (!font || count <= 0)
        return std::nullopt;
    const TextLayout laidOut(toWideText(text), *font, QSizeF(layout.width, layout.height), format);
    const QRectF bounds = laidOut.characterRangeBounds(first, count);
    if (bounds.isNull())
        return std::nullopt;
    return RectF{static_cast<float>(layout.x + bounds.x()), static_cast<float>(layout.y + bounds.y()),
                 static_cast<float>(bounds.width()), static_cast<float>(bounds.height())};
}

void drawTextWithFormat(QPainter& painter, const RectF& rect, std::string_view text, const std::optional<QFont>& font,
                        Argb colour, const SkinStringFormat& format)
{
    if (!font || text.empty())
        return;
    const QSizeF box(rect.width, rect.height);
    const TextLayout layout(toWideText(text), *font, box, format);
    drawLayout(painter, layout, *font, QPointF(rect.x, rect.y), box, colour);
}

void drawText(QPainter& painter, const RectF& rect, std::string_view text, const std::optional<QFont>& font,
              Argb colour, const TextOptions& options)
{
    if (!font || text.empty())
        return;
    const int code = static_cast<int>(options.alignment);
    // Codes 0 to 5 are kept and any other code becomes 0; code % 3 picks the horizontal alignment,
    // and codes 3 to 5 also centre vertically, so code 4 gives horizontal 1 with vertical
    // centring.
    const int alignment = code >= 0 && code <= 5 ? code : 0;
    const SkinStringFormat format = formatFromOptions(options, alignment % 3);
    const std::u16string wide = toWideText(text);

    RectF box = rect;
    if (alignment >= 3) {
        // Centre vertically: the box shrinks to the measured height, in whole pixels.
        const TextLayout measured(wide, *font, QSizeF(rect.width, rect.height), format);
        if (measured.lines().empty())
            return; // no whole line fits (line limit): nothing to centre or draw
        const qreal measuredHeight = measured.bounds().height();
        // For example, y 10, height 40 and a measured height of 15 give y = trunc(22.5) = 22 and
        // height 15.
        box.y = std::trunc(rect.y + (rect.height - measuredHeight) / 2);
        box.height = static_cast<float>(std::trunc(measuredHeight));
    }
    const QSizeF size(box.width, box.height);
    // The text is laid out again in the shrunken box; the layout's whole-line tolerance keeps the
    // truncated height from dropping the last line.
    const TextLayout layout(wide, *font, size, format);

    if (options.effect != TextEffect::None) {
        // With no effect colour set, dark text gets a light effect and any other text gets a dark
        // one.
        const Argb effectColour = options.effectColour.value_or(isDarkColor(colour) ? toArgb(0xFFFFFF, 90)
                                                                                    : toArgb(0x000000, 70));
        switch (options.effect) {
        case TextEffect::ShadowUpLeft:
            drawLayout(painter, layout, *font, QPointF(box.x - 1, box.y - 1), size, effectColour);
            break;
        case TextEffect::ShadowDownRight:
            drawLayout(painter, layout, *font, QPointF(box.x + 1, box.y + 1), size, effectColour);
            break;
        case TextEffect::Glow: drawGlow(painter, layout, *font, box, effectColour); break;
        default: break;
        }
    }
    // The text itself is drawn last so that it lies over the shadow or glow.
    drawLayout(painter, layout, *font, QPointF(box.x, box.y), size, colour);
}

} // namespace toolkit
