// Canvases, noise, blur and shadows for the asset generator.
#include "assets/generator/drawing_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage opaqueCanvas(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void smoothPainting(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The same x, y and seed always give the same value, so the noise repeats exactly between runs.
double latticeNoise(int x, int y, uint32_t seed)
{
    // A small integer hash (xorshift-multiply); good enough for texture and repeatable.
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Only the low 24 bits are kept and divided by 2^24, so the largest result is 0xFFFFFF /
    // 0x1000000, just below 1.
    return (h & 0xFFFFFFu) / double(0x1000000);
}

// std::floor rather than truncation keeps negative coordinates in the right cell. The smoothstep
// weights t²(3 - 2t) blend the four corner values bilinearly, so at integer points the result is
// exactly latticeNoise.
double valueNoise(double x, double y, uint32_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = latticeNoise(ix, iy, seed) * (1 - tx) + latticeNoise(ix + 1, iy, seed) * tx;
    const double bottom = latticeNoise(ix, iy + 1, seed) * (1 - tx) + latticeNoise(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

// octaves must be at least 1, or total stays 0. Each octave's seed is shifted by 101 so that the
// layers differ. Three octaves weigh 1, 0.5 and 0.25, and dividing by their total of 1.75 keeps
// the sum in [0, 1).
double fractalNoise(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += valueNoise(x, y, seed + octave * 101u) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight /= 2;
    }
    return sum / total;
}

namespace {

// One horizontal box-blur pass over premultiplied ARGB, written transposed so that the
// same routine blurs the columns on the next call.
QImage boxBlurTransposed(const QImage& source, int radius)
{
    const int width = source.width();
    const int height = source.height();
    // The target swaps width and height, and the pixel at (x, y) is written to row x, column y.
    QImage target(height, width, QImage::Format_ARGB32_Premultiplied);
    const int span = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto pixel = [&](int x) { return row[std::clamp(x, 0, width - 1)]; };
        // Reads outside the row are clamped to its first or last pixel, so the edges repeat
        // instead of fading. With radius 2 the first window sums the pixels at x = -2 to 2 (that
        // is, p0, p0, p0, p1, p2), and span is 5.
        int a = 0, r = 0, g = 0, b = 0;
        for (int x = -radius; x <= radius; ++x) {
            const QRgb p = pixel(x);
            a += qAlpha(p), r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
        for (int x = 0; x < width; ++x) {
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(x));
            // Integer division truncates each channel's average; premultiplied channels never
            // exceed alpha, so the averages keep that order.
            out[y] = qRgba(r / span, g / span, b / span, a / span);
            // The window slides one pixel: the leftmost pixel leaves and the next one on the right
            // enters, so each output costs constant work.
            const QRgb leaving = pixel(x - radius);
            const QRgb entering = pixel(x + radius + 1);
            a += qAlpha(entering) - qAlpha(leaving);
            r += qRed(entering) - qRed(leaving);
            g += qGreen(entering) - qGreen(leaving);
            b += qBlue(entering) - qBlue(leaving);
        }
    }
    return target;
}

} // namespace

QImage blurred(const QImage& image, int radius)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A radius of 0 or less returns the converted copy unblurred.
    if (radius <= 0)
        return result;
    for (int pass = 0; pass < 3; ++pass)
        result = boxBlurTransposed(boxBlurTransposed(result, radius), radius);
    return result;
}

void drawSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, QColor colour)
{
    // The shadow layer covers the whole device; a device of zero width gives a null size.
    const QSize size = painter.device()->width() > 0 ? QSize(painter.device()->width(), painter.device()->height())
                                                     : QSize();
    QImage layer = transparentCanvas(size.width(), size.height());
    {
        QPainter layerPainter(&layer);
        smoothPainting(layerPainter);
        // Copying the caller's transform makes the shape land on the same device pixels; the
        // offset is applied after it, in the caller's coordinates.
        layerPainter.setTransform(painter.transform());
        layerPainter.translate(offset);
        layerPainter.fillPath(shape, colour);
    }
    painter.save();
    // The layer is already in device pixels, so it is drawn with no transform; save/restore gives
    // the caller back its own transform.
    painter.resetTransform();
    painter.drawImage(0, 0, blurred(layer, radius));
    painter.restore();
}

QColor mixColours(QColor from, QColor to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // t is clamped first, and each channel is rounded to the nearest integer: from 0 to 255 at t =
    // 0.5 gives 127.5, which rounds to 128.
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

} // namespace assetgen
