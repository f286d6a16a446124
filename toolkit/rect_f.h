// RectF, the rectangle the toolkit's drawing helpers take, and the small helpers that make
// and move one. Geometry stays in floats until it reaches QPainter.
#pragma once

#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace toolkit {

// Four floats in window pixels: x, y, width, height.
//
// Edge rule (the one rule every helper follows): whole-number coordinates name pixel
// centres, so pixel (i, j) is the unit square centred on (i, j). A 1-pixel line drawn at
// y = 3 therefore lights exactly row 3, and an outline of (x, y, w − 1, h − 1) lights the
// outermost pixels of the w x h box whose top-left pixel is (x, y). Helpers move vector
// shapes (fills, lines, outlines, paths) by half a pixel when the painter anti-aliases
// (anti-aliased QPainter centres pixel i on i + 0.5); a clip holds the pixels whose centres
// lie inside it. Images are placed by their top-left corner and are not moved, so an image
// drawn at (x, y) at its natural size covers pixels x .. x + w − 1.
//
// The integer getters truncate toward zero (−1.7 becomes −1).
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    int intX() const { return static_cast<int>(x); }
    int intY() const { return static_cast<int>(y); }
    int intWidth() const { return static_cast<int>(width); }
    int intHeight() const { return static_cast<int>(height); }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // The same numbers as a Qt rectangle, not moved (for images and layout boxes).
    QRectF toQRectF() const { return QRectF(x, y, width, height); }
    // Truncated integer copy (x, y, width, height each truncated toward zero).
    QRect toTruncatedRect() const { return QRect(intX(), intY(), intWidth(), intHeight()); }

    friend bool operator==(const RectF&, const RectF&) = default;
};

constexpr RectF makeRectF(float x, float y, float width, float height)
{
    return RectF{x, y, width, height};
}

// Adds the four values to x, y, width and height.
constexpr void offsetRect(float dx, float dy, float dwidth, float dheight, RectF& rect)
{
    rect.x += dx;
    rect.y += dy;
    rect.width += dwidth;
    rect.height += dheight;
}

// The rectangle grown by `amount` on every side (shrunk for a negative amount).
constexpr RectF inflated(const RectF& rect, float amount)
{
    return RectF{rect.x - amount, rect.y - amount, rect.width + 2 * amount, rect.height + 2 * amount};
}

// The pixels whose centres lie inside the rectangle (left and top edges inclusive, right
// and bottom exclusive), as a Qt integer rectangle; used for clips and pixel-exact work.
inline QRect pixelsCovered(const RectF& rect)
{
    const int left = static_cast<int>(std::ceil(rect.x));
    const int top = static_cast<int>(std::ceil(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace toolkit
