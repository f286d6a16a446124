// SkinLabel: a line of text on a skinned window, optionally over a gradient and inside a
// border. Takes no input. Its text may be set from any thread: the call is carried out on
// the UI thread, in the order the calls were made.
#pragma once

#include "toolkit/controls/control_support.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/drawing.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// A gradient colour of -1 (this value) stands for fully transparent.
constexpr Argb kTransparentGradient = 0xFFFFFFFF;

// The gradient behind a label's text: none, or a GradientMode under its own number.
enum class LabelGradient : int {
    None = -1,
    Horizontal = static_cast<int>(GradientMode::Horizontal),
    Vertical = static_cast<int>(GradientMode::Vertical),
    ForwardDiagonal = static_cast<int>(GradientMode::ForwardDiagonal),
    BackwardDiagonal = static_cast<int>(GradientMode::BackwardDiagonal),
};

struct SkinLabelOptions {
    Argb textColor = 0xE6000000; // toArgb(0, 230)
    LabelGradient gradientMode = LabelGradient::None;
    Argb gradientStart = kTransparentGradient;
    Argb gradientEnd = kTransparentGradient;
    FontRequest font;
    TextAlignment alignment = TextAlignment::NearMiddle;
    std::uint32_t formatFlags = StringFormatFlag::NoWrap;
    StringTrimming trimming = StringTrimming::None;
    HotkeyPrefix hotkeyPrefix = HotkeyPrefix::None;
    TextEffect effect = TextEffect::None;
    Argb border = BorderStyle::None; // 1..4 a border style, another value an outline colour
    bool visible = true;
};

class SkinLabel : public SkinControl {
public:
    SkinLabel() = default;

    // Returns the new id, 0 when the window is no skinned window.
    int create(platform::WindowHandle host, std::string_view text, const RectF& bounds,
               const SkinLabelOptions& options = {});

    // Setting stores a copy and repaints at once.
    std::string text(std::optional<std::string> value = std::nullopt);
    void setTextColor(Argb colour);
    Argb textColor() const;
    // With auto contrast the text turns white over a dark background and black over a light
    // one (keeping its alpha) at each paint; the background is what the skin and the controls
    // below have drawn there. Setting it does not repaint.
    bool autoContrast(std::optional<bool> value = std::nullopt);
    Argb gradientStart(std::optional<Argb> value = std::nullopt);
    Argb gradientEnd(std::optional<Argb> value = std::nullopt);
    LabelGradient gradientMode(std::optional<LabelGradient> value = std::nullopt);

protected:
    platform::MessageResult onMessage(const ControlMessage& message) override;

private:
    platform::MessageResult onPaint(const ControlMessage& message);

    std::string text_;
    std::optional<QFont> font_;
    SkinLabelOptions look_;
    bool autoContrast_ = false;
};

} // namespace toolkit
