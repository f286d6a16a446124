// The drawing routines shared by the skinned window and every control: solid and gradient
// fills, lines, borders, rounded shapes and clips, clipped and nine-grid images, text
// measuring and drawing with shadow and glow, and the dark-background test. All take the
// target painter first; geometry follows the edge rule of rect_f.h. Each call leaves the
// painter's state (pen, brush, font, clip, opacity) as it found it.
#pragma once

#include "toolkit/argb.h"
#include "toolkit/rect_f.h"
#include "toolkit/skin_image.h"
#include "toolkit/skin_string_format.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit {

// The direction of a linear gradient, with the numbers of the drawing layer's gradient
// modes. A diagonal one runs from one corner to the opposite one; its colour is even along
// lines parallel to the other diagonal, so those two corners show the middle colour.
enum class GradientMode : int { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3 };
enum class ImageFit { NaturalSize, Stretch };
enum class EdgeFade { Off, On };

// Text effects: a copy of the text in the effect colour one pixel up-left or down-right
// under the text, or a soft glow around it.
enum class TextEffect : int { None = 0, ShadowUpLeft = 1, ShadowDownRight = 2, Glow = 3 };

// Border styles of drawBorder; any other style value is itself the ARGB colour of a 1-pixel
// outline, so 0 (transparent) draws nothing.
namespace BorderStyle {
inline constexpr Argb None = 0;
inline constexpr Argb Sunken = 1;
inline constexpr Argb Raised = 2;
inline constexpr Argb Solid = 3;
inline constexpr Argb Dotted = 4;
} // namespace BorderStyle

// The stretchable middle of a nine-grid image, in image pixels: columns left .. right − 1
// and rows top .. bottom − 1 stretch, the rest keeps its size.
struct NineGridCentre {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
};

struct TextOptions {
    TextAlignment alignment = TextAlignment::NearTop;
    StringTrimming trimming = StringTrimming::None;
    HotkeyPrefix hotkeyPrefix = HotkeyPrefix::None;
    std::uint32_t formatFlags = 0; // StringFormatFlag bits, replacing the typographic flags
    TextEffect effect = TextEffect::None;
    std::optional<Argb> effectColour = std::nullopt; // default: light halo for dark text, dark for light
};

// Pens have flat ends and mitred corners; widths are in pixels.
QPen makePen(Argb colour, float width = 1.0f);
QBrush makeSolidBrush(Argb colour);

// Solid fill of (x, y, width − 1, height − 1).
void fillRect(QPainter& painter, const RectF& rect, Argb colour);
// Linear gradient from `from` at the rectangle's top (left) edge to `to` at its bottom
// (right) edge, or from its top-left (forward diagonal) or top-right (backward diagonal)
// corner to the opposite one, mirrored beyond them, filling (x, y, width − 1, height − 1).
void fillGradient(QPainter& painter, const RectF& rect, Argb from, Argb to, GradientMode mode = GradientMode::Vertical);
void drawLine(QPainter& painter, Argb colour, float x1, float y1, float x2, float y2, float width = 1.0f);
// Style 1 sunken, 2 raised, 3 solid (default colour toArgb(0x646464, 255)), 4 dotted
// (default toArgb(0, 90)); any other value: a 1-pixel outline in that ARGB colour.
void drawBorder(QPainter& painter, const RectF& rect, Argb style, std::optional<Argb> colour = std::nullopt,
                float width = 1.0f);

// The outline of a rectangle with rounded corners of a cornerSize x cornerSize box; the
// right and bottom sides run through x + width − 1 and y + height − 1.
QPainterPath roundedPath(const RectF& rect, float cornerSize);
// The rounded outline used to clip images: it reaches the rectangle's right edge and sits
// half a pixel higher.
QPainterPath roundedClipPath(const RectF& rect, float cornerSize);
// Fills and/or outlines roundedPath(rect, cornerSize).
void roundedShape(QPainter& painter, const RectF& rect, float cornerSize, std::optional<Argb> fill,
                  std::optional<Argb> outline, float outlineWidth = 1.0f);
// Fill or outline a path given in toolkit coordinates.
void fillPath(QPainter& painter, const QPainterPath& path, Argb colour);
void strokePath(QPainter& painter, const QPainterPath& path, Argb colour, float width = 1.0f);

// Clip control on the painter itself; ClipGuard (clip_guard.h) does the same for a scope.
void setClipRect(QPainter& painter, const RectF& rect, Qt::ClipOperation operation = Qt::ReplaceClip);
void setClipPath(QPainter& painter, const QPainterPath& path, Qt::ClipOperation operation = Qt::ReplaceClip);
void resetClip(QPainter& painter);

// Draws the image into `rect`, clipped to it (rounded by cornerSize when that is not 0):
// stretched over it, or at its natural size at its top-left corner, optionally fading the
// image's right and bottom edges into `background` (up to 100 pixels each). `opacity`
// (0..1) scales the image's alpha. An empty image draws nothing.
void drawImageClipped(QPainter& painter, const SkinImage& image, const RectF& rect, float cornerSize, Argb background,
                      ImageFit fit, EdgeFade fade, qreal opacity = 1.0);
// Draws the image stretched into `destination` keeping its corners at their pixel size
// (see NineGridCentre). Corners larger than the destination shrink in proportion.
void drawNineGrid(QPainter& painter, const SkinImage& image, const RectF& destination, const NineGridCentre& centre);

// Text is program text (GBK). Without a font nothing is measured or drawn. Without a
// format (nullptr or an empty one) the generic default format applies. The result is the
// box around the laid-out text, in the layout rectangle's coordinates; a layout side of 0
// means no limit.
std::optional<RectF> measureText(std::string_view text, const std::optional<QFont>& font, const RectF& layout,
                                 const SkinStringFormat* format = nullptr);
// The box around the characters [first, first + count) of the text (characters of the
// text converted to UTF-16); nothing when the font is missing or none of them is shown.
std::optional<RectF> measureCharacterRange(std::string_view text, const std::optional<QFont>& font, const RectF& layout,
                                           const SkinStringFormat& format, int first, int count);
// Draws the text with a generic typographic format set up from the options, its effect
// first, then the text itself.
void drawText(QPainter& painter, const RectF& rect, std::string_view text, const std::optional<QFont>& font,
              Argb colour, const TextOptions& options = {});
// Draws the text with a format the caller keeps (the edit's), without effects.
void drawTextWithFormat(QPainter& painter, const RectF& rect, std::string_view text, const std::optional<QFont>& font,
                        Argb colour, const SkinStringFormat& format);

// True when the skin layer is dark behind the rectangle: the pixels at 20 %, 50 % and 80 %
// of its width on its middle row are all dark by isDarkColor. A sample outside the image
// counts as light.
bool isDarkBehind(const QImage& skinLayer, const RectF& rect);

} // namespace toolkit
