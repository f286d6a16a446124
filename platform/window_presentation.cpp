// Bringing a finished picture to a window's surface, and painting within WM_PAINT.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/platform_window.h"
#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace platform {

// Puts finished pictures onto the surface image that each top-level PlatformWindow keeps, and
// gives window procedures a painter during WM_PAINT. The copy, blend and layered calls find the
// widget through topLevelOf, so they ignore child controls and unknown handles; each one writes
// the surface and then has the widget show it. PaintSession works only on the UI thread while the
// widget is painting, and it draws through a painter clipped to the update rectangle.
void beep()
{
    runOnUiThread([] { QApplication::beep(); });
}

void copyToWindow(WindowHandle window, const QImage& source, const QRect& area)
{
    runOnUiThread([&] { drawAreaOntoSurface(window, source, area, QPainter::CompositionMode_Source, 255); });
}

void blendToWindow(WindowHandle window, const QImage& source, int alpha)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget)
            return;
        {
            QPainter painter(&widget->surface());
            // Alpha is clamped and then scaled: 128 paints at about 0.50 opacity, 300 at 1.0 and
            // -5 at 0.
            painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
            painter.drawImage(0, 0, source);
        }
        widget->present(widget->rect());
    });
}

void updateLayeredWindow(WindowHandle window, const QImage& picture)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget)
            return;
        QImage& surface = widget->surface();
        // Clearing first leaves every pixel the picture does not cover fully transparent, instead
        // of keeping the previous frame.
        surface.fill(Qt::transparent);
        {
            QPainter painter(&surface);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, picture);
        }
        // repaint paints at once rather than queueing, so the widget has painted the new picture
        // before the call returns.
        widget->repaint();
    });
}

QImage windowSurface(WindowHandle window)
{
    return callOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        return widget ? widget->surface().copy() : QImage{};
    });
}

struct PaintSession::State {
    PlatformWindow* widget = nullptr;
    QRect updateRect;
    std::optional<QPainter> painter;
};

PaintSession::PaintSession(WindowHandle window)
    : state_(std::make_unique<State>())
{
    // Only valid on the UI thread, inside WM_PAINT, where the surface is ours to draw on.
    PlatformWindow* widget = isUiThread() ? topLevelOf(window) : nullptr;
    // Off the UI thread, for child controls or outside painting, the session stays invalid and
    // holds no painter.
    if (!widget || !widget->isPainting())
        return;
    state_->widget = widget;
    state_->updateRect = widget->paintUpdateRect();
    state_->painter.emplace(&widget->surface());
    state_->painter->setClipRect(state_->updateRect);
}

PaintSession::~PaintSession() = default;

bool PaintSession::isValid() const
{
    return state_->painter.has_value();
}

QPainter& PaintSession::painter()
{
    return *state_->painter;
}

QRect PaintSession::updateRect() const
{
    return state_->updateRect;
}

} // namespace platform
