// Fonts of the toolkit: the default font and its fallback chain, the system font names,
// fonts by family name and the family name of a font. Names are program text (GBK).
// A family "exists" only when the font database has it; where none of the candidates
// exists the result is empty, and drawing with an empty font draws nothing.
#pragma once

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Font style bits, combinable: bold, italic, underline, strike-out.
namespace FontStyle {
inline constexpr int Regular = 0;
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
inline constexpr int Strikeout = 8;
} // namespace FontStyle

enum class SystemFont : int { Menu = 1, Caption = 2, Message = 3 };

inline constexpr float kDefaultFontPixels = 12.0f;

bool fontFamilyExists(std::string_view family);

// 12 pixels, regular. Family: the first that exists of "宋体", its Latin name "SimSun",
// the caption font (systemFontName), and then — so that a system without those still
// shows text — the first family that writes Simplified Chinese.
std::optional<QFont> createDefaultFont();

// The face name of a system font, "宋体" when the system names none that exists or names
// "Tahoma". A value outside SystemFont also gives "宋体".
std::string systemFontName(SystemFont which = SystemFont::Caption);

// A font of that family, size in pixels (rounded to whole pixels) and FontStyle bits. An
// unknown family takes the default font's family; empty when neither exists or the size is
// not a positive finite number of pixels (at most 32767).
std::optional<QFont> createFontByName(std::string_view family, float sizePixels, int style = FontStyle::Regular);

std::string fontFamilyName(const QFont& font);

} // namespace toolkit
