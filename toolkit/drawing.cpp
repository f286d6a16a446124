// Fills, lines, borders, rounded shapes, clips and image drawing. Vector geometry moves by
// half a pixel on its way to QPainter (pixel centres, see rect_f.h); images do not.
#include "toolkit/drawing.h"

#include "toolkit/clip_guard.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit {
namespace {

constexpr qreal kHalfPixel = 0.5;
constexpr int kMaxScratchSide = 16384; // temporary bitmaps larger than this are not made
constexpr qreal kEdgeBias = 1.0 / 64;

// Anti-aliased QPainter centres pixel i on i + 0.5, so toolkit geometry moves by half a
// pixel; aliased QPainter already lights pixel i for a whole-number edge at i.
qreal centreOffset(const QPainter& painter)
{
    return painter.testRenderHint(QPainter::Antialiasing) ? kHalfPixel : 0.0;
}

QRectF toDevice(const QPainter& painter, const RectF& rect)
{
    const qreal offset = centreOffset(painter);
    return QRectF(rect.x + offset, rect.y + offset, rect.width, rect.height);
}

QPainterPath toDevice(const QPainter& painter, const QPainterPath& path)
{
    const qreal offset = centreOffset(painter);
    return path.translated(offset, offset);
}

// Restores the painter's state after a helper has changed pen, brush or hints.
class StateGuard {
public:
    explicit StateGuard(QPainter& painter)
        : painter_(painter)
    {
        painter_.save();
    }
    ~StateGuard() { painter_.restore(); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    QPainter& painter_;
};

// The rectangle whose right and bottom sides run through the last pixel of the box.
RectF innerOutline(const RectF& rect)
{
    return RectF{rect.x, rect.y, rect.width - 1, rect.height - 1};
}

// The ends of the gradient line. A diagonal line runs from one corner at right angles to
// the other diagonal, as far as the point whose perpendicular meets the opposite corner.
std::pair<QPointF, QPointF> gradientLine(const QRectF& device, GradientMode mode)
{
    switch (mode) {
    case GradientMode::Horizontal: return {device.topLeft(), device.topRight()};
    case GradientMode::Vertical: break;
    case GradientMode::ForwardDiagonal:
    case GradientMode::BackwardDiagonal: {
        const qreal w = device.width();
        const qreal h = device.height();
        const qreal squares = w * w + h * h;
        if (squares <= 0)
            break;
        const qreal reach = 2 * w * h / squares;
        if (mode == GradientMode::ForwardDiagonal)
            return {device.topLeft(), device.topLeft() + QPointF(reach * h, reach * w)};
        return {device.topRight(), device.topRight() + QPointF(-reach * h, reach * w)};
    }
    }
    return {device.topLeft(), device.bottomLeft()};
}

QBrush gradientBrush(const QPainter& painter, const RectF& span, Argb from, Argb to, GradientMode mode)
{
    const auto [start, end] = gradientLine(toDevice(painter, span), mode);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, toQColor(from));
    gradient.setColorAt(1, toQColor(to));
    gradient.setSpread(QGradient::ReflectSpread); // tile-flip: mirrored beyond the ends
    return QBrush(gradient);
}

void fillWithBrush(QPainter& painter, const RectF& area, const QBrush& brush)
{
    if (area.isEmpty())
        return;
    painter.fillRect(toDevice(painter, area), brush);
}

void outlineRect(QPainter& painter, const RectF& rect, const QPen& pen)
{
    if (rect.width < 0 || rect.height < 0)
        return;
    StateGuard state(painter);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(toDevice(painter, rect));
}

// Corner sizes beyond the rectangle would fold the outline over itself.
float clampedCorner(const RectF& rect, float cornerSize)
{
    const float limit = std::max(0.0f, std::min(rect.width - 1, rect.height - 1));
    return std::clamp(cornerSize, 0.0f, limit);
}

// The whole pixels whose centres lie inside the path, within the painter's device. Qt would
// clip to a path with soft edges under anti-aliasing; a clip here is a set of whole pixels,
// so that straight clip edges never leave half-covered pixels.
QRegion pixelRegion(const QPainter& painter, const QPainterPath& path)
{
    const QPaintDevice* device = painter.device();
    const QRect deviceRect = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    const QRect area = path.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1) & deviceRect;
    if (area.isEmpty() || area.width() > kMaxScratchSide || area.height() > kMaxScratchSide)
        return QRegion();
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // Aliased filling samples each pixel at its centre. The samples sit a hair right of
        // and below the toolkit's pixel centres, so a pixel whose centre lies exactly on a
        // left or top edge is inside and one on a right or bottom edge is outside.
        QPainter maskPainter(&mask);
        const qreal shift = kHalfPixel - kEdgeBias;
        maskPainter.fillPath(path.translated(shift - area.x(), shift - area.y()), Qt::black);
    }
    QRegion region;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        int x = 0;
        while (x < mask.width()) {
            while (x < mask.width() && qAlpha(row[x]) == 0)
                ++x;
            const int start = x;
            while (x < mask.width() && qAlpha(row[x]) != 0)
                ++x;
            if (x > start)
                region += QRect(area.x() + start, area.y() + y, x - start, 1);
        }
    }
    return region;
}

struct ArcCorner {
    qreal x, y;
    qreal startDegrees; // measured clockwise from the positive x axis, y pointing down
};

QPainterPath closedArcs(const ArcCorner (&arcs)[4], qreal size)
{
    QPainterPath path;
    if (size <= 0) {
        // Arcs of no size are the corners of their boxes: a polygon through them.
        path.moveTo(arcs[0].x, arcs[0].y);
        for (int i = 1; i < 4; ++i)
            path.lineTo(arcs[i].x, arcs[i].y);
        path.closeSubpath();
        return path;
    }
    for (int i = 0; i < 4; ++i) {
        const QRectF box(arcs[i].x, arcs[i].y, size, size);
        // QPainterPath counts angles counter-clockwise; each arc sweeps a quarter clockwise.
        if (i == 0)
            path.arcMoveTo(box, -arcs[i].startDegrees);
        path.arcTo(box, -arcs[i].startDegrees, -90);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPen makePen(Argb colour, float width)
{
    QPen pen(toQColor(colour));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush makeSolidBrush(Argb colour)
{
    return QBrush(toQColor(colour));
}

void fillRect(QPainter& painter, const RectF& rect, Argb colour)
{
    fillWithBrush(painter, innerOutline(rect), makeSolidBrush(colour));
}

void fillGradient(QPainter& painter, const RectF& rect, Argb from, Argb to, GradientMode mode)
{
    if (rect.isEmpty())
        return;
    fillWithBrush(painter, innerOutline(rect), gradientBrush(painter, rect, from, to, mode));
}

void drawLine(QPainter& painter, Argb colour, float x1, float y1, float x2, float y2, float width)
{
    StateGuard state(painter);
    painter.setPen(makePen(colour, width));
    const qreal offset = centreOffset(painter);
    painter.drawLine(QPointF(x1 + offset, y1 + offset), QPointF(x2 + offset, y2 + offset));
}

void drawBorder(QPainter& painter, const RectF& rect, Argb style, std::optional<Argb> colour, float width)
{
    const float x = rect.x;
    const float y = rect.y;
    const float right = rect.x + rect.width - 1;
    const float bottom = rect.y + rect.height - 1;
    switch (style) {
    case BorderStyle::Sunken:
        drawLine(painter, toArgb(0x000000, 160), x, y, right, y, width);
        drawLine(painter, toArgb(0x000000, 160), x, y, x, bottom, width);
        drawLine(painter, toArgb(0xFFFFFF, 245), x, bottom, right, bottom, width / 2);
        drawLine(painter, toArgb(0xFFFFFF, 245), right, y, right, bottom, width / 2);
        break;
    case BorderStyle::Raised:
        drawLine(painter, toArgb(0xFFFFFF, 245), x, y, right - 1, y, width / 2);
        drawLine(painter, toArgb(0xFFFFFF, 245), x, y, x, bottom - 1, width / 2);
        drawLine(painter, toArgb(0x000000, 168), x, bottom, right, bottom, width);
        drawLine(painter, toArgb(0x000000, 168), right, y, right, bottom - 1, width);
        break;
    case BorderStyle::Solid:
        outlineRect(painter, innerOutline(rect), makePen(colour.value_or(toArgb(0x646464, 255)), width));
        break;
    case BorderStyle::Dotted: {
        QPen pen = makePen(colour.value_or(toArgb(0x000000, 90)), width);
        pen.setDashPattern({3, 1}); // three on, one off, in pen widths
        outlineRect(painter, innerOutline(rect), pen);
        break;
    }
    default:
        // The style is the colour; a transparent one (0) leaves nothing to see.
        if ((style >> 24) != 0)
            outlineRect(painter, innerOutline(rect), makePen(style, 1.0f));
        break;
    }
}

QPainterPath roundedPath(const RectF& rect, float cornerSize)
{
    const qreal d = clampedCorner(rect, cornerSize);
    const qreal x = rect.x;
    const qreal y = rect.y;
    const qreal w = rect.width;
    const qreal h = rect.height;
    const ArcCorner arcs[4] = {
        {x, y, 180},
        {x + w - d - 1, y, 270},
        {x + w - d - 1, y + h - d - 1, 0},
        {x, y + h - d - 1, 90},
    };
    return closedArcs(arcs, d);
}

QPainterPath roundedClipPath(const RectF& rect, float cornerSize)
{
    const qreal d = clampedCorner(rect, cornerSize);
    const qreal x = rect.x;
    const qreal y = rect.y;
    const qreal w = rect.width;
    const qreal h = rect.height;
    const ArcCorner arcs[4] = {
        {x + w - d, y, 270},
        {x + w - d, y + h - d - 1, 0},
        {x, y + h - d - 0.5, 90},
        {x, y - 0.5, 180},
    };
    return closedArcs(arcs, d);
}

void fillPath(QPainter& painter, const QPainterPath& path, Argb colour)
{
    painter.fillPath(toDevice(painter, path), makeSolidBrush(colour));
}

void strokePath(QPainter& painter, const QPainterPath& path, Argb colour, float width)
{
    painter.strokePath(toDevice(painter, path), makePen(colour, width));
}

void roundedShape(QPainter& painter, const RectF& rect, float cornerSize, std::optional<Argb> fill,
                  std::optional<Argb> outline, float outlineWidth)
{
    if (rect.width < 1 || rect.height < 1)
        return;
    const QPainterPath path = roundedPath(rect, cornerSize);
    if (fill)
        fillPath(painter, path, *fill);
    if (outline)
        strokePath(painter, path, *outline, outlineWidth);
}

void setClipRect(QPainter& painter, const RectF& rect, Qt::ClipOperation operation)
{
    painter.setClipRect(pixelsCovered(rect), operation);
}

void setClipPath(QPainter& painter, const QPainterPath& path, Qt::ClipOperation operation)
{
    painter.setClipRegion(pixelRegion(painter, path), operation);
}

void resetClip(QPainter& painter)
{
    painter.setClipping(false);
}

void drawImageClipped(QPainter& painter, const SkinImage& image, const RectF& rect, float cornerSize, Argb background,
                      ImageFit fit, EdgeFade fade, qreal opacity)
{
    if (image.isEmpty() || rect.isEmpty())
        return;
    const ClipGuard clip = cornerSize != 0 ? ClipGuard(painter, roundedClipPath(rect, cornerSize))
                                           : ClipGuard(painter, rect);
    painter.setOpacity(painter.opacity() * std::clamp<qreal>(opacity, 0, 1));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    if (fit == ImageFit::Stretch) {
        painter.drawImage(rect.toQRectF(), image.image());
        return;
    }
    if (fade == EdgeFade::Off) {
        painter.drawImage(QPointF(rect.x, rect.y), image.image());
        return;
    }
    // The image at its natural size on the opaque background, its right and bottom edges
    // (up to 100 pixels) running into the background colour.
    const int width = rect.intWidth();
    const int height = rect.intHeight();
    if (width <= 0 || height <= 0 || width > kMaxScratchSide || height > kMaxScratchSide)
        return;
    QImage faded(width, height, QImage::Format_ARGB32_Premultiplied);
    faded.fill(toQColor(withAlpha(background, 255)));
    {
        QPainter scratch(&faded);
        scratch.drawImage(QPointF(0, 0), image.image());
        const int iw = image.width();
        const int ih = image.height();
        const int fadeX = iw > 100 ? 100 : iw / 2;
        const int fadeY = ih > 100 ? 100 : ih / 2;
        const Argb clear = withAlpha(background, 0);
        const Argb solid = withAlpha(background, 255);
        const RectF bottomBand{0, static_cast<float>(ih - fadeY), static_cast<float>(iw),
                               static_cast<float>(fadeY + 1)};
        const RectF rightBand{static_cast<float>(iw - fadeX), 0, static_cast<float>(fadeX + 1), static_cast<float>(ih)};
        fillWithBrush(scratch, bottomBand, gradientBrush(scratch, bottomBand, clear, solid, GradientMode::Vertical));
        fillWithBrush(scratch, rightBand, gradientBrush(scratch, rightBand, clear, solid, GradientMode::Horizontal));
    }
    painter.drawImage(rect.toQRectF(), faded);
}

void drawNineGrid(QPainter& painter, const SkinImage& image, const RectF& destination, const NineGridCentre& centre)
{
    if (image.isEmpty() || destination.isEmpty())
        return;
    const int iw = image.width();
    const int ih = image.height();
    const int left = std::clamp(centre.left, 0, iw);
    const int right = std::clamp(centre.right, left, iw);
    const int top = std::clamp(centre.top, 0, ih);
    const int bottom = std::clamp(centre.bottom, top, ih);

    // Cut lines of one axis: source 0, a, b, size; destination start, start + a', end − c', end,
    // where the fixed parts a and c shrink in proportion when they do not fit.
    auto cuts = [](int size, int first, int second, int start, int length) {
        int fixedLead = first;
        int fixedTrail = size - second;
        if (fixedLead + fixedTrail > length && fixedLead + fixedTrail > 0) {
            fixedLead = static_cast<int>(static_cast<long long>(length) * fixedLead / (fixedLead + fixedTrail));
            fixedTrail = length - fixedLead;
        }
        struct Cuts {
            int source[4];
            int target[4];
        };
        return Cuts{{0, first, second, size}, {start, start + fixedLead, start + length - fixedTrail, start + length}};
    };
    const auto columns = cuts(iw, left, right, destination.intX(), destination.intWidth());
    const auto rows = cuts(ih, top, bottom, destination.intY(), destination.intHeight());

    StateGuard state(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect source(QPoint(columns.source[column], rows.source[row]),
                               QPoint(columns.source[column + 1] - 1, rows.source[row + 1] - 1));
            const QRect target(QPoint(columns.target[column], rows.target[row]),
                               QPoint(columns.target[column + 1] - 1, rows.target[row + 1] - 1));
            if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0)
                continue;
            // A copy of the piece, so that smooth scaling never samples its neighbours.
            painter.drawImage(target, image.image().copy(source));
        }
    }
}

bool isDarkBehind(const QImage& skinLayer, const RectF& rect)
{
    const int y = static_cast<int>(rect.y + rect.height / 2);
    for (float fraction : {0.2f, 0.5f, 0.8f}) {
        const int x = static_cast<int>(rect.x + fraction * rect.width);
        if (!skinLayer.valid(x, y) || !isDarkColor(skinLayer.pixel(x, y)))
            return false;
    }
    return true;
}

} // namespace toolkit
