// The skins of the skin menu as images: each one's theme colour, where the window fills the
// rest of itself and writes the status line, carries white text.
#include "app/shell/skins.h"
#include "assets/embedded_assets.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// WCAG contrast ratio of white against a colour.
double contrastWithWhite(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
        + 0.0722 * linear(qBlue(colour));
    return 1.05 / (luminance + 0.05);
}

TEST(EmbeddedAssets, EverySkinsThemeColourCarriesWhiteText)
{
    // The window takes its theme colour from the skin at 85 % of its width and height and
    // fills the rest of the window with it; the status line is white text on it.
    for (const shell::Skin& entry : shell::kSkins) {
        SCOPED_TRACE(std::string(entry.image));
        const std::span<const unsigned char> bytes = assets::imageBytes(entry.image);
        const QImage skin = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()))
                                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(skin.isNull());
        const QRgb theme = skin.pixel(int(skin.width() * 0.85), int(skin.height() * 0.85));
        EXPECT_GE(contrastWithWhite(theme), 3.0) << std::hex << theme;
    }
}

} // namespace
