// The text button: its state table, painting and fade.
#include "toolkit/controls/skin_text_button.h"

#include "toolkit/clip_guard.h"
#include "toolkit/skin_window.h"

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

constexpr Argb kInertTextColour = toArgb(0x000000, 90);
constexpr float kClipCorner = 3.0f;
constexpr float kOuterCorner = 7.0f;
constexpr float kInnerCorner = 6.0f;

Argb colourOf(const TextButtonLook& look, std::size_t part)
{
    return toArgb(look.colours[part], look.alphas[part]);
}

} // namespace

const TextButtonLook& textButtonLook(TextButtonState state)
{
    return kLooks[static_cast<std::size_t>(state)];
}

RectF SkinTextButton::contentBox(const RectF& bounds, bool pressed)
{
    RectF content = inflated(bounds, -1);
    if (pressed)
        offsetRect(1, 1, 0, 0, content);
    return content;
}

int SkinTextButton::create(WindowHandle host, std::string_view caption, float x, float y, float width, float height,
                           const SkinTextButtonOptions& options)
{
    return onUiThread([&] {
        caption_.assign(caption);
        font_ = chooseFont(options.font);
        textColor_ = options.textColor;
        effect_ = options.effect;
        const int id = registerControl({.host = host, .bounds = RectF{x, y, width, height},
                                        .kind = ControlKind::TextButton, .visible = options.visible, .focusable = true});
        if (id == 0)
            return 0;
        registerMnemonic(host, id, caption_, false);
        const SkinWindow* window = hostWindow();
        rounded_ = options.rounded.value_or(window && window->cornerStyleValue() != 0);
        if (options.visible)
            redraw();
        return id;
    });
}

std::string SkinTextButton::caption(std::optional<std::string> value)
{
    return onUiThread([&] {
        if (value) {
            caption_ = std::move(*value);
            registerMnemonic(hostHandle(), id(), caption_, true);
            redraw();
        }
        return caption_;
    });
}

TextButtonState SkinTextButton::lastState() const
{
    return onUiThread([&] { return lastState_; });
}

int SkinTextButton::fadeStep() const
{
    return onUiThread([&] { return fade_; });
}

bool SkinTextButton::rounded() const
{
    return onUiThread([&] { return rounded_; });
}

MessageResult SkinTextButton::onMessage(const ControlMessage& message)
{
    switch (message.message) {
    case WM_PAINT:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return skipsMouseLook(message, lastLook_, drawFlag()) ? 0 : onPaint(message);
    case WM_TIMER:
        return onTimer();
    default:
        return 0;
    }
}

TextButtonState SkinTextButton::stateFor(const ControlMessage& message)
{
    if (drawFlag())
        return TextButtonState::Inert;
    switch (message.message) {
    case WM_MOUSEMOVE: return TextButtonState::Hover;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return TextButtonState::Pressed;
    default:
        // The window tells the button it lost the focus before it moves the focus on.
        if (hasFocus() && message.lParam != PaintFocusGone)
            return TextButtonState::IdleFocused;
        return TextButtonState::Idle;
    }
}

MessageResult SkinTextButton::onPaint(const ControlMessage& message)
{
    const TextButtonState state = stateFor(message);
    const TextButtonLook& look = textButtonLook(state);
    PaintScope paint(*this, message, fade_);
    if (!paint.isValid())
        return 0;
    fade_ = look.fadeStart;
    QPainter& painter = paint.painter();
    const RectF r = paint.rect();
    const RectF inner = inflated(r, -1);
    {
        std::optional<ClipGuard> clip;
        if (rounded_)
            clip.emplace(painter, roundedClipPath(inner, kClipCorner));
        fillRect(painter, r, colourOf(look, 0));
        fillGradient(painter, r, colourOf(look, 1), colourOf(look, 2), GradientMode::Vertical);
    }
    if (rounded_) {
        roundedShape(painter, r, kOuterCorner, std::nullopt, colourOf(look, 3));
        roundedShape(painter, inner, kInnerCorner, std::nullopt, colourOf(look, 4));
    } else {
        drawBorder(painter, r, colourOf(look, 3));
        drawBorder(painter, inner, colourOf(look, 4));
    }
    TextOptions options;
    options.alignment = 4;
    options.trimming = static_cast<int>(StringTrimming::EllipsisCharacter);
    options.hotkeyPrefix = static_cast<int>(HotkeyPrefix::Show);
    options.formatFlags = StringFormatFlag::NoWrap;
    options.effect = effect_;
    const Argb colour = state == TextButtonState::Inert ? kInertTextColour : textColor_;
    drawText(painter, contentBox(r, state == TextButtonState::Pressed), caption_, font_, colour, options);
    paint.finish(Presentation::Fade);
    lastLook_ = message.message;
    lastState_ = state;
    return 0;
}

MessageResult SkinTextButton::onTimer()
{
    const FadeStep step = nextFadeStep(fade_);
    if (step.finished)
        killTimer();
    else
        presentRect(step.opacity);
    return 0;
}

} // namespace toolkit
