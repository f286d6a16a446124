// Painting of the button pictures, the magnifier and the tray picture. Each is drawn in
// a 40-unit design square scaled to its pixel size.
#include "assets/generator/icon_painter.h"

#include "assets/generator/drawing_helpers.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kDesignSize = 40.0;

// A painter on `image` whose coordinates run over the 40-unit design square.
struct DesignPainter {
    explicit DesignPainter(QImage& image)
        : painter(&image)
    {
        smoothPainting(painter);
        painter.scale(image.width() / kDesignSize, image.height() / kDesignSize);
    }
    QPainter painter;
};

// A width in design units that stays at least `minPixels` wide once scaled to `size`.
double strokeWidth(double designWidth, double minPixels, int size)
{
    return std::max(designWidth, minPixels * kDesignSize / size);
}

// The asterisk of ".*": three strokes through one centre.
QPainterPath asteriskPath(QPointF centre, double radius)
{
    QPainterPath path;
    for (int spoke = 0; spoke < 3; ++spoke) {
        const double angle = std::numbers::pi / 2 + spoke * std::numbers::pi / 3;
        const QPointF reach(radius * std::cos(angle), radius * std::sin(angle));
        path.moveTo(centre - reach);
        path.lineTo(centre + reach);
    }
    return path;
}

// The magnifier: a metal ring around a pale blue lens and a dark handle towards the
// lower right. `size` is the pixel size the design square is drawn at.
void drawMagnifier(QPainter& painter, int size, bool withPatternMark)
{
    // With room for a shadow, the design is drawn a little smaller so that the shadow
    // is not cut off by the image's edge.
    if (size >= 32) {
        painter.translate(20, 20);
        painter.scale(0.88, 0.88);
        painter.translate(-20, -20);
    }
    const QPointF centre(16, 16);
    const double lensRadius = 11;
    const double ring = strokeWidth(3.4, 1.6, size);
    const double handle = strokeWidth(6.5, 3.0, size);

    QPainterPath silhouette;
    silhouette.addEllipse(centre, lensRadius + ring / 2, lensRadius + ring / 2);
    QPainterPathStroker handleStroker;
    handleStroker.setWidth(handle);
    handleStroker.setCapStyle(Qt::RoundCap);
    QPainterPath handleLine;
    handleLine.moveTo(24.5, 24.5);
    handleLine.lineTo(35, 35);
    silhouette = silhouette.united(handleStroker.createStroke(handleLine));
    if (size >= 32)
        drawSoftShadow(painter, silhouette, QPointF(0.8, 1.2), std::max(1, size / 40), QColor(0, 20, 50, 110));

    // Handle first, so that the ring covers its upper end.
    QLinearGradient handleShade(QPointF(27, 32), QPointF(32, 27));
    handleShade.setColorAt(0, QColor(0x2b, 0x2f, 0x36));
    handleShade.setColorAt(0.5, QColor(0x5a, 0x61, 0x6d));
    handleShade.setColorAt(1, QColor(0x26, 0x29, 0x30));
    painter.setPen(QPen(QBrush(handleShade), handle, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24.5, 24.5), QPointF(35, 35));

    QRadialGradient lens(QPointF(12, 11), lensRadius * 1.6);
    lens.setColorAt(0, QColor(0xf2, 0xfa, 0xff, 235));
    lens.setColorAt(1, QColor(0x8c, 0xc8, 0xf5, 215));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lens);
    painter.drawEllipse(centre, lensRadius, lensRadius);

    if (withPatternMark) {
        // ".*" inside the lens: the match is a pattern found.
        const QColor ink(0x1a, 0x5c, 0xae);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(11.5, 20.2), 1.9, 1.9);
        painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(asteriskPath(QPointF(19, 13.5), 4.6));
        painter.setPen(Qt::NoPen);
    }

    // A crescent of reflected light on the upper left of the glass.
    if (size >= 24) {
        QPainterPath glint;
        glint.addEllipse(centre, lensRadius - 2.2, lensRadius - 2.2);
        QPainterPath cut;
        cut.addEllipse(centre + QPointF(2.2, 2.2), lensRadius - 2.0, lensRadius - 2.0);
        painter.fillPath(glint.subtracted(cut), QColor(255, 255, 255, 200));
    }

    QLinearGradient metal(QPointF(6, 6), QPointF(26, 26));
    metal.setColorAt(0, QColor(0xf5, 0xf8, 0xfb));
    metal.setColorAt(0.55, QColor(0xa9, 0xb6, 0xc4));
    metal.setColorAt(1, QColor(0x6c, 0x7b, 0x8c));
    painter.setPen(QPen(QBrush(metal), ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, lensRadius, lensRadius);
    painter.setPen(QPen(QColor(0x3b, 0x4a, 0x5c, 190), strokeWidth(0.7, 0.6, size)));
    painter.drawEllipse(centre, lensRadius + ring / 2, lensRadius + ring / 2);
}

// An arrow along a circular arc, with a triangular head at its end.
void drawArcArrow(QPainter& painter, QPointF centre, double radius, double startDegrees, double sweepDegrees,
                  QColor light, QColor dark)
{
    const double width = 5.0;
    const double endRadians = (startDegrees + sweepDegrees) * std::numbers::pi / 180.0;
    const QPointF end(centre.x() + radius * std::cos(endRadians), centre.y() - radius * std::sin(endRadians));
    // The direction of travel at the end of a counter-clockwise (positive) or clockwise sweep.
    const double direction = sweepDegrees > 0 ? 1.0 : -1.0;
    const QPointF tangent(-std::sin(endRadians) * direction, -std::cos(endRadians) * direction);
    const QPointF normal(-tangent.y(), tangent.x());

    // The shaft stops short of the tip so that the head's point stays sharp.
    const double shaftSweep = sweepDegrees - direction * 16.0;
    QPainterPath shaft;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    shaft.arcMoveTo(circle, startDegrees);
    shaft.arcTo(circle, startDegrees, shaftSweep);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath shape = stroker.createStroke(shaft);

    const QPointF tip = end + tangent * 3.5;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(end - tangent * 4.5 + normal * 5.0);
    head.lineTo(end - tangent * 4.5 - normal * 5.0);
    head.closeSubpath();
    shape = shape.united(head).simplified();

    QLinearGradient shade(centre - QPointF(0, radius + 4), centre + QPointF(0, radius + 4));
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    painter.setPen(QPen(dark.darker(140), 0.8));
    painter.setBrush(shade);
    painter.drawPath(shape);
}

} // namespace

QImage paintMagnifier(int size)
{
    QImage image = transparentCanvas(size, size);
    DesignPainter design(image);
    drawMagnifier(design.painter, size, false);
    return image;
}

QImage paintMatchImage()
{
    QImage image = transparentCanvas(40, 40);
    DesignPainter design(image);
    drawMagnifier(design.painter, 40, true);
    return image;
}

QImage paintReplaceImage()
{
    QImage image = transparentCanvas(40, 40);
    DesignPainter design(image);
    QPainter& painter = design.painter;
    const QPointF centre(20, 20);
    QPainterPath silhouette;
    silhouette.addEllipse(centre, 15.5, 15.5);
    QPainterPath hole;
    hole.addEllipse(centre, 7, 7);
    drawSoftShadow(painter, silhouette.subtracted(hole), QPointF(0.8, 1.2), 1, QColor(0, 20, 50, 90));
    // Green runs over the top to the right, orange under the bottom back to the left.
    drawArcArrow(painter, centre, 11.5, 165, -140, QColor(0x7c, 0xd9, 0x6b), QColor(0x2e, 0x9a, 0x3c));
    drawArcArrow(painter, centre, 11.5, -15, -140, QColor(0xff, 0xc0, 0x5c), QColor(0xe0, 0x74, 0x16));
    return image;
}

QImage paintCodeImage()
{
    QImage image = transparentCanvas(40, 40);
    DesignPainter design(image);
    QPainter& painter = design.painter;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(5, 5, 30, 29), 7, 7);
    drawSoftShadow(painter, tile, QPointF(0.8, 1.4), 1, QColor(0, 20, 50, 110));

    QLinearGradient face(QPointF(0, 5), QPointF(0, 34));
    face.setColorAt(0, QColor(0xa0, 0x74, 0xe8));
    face.setColorAt(1, QColor(0x5b, 0x35, 0xb0));
    painter.setPen(QPen(QColor(0x3f, 0x22, 0x85), 0.8));
    painter.setBrush(face);
    painter.drawPath(tile);
    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(6.5, 6.5, 27, 12.5), 5.5, 5.5);
    QLinearGradient glossShade(QPointF(0, 6.5), QPointF(0, 19.5));
    glossShade.setColorAt(0, QColor(255, 255, 255, 90));
    glossShade.setColorAt(1, QColor(255, 255, 255, 10));
    painter.fillPath(gloss, glossShade);

    QPainterPath mark;
    mark.moveTo(14, 14.5);
    mark.lineTo(9, 20);
    mark.lineTo(14, 25.5);
    mark.moveTo(26, 14.5);
    mark.lineTo(31, 20);
    mark.lineTo(26, 25.5);
    mark.moveTo(22.5, 13);
    mark.lineTo(17.5, 27);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x2a, 0x10, 0x60, 120), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark.translated(0, 0.8));
    painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    return image;
}

QImage paintOpenImage()
{
    QImage image = transparentCanvas(40, 40);
    DesignPainter design(image);
    QPainter& painter = design.painter;

    QPainterPath back;
    back.moveTo(4, 10);
    back.quadTo(4, 8, 6, 8);
    back.lineTo(14, 8);
    back.lineTo(17, 11);
    back.lineTo(30.5, 11);
    back.quadTo(32.5, 11, 32.5, 13);
    back.lineTo(32.5, 32);
    back.lineTo(4, 32);
    back.closeSubpath();
    QPainterPath front;
    front.moveTo(9, 17);
    front.lineTo(36, 17);
    front.lineTo(32.5, 32);
    front.lineTo(4, 32);
    front.closeSubpath();
    drawSoftShadow(painter, back.united(front), QPointF(0.8, 1.4), 1, QColor(0, 20, 50, 110));

    QLinearGradient backShade(QPointF(0, 8), QPointF(0, 32));
    backShade.setColorAt(0, QColor(0xf0, 0xb4, 0x3a));
    backShade.setColorAt(1, QColor(0xc7, 0x85, 0x18));
    painter.setPen(QPen(QColor(0x9a, 0x62, 0x0c), 0.8));
    painter.setBrush(backShade);
    painter.drawPath(back);

    // A sheet of paper standing in the folder, tilted a little.
    painter.save();
    painter.translate(20, 20);
    painter.rotate(-6);
    painter.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 0.6));
    painter.setBrush(QColor(0xfb, 0xfc, 0xfe));
    painter.drawRect(QRectF(-10, -8, 19, 16));
    painter.setPen(QPen(QColor(0xa8, 0xc4, 0xe4), 1.0));
    for (double y = -5; y < 2; y += 2.5)
        painter.drawLine(QPointF(-7.5, y), QPointF(6.5, y));
    painter.restore();

    QLinearGradient frontShade(QPointF(0, 17), QPointF(0, 32));
    frontShade.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    frontShade.setColorAt(1, QColor(0xf3, 0xae, 0x2c));
    painter.setPen(QPen(QColor(0xa8, 0x6b, 0x0e), 0.8));
    painter.setBrush(frontShade);
    painter.drawPath(front);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 0.9));
    painter.drawLine(QPointF(9.8, 18.2), QPointF(34.6, 18.2));
    return image;
}

QImage paintTrayPicture(int size)
{
    QImage image = transparentCanvas(size, size);
    DesignPainter design(image);
    QPainter& painter = design.painter;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 36, 36), 8, 8);
    QLinearGradient face(QPointF(0, 2), QPointF(0, 38));
    face.setColorAt(0, QColor(0x4d, 0x9b, 0xec));
    face.setColorAt(1, QColor(0x1d, 0x5c, 0xb4));
    painter.setPen(QPen(QColor(0x15, 0x45, 0x8a), 1.2));
    painter.setBrush(face);
    painter.drawPath(tile);
    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(4, 4, 32, 15), 6, 6);
    QLinearGradient glossShade(QPointF(0, 4), QPointF(0, 19));
    glossShade.setColorAt(0, QColor(255, 255, 255, 95));
    glossShade.setColorAt(1, QColor(255, 255, 255, 8));
    painter.fillPath(gloss, glossShade);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(12.5, 27.5), 3.6, 3.6);
    painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(asteriskPath(QPointF(25, 15.5), 8.0));
    return image;
}

} // namespace assetgen
