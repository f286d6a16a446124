// Reduces a 32-bit image to a small palette for the low-depth entries of an icon file.
// Popular-colour quantisation: colours are bucketed at 5 bits per channel and the most
// used buckets become the palette; every pixel takes its nearest palette colour.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace assetgen {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;     // opaque colours; entry 0 is black, used for masked pixels
    std::vector<uint8_t> indexes;  // row-major, top row first
    std::vector<bool> transparent; // row-major; true where the icon mask hides the pixel
};

// Pixels with alpha below 128 become transparent (masked); the others keep their straight
// colour. `paletteSize` is 16 or 256 (the depths an icon entry can have here).
IndexedImage quantize(const QImage& image, int paletteSize);

} // namespace assetgen
