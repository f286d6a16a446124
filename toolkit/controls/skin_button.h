// SkinButton: the push button with an optional image and a caption over a translucent glass
// frame. Its look follows the mouse (idle, hover, pressed) and fades from one look to the
// next when the window allows fading. The window decides when it was clicked.
#pragma once

#include "toolkit/controls/control_support.h"
#include "toolkit/controls/fading_control.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace toolkit {

// One look of the frame: outer and inner outline colours and a vertical gradient of one
// colour from the top alpha to the bottom alpha. Colours are platform colour values.
struct ButtonLook {
    ColorRef outer;
    int outerAlpha;
    ColorRef inner;
    int innerAlpha;
    ColorRef fill;
    int topAlpha;
    int bottomAlpha;
    int fadeStart; // opacity the fade of this look starts at
};

enum class ButtonLookKind { Inert, IdleFramed, IdleFlat, Hover, Pressed };
const ButtonLook& buttonLook(ButtonLookKind kind);

enum class ImagePlacement { Left, OnTop };

struct SkinButtonOptions {
    bool framed = false;                  // draw the frame also when idle
    std::span<const unsigned char> image; // encoded image bytes, read during create only
    ImagePlacement placement = ImagePlacement::Left;
    Argb textColor = 0xD2000000; // toArgb(0, 210)
    FontRequest font;
    std::optional<TextAlignment> alignment; // default CenterMiddle with the image on top, else NearMiddle
    std::uint32_t formatFlags = StringFormatFlag::NoWrap;
    StringTrimming trimming = StringTrimming::None;
    HotkeyPrefix hotkeyPrefix = HotkeyPrefix::Show; // underline the mnemonic
    TextEffect effect = TextEffect::None;
    std::optional<bool> rounded; // default: rounded when the window's corner style is not 0
    bool visible = true;
};

class SkinButton : public FadingControl {
public:
    SkinButton() = default;

    // Image bytes that do not decode leave the button without an image. Returns the new id.
    int create(platform::WindowHandle host, std::string_view caption, const RectF& bounds,
               const SkinButtonOptions& options = {});

    // Setting a different value repaints.
    bool framed(std::optional<bool> value = std::nullopt);
    // Replaces the image and repaints; the layout follows the new image's size.
    void setImage(std::span<const unsigned char> bytes);
    void setTextColor(Argb colour);
    Argb textColor() const;
    // Setting it does not repaint.
    bool autoContrast(std::optional<bool> value = std::nullopt);
    bool rounded() const;

    // Where image and caption go inside `bounds` (integer bounds; the pressed look moves
    // both by one pixel right and down). Without an image the caption box is the bounds
    // inset by 4.
    struct Layout {
        RectF imageBox;
        RectF captionBox;
    };
    static Layout layout(const RectF& bounds, QSize imageSize, ImagePlacement placement, bool pressed);

protected:
    int paintLook(PaintScope& paint, const ControlMessage& message) override;

private:
    ButtonLookKind lookFor(uint32_t message);
    void drawFrame(QPainter& painter, const RectF& bounds, const ButtonLook& look) const;

    SkinImage image_;
    ImagePlacement placement_ = ImagePlacement::Left;
    QSize imageSize_;
    std::optional<QFont> font_;
    TextOptions text_;
    Argb textColor_ = 0xD2000000;
    bool framed_ = false;
    bool autoContrast_ = false;
    bool rounded_ = false;
};

} // namespace toolkit
