// The text button: its state table, painting and fade.
#include "toolkit/controls/skin_text_button.h"

#include "toolkit/clip_guard.h"

namespace toolkit {

using namespace platform;

namespace {

// Indexed by TextButtonState. 0xFF8800 is the blue RGB(0, 136, 255), 0xC06000 RGB(0, 96, 192).
constexpr std::array<TextButtonLook, 5> kLooks = {{
    {{0x606060, 0x000000, 0x000000, 0x000000, 0xFFFFFF}, {60, 0, 0, 50, 40}, 204},       // inert
    {{0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}, {170, 180, 60, 80, 60}, 204},   // idle
    {{0xFFFFFF, 0xFFFFFF, 0xFF8800, 0xC06000, 0xFFFFFF}, {170, 180, 90, 110, 60}, 204},  // idle, focused
    {{0xFFFFFF, 0xFFFFFF, 0xFF8800, 0xC06000, 0xFFFFFF}, {170, 180, 110, 110, 30}, 153}, // hover
    {{0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}, {170, 60, 0, 80, 60}, 204},     // pressed
}};

// Inert captions ignore the chosen text colour and use this translucent black.
constexpr Argb kInertTextColour = toArgb(0x000000, 90);
// Corner of the clip for the fill and gradient; the outlines use the larger corners below.
constexpr float kClipCorner = 3.0f;
constexpr float kOuterCorner = 7.0f;
constexpr float kInnerCorner = 6.0f;

// Pairs the part's colour with the alpha at the same index into one ARGB; part runs 0..4 in the
// order TextButtonLook lists.
Argb colourOf(const TextButtonLook& look, std::size_t part)
{
    return toArgb(look.colours[part], look.alphas[part]);
}

} // namespace

const TextButtonLook& textButtonLook(TextButtonState state)
{
    // The enum's order Inert, Idle, IdleFocused, Hover, Pressed matches the rows of kLooks, so the
    // cast is the row index.
    return kLooks[static_cast<std::size_t>(state)];
}

// Bounds at (10, 10) give a box starting at (11, 11); when pressed, it starts at (12, 12).
RectF SkinTextButton::contentBox(const RectF& bounds, bool pressed)
{
    RectF content = inflated(bounds, -1);
    if (pressed)
        offsetRect(1, 1, 0, 0, content);
    return content;
}

int SkinTextButton::create(WindowHandle host, std::string_view caption, const RectF& bounds,
                           const SkinTextButtonOptions& options)
{
    return onUiThread([&] {
        font_ = chooseFont(options.font);
        textColor_ = options.textColor;
        effect_ = options.effect;
        // Without an explicit choice the button follows the host window's corner style.
        rounded_ = options.rounded.value_or(hasRoundedCorners(host));
        return registerCaptioned({.host = host,
                                  .bounds = bounds,
                                  .kind = ControlKind::TextButton,
                                  .visible = options.visible,
                                  .focusable = true},
                                 caption);
    });
}

bool SkinTextButton::rounded() const
{
    return onUiThread([&] { return rounded_; });
}

TextButtonState SkinTextButton::stateFor(const ControlMessage& message)
{
    // Inert wins over every message, so a disabled button never shows hover or press.
    if (inert())
        return TextButtonState::Inert;
    switch (message.message) {
    case WM_MOUSEMOVE: return TextButtonState::Hover;
    case WM_LBUTTONDOWN:
    // Button down and button up both paint as pressed; the message being painted, not a stored
    // flag, picks the state.
    case WM_LBUTTONUP: return TextButtonState::Pressed;
    default:
        // The window tells the button it lost the focus before it moves the focus on.
        if (hasFocus() && message.paintLook() != PaintLook::FocusGone)
            return TextButtonState::IdleFocused;
        return TextButtonState::Idle;
    }
}

int SkinTextButton::paintLook(PaintScope& paint, const ControlMessage& message)
{
    const TextButtonState state = stateFor(message);
    const TextButtonLook& look = textButtonLook(state);
    QPainter& painter = paint.painter();
    const RectF r = paint.rect();
    const RectF inner = inflated(r, -1);
    {
        // Fill and gradient are clipped to a rounded path just inside the frame so they do not
        // show past the rounded outlines; the braces end the guard before the outlines are drawn.
        std::optional<ClipGuard> clip;
        if (rounded_)
            clip.emplace(painter, roundedClipPath(inner, kClipCorner));
        fillRect(painter, r, colourOf(look, 0));
        fillGradient(painter, r, colourOf(look, 1), colourOf(look, 2), GradientMode::Vertical);
    }
    // The outer outline goes on the bounds and the inner one a pixel in, each with its own colour
    // from the state's row.
    if (rounded_) {
        roundedShape(painter, r, kOuterCorner, std::nullopt, colourOf(look, 3));
        roundedShape(painter, inner, kInnerCorner, std::nullopt, colourOf(look, 4));
    } else {
        drawBorder(painter, r, colourOf(look, 3));
        drawBorder(painter, inner, colourOf(look, 4));
    }
    TextOptions options;
    options.alignment = TextAlignment::CenterMiddle;
    options.trimming = StringTrimming::EllipsisCharacter;
    options.hotkeyPrefix = HotkeyPrefix::Show;
    options.formatFlags = StringFormatFlag::NoWrap;
    options.effect = effect_;
    const Argb colour = state == TextButtonState::Inert ? kInertTextColour : textColor_;
    drawText(painter, contentBox(r, state == TextButtonState::Pressed), captionText(), font_, colour, options);
    // The state's fade start goes back to FadingControl: 153 for hover, 204 for every other state.
    return look.fadeStart;
}

} // namespace toolkit
