// ClipGuard: sets a clip on a painter for one scope and puts the painter's whole state back
// when the scope ends, on every path out of it.
#pragma once

#include "toolkit/rect_f.h"

#include <QPainter>
#include <QPainterPath>

namespace toolkit {

class ClipGuard {
public:
    // The rectangle and the path are in toolkit coordinates (see rect_f.h). By default the
    // new clip is intersected with any clip the painter already has.
    ClipGuard(QPainter& painter, const RectF& rect, Qt::ClipOperation operation = Qt::IntersectClip);
    ClipGuard(QPainter& painter, const QPainterPath& path, Qt::ClipOperation operation = Qt::IntersectClip);
    ~ClipGuard();

    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    QPainter& painter_;
};

} // namespace toolkit
