// SkinImage: the toolkit's image. Holds a decoded picture (all frames of an animation),
// loaded from embedded bytes, a file, an icon or a bitmap, and exposes its size, pixels and
// frames. Every load first drops what the image held; a failed load leaves it empty.
#pragma once

#include "toolkit/argb.h"

#include <QImage>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace toolkit {

// Rotation and flip codes, numbered as the callers pass them. Rotations are clockwise;
// the flip is horizontal and applied after the rotation.
enum class RotateFlip : int {
    None = 0,
    Rotate90 = 1,
    Rotate180 = 2,
    Rotate270 = 3,
    FlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6, // the same as a vertical flip
    Rotate270FlipX = 7,
};

class SkinImage {
public:
    SkinImage() = default;

    // Copies share the pixel data until one of them changes (Qt's implicit sharing), so a
    // copy is cheap and releasing one copy leaves the other intact.
    SkinImage(const SkinImage&) = default;
    SkinImage& operator=(const SkinImage&) = default;
    SkinImage(SkinImage&&) noexcept = default;
    SkinImage& operator=(SkinImage&&) noexcept = default;

    void release();

    // Decodes PNG, BMP, JPEG, GIF (every frame) and ICO bytes. Bytes that cannot be decoded
    // leave the image empty and return false.
    bool loadFromBytes(std::span<const unsigned char> bytes);
    // The path is program text (GBK).
    bool loadFromFile(std::string_view path);
    // A transparent 32-bit ARGB bitmap of that size; false (and empty) for a size that is
    // not positive or too large.
    bool createBitmap(int width, int height);
    // Icons of the window system are images with an alpha channel; the alpha is kept.
    bool loadFromIcon(const QImage& icon);
    bool loadFromBitmap(const QImage& bitmap);

    bool isEmpty() const { return frames_.empty(); }
    int width() const;  // 0 for an empty image
    int height() const; // 0 for an empty image
    // Unpremultiplied ARGB of one pixel of the selected frame; 0 outside the image.
    Argb pixel(int x, int y) const;

    // 0 for an empty image, 1 for a still image.
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // One delay per frame in hundredths of a second, as stored in the file; nothing when the
    // image carries no frame delays (every format but GIF).
    std::optional<std::vector<int>> frameDelays() const { return frameDelays_; }
    bool selectFrame(int index);
    int selectedFrame() const { return selected_; }

    // Rotates or flips every frame in place; false for a code outside RotateFlip or an empty
    // image.
    bool rotateFlip(RotateFlip code);

    // The selected frame as premultiplied ARGB, for drawing; a null image when empty.
    const QImage& image() const;

private:
    bool adoptSingleImage(const QImage& image);

    std::vector<QImage> frames_;
    std::optional<std::vector<int>> frameDelays_;
    int selected_ = 0;
};

} // namespace toolkit
