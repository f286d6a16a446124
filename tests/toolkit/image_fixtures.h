// Small image files built byte by byte for the image tests: icons of several depths with an
// AND mask, and animated GIFs with chosen frame delays.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& out, unsigned value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

inline void put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((value >> (8 * i)) & 0xFF);
}

inline std::span<const unsigned char> span(const Bytes& bytes)
{
    return std::span(bytes.data(), bytes.size());
}

// A 4 x 4 icon. `pixels` are ARGB, row by row from the top; for 32 bits the alpha byte is
// written as given, for 24 bits it is dropped. `transparentMask` marks AND-mask bits.
inline Bytes iconFile(int bitsPerPixel, const std::vector<std::uint32_t>& pixels,
                      const std::vector<bool>& transparentMask)
{
    constexpr int side = 4;
    Bytes bitmap;
    put32(bitmap, 40);
    put32(bitmap, side);
    put32(bitmap, side * 2);
    put16(bitmap, 1);
    put16(bitmap, bitsPerPixel);
    for (int i = 0; i < 6; ++i)
        put32(bitmap, 0);
    const std::size_t rowBytes = ((side * bitsPerPixel + 31) / 32) * 4;
    for (int y = side - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < side; ++x) {
            const std::uint32_t p = pixels[y * side + x];
            row.push_back(p & 0xFF);
            row.push_back((p >> 8) & 0xFF);
            row.push_back((p >> 16) & 0xFF);
            if (bitsPerPixel == 32)
                row.push_back(p >> 24);
        }
        row.resize(rowBytes, 0);
        bitmap.insert(bitmap.end(), row.begin(), row.end());
    }
    for (int y = side - 1; y >= 0; --y) {
        unsigned char bits = 0;
        for (int x = 0; x < side; ++x)
            if (transparentMask[y * side + x])
                bits |= 0x80 >> x;
        const unsigned char row[4] = {bits, 0, 0, 0};
        bitmap.insert(bitmap.end(), row, row + 4);
    }
    Bytes file;
    put16(file, 0);
    put16(file, 1);
    put16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);
    file.push_back(0);
    put16(file, 1);
    put16(file, bitsPerPixel);
    put32(file, static_cast<std::uint32_t>(bitmap.size()));
    put32(file, 6 + 16);
    file.insert(file.end(), bitmap.begin(), bitmap.end());
    return file;
}

// Writes LZW codes of a fixed width, least significant bit first.
struct CodeWriter {
    Bytes out;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    void put(unsigned code, int width)
    {
        pending |= code << pendingBits;
        pendingBits += width;
        while (pendingBits >= 8) {
            out.push_back(pending & 0xFF);
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    void flush()
    {
        if (pendingBits > 0)
            out.push_back(pending & 0xFF);
        pending = 0;
        pendingBits = 0;
    }
};

// Palette of the GIF fixtures: black, red, green, blue.
inline constexpr std::uint32_t kGifPalette[4] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// A 2 x 2 GIF with one frame per entry of `delays` (hundredths of a second); frame i is
// filled with palette colour i % 4. A negative delay writes the frame without a graphic
// control block. Each pixel code follows a clear code, so every code stays 3 bits wide.
inline Bytes animatedGif(const std::vector<int>& delays)
{
    Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
    put16(file, 2);
    put16(file, 2);
    file.push_back(0x81); // global colour table of 4 entries
    file.push_back(0);
    file.push_back(0);
    for (std::uint32_t colour : kGifPalette) {
        file.push_back((colour >> 16) & 0xFF);
        file.push_back((colour >> 8) & 0xFF);
        file.push_back(colour & 0xFF);
    }
    for (std::size_t frame = 0; frame < delays.size(); ++frame) {
        if (delays[frame] >= 0) {
            const Bytes control = {0x21, 0xF9, 4, 0};
            file.insert(file.end(), control.begin(), control.end());
            put16(file, static_cast<unsigned>(delays[frame]));
            file.push_back(0);
            file.push_back(0);
        }
        file.push_back(0x2C);
        put16(file, 0);
        put16(file, 0);
        put16(file, 2);
        put16(file, 2);
        file.push_back(0);
        file.push_back(2); // LZW minimum code size
        CodeWriter codes;
        for (int pixel = 0; pixel < 4; ++pixel) {
            codes.put(4, 3); // clear
            codes.put(static_cast<unsigned>(frame % 4), 3);
        }
        codes.put(5, 3); // end of information
        codes.flush();
        file.push_back(static_cast<unsigned char>(codes.out.size()));
        file.insert(file.end(), codes.out.begin(), codes.out.end());
        file.push_back(0);
    }
    file.push_back(0x3B);
    return file;
}

// Encodes an image with one of Qt's writers (png, bmp, ico).
inline Bytes encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return Bytes(data.begin(), data.end());
}

} // namespace fixtures
