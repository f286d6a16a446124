// Popular-colour quantisation for the palette entries of icon files.
#include "assets/generator/palette_quantizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace assetgen {

namespace {

// Collects the pixel count and the channel sums for one cell of 5 bits per channel. The palette
// colour is the cell's mean.
struct Bucket {
    int count = 0;
    long red = 0, green = 0, blue = 0;
};

int bucketOf(QRgb colour)
{
    // Packs the top five bits of red, green and blue into bits 14-10, 9-5 and 4-0. For example,
    // (255, 128, 0) gives 31744 + 512 = 32256.
    return (qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | (qBlue(colour) >> 3);
}

int nearestIndex(const std::vector<QRgb>& palette, QRgb colour)
{
    // Starts at 1, so an opaque pixel is never given the masked entry 0.
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    // Entry 0 is reserved for masked pixels, so opaque ones search from entry 1.
    for (size_t i = 1; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        // Weighted like the eye: green matters most, blue least.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

IndexedImage quantize(const QImage& image, int paletteSize)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    IndexedImage result;
    result.width = straight.width();
    result.height = straight.height();

    std::vector<Bucket> buckets(1 << 15);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            // Pixels below half alpha become mask-only and never take part in choosing colours.
            if (qAlpha(row[x]) < 128)
                continue;
            Bucket& bucket = buckets[bucketOf(row[x])];
            ++bucket.count;
            bucket.red += qRed(row[x]);
            bucket.green += qGreen(row[x]);
            bucket.blue += qBlue(row[x]);
        }
    }

    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(buckets.size()); ++i) {
        if (buckets[i].count > 0)
            order.push_back(i);
    }
    // Most used first; ties broken by bucket number so the result never depends on sort
    // stability.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return buckets[a].count != buckets[b].count ? buckets[a].count > buckets[b].count : a < b;
    });

    // Entry 0 is kept for masked pixels. The loop stops at paletteSize, so at most paletteSize - 1
    // buckets become colours.
    result.palette.push_back(qRgb(0, 0, 0));
    for (int i : order) {
        if (static_cast<int>(result.palette.size()) == paletteSize)
            break;
        const Bucket& bucket = buckets[i];
        result.palette.push_back(
            qRgb(int(bucket.red / bucket.count), int(bucket.green / bucket.count), int(bucket.blue / bucket.count)));
    }
    if (result.palette.size() == 1)
        result.palette.push_back(qRgb(0, 0, 0)); // nothing opaque: keep a valid entry 1

    result.indexes.resize(size_t(result.width) * result.height);
    result.transparent.resize(result.indexes.size());
    for (int y = 0; y < straight.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const size_t at = size_t(y) * result.width + x;
            result.transparent[at] = qAlpha(row[x]) < 128;
            // A transparent pixel gets index 0. The ico writer's mask hides it whatever colour
            // entry 0 holds.
            result.indexes[at] = result.transparent[at] ? 0
                                                        : static_cast<uint8_t>(nearestIndex(result.palette, row[x]));
        }
    }
    return result;
}

} // namespace assetgen
