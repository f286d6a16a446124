// SkinCaptionButton: a button of the skinned window's caption row (close, maximise /
// restore, minimise and four further kinds), drawn from the caption-glyph strip. Close,
// maximise and minimise carry out their window command themselves on a click.
#pragma once

#include "toolkit/controls/fading_control.h"
#include "toolkit/skin_window.h"

namespace toolkit {

class SkinCaptionButton : public FadingControl {
public:
    SkinCaptionButton() = default;

    // Returns the new id (0 on failure).
    int create(platform::WindowHandle host, const RectF& bounds, CaptionButtonKind buttonKind, bool visible = true);
    CaptionButtonKind buttonKind() const;

    // Where a look's glyph starts in the strip (every glyph is 19 pixels high from y = 2;
    // close glyphs are 39 wide, the others 28).
    enum class Look { Normal, Hover, Pressed };
    static int glyphX(CaptionButtonKind buttonKind, bool windowMaximized, Look look);
    static QRect glyphSource(CaptionButtonKind buttonKind, bool windowMaximized, Look look);

protected:
    // Remembers the last message for skipsLook, then handles it as every fading control does.
    platform::MessageResult onMessage(const ControlMessage& message) override;
    // An inert button ignores the mouse; a press is drawn once until another message comes.
    // Unlike a push button, a repeated hover is drawn again.
    bool skipsLook(const ControlMessage& message) override;
    int paintLook(PaintScope& paint, const ControlMessage& message) override;
    platform::MessageResult onClick(const ControlMessage& message) override;

private:
    using FadingControl::caption; // it shows a glyph, never a caption

    uint32_t lastMessage_ = 0;
    CaptionButtonKind kind_ = CaptionButtonKind::Close;
};

} // namespace toolkit
