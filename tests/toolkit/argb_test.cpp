// Colour conversion and the dark-colour test of the toolkit.
#include "toolkit/argb.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

struct ToArgbCase {
    ColorRef colour;
    int opacity;
    Argb expected;
    const char* reason;
};

// Each case swaps the red and blue bytes and puts the opacity on top. For example, 0xFF8800 has
// blue FF, green 88 and red 00, so it becomes 0x0088FF. Opacity 155 (0x9B) then gives 0x9B0088FF.
TEST(ToArgb, ConvertsColourValueAndOpacity)
{
    const ToArgbCase cases[] = {
        {0xFFFFFF, 200, 0xC8FFFFFF, "white at 200"},
        {0x0000FF, 100, 0x64FF0000, "red sits in the low byte of a colour value"},
        {0xFF0000, 220, 0xDC0000FF, "blue moves to the low byte of ARGB"},
        {0xFF8800, 155, 0x9B0088FF, "the edit's selection blue"},
        {0x123456, 0, 0x00563412, "opacity 0 keeps the colour bytes"},
        {0x646464, 255, 0xFE646464, "255 is never drawn fully opaque"},
        {0x000000, 210, 0xD2000000, "the message text black"},
        {0xFF123456, 90, 0x5A563412, "bits above the blue byte are ignored"},
        {0xFFFFFF, 300, 0xFEFFFFFF, "an opacity above 255 clamps, then becomes 254"},
        {0xFFFFFF, -5, 0x00FFFFFF, "a negative opacity clamps to 0"},
    };
    for (const ToArgbCase& c : cases)
        EXPECT_EQ(toArgb(c.colour, c.opacity), c.expected) << c.reason;
}

TEST(ToArgb, MissingOpacityEqualsOpacity255)
{
    EXPECT_EQ(toArgb(0xABCDEF), toArgb(0xABCDEF, 255));
    // The default opacity 255 still turns into alpha 254, as the 255 case in the table above
    // shows.
    EXPECT_EQ(toArgb(0xABCDEF) >> 24, 254u);
}

// Unlike toArgb, withAlpha writes 255 through unchanged and leaves the three colour bytes as they
// were.
TEST(WithAlpha, ReplacesOnlyTheAlphaByteAndKeeps255)
{
    EXPECT_EQ(withAlpha(0x12345678, 0), 0x00345678u);
    EXPECT_EQ(withAlpha(0x12345678, 255), 0xFF345678u);
    EXPECT_EQ(withAlpha(0x00ABCDEF, 128), 0x80ABCDEFu);
}

TEST(SplitArgb, ReturnsTheBytesFromTheTopDown)
{
    EXPECT_EQ(splitArgb(0x9B0088FF), (ArgbParts{0x9B, 0x00, 0x88, 0xFF}));
    // The round trip drops the alpha, so opacity 10 comes back as the bare colour value.
    EXPECT_EQ(toColorRef(toArgb(0x00FF8800, 10)), 0x00FF8800u);
}

TEST(IsDarkColor, NeedsTwoBrightChannelsToBeLight)
{
    struct Case {
        int red, green, blue;
        bool dark;
        const char* reason;
    };
    const Case cases[] = {
        {127, 127, 127, false, "mid grey is light"},
        {125, 200, 125, true, "one bright channel is not enough"},
        {126, 126, 0, false, "126 counts as bright"},
        {125, 125, 255, true, "125 does not"},
        {0, 200, 200, false, "green and blue"},
        {200, 0, 200, false, "red and blue"},
        {0, 0, 0, true, "black"},
    };
    for (const Case& c : cases) {
        // The channels go in at ARGB positions with red at bits 16 to 23. For example, the case
        // 126, 126, 0 gives 0xFF7E7E00, which has two channels at 126 or more and so counts as
        // light.
        const Argb colour = 0xFF000000u | (c.red << 16) | (c.green << 8) | c.blue;
        EXPECT_EQ(isDarkColor(colour), c.dark) << c.reason;
        EXPECT_EQ(isDarkColor(colour & 0x00FFFFFF), c.dark) << c.reason << " (alpha plays no part)";
    }
}

} // namespace
} // namespace toolkit
