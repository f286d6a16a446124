// Area blending onto a window's surface, for fades of single areas.
#include "platform/window_blend.h"

#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

namespace platform {

void blendAreaToWindow(WindowHandle window, const QImage& source, const QRect& area, int alpha)
{
    runOnUiThread([&] { drawAreaOntoSurface(window, source, area, QPainter::CompositionMode_SourceOver, alpha); });
}

} // namespace platform
