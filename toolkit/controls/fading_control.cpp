// Message routing, caption and fade shared by the button-like controls.
#include "toolkit/controls/fading_control.h"

#include "toolkit/controls/control_support.h"
#include "toolkit/skin_window.h"

namespace toolkit {

using namespace platform;

std::string FadingControl::caption(std::optional<std::string> value)
{
    // Getter and setter in one, run on the UI thread. With removeWhenNone true, a new caption
    // without "&" clears the mnemonic of the old one.
    return onUiThread([&] {
        if (value) {
            caption_ = std::move(*value);
            registerMnemonic(hostHandle(), id(), caption_, true);
            redraw();
        }
        return caption_;
    });
}

int FadingControl::registerCaptioned(const Registration& registration, std::string_view caption)
{
    caption_.assign(caption);
    const int newId = registerControl(registration);
    // When registration fails, no mnemonic is registered and nothing is painted, but the caption
    // stays stored.
    if (newId == 0)
        return 0;
    registerMnemonic(registration.host, newId, caption_, false);
    if (registration.visible)
        redraw();
    return newId;
}

bool FadingControl::hasRoundedCorners(WindowHandle host)
{
    const WindowTable& table = WindowTable::instance();
    const SkinWindow* window = table.windowAt(table.slotOf(host));
    // An unknown host window gives false, and so does a corner style of 0.
    return window && window->cornerStyleValue() != 0;
}

MessageResult FadingControl::onMessage(const ControlMessage& message)
{
    switch (message.message) {
    case WM_PAINT:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    // All four messages go through skipsLook, which keeps an unchanged look from being drawn and
    // faded in again.
    case WM_LBUTTONUP: return skipsLook(message) ? 0 : paintFading(message);
    case WM_TIMER: return onTimer();
    case TOOLKIT_CLICK: return onClick(message);
    default: return 0;
    }
}

bool FadingControl::skipsLook(const ControlMessage& message)
{
    return skipsMouseLook(message, lastLook_, inert());
}

MessageResult FadingControl::paintFading(const ControlMessage& message)
{
    PaintScope paint(*this, message, fade_);
    if (!paint.isValid())
        return 0;
    // The opacity returned by the look becomes the fade's starting point, and onTimer then
    // advances it.
    fade_ = paintLook(paint, message);
    paint.finish(Presentation::Fade);
    // This is recorded only after a valid paint, so a skipped or failed paint does not block the
    // next identical message.
    lastLook_ = message.message;
    return 0;
}

MessageResult FadingControl::onTimer()
{
    // Each timer tick either presents the control at the next opacity or stops the timer once it
    // is whole.
    const FadeStep step = nextFadeStep(fade_);
    if (step.finished)
        killTimer();
    else
        presentRect(step.opacity);
    return 0;
}

} // namespace toolkit
