// Font lookup over QFontDatabase. The system font names come from Qt's platform theme,
// which stands in for the window system's non-client metrics.
#include "toolkit/toolkit_fonts.h"

#include "platform/gbk_qstring.h"
#include "text/gbk_literal.h"
#include "toolkit/text_conversion.h"
#include "toolkit/toolkit_runtime.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

using text::gbk;

namespace toolkit {
namespace {

constexpr float kMaxFontPixels = 32767.0f;

const std::string& simSunName()
{
    // The name is built once, on first use, from the GBK form of the name.
    static const std::string name = gbk(u"宋体");
    return name;
}

std::optional<QFont> makeFont(const QString& family, float sizePixels, int style)
{
    QFont font(family);
    // Pixel sizes are rounded to the nearest whole pixel, so 12.5 becomes 13.
    font.setPixelSize(static_cast<int>(std::lround(sizePixels)));
    font.setBold((style & FontStyle::Bold) != 0);
    font.setItalic((style & FontStyle::Italic) != 0);
    font.setUnderline((style & FontStyle::Underline) != 0);
    font.setStrikeOut((style & FontStyle::Strikeout) != 0);
    return font;
}

bool validSize(float sizePixels)
{
    // NaN and infinite sizes fail, as does any size that rounds below one pixel: 0.4 fails, while
    // 0.5 rounds to 1 and passes.
    return std::isfinite(sizePixels) && std::lround(sizePixels) >= 1 && sizePixels <= kMaxFontPixels;
}

} // namespace

bool fontFamilyExists(std::string_view family)
{
    // An empty name is refused without a database lookup.
    return !family.empty() && QFontDatabase::hasFamily(platform::toQString(family));
}

std::optional<QFont> createDefaultFont()
{
    // systemFontName itself falls back to the SimSun name, so the third candidate may repeat the
    // first.
    const std::string candidates[] = {simSunName(), "SimSun", systemFontName(SystemFont::Caption)};
    for (const std::string& family : candidates)
        if (fontFamilyExists(family))
            return makeFont(platform::toQString(family), kDefaultFontPixels, FontStyle::Regular);
    // As a last resort, this takes the first listed Simplified Chinese family that the database
    // reports as present.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : chinese)
        if (QFontDatabase::hasFamily(family))
            return makeFont(family, kDefaultFontPixels, FontStyle::Regular);
    return std::nullopt;
}

std::string systemFontName(SystemFont which)
{
    QFontDatabase::SystemFont kind = QFontDatabase::GeneralFont;
    switch (which) {
    case SystemFont::Menu:
    case SystemFont::Message:
        kind = QFontDatabase::GeneralFont; // Qt names no menu font of its own
        break;
    case SystemFont::Caption: kind = QFontDatabase::TitleFont; break;
    default: return simSunName();
    }
    const std::string name = toAnsiText(QFontDatabase::systemFont(kind).family().toStdU16String());
    // An empty, "Tahoma" or absent family falls back to the SimSun name.
    if (name.empty() || name == "Tahoma" || !fontFamilyExists(name))
        return simSunName();
    return name;
}

std::optional<QFont> createFontByName(std::string_view family, float sizePixels, int style)
{
    if (!validSize(sizePixels))
        return std::nullopt;
    if (fontFamilyExists(family))
        return makeFont(platform::toQString(family), sizePixels, style);
    // The default font is made once and shared; only its family is taken, and the size and style
    // still come from the arguments.
    const std::optional<QFont>& fallback = defaultFont();
    if (!fallback)
        return std::nullopt;
    return makeFont(fallback->family(), sizePixels, style);
}

std::string fontFamilyName(const QFont& font)
{
    return toAnsiText(font.family().toStdU16String());
}

} // namespace toolkit
