// The toolkit's process-wide ground: start-up, the default font, the animation interval,
// the caption-glyph strip, the window-class record and the timer start used by every
// control. The values are made once and read-only afterwards, so they may be read from
// any thread.
#pragma once

#include "platform/messages.h"
#include "platform/window_handle.h"
#include "toolkit/skin_image.h"

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

inline constexpr int kAnimationIntervalMs = 80;
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;
inline constexpr const char* kToolkitWindowClass = "Ze_ZazareDU";

// A window class as registered: what windows created by class name start with.
struct WindowClass {
    std::string className = kToolkitWindowClass;
    std::uint32_t style = CS_DBLCLKS;
    int iconResource = 129; // the program carries no icon under this number: no class icon
    platform::CursorShape cursor = platform::CursorShape::Arrow;

    friend bool operator==(const WindowClass&, const WindowClass&) = default;
};

// Makes the default font, loads the caption-glyph strip and registers the toolkit's window
// class. Idempotent and safe from any thread; the values below are also made on first use.
void startToolkit();

// The default font of the toolkit (see createDefaultFont); empty when no family exists.
const std::optional<QFont>& defaultFont();
// The interval of every control timer unless a caller gives one: 80 ms.
int animationInterval();
// The row of caption-button glyphs, 729 x 20 pixels; empty when the embedded image is missing.
const SkinImage& captionGlyphStrip();

// Records a window class. False, and nothing recorded, when the name is empty or a class
// of that name exists already.
bool registerWindowClass(const WindowClass& windowClass = {});
std::optional<WindowClass> findWindowClass(std::string_view className);

// Starts (or restarts) a timer that arrives as WM_TIMER with `id`; the interval is the
// animation interval unless one is given.
bool startTimer(platform::WindowHandle window, std::uint32_t id, std::optional<int> intervalMs = std::nullopt);

} // namespace toolkit
