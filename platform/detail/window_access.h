// Lookups and steps that the files of the window system share. UI thread only, like the
// registry they read.
#pragma once

#include "platform/detail/window_registry.h"

#include <QPainter>
#include <QRect>

namespace platform {

class PlatformWindow;

WindowEntry* entryOf(WindowHandle window);       // nullptr when no window has the handle
PlatformWindow* topLevelOf(WindowHandle window); // nullptr unless a top-level window
// Moves and sizes the window; a hidden window hears of it at once, as a shown one does.
void applyGeometry(WindowEntry& entry, const QRect& target);
// Sends WM_DESTROY to the window and its children and removes them.
void destroyOnUiThread(WindowHandle window);
// Draws `area` of `source` onto the same area of the top-level window's surface, combined as
// `mode` says at opacity alpha / 255, and shows that area. Parts outside the surface or the
// source are left out.
void drawAreaOntoSurface(WindowHandle window, const QImage& source, const QRect& area, QPainter::CompositionMode mode,
                         int alpha);

} // namespace platform
