// SkinTextButton: a caption-only push button with a glassy frame whose colours follow its
// state (idle, idle with focus, hover, pressed, inert) and fade in. The message box's
// buttons are of this class.
#pragma once

#include "toolkit/controls/control_support.h"
#include "toolkit/controls/fading_control.h"
#include "toolkit/drawing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The colours of one state: background fill, gradient top, gradient bottom, outer outline,
// inner outline; platform colour values with their alphas.
struct TextButtonLook {
    std::array<ColorRef, 5> colours;
    std::array<int, 5> alphas;
    int fadeStart;
};

enum class TextButtonState { Inert, Idle, IdleFocused, Hover, Pressed };
const TextButtonLook& textButtonLook(TextButtonState state);

struct SkinTextButtonOptions {
    Argb textColor = 0xD2000000; // toArgb(0, 210)
    FontRequest font;
    TextEffect effect = TextEffect::None;
    std::optional<bool> rounded; // default: rounded when the window's corner style is not 0
    bool visible = true;
};

class SkinTextButton : public FadingControl {
public:
    SkinTextButton() = default;

    int create(platform::WindowHandle host, std::string_view caption, const RectF& bounds,
               const SkinTextButtonOptions& options = {});

    // The caption's box: the bounds inset by 1, moved one pixel right and down when pressed.
    static RectF contentBox(const RectF& bounds, bool pressed);

    bool rounded() const;

protected:
    int paintLook(PaintScope& paint, const ControlMessage& message) override;

private:
    TextButtonState stateFor(const ControlMessage& message);

    std::optional<QFont> font_;
    TextEffect effect_ = TextEffect::None;
    Argb textColor_ = 0xD2000000;
    bool rounded_ = false;
};

} // namespace toolkit
