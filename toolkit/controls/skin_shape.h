// SkinShape: a plain figure on a skinned window (rectangle, rounded rectangle, ellipse, or
// a horizontal or vertical line) with an optional fill. Takes no input.
#pragma once

#include "toolkit/argb.h"
#include "toolkit/controls/skin_control.h"

#include <optional>

namespace toolkit {

enum class ShapeKind : int { Rectangle = 0, RoundedRectangle = 1, Ellipse = 2, HorizontalLine = 3, VerticalLine = 4 };

// A fill of -1 (this value) means no fill.
constexpr Argb kNoFill = 0xFFFFFFFF;

struct SkinShapeOptions {
    int lineWidth = 1;
    Argb lineColor = 0x46000000; // toArgb(0, 70)
    Argb fill = kNoFill;
    bool visible = true;
};

// What setShape changes; values left out are kept.
struct ShapeChange {
    std::optional<ShapeKind> shape = std::nullopt;
    std::optional<int> lineWidth = std::nullopt;
    std::optional<Argb> lineColor = std::nullopt;
    std::optional<Argb> fill = std::nullopt;
};

class SkinShape : public SkinControl {
public:
    SkinShape() = default;

    // A shape outside ShapeKind's values (cast from a number) draws nothing. Returns the new id.
    int create(platform::WindowHandle host, const RectF& bounds, ShapeKind shape, const SkinShapeOptions& options = {});
    void setShape(const ShapeChange& change, bool repaint = true);

    ShapeKind shape() const;
    Argb fill() const;
    Argb lineColor() const;
    int lineWidth() const;

protected:
    platform::MessageResult onMessage(const ControlMessage& message) override;

private:
    platform::MessageResult onPaint(const ControlMessage& message);

    ShapeKind shape_ = ShapeKind::Rectangle;
    Argb fill_ = kNoFill;
    Argb lineColor_ = 0x46000000;
    int lineWidth_ = 1;
};

} // namespace toolkit
