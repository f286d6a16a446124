// Area blending onto a window's surface, for fades of single areas.
#include "platform/window_blend.h"

#include "platform/detail/platform_window.h"
#include "platform/detail/window_registry.h"
#include "platform/ui_thread.h"

#include <QPainter>

#include <algorithm>

namespace platform {

void blendAreaToWindow(WindowHandle window, const QImage& source, const QRect& area, int alpha)
{
    runOnUiThread([&] {
        WindowEntry* entry = WindowRegistry::instance().find(window);
        PlatformWindow* widget = entry ? entry->topLevel : nullptr;
        if (!widget)
            return;
        const QRect clipped = area.intersected(widget->surface().rect()).intersected(source.rect());
        if (clipped.isEmpty())
            return;
        {
            QPainter painter(&widget->surface());
            painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
            painter.drawImage(clipped.topLeft(), source, clipped);
        }
        widget->present(clipped);
    });
}

} // namespace platform
