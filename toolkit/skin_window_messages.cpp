// The skinned window's procedure: each message becomes a call to its handler, then is passed
// on to the hook and the procedure the window had before, or answered here.
#include "toolkit/skin_window.h"

#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/toolkit_runtime.h"

namespace toolkit {

using namespace platform;

// The hook sees the message first, and -1 means it did not handle it. Otherwise the hook's result
// is returned and neither the previous procedure nor the default one is called.
MessageResult SkinWindow::passOn(const WindowProc& previous, uint32_t message, WParam wParam, LParam lParam)
{
    const WindowHandle window = window_ ? window_ : WindowHandle{};
    if (events_.hook) {
        const MessageHook hook = events_.hook; // it may replace itself
        const MessageResult result = hook(window, message, wParam, lParam);
        if (result != -1)
            return result;
    }
    return previous ? previous(window, message, wParam, lParam) : defWindowProc(window, message, wParam, lParam);
}

// Used for messages handled here. The hook may still override the answer, but the previous
// procedure never sees the message.
MessageResult SkinWindow::answer(uint32_t message, WParam wParam, LParam lParam, MessageResult value)
{
    if (events_.hook) {
        const MessageHook hook = events_.hook;
        const MessageResult result = hook(window_, message, wParam, lParam);
        if (result != -1)
            return result;
    }
    return value;
}

MessageResult SkinWindow::windowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    // A copy: releasing the window (WM_DESTROY) puts the previous procedure back and clears
    // ours, but the message must still reach it.
    const WindowProc previous = previousProc_;
    // Messages for another window, or those arriving after the window was released, go straight to
    // the previous or default procedure.
    if (!attached_ || window != window_)
        return previous ? previous(window, message, wParam, lParam) : defWindowProc(window, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY: {
        // Kept before onDestroy, so that the hook and the previous procedure still receive the
        // handle of the window being destroyed.
        const WindowHandle destroyed = window_;
        mouseTracking_ = false;
        onDestroy();
        if (events_.hook) {
            const MessageHook hook = events_.hook;
            if (const MessageResult result = hook(destroyed, message, wParam, lParam); result != -1)
                return result;
        }
        return previous ? previous(destroyed, message, wParam, lParam)
                        : defWindowProc(destroyed, message, wParam, lParam);
    }
    case WM_SIZE:
        // The new width is the low word of lParam and the height the high word. The message is
        // answered here and the previous procedure does not see it.
        onSize(loWord(static_cast<WParam>(lParam)), hiWord(static_cast<WParam>(lParam)));
        return answer(message, wParam, lParam, 0);
    // Any state other than WA_INACTIVE, including activation by a click, counts as active.
    case WM_ACTIVATE: onActivate(loWord(wParam) != WA_INACTIVE); return passOn(previous, message, wParam, lParam);
    case WM_KILLFOCUS: onKillFocus(); return passOn(previous, message, wParam, lParam);
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null text pointer becomes an empty title. The message is passed on afterwards.
        setTitle(text ? std::string_view(text) : std::string_view(), true, true);
        return passOn(previous, message, wParam, lParam);
    }
    // Painting is answered here only, so the previous procedure never paints.
    case WM_PAINT: onPaintMessage(); return answer(message, wParam, lParam, 0);
    case WM_CLOSE:
        if (closing_)
            return 0; // the close animation is running and passes the first request on
        if (closeAnimation_ != CloseAnimation::None)
            return closeWithAnimation(previous, wParam, lParam);
        return passOn(previous, message, wParam, lParam);
    case WM_GETMINMAXINFO:
        if (auto* info = recordOf<MinMaxInfo>(lParam))
            fillMinMaxInfo(*info);
        // MinMaxInfo is filled only when lParam carries one, and the message is answered with 0
        // either way.
        return answer(message, wParam, lParam, 0);
    case WM_WINDOWPOSCHANGING:
        // A position that adjustWindowPos changed is answered here. Any other goes on to the
        // previous procedure.
        if (auto* pos = recordOf<WindowPos>(lParam); pos && adjustWindowPos(*pos))
            return answer(message, wParam, lParam, 0);
        return passOn(previous, message, wParam, lParam);
    case WM_NCCALCSIZE:
        if (wParam == 1)
            return 1; // the whole window is client area
        return passOn(previous, message, wParam, lParam);
    case WM_NCACTIVATE:
        // Deactivation is answered 1 without being passed on. Activation is answered 0 unless the
        // window is minimised, and only a minimised window passes it on.
        if (wParam == 0)
            return 1;
        if (!isMinimized(window_))
            return 0;
        return passOn(previous, message, wParam, lParam);
    // Each key message runs its handler and is then passed on, whether or not a handler took it.
    case WM_KEYDOWN: onKeyDown(wParam, lParam); return passOn(previous, message, wParam, lParam);
    case WM_KEYUP: onKeyUp(wParam, lParam); return passOn(previous, message, wParam, lParam);
    case WM_CHAR: onChar(wParam, lParam); return passOn(previous, message, wParam, lParam);
    case WM_SYSKEYDOWN: onSysKeyDown(wParam, lParam); return passOn(previous, message, wParam, lParam);
    case WM_COMMAND:
        // Commands of the system menu arrive here and become system commands.
        sendMessage(window_, WM_SYSCOMMAND, wParam, 0);
        return passOn(previous, message, wParam, lParam);
    case WM_TIMER: onTimer(static_cast<uint32_t>(wParam), lParam); return passOn(previous, message, wParam, lParam);
    case WM_MOUSEMOVE:
        // Asked for once per stay of the pointer. onMouseLeave and WM_DESTROY clear the flag, and
        // a failed request is simply tried again on the next move.
        if (!mouseTracking_)
            mouseTracking_ = trackMouseLeave(window_);
        onMouse(message, wParam, lParam);
        return passOn(previous, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        const HitTestResult hit = onMouse(message, wParam, lParam);
        onLeftButtonDownExtras(hit, wParam, lParam);
        return passOn(previous, message, wParam, lParam);
    }
    case WM_LBUTTONUP: {
        const HitTestResult hit = onMouse(message, wParam, lParam);
        raiseControlEvent(events_.mouseUp, hit);
        return passOn(previous, message, wParam, lParam);
    }
    // A double click is resent at once as a button-down marked with SYNTHETIC_MARK, so it runs the
    // whole press path. onLeftButtonDownExtras then knows it by the mark. The original message is
    // answered with 0.
    case WM_LBUTTONDBLCLK: sendMessage(window_, WM_LBUTTONDOWN, SYNTHETIC_MARK, lParam); return 0;
    case WM_RBUTTONDOWN: {
        const HitTestResult hit = onMouse(message, wParam, lParam);
        // A right press on the icon picture opens the system menu at the pointer, before the
        // right-down event is raised.
        if (currentIndex(hit) != 0 && isIconPicture(currentIndex(hit)))
            openSystemMenuAt(mouseX(lParam), mouseY(lParam));
        raiseControlEvent(events_.rightDown, hit);
        return passOn(previous, message, wParam, lParam);
    }
    case WM_RBUTTONUP: {
        const HitTestResult hit = onMouse(message, wParam, lParam);
        raiseControlEvent(events_.rightUp, hit);
        return passOn(previous, message, wParam, lParam);
    }
    case WM_MOUSEWHEEL: onMouseWheel(message, wParam, lParam); return passOn(previous, message, wParam, lParam);
    case WM_MOUSELEAVE: onMouseLeave(); return passOn(previous, message, wParam, lParam);
    // wParam carries the control id and lParam the character, where 0 removes the mnemonic. The
    // answer is 1 on success and 0 otherwise.
    case SKIN_SET_MNEMONIC: return setMnemonic(static_cast<int>(wParam), static_cast<int>(lParam)) ? 1 : 0;
    case SKIN_THEME_COLOR: return static_cast<MessageResult>(themeColor_);
    default: return passOn(previous, message, wParam, lParam);
    }
}

// Copies the back buffer into the region to repaint, clipped to the buffer's bounds. Source mode
// replaces the pixels, alpha included, instead of blending them.
void SkinWindow::onPaintMessage()
{
    PaintSession paint(window_);
    if (!paint.isValid())
        return;
    const QRect area = paint.updateRect().intersected(backBuffer_.rect());
    paint.painter().setCompositionMode(QPainter::CompositionMode_Source);
    paint.painter().drawImage(area.topLeft(), backBuffer_, area);
}

// The focused control keeps focused_ while the window is inactive. It is drawn unfocused and
// blurred on deactivation, then drawn focused and given the focus event when the window becomes
// active again.
void SkinWindow::onActivate(bool active)
{
    if (focused_ == 0)
        return;
    const HitTestResult focused = trackedControl(focused_);
    deliverToControl(focused.index, WM_PAINT, 0, toLParam(active ? PaintLook::CurrentState : PaintLook::FocusGone));
    raiseControlEvent(active ? events_.focus : events_.blur, focused);
}

void SkinWindow::onKillFocus()
{
    // Acts only while this window is still the active one. An inert focused control keeps the
    // focus.
    if (focused_ == 0 || activeWindow() != window_)
        return;
    const std::optional<ControlRecord> focused = WindowTable::instance().control(slot_, focused_);
    if (!focused || focused->control->inert_)
        return;
    const int old = focused_;
    focused_ = 0;
    deliverToControl(old, WM_PAINT, 0, toLParam(PaintLook::FocusGone));
}

void SkinWindow::fillMinMaxInfo(MinMaxInfo& info) const
{
    const QRect area = workArea();
    // Measured as right − left + 1 and bottom − top + 1 with the work area's right and
    // bottom edges exclusive: the maximised window is one pixel wider than the work area
    // and exactly as high.
    const int width = area.width() + 1;
    const int height = area.height() + 1;
    info.maxSizeWidth = width;
    info.maxSizeHeight = height - 1;
    info.maxPositionX = area.left();
    info.maxPositionY = area.top();
    // Room for the caption buttons, plus extra width for a close button, plus 40 pixels. With no
    // caption buttons at all the minimum is 40 by 40.
    info.minTrackWidth = kCaptionButtonSpacing * captionButtonCount()
        + (captionButtonOfType(CaptionButtonKind::Close) ? kCloseButtonExtraWidth : 0) + 40;
    info.minTrackHeight = 40;
}

bool SkinWindow::adjustWindowPos(WindowPos& pos) const
{
    const uint32_t flags = pos.flags & 0xFFFF;
    // Acts only when bit 0x8000 of the low 16 flag bits is set, the move is not suppressed and the
    // window is being shown. A true return makes windowProc answer the message without passing it
    // on.
    if (!(flags & 0x8000) || (flags & SWP_NOMOVE) || !(flags & SWP_SHOWWINDOW))
        return false;
    // Shown just below the bottom-right corner of the screen, out of sight.
    const QSize screen = screenSize();
    // Example: with a 1920×1080 screen and cx = 300 the window goes to (1620, 1080).
    pos.x = screen.width() - pos.cx;
    pos.y = screen.height();
    return true;
}

void SkinWindow::onTimer(uint32_t id, LParam lParam)
{
    // The fade-in timer is served even while painting is suspended. All other timers are not.
    if (id == kFadeInTimerId) {
        onFadeInTick();
        return;
    }
    if (paintingSuspended())
        return;
    // A control timer's id has the window slot in its low 16 bits and the control index in the
    // high bits. For example 0x00030002 is slot 2, index 3.
    const int slot = static_cast<int>(id & 0xFFFF);
    const int index = static_cast<int>(id >> 16);
    uint32_t current = id;
    if (slot != slot_) {
        // Started before an earlier window was released and this one moved down a slot: the
        // index still names the control, so the timer goes on under the control's new id,
        // which the control itself can stop.
        const int intervalMs = timerInterval(window_, id).value_or(animationInterval());
        killTimer(window_, id);
        current = SkinControl::timerIdFor(slot_, index);
        setTimer(window_, current, intervalMs);
    }
    // The control gets the timer id it now runs under, and only while that slot and index are
    // valid.
    if (WindowTable::instance().isValidSlot(slot_, index, true))
        SkinControl::deliver(slot_, index, WM_TIMER, current, lParam, PaintRequest::Direct, Reach::ShownAndEnabled);
}

} // namespace toolkit
