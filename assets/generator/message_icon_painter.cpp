// Painting of the message icons: a glossy disc in the icon's colour with a white sign.
#include "assets/generator/message_icon_painter.h"

#include "assets/generator/drawing_helpers.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace assetgen {

namespace {

// Shared stroke width for the cross, the exclamation stem and the tick. The question mark uses its
// own 3.8.
constexpr double kSignWidth = 4.2;

QPen signPen()
{
    return QPen(Qt::white, kSignWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each sign is drawn around the centre (20, 20) of its 40 x 40 cell.
void drawCross(QPainter& painter)
{
    painter.setPen(signPen());
    // Both strokes end 6.2 units from the centre (20, 20) on each axis.
    painter.drawLine(QPointF(13.8, 13.8), QPointF(26.2, 26.2));
    painter.drawLine(QPointF(13.8, 26.2), QPointF(26.2, 13.8));
}

void drawExclamation(QPainter& painter)
{
    painter.setPen(signPen());
    // The round cap extends the stem to 24.6. The dot's top sits at 28.6 - 2.5 = 26.1, which
    // leaves a visible gap of 1.5.
    painter.drawLine(QPointF(20, 11.5), QPointF(20, 22.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 28.6), 2.5, 2.5);
}

void drawQuestion(QPainter& painter)
{
    // An open hook: round over the top, down to the right, then back to the stem.
    QPainterPath hook;
    // The bow is centred at (20, 15.4), above the cell centre, which leaves room for the stem and
    // dot below.
    const QRectF bow(14.6, 10.2, 10.8, 10.4);
    hook.arcMoveTo(bow, 165);
    // Sweeps 230 degrees clockwise from 165 degrees, ending at -65 degrees on the lower right of
    // the bow. quadTo then bends the line to the stem at x = 20.
    hook.arcTo(bow, 165, -230);
    hook.quadTo(QPointF(20, 21.6), QPointF(20, 23.6));
    painter.setPen(QPen(Qt::white, 3.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 29.2), 2.4, 2.4);
}

void drawInformation(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 11.8), 2.6, 2.6);
    // The stem is centred on x = 20: 17.9 + 4.2 / 2.
    painter.drawRoundedRect(QRectF(17.9, 16.2, 4.2, 13.2), 1.8, 1.8);
}

void drawTick(QPainter& painter)
{
    QPainterPath tick;
    tick.moveTo(12.6, 20.6);
    tick.lineTo(17.8, 25.8);
    tick.lineTo(27.6, 14.6);
    painter.setPen(signPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

// Holds the three stops of the disc's radial gradient and the function that paints the white sign.
// drawIcon calls the sign function twice, once for its shadow and once for the sign itself.
struct MessageIcon {
    QColor light;
    QColor base;
    QColor dark;
    void (*sign)(QPainter&);
};

void drawIcon(QPainter& painter, const MessageIcon& icon)
{
    const QPointF centre(20, 20);
    const double radius = 16.2;
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    // The shadow is painted first so that the disc covers it.
    drawSoftShadow(painter, disc, QPointF(0, 1.0), 1, QColor(0, 0, 0, 90));

    // The gradient centre lies up and left of the disc centre, with radius 1.7 * 16.2, about 27.5.
    // The light colour sits at the top left and the dark colour reaches the far edge.
    QRadialGradient body(QPointF(15, 12), radius * 1.7);
    body.setColorAt(0, icon.light);
    body.setColorAt(0.55, icon.base);
    body.setColorAt(1, icon.dark);
    painter.setPen(QPen(icon.dark.darker(115), 1.0));
    painter.setBrush(body);
    painter.drawPath(disc);

    // Gloss on the upper half.
    QPainterPath gloss;
    gloss.addEllipse(QRectF(8, 4.5, 24, 15));
    QLinearGradient glossShade(QPointF(0, 4.5), QPointF(0, 19.5));
    glossShade.setColorAt(0, QColor(255, 255, 255, 110));
    glossShade.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(gloss, glossShade);

    // A faint shadow under the sign, then the sign itself.
    painter.save();
    painter.translate(0, 0.9);
    painter.setOpacity(0.25);
    // The sign is painted on its own canvas. SourceIn then recolours every painted pixel black
    // while keeping its coverage, so the shadow has the sign's exact shape at 25% opacity, shifted
    // 0.9 down.
    QImage sign = transparentCanvas(40, 40);
    {
        QPainter signPainter(&sign);
        smoothPainting(signPainter);
        icon.sign(signPainter);
        signPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        signPainter.fillRect(sign.rect(), Qt::black);
    }
    painter.drawImage(0, 0, sign);
    painter.restore();
    // Painted after restore, so the real sign has no offset and full opacity and lies over its
    // shadow.
    icon.sign(painter);
}

} // namespace

QImage paintMessageIcons()
{
    // Array order sets the column order in the strip: cross, exclamation, question, information,
    // tick.
    const MessageIcon icons[] = {
        {QColor(0xff, 0x8a, 0x7e), QColor(0xe2, 0x3d, 0x33), QColor(0xa9, 0x1f, 0x18), drawCross},
        {QColor(0xff, 0xd0, 0x78), QColor(0xf5, 0x9a, 0x1f), QColor(0xc9, 0x6d, 0x08), drawExclamation},
        {QColor(0x8f, 0xc8, 0xff), QColor(0x34, 0x8a, 0xe4), QColor(0x1a, 0x5a, 0xb0), drawQuestion},
        {QColor(0x8f, 0xc8, 0xff), QColor(0x2f, 0x7f, 0xdc), QColor(0x16, 0x52, 0xa6), drawInformation},
        {QColor(0x98, 0xe6, 0x8c), QColor(0x3b, 0xb3, 0x4a), QColor(0x1f, 0x7f, 0x30), drawTick},
    };
    QImage strip = transparentCanvas(200, 40);
    for (int column = 0; column < 5; ++column) {
        // Each icon is painted on its own cell so that a shadow never bleeds into the next.
        QImage cell = transparentCanvas(40, 40);
        {
            // This painter ends at the closing brace, before the cell is drawn into the strip.
            QPainter painter(&cell);
            smoothPainting(painter);
            drawIcon(painter, icons[column]);
        }
        QPainter painter(&strip);
        painter.drawImage(column * 40, 0, cell);
    }
    return strip;
}

} // namespace assetgen
