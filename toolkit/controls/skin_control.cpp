// The control base: registration in the window's control list, properties, the event table,
// delivery of the window's messages and the tooltip.
#include "toolkit/controls/skin_control.h"

#include "platform/tooltip_window.h"
#include "platform/window_system.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <algorithm>

namespace toolkit {

using platform::LParam;
using platform::MessageResult;
using platform::WParam;

namespace {

// A width or height below -1e-7 becomes 0, and anything from there up to 0 is kept: -0.5 gives 0,
// while -1e-8 stays as it is.
constexpr float kNegativeSizeTolerance = 1e-7f;

} // namespace

PaintLook paintLookOf(LParam lParam)
{
    // Only the three named looks are recognised. Any other lParam, for example 7 or -1, asks for
    // the current state.
    switch (lParam) {
    case toLParam(PaintLook::OnResizeBorder): return PaintLook::OnResizeBorder;
    case toLParam(PaintLook::PointerLeft): return PaintLook::PointerLeft;
    case toLParam(PaintLook::FocusGone): return PaintLook::FocusGone;
    default: return PaintLook::CurrentState;
    }
}

SkinControl::~SkinControl()
{
    // A control that goes away takes its record with it, so the window never routes a
    // message to a destroyed object. The class part is gone already, so the window must not
    // deliver WM_DESTROY to it any more.
    inDestructor_ = true;
    // Only a registered control is removed; otherwise the window table is left untouched.
    if (isRegistered())
        destroy();
}

uint32_t SkinControl::timerIdFor(int slot, int index)
{
    // The slot is cut to 16 bits and the index shifted above it: slot 3 and index 5 give 3 | (5 <<
    // 16) = 327683. A control that moves in the list therefore gets a different timer id.
    return (static_cast<uint32_t>(slot) & 0xFFFF) | (static_cast<uint32_t>(index) << 16);
}

int SkinControl::registerControl(const Registration& registration)
{
    return onUiThread([&] {
        // Registering again without destroy fails with 0 and leaves the first registration intact.
        if (id_ != 0)
            return 0;
        ControlRecord record;
        record.host = registration.host;
        record.bounds = registration.bounds;
        record.control = this;
        record.kind = registration.kind;
        record.visible = registration.visible;
        record.focusable = registration.focusable;
        // bounds_ and kind_ are set even when the table refuses the record; the fields below
        // change only on success.
        bounds_ = registration.bounds;
        kind_ = registration.kind;
        const WindowTable::Registration entered = WindowTable::instance().appendControl(record);
        if (entered.id == 0)
            return 0;
        windowSlot_ = entered.slot;
        id_ = entered.id;
        // A new registration always starts enabled, with no tooltip text and no tooltip tool,
        // whatever the object held before.
        enabled_ = true;
        tooltipText_.clear();
        toolRegistered_ = false;
        cursor_ = registration.cursor;
        return id_;
    });
}

void SkinControl::clearRegistration()
{
    // Only the registration is reset; bounds, tag, tooltip text and bound handlers stay in the
    // object.
    windowSlot_ = 0;
    id_ = 0;
    toolRegistered_ = false;
}

int SkinControl::windowIndex() const
{
    return onUiThread([&] { return windowSlot_; });
}

RectF SkinControl::bounds() const
{
    return onUiThread([&] { return bounds_; });
}

int SkinControl::id() const
{
    return onUiThread([&] { return id_; });
}

ControlKind SkinControl::kind() const
{
    return onUiThread([&] { return kind_; });
}

bool SkinControl::isRegistered() const
{
    // Both the slot and the id must be positive.
    return onUiThread([&] { return windowSlot_ > 0 && id_ > 0; });
}

SkinWindow* SkinControl::hostWindow() const
{
    return windowSlot_ > 0 ? WindowTable::instance().windowAt(windowSlot_) : nullptr;
}

platform::WindowHandle SkinControl::hostHandle() const
{
    // An unknown slot, 0 included, yields a default-constructed handle.
    return WindowTable::instance().handleAt(windowSlot_).value_or(platform::WindowHandle{});
}

int SkinControl::controlIndex() const
{
    // The index is looked up by id on every call, because removing or reordering controls shifts
    // indexes. Code that may run application handlers looks it up again afterwards.
    return id_ > 0 ? WindowTable::instance().controlIndexOf(windowSlot_, id_) : 0;
}

std::optional<ControlRecord> SkinControl::record() const
{
    return WindowTable::instance().control(windowSlot_, controlIndex());
}

uint32_t SkinControl::timerId() const
{
    return timerIdFor(windowSlot_, controlIndex());
}

void SkinControl::startTimer(int intervalMs)
{
    // An index of 0 means the control is gone from the list, so no timer is set.
    if (const int index = controlIndex())
        platform::setTimer(hostHandle(), timerIdFor(windowSlot_, index), intervalMs);
}

void SkinControl::killTimer()
{
    if (const int index = controlIndex())
        platform::killTimer(hostHandle(), timerIdFor(windowSlot_, index));
}

void SkinControl::presentRect(int opacity)
{
    SkinWindow* window = hostWindow();
    const std::optional<ControlRecord> own = record();
    // The rectangle comes from the window's record, not from bounds_, and toAlignedRect widens it
    // to whole pixels.
    if (window && own)
        window->presentArea(own->bounds.toQRectF().toAlignedRect(), opacity);
}

bool SkinControl::inert(std::optional<bool> value)
{
    return onUiThread([&] {
        // Setting repaints even when the value is unchanged; redraw itself does nothing for a
        // disabled or unregistered control.
        if (value) {
            inert_ = *value;
            redraw();
        }
        return inert_;
    });
}

int SkinControl::left(std::optional<int> value)
{
    if (value)
        move(static_cast<float>(*value));
    // The result is read through bounds() after any move, so it reports what move stored.
    return bounds().intX();
}

int SkinControl::top(std::optional<int> value)
{
    if (value)
        move(std::nullopt, static_cast<float>(*value));
    return bounds().intY();
}

int SkinControl::width(std::optional<int> value)
{
    if (value)
        move(std::nullopt, std::nullopt, static_cast<float>(*value));
    return bounds().intWidth();
}

int SkinControl::height(std::optional<int> value)
{
    if (value)
        move(std::nullopt, std::nullopt, std::nullopt, static_cast<float>(*value));
    return bounds().intHeight();
}

bool SkinControl::visible(std::optional<bool> value)
{
    return onUiThread([&] {
        const int index = controlIndex();
        std::optional<ControlRecord> own = WindowTable::instance().control(windowSlot_, index);
        if (!own)
            return false;
        // Without a value, this only reads the record's visible flag.
        if (!value)
            return own->visible;
        // Hiding a hidden control returns false without raising an event. Showing always raises
        // TOOLKIT_SHOWN and paints, even when the control is already visible.
        if (!*value && !own->visible)
            return false;
        // The slot is kept so that both messages go to the window the control was on when this
        // call began.
        const int slot = windowSlot_;
        WindowTable::instance().setControlVisible(slot, index, *value);
        if (*value) {
            // TOOLKIT_SHOWN reaches the control even when it is disabled; the paint that follows
            // reaches it only while it is enabled.
            deliver(slot, index, TOOLKIT_SHOWN, 0, 0, PaintRequest::Direct, Reach::EvenHiddenOrDisabled);
            // The shown handler may have run application code: find the control again.
            if (const int now = controlIndex())
                deliver(slot, now, platform::WM_PAINT, 0, toLParam(PaintLook::CurrentState), PaintRequest::Direct,
                        Reach::ShownAndEnabled);
        } else {
            // The area is repainted without the control below, whatever its timer left.
            stopRunningTimer();
            deliver(slot, index, TOOLKIT_HIDDEN, 0, 0, PaintRequest::Direct, Reach::EvenHiddenOrDisabled);
            // own still holds the bounds read before hiding, so the window repaints exactly the
            // area the control covered.
            if (SkinWindow* window = hostWindow())
                window->repaintArea(own->bounds.toQRectF().toAlignedRect(), true);
        }
        // The record is read again, because the handlers may have changed visibility or removed
        // the control; a removed control reports false.
        own = record();
        return own && own->visible;
    });
}

void SkinControl::repaintOldArea(int index, const RectF& oldBounds)
{
    SkinWindow* window = hostWindow();
    if (!window)
        return;
    // The control is hidden only for the repaint, so the window redraws the old area without it,
    // then shown again. It is only called for a visible control.
    WindowTable::instance().setControlVisible(windowSlot_, index, false);
    window->repaintArea(oldBounds.toQRectF().toAlignedRect(), true);
    WindowTable::instance().setControlVisible(windowSlot_, index, true);
}

void SkinControl::move(std::optional<float> x, std::optional<float> y, std::optional<float> width,
                       std::optional<float> height, bool repaint)
{
    onUiThread([&] {
        const int index = controlIndex();
        const std::optional<ControlRecord> own = WindowTable::instance().control(windowSlot_, index);
        if (!own)
            return;
        const RectF old = own->bounds;
        RectF moved = old;
        if (x)
            moved.x = *x;
        if (y)
            moved.y = *y;
        if (width)
            moved.width = *width < -kNegativeSizeTolerance ? 0.0f : *width;
        if (height)
            moved.height = *height < -kNegativeSizeTolerance ? 0.0f : *height;
        // The new bounds go into the table and into bounds_ even when repaint is false or painting
        // is suspended; only the screen update is skipped.
        WindowTable::instance().setControlBounds(windowSlot_, index, moved);
        bounds_ = moved;
        if (!repaint)
            return;
        SkinWindow* window = hostWindow();
        if (!window || window->paintingSuspended())
            return;
        // A visible control first clears its old area, then paints at its new place. That paint
        // reaches it only while it is enabled.
        if (own->visible) {
            // Hidden for a moment so that the old area is restored without the control.
            repaintOldArea(index, old);
            deliver(windowSlot_, index, platform::WM_PAINT, 0, toLParam(PaintLook::CurrentState), PaintRequest::Direct,
                    Reach::ShownAndEnabled);
        } else {
            // A hidden control only has its old area repainted.
            window->repaintArea(old.toQRectF().toAlignedRect(), true);
        }
    });
}

void SkinControl::redraw()
{
    onUiThread([&] {
        // A disabled or unregistered control is never painted here, and enabling it again does not
        // repaint it either.
        if (!enabled_ || !(windowSlot_ > 0 && id_ > 0))
            return;
        if (const int index = controlIndex())
            deliver(windowSlot_, index, platform::WM_PAINT, 0, toLParam(PaintLook::CurrentState), PaintRequest::Direct,
                    Reach::ShownAndEnabled);
    });
}

void SkinControl::setZOrder(ZOrder position, bool repaint)
{
    onUiThread([&] {
        const int index = controlIndex();
        SkinWindow* window = hostWindow();
        if (index == 0 || !window)
            return;
        const bool toBottom = position == ZOrder::Bottom;
        // The index is taken before reordering, and the move in the table runs inside the window's
        // reorderControls call.
        window->reorderControls([&] { WindowTable::instance().reorderControl(windowSlot_, index, toBottom); });
        // Only this control is repainted, through redraw.
        if (repaint)
            redraw();
    });
}

std::string SkinControl::tooltip(std::optional<std::string> text, bool applyNow)
{
    return onUiThread([&] {
        if (text) {
            // The text is always stored. It reaches the tooltip window at once only with applyNow,
            // otherwise the next time applyTooltip runs.
            tooltipText_ = *text;
            if (applyNow)
                applyTooltip(tooltipText_);
        }
        return tooltipText_;
    });
}

bool SkinControl::hasFocus() const
{
    return onUiThread([&] {
        const SkinWindow* window = hostWindow();
        // focusedControl is an index into the same list. The control has focus when the record at
        // that index carries this control's id.
        if (!window || window->focusedControl() < 1)
            return false;
        const std::optional<ControlRecord> focused = WindowTable::instance().control(windowSlot_,
                                                                                     window->focusedControl());
        return focused && focused->id == id_;
    });
}

bool SkinControl::focusable(std::optional<bool> value)
{
    return onUiThread([&] {
        const int index = controlIndex();
        // With index 0 (not registered), the read-back finds no record, so false is returned.
        if (value)
            WindowTable::instance().setControlFocusable(windowSlot_, index, *value);
        const std::optional<ControlRecord> own = WindowTable::instance().control(windowSlot_, index);
        return own && own->focusable;
    });
}

bool SkinControl::destroy()
{
    return onUiThread([&] {
        if (id_ == 0)
            return true;
        // bounds_ is cleared before removal, even if the removal then fails.
        bounds_ = RectF{};
        SkinWindow* window = hostWindow();
        // Without a host window, the registration is only dropped locally and false is returned;
        // otherwise the window's removeControl decides the result.
        if (!window) {
            clearRegistration();
            return false;
        }
        return window->removeControl(id_);
    });
}

platform::CursorShape SkinControl::cursor(std::optional<platform::CursorShape> value)
{
    return onUiThread([&] {
        if (value)
            cursor_ = *value;
        return cursor_;
    });
}

std::string SkinControl::tag(std::optional<std::string> text)
{
    return onUiThread([&] {
        // The given text is moved into tag_, and the return value is a copy of it.
        if (text)
            tag_ = std::move(*text);
        return tag_;
    });
}

bool SkinControl::enabled(std::optional<bool> value)
{
    return onUiThread([&] {
        if (value) {
            // Only a change from enabled to disabled stops a timer. presentRect(255) then copies
            // the rectangle at full opacity, so a fade cut short ends on the finished look.
            // Enabling changes only the flag.
            const bool disabling = enabled_ && !*value;
            enabled_ = *value;
            // A disabled control stays on the screen: its look shows whole, not half faded
            // in, and without a caret.
            if (disabling && stopRunningTimer())
                presentRect(255);
        }
        return enabled_;
    });
}

bool SkinControl::stopRunningTimer()
{
    const int index = controlIndex();
    const uint32_t id = timerIdFor(windowSlot_, index);
    // A timer counts as running when the platform reports an interval for its id; a control with
    // index 0 has no timer.
    if (index == 0 || !platform::timerInterval(hostHandle(), id))
        return false;
    platform::killTimer(hostHandle(), id);
    // The class hook runs only when a timer was really running and has been killed.
    onTimerStopped();
    return true;
}

void SkinControl::bindEvent(uint32_t code, ControlEventHandler handler)
{
    onUiThread([&] {
        auto bound = std::find_if(events_.begin(), events_.end(),
                                  [&](const auto& entry) { return entry.first == code; });
        // Rebinding keeps the entry's place, so each code has at most one entry and deliver's
        // first match is the only one.
        if (bound != events_.end())
            bound->second = std::move(handler);
        else
            events_.emplace_back(code, std::move(handler));
    });
}

void SkinControl::applyTooltip(const std::string& text)
{
    onUiThread([&] {
        SkinWindow* window = hostWindow();
        platform::TooltipWindow* tips = window ? window->tooltipWindow() : nullptr;
        if (!tips)
            return;
        // Any shown tip is hidden first, even when the text has not changed.
        tips->pop();
        if (text.empty())
            return;
        // The tool is added once per registration, or again when the tooltip window no longer has
        // it. Its rectangle is bounds_ truncated at that moment.
        if (!toolRegistered_ || !tips->hasTool(id_)) {
            tips->addTool(id_, bounds_.toTruncatedRect());
            tips->setInitialDelay(500);
            tips->setMaxTipWidth(1024);
            toolRegistered_ = true;
        }
        tips->setToolText(id_, text);
    });
}

MessageResult SkinControl::deliver(int slot, int index, uint32_t message, WParam wParam, LParam lParam,
                                   PaintRequest request, Reach reach)
{
    WindowTable& table = WindowTable::instance();
    const std::optional<ControlRecord> target = table.control(slot, index);
    // A stale slot or index, or a record without a control, ends delivery with 0.
    if (!target || !target->control)
        return 0;
    SkinControl& control = *target->control;
    // The record's visible flag and the control's own enabled_ flag are both checked.
    if (reach == Reach::ShownAndEnabled && (!target->visible || !control.enabled_))
        return 0;
    const bool present = request == PaintRequest::Direct;
    // present is true only for a direct paint request.
    const ControlMessage delivered{target->host, message, wParam, lParam, slot, index, present};
    const MessageResult result = control.onMessage(delivered);
    // The class handler may have run application code that removed the control (or the
    // whole window); its bound handler runs only while it is still registered.
    if (table.controlIndexOf(slot, &control) == 0)
        return result;
    // The handler is looked up only after onMessage has run, so a handler bound during onMessage
    // already runs for this message.
    auto bound = std::find_if(control.events_.begin(), control.events_.end(),
                              [&](const auto& entry) { return entry.first == message; });
    if (bound != control.events_.end() && bound->second) {
        const ControlEventHandler handler = bound->second; // may rebind itself while running
        // The handler gets the same slot, index, parameters and present flag as onMessage, but no
        // message code and no host.
        handler(ControlEvent{slot, index, wParam, lParam, present});
    }
    // Whatever the bound handler does, onMessage's result is what deliver returns.
    return result;
}

} // namespace toolkit
