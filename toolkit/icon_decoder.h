// Decoding of the first picture of an icon file (.ico / .cur) stored as a bitmap, with the
// rules of the window system: a 32-bit picture keeps its own alpha unless that alpha is
// unused (all 0 or all 255), in which case the AND mask decides, as for every other depth.
#pragma once

#include <QImage>

#include <optional>
#include <span>

namespace toolkit {

// True when the bytes open with an icon or cursor directory.
bool looksLikeIconFile(std::span<const unsigned char> bytes);

// The first picture of the icon file as a premultiplied ARGB image, or nothing when the
// picture is not an uncompressed bitmap of 1, 4, 8, 24 or 32 bits per pixel (a PNG picture,
// for example) or the file is cut short or inconsistent.
std::optional<QImage> decodeIconBitmap(std::span<const unsigned char> bytes);

} // namespace toolkit
