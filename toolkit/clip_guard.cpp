// ClipGuard: save on entry, clip, restore on exit.
#include "toolkit/clip_guard.h"

#include "toolkit/drawing.h"

namespace toolkit {

ClipGuard::ClipGuard(QPainter& painter, const RectF& rect, Qt::ClipOperation operation)
    : painter_(painter)
{
    // Saving before the clip is set lets the destructor's restore undo the clip together with any
    // other painter state changed inside the scope.
    painter_.save();
    setClipRect(painter_, rect, operation);
}

ClipGuard::ClipGuard(QPainter& painter, const QPainterPath& path, Qt::ClipOperation operation)
    : painter_(painter)
{
    painter_.save();
    setClipPath(painter_, path, operation);
}

ClipGuard::~ClipGuard()
{
    painter_.restore();
}

} // namespace toolkit
