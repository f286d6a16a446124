// Writes icon (.ico) containers: an ICONDIR header, one ICONDIRENTRY per image and the
// image payloads, either PNG-compressed or as classic device-independent bitmaps with
// an AND mask at 32, 8 or 4 bits per pixel.
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace assetgen {

enum class IconPayload {
    Png,      // the whole PNG file, 32-bit with alpha (the usual form for large images)
    Bitmap32, // BGRA rows bottom-up plus a 1-bit mask taken from the alpha channel
    Bitmap8,  // 256-colour palette, colour indexes and a 1-bit mask
    Bitmap4,  // 16-colour palette, colour indexes and a 1-bit mask
};

struct IconEntry {
    QImage image; // at most 256 x 256
    IconPayload payload = IconPayload::Bitmap32;
};

// The bytes of an icon file holding the entries in the given order (readers that pick
// "the" image of an icon file usually take the first entry).
QByteArray buildIconFile(const std::vector<IconEntry>& entries);

} // namespace assetgen
