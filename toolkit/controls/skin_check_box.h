// SkinCheckBox: a 17 x 17 glyph from a glyph strip shared by every check box, and a caption.
// A click from the window toggles it before any handler bound to the click runs, so the
// handler sees the new state.
#pragma once

#include "toolkit/controls/control_support.h"
#include "toolkit/controls/fading_control.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_image.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct SkinCheckBoxOptions {
    bool checked = false;
    Argb textColor = 0xD2000000; // toArgb(0, 210)
    Argb background = 0;         // fill of the whole control; 0 none
    FontRequest font;
    TextAlignment alignment = TextAlignment::NearMiddle; // of the caption; at the top, the box is too
    TextEffect effect = TextEffect::None;
    Argb border = BorderStyle::None; // 1..4 a border style, another value an outline colour
    bool visible = true;
};

// The glyphs of the strip, by their x offset.
enum class CheckGlyph : int { Unchecked = 0, UncheckedHot = 17, Checked = 34, CheckedHot = 51 };

class SkinCheckBox : public FadingControl {
public:
    SkinCheckBox() = default;

    int create(platform::WindowHandle host, std::string_view caption, const RectF& bounds,
               const SkinCheckBoxOptions& options = {});
    // Setting a different value repaints. Safe from worker threads.
    bool checked(std::optional<bool> value = std::nullopt);
    void setTextColor(Argb colour);

    // The strip of the four glyphs, loaded by the first create; shared by every check box.
    static const SkinImage& glyphStrip();
    // Where the glyph goes in `bounds` and where the caption goes.
    static RectF glyphBox(const RectF& bounds, TextAlignment alignment);
    static RectF captionBox(const RectF& bounds);

protected:
    int paintLook(PaintScope& paint, const ControlMessage& message) override;
    platform::MessageResult onClick(const ControlMessage& message) override;

private:
    std::optional<QFont> font_;
    SkinCheckBoxOptions look_;
    bool checked_ = false;
};

} // namespace toolkit
