// The paint protocol of the controls: what happens before and after a class draws itself,
// so that a change repaints only the control's rectangle and the controls overlapping it.
#include "toolkit/controls/skin_control.h"

#include "toolkit/argb.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <QPainter>
#include <QPen>

namespace toolkit {

namespace {

QRect pixelArea(const RectF& rect)
{
    return rect.toQRectF().toAlignedRect();
}

// Repaints, as part of a larger repaint, the visible controls in [first, last] that overlap
// `rect`, in list order.
void repaintOverlapping(int slot, int first, int last, const RectF& rect)
{
    WindowTable& table = WindowTable::instance();
    for (int index = first; index <= last; ++index) {
        const std::optional<ControlRecord> other = table.control(slot, index);
        if (other && other->visible && intersects(other->bounds, rect))
            SkinControl::deliver(slot, index, platform::WM_PAINT, 0, toLParam(PaintLook::CurrentState),
                                 PaintRequest::PartOfRepaint, Reach::ShownAndEnabled);
    }
}

void drawFocusCue(QPainter& painter, const RectF& rect)
{
    if (rect.width < 2 || rect.height < 2)
        return;
    QPen pen(toQColor(toArgb(0, 90)), 1.0, Qt::DotLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Pixel centres sit at i + 0.5 in QPainter: this outlines the control's outermost pixels.
    painter.drawRect(QRectF(rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1));
    painter.restore();
}

} // namespace

struct SkinControl::PaintScope::PainterHold {
    explicit PainterHold(SkinWindow& window)
        : painter(window)
    { }
    SkinWindow::BackBufferPainter painter;
    // A direct paint redraws the frame once at its end, over the controls it repainted.
    std::optional<SkinWindow::FrameDeferral> frameDeferral;
};

SkinControl::PaintScope::PaintScope(SkinControl& control, const ControlMessage& message, int unfinishedFade)
    : control_(control)
    , slot_(message.windowSlot)
{
    WindowTable& table = WindowTable::instance();
    const std::optional<ControlRecord> own = table.control(slot_, message.controlIndex);
    SkinWindow* window = table.windowAt(slot_);
    if (!window || !window->isAttached() || !own || own->control != &control)
        return;
    window_ = window;
    rect_ = own->bounds;
    direct_ = message.present;
    // While the window composes or animates, the picture reaches the screen when that ends.
    presentAllowed_ = !window_->paintingSuspended();
    const QRect area = pixelArea(rect_);
    if (direct_ && presentAllowed_ && unfinishedFade != 0)
        window_->presentArea(area, 255);
    hold_ = std::make_unique<PainterHold>(*window_);
    if (!direct_)
        return;
    hold_->frameDeferral.emplace(*window_);
    window_->restoreFromSkinLayer(painter(), area);
    painter().setClipRect(area);
    repaintOverlapping(slot_, 1, message.controlIndex - 1, rect_);
}

SkinControl::PaintScope::~PaintScope()
{
    finish(Presentation::None);
}

QPainter& SkinControl::PaintScope::painter()
{
    return *hold_->painter;
}

void SkinControl::PaintScope::finish(Presentation presentation)
{
    if (finished_ || !window_)
        return;
    finished_ = true;
    const QRect area = pixelArea(rect_);
    if (!direct_) {
        if (!window_->frameRedrawDeferred())
            window_->redrawFrameWithin(painter(), area);
        hold_.reset();
        return;
    }
    WindowTable& table = WindowTable::instance();
    const int index = table.controlIndexOf(slot_, &control_);
    if (index != 0) {
        if (window_->focusedControl() == index && window_->keyboardFocusCue())
            drawFocusCue(painter(), rect_);
        repaintOverlapping(slot_, index + 1, table.controlCount(slot_), rect_);
    }
    painter().setClipping(false);
    hold_->frameDeferral.reset();
    window_->redrawFrameWithin(painter(), area);
    hold_.reset();

    if (!presentAllowed_ || presentation == Presentation::None)
        return;
    if (presentation == Presentation::Fade && table.fadeSwitch(slot_) && index != 0) {
        // The class's timer brings the new look to the screen step by step.
        control_.killTimer();
        control_.startTimer(animationInterval());
        return;
    }
    window_->presentArea(area, 255);
}

} // namespace toolkit
