// Icon bitmaps are read here rather than by the image plugin because the AND mask has to
// be honoured exactly: the plugin keeps neither the colours of a 32-bit picture whose alpha
// is all 0 nor the mask of the lower depths. Every read is bounds-checked.
#include "toolkit/icon_decoder.h"

#include <cstdint>
#include <vector>

namespace toolkit {
namespace {

// The directory header is 6 bytes and each entry 16. Only the first entry is read: `entry` is
// fixed at kDirectorySize, so an icon file with several sizes yields the first one listed.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxIconSide = 1024; // real icons are at most 256; anything far above is damage

class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> bytes)
        : bytes_(bytes)
    { }

    // Comparing `length` against `size - offset` instead of `offset + length` against `size`
    // cannot overflow. Testing `offset` first keeps the subtraction from wrapping. For example,
    // with 100 bytes, has(98, 4) checks 4 <= 2 and is false.
    bool has(std::size_t offset, std::size_t length) const
    {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // These readers are little-endian and do no checks of their own, so every call must follow a
    // has() that covers its bytes.
    std::uint32_t u8(std::size_t offset) const { return bytes_[offset]; }
    std::uint32_t u16(std::size_t offset) const { return bytes_[offset] | (bytes_[offset + 1] << 8); }
    std::uint32_t u32(std::size_t offset) const
    {
        return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8)
            | (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16)
            | (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    const unsigned char* at(std::size_t offset) const { return bytes_.data() + offset; }

private:
    std::span<const unsigned char> bytes_;
};

// Rows are padded to a multiple of four bytes. For width 5, 4 bits per pixel gives (20 + 31) / 32
// * 4 = 4 bytes, and 24 bits gives (120 + 31) / 32 * 4 = 16 bytes.
std::size_t rowBytes(int width, int bitsPerPixel)
{
    return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// Colour index of pixel x in a row of 1, 4 or 8 bits per pixel.
int paletteIndex(const unsigned char* row, int x, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    // The leftmost pixel sits in the high bits. At 1 bit per pixel, x = 10 reads byte 1 shifted
    // right by 5; at 4 bits, even x takes the high nibble.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default: return row[x];
    }
}

} // namespace

// The first word must be 0 and the type 1 or 2, with at least one entry counted. The length check
// guarantees the first entry can be read.
bool looksLikeIconFile(std::span<const unsigned char> bytes)
{
    const ByteReader reader(bytes);
    if (!reader.has(0, kDirectorySize + kEntrySize))
        return false;
    const std::uint32_t type = reader.u16(2);
    return reader.u16(0) == 0 && (type == 1 || type == 2) && reader.u16(4) >= 1;
}

std::optional<QImage> decodeIconBitmap(std::span<const unsigned char> bytes)
{
    if (!looksLikeIconFile(bytes))
        return std::nullopt;
    const ByteReader reader(bytes);
    const std::size_t entry = kDirectorySize;
    // Bytes 12..15 of the entry hold the bitmap's file offset, which is checked before any header
    // field is read.
    const std::size_t offset = reader.u32(entry + 12);
    if (!reader.has(offset, kInfoHeaderSize))
        return std::nullopt;
    const std::size_t headerSize = reader.u32(offset);
    const auto bitmapWidth = static_cast<std::int32_t>(reader.u32(offset + 4));
    const auto bitmapHeight = static_cast<std::int32_t>(reader.u32(offset + 8));
    const int bitsPerPixel = static_cast<int>(reader.u16(offset + 14));
    const std::uint32_t compression = reader.u32(offset + 16);
    const std::uint32_t coloursUsed = reader.u32(offset + 32);
    // Only uncompressed bitmaps are accepted. A header longer than 40 bytes is skipped whole,
    // because the palette starts at offset + headerSize.
    if (headerSize < kInfoHeaderSize || compression != 0)
        return std::nullopt;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return std::nullopt;

    // The directory's size bytes say 0 for 256; the bitmap header holds twice the height
    // (colour rows and mask rows).
    const int width = reader.u8(entry) != 0 ? static_cast<int>(reader.u8(entry)) : bitmapWidth;
    // For example, a directory byte of 0 with a header height of 512 gives a height of 256.
    const int height = reader.u8(entry + 1) != 0 ? static_cast<int>(reader.u8(entry + 1)) : bitmapHeight / 2;
    if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide)
        return std::nullopt;

    std::size_t position = offset + headerSize;
    std::vector<QRgb> palette;
    if (bitsPerPixel <= 8) {
        // Palette entries are stored as blue, green, red and a spare byte, hence the reversed
        // reads. Because `count > 256` is tested first, the `count * 4` check never sees a huge
        // value.
        const std::size_t count = coloursUsed != 0 ? coloursUsed : (1u << bitsPerPixel);
        if (count > 256 || !reader.has(position, count * 4))
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i, position += 4)
            palette.push_back(qRgb(reader.u8(position + 2), reader.u8(position + 1), reader.u8(position)));
    }
    const std::size_t colourRow = rowBytes(width, bitsPerPixel);
    const std::size_t maskRow = rowBytes(width, 1);
    const std::size_t colourStart = position;
    // The mask follows all colour rows at one bit per pixel; a set bit makes the pixel transparent
    // below.
    const std::size_t maskStart = colourStart + colourRow * height;
    // One check covers both the colour rows and the mask rows. The sides are at most kMaxIconSide,
    // so these products stay small.
    if (!reader.has(colourStart, colourRow * height + maskRow * height))
        return std::nullopt;

    // A 32-bit picture whose alpha carries no partial values relies on its mask.
    bool ownAlpha = false;
    if (bitsPerPixel == 32) {
        // The break only leaves the inner loop; the `!ownAlpha` test stops the outer one.
        for (int y = 0; y < height && !ownAlpha; ++y) {
            const unsigned char* row = reader.at(colourStart + colourRow * y);
            for (int x = 0; x < width; ++x) {
                const unsigned alpha = row[x * 4 + 3];
                if (alpha >= 1 && alpha <= 254) {
                    ownAlpha = true;
                    break;
                }
            }
        }
    }

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const unsigned char* colours = reader.at(colourStart + colourRow * (height - 1 - y));
        const unsigned char* mask = reader.at(maskStart + maskRow * (height - 1 - y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0;
            if (bitsPerPixel <= 8) {
                const int index = paletteIndex(colours, x, bitsPerPixel);
                // An index past a short palette becomes black instead of reading beyond the
                // vector.
                colour = index < static_cast<int>(palette.size()) ? palette[index] : qRgb(0, 0, 0);
            } else {
                // 24- and 32-bit pixels are stored blue first and step 3 or 4 bytes.
                const unsigned char* p = colours + x * (bitsPerPixel / 8);
                colour = qRgb(p[2], p[1], p[0]);
            }
            int alpha = 0;
            if (ownAlpha)
                alpha = colours[x * 4 + 3];
            else
                alpha = ((mask[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
            // The colour's alpha bits are cleared and replaced by the chosen alpha. The image is
            // straight ARGB until the final conversion premultiplies it.
            out[x] = (colour & 0x00FFFFFF) | (static_cast<QRgb>(alpha) << 24);
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace toolkit
