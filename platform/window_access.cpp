// Lookups and steps the files of the window system share: finding a handle's entry,
// applying a new geometry the way a window expects to hear of it and drawing onto a
// window's surface.
// UI thread only.
#include "platform/detail/window_access.h"

#include "platform/detail/platform_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Delivers size and move events at once to a hidden widget, as a hidden window gets WM_SIZE
// and WM_MOVE at once; Qt would hold them back until the widget is shown.
void deliverPendingGeometryEvents(QWidget* widget, const QRect& old)
{
    if (widget->isVisible())
        return;
    if (widget->size() != old.size()) {
        QResizeEvent resize(widget->size(), old.size());
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QCoreApplication::sendEvent(widget, &resize);
    }
    if (widget->pos() != old.topLeft()) {
        QMoveEvent move(widget->pos(), old.topLeft());
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
        QCoreApplication::sendEvent(widget, &move);
    }
}

} // namespace

WindowEntry* entryOf(WindowHandle window)
{
    return WindowRegistry::instance().find(window);
}

PlatformWindow* topLevelOf(WindowHandle window)
{
    WindowEntry* entry = entryOf(window);
    return entry ? entry->topLevel : nullptr;
}

void drawAreaOntoSurface(WindowHandle window, const QImage& source, const QRect& area, QPainter::CompositionMode mode,
                         int alpha)
{
    PlatformWindow* widget = topLevelOf(window);
    if (!widget)
        return;
    const QRect clipped = area.intersected(widget->surface().rect()).intersected(source.rect());
    if (clipped.isEmpty())
        return;
    {
        QPainter painter(&widget->surface());
        painter.setCompositionMode(mode);
        painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
        painter.drawImage(clipped.topLeft(), source, clipped);
    }
    widget->present(clipped);
}

void applyGeometry(WindowEntry& entry, const QRect& target)
{
    QWidget* widget = entry.widget;
    const QRect old = widget->geometry();
    if (entry.topLevel && target != old)
        entry.topLevel->prepareBackdropFor(target);
    widget->setGeometry(target);
    deliverPendingGeometryEvents(widget, old);
}

} // namespace platform
