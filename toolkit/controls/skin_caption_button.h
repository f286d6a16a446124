// SkinCaptionButton: a button of the skinned window's caption row (close, maximise /
// restore, minimise and four further kinds), drawn from the caption-glyph strip. Close,
// maximise and minimise carry out their window command themselves on a click.
#pragma once

#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_window.h"

namespace toolkit {

class SkinCaptionButton : public SkinControl {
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
    platform::MessageResult onMessage(const ControlMessage& message) override;
    void onTimerStopped() override { fade_ = 0; }

private:
    platform::MessageResult onPaint(const ControlMessage& message, Look look, int fadeStart);
    platform::MessageResult onTimer();
    platform::MessageResult onClick(const ControlMessage& message);

    uint32_t lastMessage_ = 0;
    int fade_ = 0;
    CaptionButtonKind kind_ = CaptionButtonKind::Close;
};

} // namespace toolkit
