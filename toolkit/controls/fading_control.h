// FadingControl: the base of the button-like controls (push button, text button, check box,
// caption button). It holds once what they share: a caption with its mnemonic, the routing of
// paint, mouse and timer messages, skipping a look that is already on the screen, and the
// fade that brings a new look in. A derived control supplies how it paints a look and what a
// click does.
#pragma once

#include "toolkit/controls/skin_control.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

class FadingControl : public SkinControl {
public:
    // Setting stores the text, registers its mnemonic again and repaints.
    std::string caption(std::optional<std::string> value = std::nullopt);

protected:
    FadingControl() = default;

    // Registers the control and the mnemonic of `caption` and paints it when visible. Returns
    // the new id (0 on failure).
    int registerCaptioned(const Registration& registration, std::string_view caption);

    // Paint and mouse messages paint a look unless skipsLook says otherwise; the control's
    // timer advances the fade; a click goes to onClick.
    platform::MessageResult onMessage(const ControlMessage& message) override;
    // Whether a paint or mouse message leaves the look on the screen as it is: by default
    // when it would not change what is shown (see skipsMouseLook).
    virtual bool skipsLook(const ControlMessage& message);

    // Draws the look `message` asks for into `paint` and returns the opacity its fade starts at.
    virtual int paintLook(PaintScope& paint, const ControlMessage& message) = 0;
    virtual platform::MessageResult onClick(const ControlMessage& message) { return 0; }

    // Paints the look for `message` and starts its fade (also for a look a click asks for).
    platform::MessageResult paintFading(const ControlMessage& message);

    // Whether the corner style of the skinned window `host` rounds corners: the default of a
    // rounded frame.
    static bool hasRoundedCorners(platform::WindowHandle host);

    const std::string& captionText() const { return caption_; }

    void onTimerStopped() override { fade_ = 0; }

private:
    platform::MessageResult onTimer();

    std::string caption_;
    uint32_t lastLook_ = 0;
    int fade_ = 0;
};

} // namespace toolkit
