// Colours as the toolkit draws with them: 32-bit ARGB values (alpha in the top byte), made
// from the platform's colour values 0x00BBGGRR and an opacity.
#pragma once

#include <QColor>

#include <algorithm>
#include <cstdint>

namespace toolkit {

using Argb = std::uint32_t;
using ColorRef = std::uint32_t; // 0x00BBGGRR: red in the low byte

constexpr int kDefaultOpacity = 254;

struct ArgbParts {
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const ArgbParts&, const ArgbParts&) = default;
};

constexpr std::uint8_t clampByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Colour value and opacity to ARGB. The toolkit never draws fully opaque from a colour
// value: an opacity of 255 (and the default) becomes 254. Opacities outside 0..255 are
// clamped first, so no caller can spill bits into the colour bytes.
constexpr Argb toArgb(ColorRef colour, int opacity = kDefaultOpacity)
{
    std::uint32_t alpha = clampByte(opacity);
    if (alpha == 255)
        alpha = 254;
    const std::uint32_t red = colour & 0xFF;
    const std::uint32_t green = (colour >> 8) & 0xFF;
    const std::uint32_t blue = (colour >> 16) & 0xFF;
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Replaces the alpha byte; unlike toArgb, 255 stays 255.
constexpr Argb withAlpha(Argb colour, int alpha)
{
    return (static_cast<std::uint32_t>(clampByte(alpha)) << 24) | (colour & 0x00FFFFFF);
}

constexpr ArgbParts splitArgb(Argb colour)
{
    return ArgbParts{static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour >> 16),
                     static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
}

// ARGB back to a colour value (alpha dropped, red and blue swapped).
constexpr ColorRef toColorRef(Argb colour)
{
    const ArgbParts parts = splitArgb(colour);
    return static_cast<ColorRef>(parts.red) | (static_cast<ColorRef>(parts.green) << 8)
        | (static_cast<ColorRef>(parts.blue) << 16);
}

// A colour is light when at least two of red, green and blue reach 126; otherwise dark.
// Used to pick white or black text and the halo colour of text effects.
constexpr bool isDarkColor(Argb colour)
{
    const ArgbParts parts = splitArgb(colour);
    const int brightChannels = (parts.red >= 126) + (parts.green >= 126) + (parts.blue >= 126);
    return brightChannels < 2;
}

inline QColor toQColor(Argb colour)
{
    return QColor::fromRgba(colour);
}

} // namespace toolkit
