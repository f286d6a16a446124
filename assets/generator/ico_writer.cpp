// Icon container writing: header, directory and PNG or bitmap payloads, little-endian.
#include "assets/generator/ico_writer.h"

#include "assets/generator/palette_quantizer.h"

#include <QBuffer>

#include <cstdint>
#include <stdexcept>

namespace assetgen {

namespace {

// Writes only the low eight bits of value. The wider writers call it on shifted copies, which
// gives little-endian output: putU16 with 0x0120 writes 0x20 and then 0x01.
void putU8(QByteArray& out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
}

void putU16(QByteArray& out, unsigned value)
{
    putU8(out, value);
    putU8(out, value >> 8);
}

void putU32(QByteArray& out, uint32_t value)
{
    // Writes the low 16-bit half first, so the four bytes come out least significant first.
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// Bitmap rows are padded to a multiple of four bytes.
int rowStride(int width, int bitsPerPixel)
{
    // Rounds the row's bit count up to a multiple of 32 and converts it to bytes. Width 5 at 4
    // bits is 20 bits, giving (20+31)/32 = 1, so 4 bytes. A 48-pixel mask row is 48 bits, giving
    // 79/32 = 2, so 8 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

int bitsPerPixelOf(IconPayload payload)
{
    // Gives the bit count for the directory entry. PNG payloads count as 32 because pngBytes
    // always encodes from ARGB32.
    switch (payload) {
    case IconPayload::Png:
    case IconPayload::Bitmap32: return 32;
    case IconPayload::Bitmap8: return 8;
    case IconPayload::Bitmap4: return 4;
    }
    return 32;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to ARGB32 first keeps an alpha channel in the PNG. An encoding failure throws, so
    // an empty payload is never written.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding of an icon image failed");
    return bytes;
}

// The BITMAPINFOHEADER of an icon image: the height counts the colour rows and the mask
// rows together, so it is twice the image height.
void putBitmapHeader(QByteArray& out, int width, int height, int bitsPerPixel, int paletteSize)
{
    // For a 16 x 16 image at 32 bits, the colour data is 64 * 16 = 1024 bytes and the mask is 4 *
    // 16 = 64 bytes, so the size field holds 1088.
    const int colourBytes = rowStride(width, bitsPerPixel) * height;
    const int maskBytes = rowStride(width, 1) * height;
    putU32(out, 40);
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height * 2));
    putU16(out, 1); // planes
    putU16(out, bitsPerPixel);
    putU32(out, 0); // no compression
    putU32(out, static_cast<uint32_t>(colourBytes + maskBytes));
    putU32(out, 0); // horizontal resolution: unused in icons
    putU32(out, 0); // vertical resolution
    // Used-colour count: 0 for 32-bit images, where no palette follows; 16 or 256 when
    // palettedBytes writes a table.
    putU32(out, static_cast<uint32_t>(paletteSize));
    putU32(out, 0); // all colours important
}

// The AND mask: one bit per pixel, set where the pixel is transparent, rows bottom-up.
template <typename IsTransparent>
void putMask(QByteArray& out, int width, int height, IsTransparent isTransparent)
{
    const int stride = rowStride(width, 1);
    // Each row starts zeroed, so opaque pixels keep 0 bits. Bit 7 of byte x/8 is the leftmost
    // pixel: x = 10 sets 0x20 in byte 1.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (isTransparent(x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

QByteArray bitmap32Bytes(const QImage& image)
{
    // Format_ARGB32 holds colours not premultiplied by alpha, so the colour bytes below are
    // written as they are.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    const int width = straight.width();
    const int height = straight.height();
    QByteArray out;
    putBitmapHeader(out, width, height, 32, 0);
    // Rows are written bottom-up in B, G, R, A order. Four bytes per pixel is always a multiple of
    // four, so these rows need no padding.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            putU8(out, qBlue(row[x]));
            putU8(out, qGreen(row[x]));
            putU8(out, qRed(row[x]));
            putU8(out, qAlpha(row[x]));
        }
    }
    // Readers that ignore the alpha channel fall back on the mask, so it must agree with it.
    putMask(out, width, height,
            [&](int x, int y) { return qAlpha(reinterpret_cast<const QRgb*>(straight.constScanLine(y))[x]) < 128; });
    return out;
}

QByteArray palettedBytes(const QImage& image, int bitsPerPixel)
{
    // Gives 256 entries for 8 bits and 16 for 4 bits. quantize returns at most this many colours,
    // so every index fits in the pixel field.
    const int paletteSize = 1 << bitsPerPixel;
    const IndexedImage indexed = quantize(image, paletteSize);
    QByteArray out;
    putBitmapHeader(out, indexed.width, indexed.height, bitsPerPixel, paletteSize);
    for (int i = 0; i < paletteSize; ++i) {
        // Colours missing from a short palette are padded with black, so the table always has the
        // paletteSize entries that the header declares. Each entry is B, G, R and a zero byte.
        const QRgb colour = i < static_cast<int>(indexed.palette.size()) ? indexed.palette[i] : qRgb(0, 0, 0);
        putU8(out, qBlue(colour));
        putU8(out, qGreen(colour));
        putU8(out, qRed(colour));
        putU8(out, 0);
    }
    const int stride = rowStride(indexed.width, bitsPerPixel);
    for (int y = indexed.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < indexed.width; ++x) {
            // The quantizer's indexes are stored top-down in row-major order. Only the output rows
            // run bottom-up.
            const uint8_t index = indexed.indexes[size_t(y) * indexed.width + x];
            if (bitsPerPixel == 8) {
                row[x] = static_cast<char>(index);
            } else {
                const int shift = (x % 2 == 0) ? 4 : 0; // high nibble holds the left pixel
                // In a 4-bit row, pixels 0 and 1 share byte 0: x = 0 goes into the high nibble and
                // x = 1 into the low nibble. OR-ing works because the row starts zeroed.
                row[x / 2] = static_cast<char>(row[x / 2] | (index << shift));
            }
        }
        out.append(row);
    }
    // The quantizer marks the same alpha < 128 pixels as transparent and gives them index 0, so
    // the mask and the colour data agree.
    putMask(out, indexed.width, indexed.height,
            [&](int x, int y) { return indexed.transparent[size_t(y) * indexed.width + x]; });
    return out;
}

QByteArray payloadBytes(const IconEntry& entry)
{
    switch (entry.payload) {
    case IconPayload::Png: return pngBytes(entry.image);
    case IconPayload::Bitmap32: return bitmap32Bytes(entry.image);
    case IconPayload::Bitmap8: return palettedBytes(entry.image, 8);
    case IconPayload::Bitmap4: return palettedBytes(entry.image, 4);
    }
    return {};
}

} // namespace

// Encodes every payload before writing the header, so that each size is known when the directory
// entries and their offsets are written.
QByteArray buildIconFile(const std::vector<IconEntry>& entries)
{
    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 16;

    std::vector<QByteArray> payloads;
    for (const IconEntry& entry : entries) {
        // Any bad image throws before output is started.
        if (entry.image.isNull() || entry.image.width() > 256 || entry.image.height() > 256)
            throw std::runtime_error("icon images must be 1 to 256 pixels wide and high");
        payloads.push_back(payloadBytes(entry));
    }

    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // resource type: icon
    putU16(out, static_cast<unsigned>(entries.size()));

    // The first payload starts after the header and every directory entry: 9 entries give 6 + 16 *
    // 9 = 150.
    uint32_t offset = kHeaderSize + kEntrySize * static_cast<uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& entry = entries[i];
        const int bits = bitsPerPixelOf(entry.payload);
        // A byte cannot hold 256, so that size is stored as 0.
        putU8(out, entry.image.width() == 256 ? 0 : entry.image.width()); // 0 stands for 256
        putU8(out, entry.image.height() == 256 ? 0 : entry.image.height());
        // A 4-bit entry records 16 colours. 8-bit and 32-bit entries record 0.
        putU8(out, bits < 8 ? (1u << bits) : 0); // colour count, 0 from 8 bits up
        putU8(out, 0);                           // reserved
        putU16(out, 1);                          // colour planes
        putU16(out, bits);
        putU32(out, static_cast<uint32_t>(payloads[i].size()));
        putU32(out, offset);
        // Offsets advance in entry order, which matches the order the payloads are appended below.
        offset += static_cast<uint32_t>(payloads[i].size());
    }
    for (const QByteArray& payload : payloads)
        out.append(payload);
    return out;
}

} // namespace assetgen
