// The shape: its properties and its paint routine, one branch per figure.
#include "toolkit/controls/skin_shape.h"

#include "toolkit/drawing.h"

namespace toolkit {

using namespace platform;

namespace {

// Corner size handed to roundedShape for the rounded rectangle, for both its fill and its outline.
constexpr float kCornerSize = 7.0f;

} // namespace

int SkinShape::create(WindowHandle host, const RectF& bounds, ShapeKind shape, const SkinShapeOptions& options)
{
    return onUiThread([&] {
        shape_ = shape;
        fill_ = options.fill;
        lineColor_ = options.lineColor;
        lineWidth_ = options.lineWidth;
        // The figure's fields are set before registration so the first repaint draws them; nothing
        // is drawn when registration returns 0 or the shape is hidden.
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::Shape,
                                        .visible = options.visible,
                                        .focusable = false});
        if (id != 0 && options.visible)
            redraw();
        return id;
    });
}

void SkinShape::setShape(const ShapeChange& change, bool repaint)
{
    onUiThread([&] {
        // Each field left empty in the change keeps its current value; all four are set before the
        // single optional repaint.
        shape_ = change.shape.value_or(shape_);
        lineWidth_ = change.lineWidth.value_or(lineWidth_);
        lineColor_ = change.lineColor.value_or(lineColor_);
        fill_ = change.fill.value_or(fill_);
        if (repaint)
            redraw();
    });
}

ShapeKind SkinShape::shape() const
{
    return onUiThread([&] { return shape_; });
}

Argb SkinShape::fill() const
{
    return onUiThread([&] { return fill_; });
}

Argb SkinShape::lineColor() const
{
    return onUiThread([&] { return lineColor_; });
}

int SkinShape::lineWidth() const
{
    return onUiThread([&] { return lineWidth_; });
}

MessageResult SkinShape::onMessage(const ControlMessage& message)
{
    return message.message == WM_PAINT ? onPaint(message) : 0;
}

MessageResult SkinShape::onPaint(const ControlMessage& message)
{
    PaintScope paint(*this, message);
    if (!paint.isValid())
        return 0;
    QPainter& painter = paint.painter();
    const RectF r = paint.rect();
    // lineWidth_ is stored as an int and widened here for the drawing calls.
    const float width = static_cast<float>(lineWidth_);
    // A fill equal to kNoFill means outline only; as an ARGB value that is opaque white, which
    // therefore cannot be chosen as a fill.
    const bool filled = fill_ != kNoFill;
    switch (shape_) {
    case ShapeKind::Rectangle:
        // The fill is laid first so the outline drawn after it stays on top.
        if (filled)
            fillRect(painter, r, fill_);
        drawBorder(painter, r, BorderStyle::Solid, lineColor_, width);
        break;
    case ShapeKind::RoundedRectangle:
        roundedShape(painter, r, kCornerSize, filled ? std::optional<Argb>(fill_) : std::nullopt, lineColor_, width);
        break;
    case ShapeKind::Ellipse: {
        QPainterPath ellipse;
        ellipse.addEllipse(r.toQRectF());
        if (filled)
            fillPath(painter, ellipse, fill_);
        strokePath(painter, ellipse, lineColor_, width);
        break;
    }
    // Lines run along the top edge (horizontal) or the left edge (vertical) of the bounds; the
    // other dimension and the fill are ignored.
    case ShapeKind::HorizontalLine: drawLine(painter, lineColor_, r.x, r.y, r.x + r.width, r.y, width); break;
    case ShapeKind::VerticalLine: drawLine(painter, lineColor_, r.x, r.y, r.x, r.y + r.height, width); break;
    default: break; // an unknown shape draws nothing
    }
    // The paint is finished and presented for every shape, including an unknown one that drew
    // nothing.
    paint.finish(Presentation::AtOnce);
    return 0;
}

} // namespace toolkit
