// Painting of the tree's book and note pictures.
#include "assets/generator/tree_image_painter.h"

#include "assets/generator/drawing_helpers.h"

#include <QLinearGradient>

namespace assetgen {

namespace {

// Opaque white 32-bit canvas: the tree's image list treats white as transparent.
QImage whiteCanvas()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage paintTreeBook()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    smoothPainting(painter);

    // The page block shows along the right and lower edges, under the cover.
    painter.setPen(QPen(QColor(0x8a, 0x8f, 0x99), 1.0));
    painter.setBrush(QColor(0xf7, 0xf1, 0xdf));
    painter.drawRoundedRect(QRectF(4.5, 2.5, 9, 12), 1, 1);

    QLinearGradient cover(QPointF(3, 0), QPointF(13, 0));
    cover.setColorAt(0, QColor(0x2a, 0x6e, 0xc9));
    cover.setColorAt(1, QColor(0x4c, 0x95, 0xe8));
    painter.setPen(QPen(QColor(0x17, 0x42, 0x80), 1.0));
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(2.5, 1.5, 10, 12), 1.2, 1.2);
    // The spine, darker, and a title label on the cover.
    painter.fillRect(QRectF(3, 2, 2, 11), QColor(0x17, 0x4c, 0x97));
    painter.fillRect(QRectF(6.5, 4, 4.5, 2), QColor(255, 255, 255, 210));
    painter.fillRect(QRectF(6.5, 7, 3, 1), QColor(255, 255, 255, 120));
    return image;
}

QImage paintTreeNote()
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    smoothPainting(painter);

    // A small square note with its lower right corner turned up.
    QPainterPath note;
    note.moveTo(3.5, 3.5);
    note.lineTo(12.5, 3.5);
    note.lineTo(12.5, 9.5);
    note.lineTo(9.5, 12.5);
    note.lineTo(3.5, 12.5);
    note.closeSubpath();
    QLinearGradient paper(QPointF(0, 3.5), QPointF(0, 12.5));
    paper.setColorAt(0, QColor(0xff, 0xc2, 0xd8));
    paper.setColorAt(1, QColor(0xff, 0x97, 0xbc));
    painter.setPen(QPen(QColor(0xcf, 0x55, 0x86), 1.0));
    painter.setBrush(paper);
    painter.drawPath(note);

    QPainterPath fold;
    fold.moveTo(12.5, 9.5);
    fold.lineTo(9.5, 9.5);
    fold.lineTo(9.5, 12.5);
    fold.closeSubpath();
    painter.setBrush(QColor(0xe8, 0x74, 0xa0));
    painter.drawPath(fold);

    painter.setPen(QPen(QColor(0xc2, 0x3f, 0x74, 170), 1.0));
    painter.drawLine(QPointF(5, 6), QPointF(11, 6));
    painter.drawLine(QPointF(5, 8.5), QPointF(10.5, 8.5));
    painter.drawLine(QPointF(5, 11), QPointF(8, 11));
    return image;
}

} // namespace assetgen
