// Painting of the caption-button and check-box glyph strips.
#include "assets/generator/glyph_strip_painter.h"

#include "assets/generator/drawing_helpers.h"

#include <QLinearGradient>

#include <cmath>
#include <functional>
#include <numbers>

namespace assetgen {

namespace {

enum class Look { Normal, Hover, Pressed };

// The glyph cell is 18 rows, 2 to 19, of the 20-pixel strip, leaving rows 0 and 1 empty.
constexpr int kGlyphTop = 2;
constexpr int kGlyphHeight = 18; // rows 2 to 19: the strip is 20 pixels high

// The picture of one caption-button kind, drawn in white around `centre`.
using GlyphShape = std::function<void(QPainter&, QPointF centre)>;

// Round caps give the two diagonals 4.2 pixels each way from the centre soft ends.
void drawCloseCross(QPainter& painter, QPointF c)
{
    painter.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-4.2, -4.2), c + QPointF(4.2, 4.2));
    painter.drawLine(c + QPointF(-4.2, 4.2), c + QPointF(4.2, -4.2));
}

// Flooring the centre and adding 0.5 puts the 1-pixel pen on pixel centres, so the 10 x 8 frame
// draws as sharp single-pixel lines.
void drawMaximise(QPainter& painter, QPointF c)
{
    // A window: a thin frame with a heavier title edge, on whole pixels for crispness.
    const QRectF frame(std::floor(c.x()) - 5 + 0.5, std::floor(c.y()) - 4 + 0.5, 10, 8);
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    // A 2-pixel bar over the frame's top edge draws the heavier title edge.
    painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 2), Qt::white);
}

// The front window is one pixel lower and 8 x 7; the path behind it starts and ends on the front
// frame (x = left + 3 on its top, left + 8 its right edge), so no line crosses the front window.
void drawRestore(QPainter& painter, QPointF c)
{
    const double left = std::floor(c.x()) - 5 + 0.5;
    const double top = std::floor(c.y()) - 4 + 0.5;
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The window behind shows only its upper and right edges.
    QPainterPath behind;
    behind.moveTo(left + 3, top);
    behind.lineTo(left + 3, top - 2);
    behind.lineTo(left + 11, top - 2);
    behind.lineTo(left + 11, top + 5);
    behind.lineTo(left + 8, top + 5);
    painter.drawPath(behind);
    const QRectF front(left, top + 1, 8, 7);
    painter.drawRect(front);
    painter.fillRect(QRectF(front.left(), front.top(), front.width(), 2), Qt::white);
}

void drawMinimise(QPainter& painter, QPointF c)
{
    // The bar is 10 x 2 on whole pixels, 3 rows below the centre, so the minimise glyph sits low
    // in the cell.
    painter.fillRect(QRectF(std::floor(c.x()) - 5, std::floor(c.y()) + 3, 10, 2), Qt::white);
}

void drawDropDown(QPainter& painter, QPointF c)
{
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-4.5, -2));
    arrow.lineTo(c + QPointF(4.5, -2));
    arrow.lineTo(c + QPointF(0, 2.8));
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::white);
}

void drawSkinShirt(QPainter& painter, QPointF c)
{
    // A T-shirt: the usual picture for "change the look".
    QPainterPath shirt;
    shirt.moveTo(c + QPointF(-2.2, -5));
    shirt.quadTo(c + QPointF(0, -3), c + QPointF(2.2, -5));
    shirt.lineTo(c + QPointF(6.5, -2.8));
    shirt.lineTo(c + QPointF(5, 0.2));
    shirt.lineTo(c + QPointF(3.5, -0.6));
    shirt.lineTo(c + QPointF(3.5, 5));
    shirt.lineTo(c + QPointF(-3.5, 5));
    shirt.lineTo(c + QPointF(-3.5, -0.6));
    shirt.lineTo(c + QPointF(-5, 0.2));
    shirt.lineTo(c + QPointF(-6.5, -2.8));
    shirt.closeSubpath();
    painter.fillPath(shirt, Qt::white);
}

void drawFeedbackBubble(QPainter& painter, QPointF c)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(c.x() - 6, c.y() - 5, 12, 8.5), 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(c + QPointF(-3, 3));
    tail.lineTo(c + QPointF(-3.5, 6.2));
    tail.lineTo(c + QPointF(0.5, 3));
    tail.closeSubpath();
    painter.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bubble.united(tail));
    // Three dots of "text" inside.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (double dx : {-3.0, 0.0, 3.0})
        painter.drawEllipse(c + QPointF(dx, -0.8), 0.9, 0.9);
}

void drawSettingsGear(QPainter& painter, QPointF c)
{
    constexpr int kTeeth = 8;
    const double outer = 6.0;
    const double inner = 4.4;
    QPainterPath gear;
    // There are 32 points, four per tooth: i % 4 of 0 or 1 is on the outer radius 6 and 2 or 3 on
    // the inner radius 4.4. The -0.5 turns the pattern by half a step (5.625°), so tooth 0 is
    // centred on the x axis.
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points on the outer radius, then two on the inner one.
        const double angle = (i - 0.5) * 2 * std::numbers::pi / (kTeeth * 4);
        const double radius = (i % 4 < 2) ? outer : inner;
        const QPointF point = c + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.0, 2.0);
    // Subtracting the circle of radius 2 leaves a hole in the gear's middle.
    painter.fillPath(gear.subtracted(hole), Qt::white);
}

// The button face behind a glyph: nothing when normal, a light pane on hover and a dark
// one while pressed; the close button turns red instead.
void drawFace(QPainter& painter, QRectF cell, Look look, bool isClose)
{
    if (look == Look::Normal)
        return;
    // Insetting by half a pixel keeps the 1-pixel pen inside the cell and on pixel centres.
    const QRectF face = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill;
    QColor edge;
    if (isClose) {
        // Close: hover is a bright red, pressed a darker and more opaque red. The other buttons
        // lighten by a white wash on hover and darken by a black one when pressed.
        fill = look == Look::Hover ? QColor(0xe8, 0x48, 0x3d, 235) : QColor(0xa8, 0x24, 0x1c, 245);
        edge = QColor(255, 255, 255, look == Look::Hover ? 80 : 40);
    } else {
        fill = look == Look::Hover ? QColor(255, 255, 255, 62) : QColor(0, 0, 0, 70);
        edge = QColor(255, 255, 255, look == Look::Hover ? 90 : 40);
    }
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(face, 3, 3);
    if (look == Look::Hover) {
        QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 60));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gloss);
        // The gloss covers only the upper half of the face, inset by one pixel, and fades from
        // white at alpha 60 to clear by the middle.
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -face.height() / 2), 2, 2);
    }
}

// One glyph: face, then the shape with a faint dark copy under it so that white reads on
// light skins too.
void drawGlyph(QImage& strip, int x, int width, Look look, bool isClose, const GlyphShape& shape)
{
    QPainter painter(&strip);
    smoothPainting(painter);
    const QRectF cell(x, kGlyphTop, width, kGlyphHeight);
    // The clip keeps the face and shape inside the cell, so the antialiased edges never reach the
    // neighbouring glyphs.
    painter.setClipRect(cell);
    drawFace(painter, cell, look, isClose);

    const QPointF centre(x + width / 2.0, kGlyphTop + kGlyphHeight / 2.0);
    // The dark copy is the shape drawn one pixel lower on its own canvas. SourceIn then fills the
    // cell with black at alpha 80 only where the shape has coverage; resetTransform puts the fill
    // back on the cell's own rows.
    QImage shadow = transparentCanvas(strip.width(), strip.height());
    {
        QPainter shadowPainter(&shadow);
        smoothPainting(shadowPainter);
        shadowPainter.setClipRect(cell);
        shadowPainter.translate(0, 1);
        shape(shadowPainter, centre);
        shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shadowPainter.resetTransform();
        shadowPainter.fillRect(cell, QColor(0, 0, 0, 80));
    }
    // The dark copy goes down first, and the white shape over it, so the dark edge shows only
    // below the glyph.
    painter.drawImage(0, 0, shadow);
    shape(painter, centre);
}

} // namespace

QImage paintCaptionGlyphs()
{
    // 729 = 120 + 21 × 29: three close cells at x = 0, 40 and 80 (each 39 wide with a 1-pixel
    // gap), then 21 cells 28 wide on a 29-pixel pitch, the last at x = 700 ending at 728.
    QImage strip = transparentCanvas(729, 20);
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};

    // variant is both the cell number and the index into looks, so the close glyphs run normal,
    // hover, pressed from left to right.
    for (int variant = 0; variant < 3; ++variant)
        drawGlyph(strip, variant * 40, 39, looks[variant], true, drawCloseCross);

    const GlyphShape kinds[] = {drawMaximise,  drawRestore,        drawMinimise,    drawDropDown,
                                drawSkinShirt, drawFeedbackBubble, drawSettingsGear};
    int x = 120;
    // Each kind draws three cells in the order of looks before the next kind starts, so the index
    // k of a glyph is 3 × kind + look.
    for (const GlyphShape& kind : kinds) {
        for (Look look : looks) {
            drawGlyph(strip, x, 28, look, false, kind);
            x += 29;
        }
    }
    return strip;
}

QImage paintCheckBoxGlyphs()
{
    QImage strip = transparentCanvas(68, 17);
    QPainter painter(&strip);
    smoothPainting(painter);
    // glyph bit 0 marks hot and glyph >= 2 checked, which gives the order unchecked, unchecked
    // hot, checked, checked hot. Each 14-pixel box starts at glyph × 17 + 1.5, so glyph 2 spans x
    // 35.5 to 49.5 with its pen on pixel centres.
    for (int glyph = 0; glyph < 4; ++glyph) {
        const bool checked = glyph >= 2;
        const bool hot = glyph % 2 == 1;
        const QRectF box(glyph * 17 + 1.5, 1.5, 14, 14);

        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(255, 255, 255, 245));
        fill.setColorAt(1, hot ? QColor(0xd6, 0xe8, 0xfb, 245) : QColor(0xe4, 0xea, 0xf1, 240));
        painter.setPen(QPen(hot ? QColor(0x2f, 0x86, 0xe3) : QColor(0x7d, 0x90, 0xa7), 1.0));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 2.5, 2.5);
        if (hot) {
            // A soft inner ring shows that the box is under the mouse.
            painter.setPen(QPen(QColor(0x9c, 0xca, 0xf6, 170), 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 1.8, 1.8);
        }
        if (checked) {
            QPainterPath tick;
            // The tick goes down from (3.2, 7.4) to (6, 10.2) and then up to (11, 4), relative to
            // the box; the 2.2-pixel pen with round joins keeps the corner full.
            tick.moveTo(box.left() + 3.2, box.top() + 7.4);
            tick.lineTo(box.left() + 6.0, box.top() + 10.2);
            tick.lineTo(box.left() + 11.0, box.top() + 4.0);
            painter.setPen(QPen(hot ? QColor(0x14, 0x72, 0xe0) : QColor(0x1b, 0x5f, 0xb8), 2.2, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    }
    return strip;
}

} // namespace assetgen
