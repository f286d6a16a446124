// Blending part of a picture onto a window's surface with a constant opacity: the step of a
// fade that brings one changed area of a window to the screen gradually.
#pragma once

#include "platform/window_handle.h"

#include <QImage>
#include <QRect>

namespace platform {

// Draws `area` of `source` over the same area of the window's surface with opacity
// alpha / 255 and shows that area. Parts outside the window or the source are ignored.
void blendAreaToWindow(WindowHandle window, const QImage& source, const QRect& area, int alpha);

} // namespace platform
