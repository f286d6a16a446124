// The push button: its look table, layout, painting and fade.
#include "toolkit/controls/skin_button.h"

#include "toolkit/skin_window.h"

#include <array>

namespace toolkit {

using namespace platform;

namespace {

// Indexed by ButtonLookKind.
constexpr std::array<ButtonLook, 5> kLooks = {{
    {0x000000, 20, 0xFFFFFF, 50, 0xECECEC, 100, 100, 204}, // inert
    {0x000000, 80, 0xFFFFFF, 120, 0xFFFFFF, 80, 20, 51},   // idle, framed
    {0x000000, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 51},        // idle, flat: fully transparent
    {0x000000, 80, 0xFFFFFF, 120, 0xFFFFFF, 100, 10, 153}, // hover
    {0x000000, 80, 0xFFFFFF, 80, 0xFFFFFF, 10, 120, 153},  // pressed
}};

// With no image, the caption gets the bounds minus 4 on every side. For example, bounds 0,0,100,30
// give a caption box of 4,4,92,22.
constexpr float kContentInset = 4.0f;
constexpr float kOuterCorner = 6.0f;
constexpr float kInnerCorner = 4.0f;

} // namespace

// ButtonLookKind values must stay in the table's order, because the kind is used directly as the
// index.
const ButtonLook& buttonLook(ButtonLookKind kind)
{
    return kLooks[static_cast<std::size_t>(kind)];
}

SkinButton::Layout SkinButton::layout(const RectF& bounds, QSize imageSize, ImagePlacement placement, bool pressed)
{
    // Bounds are taken at their integer position and size, so every box below starts on whole
    // pixels.
    const float l = static_cast<float>(bounds.intX());
    const float t = static_cast<float>(bounds.intY());
    const float w = static_cast<float>(bounds.intWidth());
    const float h = static_cast<float>(bounds.intHeight());
    const float iw = static_cast<float>(imageSize.width());
    const float ih = static_cast<float>(imageSize.height());
    Layout boxes;
    if (imageSize.isEmpty()) {
        boxes.captionBox = RectF{l + kContentInset, t + kContentInset, w - 2 * kContentInset, h - 2 * kContentInset};
    } else if (placement == ImagePlacement::OnTop) {
        // Image on top: for bounds 10,10,80,60 and a 32x32 image, the image box is 14,14,72,32 and
        // the caption box is 14,48,72,18, leaving a 2-pixel gap below the image.
        boxes.imageBox = RectF{l + 4, t + 4, w - 8, ih};
        boxes.captionBox = RectF{l + 4, t + ih + 6, w - 8, h - ih - 10};
    } else {
        // Image at the side: it spans the full inner height, and the caption starts 2 pixels after
        // its right edge.
        boxes.imageBox = RectF{l + 4, t + 4, iw, h - 8};
        boxes.captionBox = RectF{l + iw + 6, t + 4, w - iw - 10, h - 8};
    }
    // The pressed look offsets both boxes, so the image and the caption move with the press.
    if (pressed) {
        offsetRect(1, 1, 0, 0, boxes.imageBox);
        offsetRect(1, 1, 0, 0, boxes.captionBox);
    }
    return boxes;
}

int SkinButton::create(WindowHandle host, std::string_view caption, const RectF& bounds,
                       const SkinButtonOptions& options)
{
    return onUiThread([&] {
        // Releasing first means a re-create without image bytes leaves no earlier picture behind;
        // imageSize_ then follows the empty image.
        image_.release();
        if (!options.image.empty())
            image_.loadFromBytes(options.image);
        imageSize_ = QSize(image_.width(), image_.height());
        placement_ = options.placement;
        framed_ = options.framed;
        font_ = chooseFont(options.font);
        text_ = TextOptions{};
        // With no alignment given, text is centred under an image on top and placed near-middle
        // beside a side image or alone.
        text_.alignment = options.alignment.value_or(placement_ == ImagePlacement::OnTop ? TextAlignment::CenterMiddle
                                                                                         : TextAlignment::NearMiddle);
        text_.formatFlags = options.formatFlags;
        text_.trimming = options.trimming;
        text_.hotkeyPrefix = options.hotkeyPrefix;
        text_.effect = options.effect;
        textColor_ = options.textColor;
        // When rounding is not given, it follows the host window's corner style.
        rounded_ = options.rounded.value_or(hasRoundedCorners(host));
        return registerCaptioned({.host = host,
                                  .bounds = bounds,
                                  .kind = ControlKind::Button,
                                  .visible = options.visible,
                                  .focusable = true},
                                 caption);
    });
}

bool SkinButton::framed(std::optional<bool> value)
{
    return onUiThread([&] {
        // The control is redrawn only when the value actually changes; any call returns the
        // current state.
        if (value && *value != framed_) {
            framed_ = *value;
            redraw();
        }
        return framed_;
    });
}

void SkinButton::setImage(std::span<const unsigned char> bytes)
{
    onUiThread([&] {
        image_.loadFromBytes(bytes);
        // The layout follows the new picture, so a larger one does not run into the caption.
        imageSize_ = QSize(image_.width(), image_.height());
        redraw();
    });
}

void SkinButton::setTextColor(Argb colour)
{
    onUiThread([&] {
        textColor_ = colour;
        redraw();
    });
}

Argb SkinButton::textColor() const
{
    return onUiThread([&] { return textColor_; });
}

bool SkinButton::autoContrast(std::optional<bool> value)
{
    return onUiThread([&] {
        if (value)
            autoContrast_ = *value;
        return autoContrast_;
    });
}

bool SkinButton::rounded() const
{
    return onUiThread([&] { return rounded_; });
}

ButtonLookKind SkinButton::lookFor(uint32_t message)
{
    // Inert overrides every message. Button down and up both give the pressed look, and any other
    // message, such as a paint, gives the idle look for the framed setting.
    if (inert())
        return ButtonLookKind::Inert;
    switch (message) {
    case WM_MOUSEMOVE: return ButtonLookKind::Hover;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return ButtonLookKind::Pressed;
    default: return framed_ ? ButtonLookKind::IdleFramed : ButtonLookKind::IdleFlat;
    }
}

void SkinButton::drawFrame(QPainter& painter, const RectF& bounds, const ButtonLook& look) const
{
    // Each colour carries the look's own alpha. The flat idle look has every alpha at 0, so its
    // frame and fill stay invisible.
    const Argb outer = toArgb(look.outer, look.outerAlpha);
    const Argb inner = toArgb(look.inner, look.innerAlpha);
    // The inner frame and the gradient lie 1 pixel inside the outer frame. The fill goes from
    // topAlpha at the top to bottomAlpha at the bottom.
    const RectF inset = inflated(bounds, -1);
    if (rounded_) {
        roundedShape(painter, bounds, kOuterCorner, std::nullopt, outer);
        roundedShape(painter, inset, kInnerCorner, std::nullopt, inner);
    } else {
        drawBorder(painter, bounds, outer);
        drawBorder(painter, inset, inner);
    }
    fillGradient(painter, inset, toArgb(look.fill, look.topAlpha), toArgb(look.fill, look.bottomAlpha),
                 GradientMode::Vertical);
}

int SkinButton::paintLook(PaintScope& paint, const ControlMessage& message)
{
    const ButtonLookKind kind = lookFor(message.message);
    const ButtonLook& look = buttonLook(kind);
    const RectF bounds = paint.rect();
    // An empty picture is passed as an empty size, so the layout gives the whole inset box to the
    // caption.
    const Layout boxes = layout(bounds, image_.isEmpty() ? QSize() : imageSize_, placement_,
                                kind == ButtonLookKind::Pressed);
    QPainter& painter = paint.painter();
    drawFrame(painter, bounds, look);
    if (!image_.isEmpty()) {
        const QImage& picture = image_.image();
        // This centres the picture in its box. For example, box x 14 and width 72 with a 32-pixel
        // picture give x = 34; fractions are truncated when cast to int.
        const float x = boxes.imageBox.x + (boxes.imageBox.width - static_cast<float>(picture.width())) / 2;
        const float y = boxes.imageBox.y + (boxes.imageBox.height - static_cast<float>(picture.height())) / 2;
        painter.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), picture);
    }
    if (autoContrast_)
        textColor_ = contrastingTextColour(paint.window().skinLayer(), boxes.captionBox, textColor_);
    drawText(painter, boxes.captionBox, captionText(), font_, textColor_, text_);
    // Idle looks start at 51 and take four ticks to reach 255; hover and pressed looks start at
    // 153 and take two.
    return look.fadeStart;
}

} // namespace toolkit
