// The label: its properties and its one paint routine.
#include "toolkit/controls/skin_label.h"

#include "toolkit/skin_window.h"

namespace toolkit {

using namespace platform;

namespace {

// The text keeps 2 pixels from every edge of the label.
constexpr float kTextInset = 2.0f;

Argb gradientColour(Argb value)
{
    return value == kTransparentGradient ? 0x00000000 : value;
}

} // namespace

int SkinLabel::create(WindowHandle host, std::string_view text, const RectF& bounds, const SkinLabelOptions& options)
{
    return onUiThread([&] {
        text_.assign(text);
        look_ = options;
        font_ = chooseFont(options.font);
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::Label,
                                        .visible = options.visible,
                                        .focusable = false});
        if (id != 0 && options.visible)
            redraw();
        return id;
    });
}

std::string SkinLabel::text(std::optional<std::string> value)
{
    // The status line is written by worker threads: the whole change happens on the UI
    // thread, so a worker never paints and concurrent calls keep their order.
    return onUiThread([&] {
        if (value) {
            text_ = std::move(*value);
            redraw();
        }
        return text_;
    });
}

void SkinLabel::setTextColor(Argb colour)
{
    onUiThread([&] {
        look_.textColor = colour;
        redraw();
    });
}

Argb SkinLabel::textColor() const
{
    return onUiThread([&] { return look_.textColor; });
}

bool SkinLabel::autoContrast(std::optional<bool> value)
{
    return onUiThread([&] {
        if (value)
            autoContrast_ = *value;
        return autoContrast_;
    });
}

Argb SkinLabel::gradientStart(std::optional<Argb> value)
{
    return onUiThread([&] {
        if (value) {
            look_.gradientStart = *value;
            redraw();
        }
        return look_.gradientStart;
    });
}

Argb SkinLabel::gradientEnd(std::optional<Argb> value)
{
    return onUiThread([&] {
        if (value) {
            look_.gradientEnd = *value;
            redraw();
        }
        return look_.gradientEnd;
    });
}

LabelGradient SkinLabel::gradientMode(std::optional<LabelGradient> value)
{
    return onUiThread([&] {
        if (value) {
            look_.gradientMode = *value;
            redraw();
        }
        return look_.gradientMode;
    });
}

MessageResult SkinLabel::onMessage(const ControlMessage& message)
{
    switch (message.message) {
    case WM_PAINT: return onPaint(message);
    default: return 0;
    }
}

MessageResult SkinLabel::onPaint(const ControlMessage& message)
{
    PaintScope paint(*this, message);
    if (!paint.isValid())
        return 0;
    QPainter& painter = paint.painter();
    const RectF bounds = paint.rect();
    if (look_.border != BorderStyle::None)
        drawBorder(painter, bounds, look_.border);
    if (look_.gradientMode != LabelGradient::None) {
        const auto mode = static_cast<GradientMode>(look_.gradientMode);
        fillGradient(painter, bounds, gradientColour(look_.gradientStart), gradientColour(look_.gradientEnd), mode);
    }
    if (!text_.empty()) {
        const RectF box = inflated(bounds, -kTextInset);
        // What is behind the text is the back buffer as the controls below left it (the skin
        // and, say, a light panel over it), not the skin alone: a label on a white panel over
        // a dark skin would otherwise turn white on white.
        if (autoContrast_)
            look_.textColor = contrastingTextColour(paint.window().backBuffer(), box, look_.textColor);
        TextOptions options;
        options.alignment = look_.alignment;
        options.trimming = look_.trimming;
        options.hotkeyPrefix = look_.hotkeyPrefix;
        options.formatFlags = look_.formatFlags;
        options.effect = look_.effect;
        drawText(painter, box, text_, font_, look_.textColor, options);
    }
    paint.finish(Presentation::AtOnce);
    return 0;
}

} // namespace toolkit
