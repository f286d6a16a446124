// Input routing of the skinned window: hit-testing, hover, press and capture, clicks, the
// resize border, the wheel, keyboard focus, Tab order and mnemonics. Controls are tracked by
// index; after anything that may run application code they are found again by id.
#include "toolkit/skin_window.h"

#include "platform/system_menu.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/controls/skin_picture.h"

#include <cctype>

namespace toolkit {

using namespace platform;

namespace {

// The resize zone under the pointer, by the distances from the window's edges: 7 pixels at
// the left and top, 10 at the right and bottom belong to the border.
struct FrameZone {
    ResizeZone zone = WMSZ_NONE;
    CursorShape cursor = CursorShape::Arrow;
};

// Every point in the top band gets a zone. An inner point gets WMSZ_NONE. Example with width 400
// and height 300: the point (395, 295) has y > 7 and height − y = 5, so it is in the bottom band.
// Then x ≥ 10 and width − x = 5, so it falls through to WMSZ_BOTTOMRIGHT with the NW–SE cursor.
// The point (200, 150) returns the empty zone.
FrameZone frameZoneAt(int x, int y, int width, int height)
{
    if (y > 7) {
        if (height - y >= 10) {
            if (x <= 7)
                return {WMSZ_LEFT, CursorShape::SizeWE};
            if (width - x < 10)
                return {WMSZ_RIGHT, CursorShape::SizeWE};
            return {};
        }
        if (x < 10)
            return {WMSZ_BOTTOMLEFT, CursorShape::SizeNESW};
        if (width - x >= 10)
            return {WMSZ_BOTTOM, CursorShape::SizeNS};
        return {WMSZ_BOTTOMRIGHT, CursorShape::SizeNWSE};
    }
    if (x > 9 && width - x >= 10)
        return {WMSZ_TOP, CursorShape::SizeNS};
    if (x > 9)
        return {WMSZ_TOPRIGHT, CursorShape::SizeNESW};
    return {WMSZ_TOPLEFT, CursorShape::SizeNWSE};
}

// Only 'a' to 'z' are shifted, so key codes and other values pass through unchanged. For example
// 'q' (113) becomes 'Q' (81).
int upperAscii(int character)
{
    return (character >= 'a' && character <= 'z') ? character - 'a' + 'A' : character;
}

} // namespace

HitTestResult SkinWindow::hitTest(QPoint point) const
{
    return WindowTable::instance().hitTest(slot_, QPointF(point));
}

// Pairs the index with the control's id as it is now, so that currentIndex can find the same
// control again after handlers have run. An index with no control gives the empty result.
HitTestResult SkinWindow::trackedControl(int index) const
{
    const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, index);
    return control ? HitTestResult{index, control->id} : HitTestResult{};
}

// An id of 0 stands for "no control" and maps to index 0 without a lookup. Any other id is
// searched for in the window's table.
int SkinWindow::currentIndex(const HitTestResult& hit) const
{
    return hit.id == 0 ? 0 : WindowTable::instance().controlIndexOf(slot_, hit.id);
}

bool SkinWindow::isIconPicture(int index) const
{
    const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, index);
    return control && control->control == iconPicture_.get();
}

// Index 0 means no control, and nothing is sent.
MessageResult SkinWindow::deliverToControl(int index, uint32_t message, WParam wParam, LParam lParam,
                                           PaintRequest request)
{
    if (index == 0)
        return 0;
    return SkinControl::deliver(slot_, index, message, wParam, lParam, request, Reach::ShownAndEnabled);
}

// The target is found again by id, because earlier handlers may have moved or removed it. When it
// has gone, no event is raised.
void SkinWindow::raiseControlEvent(const ControlEventHandler& handler, const HitTestResult& target)
{
    if (!handler)
        return;
    const int index = currentIndex(target);
    const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, index);
    if (!control)
        return;
    const ControlEventHandler call = handler; // the handler may replace itself
    call(window_, control->id, *control->control, control->kind);
}

// Only when another window holds the keyboard focus does it get WM_KILLFOCUS before ours takes the
// focus. If ours already has it, nothing is sent.
void SkinWindow::takeKeyboardFocus()
{
    const WindowHandle focus = focusWindow();
    if (focus == window_)
        return;
    if (focus)
        sendMessage(focus, WM_KILLFOCUS, 0, 0);
    setFocus(window_);
}

// x and y are window coordinates. They become screen coordinates plus an offset of 5 and 10
// pixels. The caption press is sent again after the menu returns, but only if the window is still
// attached.
void SkinWindow::openSystemMenuAt(int x, int y)
{
    const QRect rect = windowRect(window_);
    sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    trackSystemMenu(window_, QPoint(rect.left() + x + 5, rect.top() + y + 10));
    if (attached_)
        sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void SkinWindow::releasePress()
{
    pressed_ = false;
    pressedControl_ = 0;
}

// Returns the control under the pointer, or the pressed control during a press, with its index
// re-resolved. The empty result means nothing was hit or a border zone took the message.
// onFrameMouse is called first and may set the cursor or start a resize.
HitTestResult SkinWindow::onMouse(uint32_t message, WParam wParam, LParam lParam)
{
    if (!attached_ || paintingSuspended() || onFrameMouse(message, lParam))
        return {};
    const QPoint point(mouseX(lParam), mouseY(lParam));

    if (pressed_) {
        // The pressed control has the mouse until the left button comes up.
        const HitTestResult pressed = trackedControl(pressedControl_);
        // While the button is held, every mouse message goes to the pressed control, wherever the
        // pointer is.
        deliverToControl(pressed.index, message, wParam, lParam);
        if (message != WM_LBUTTONUP)
            return HitTestResult{currentIndex(pressed), pressed.id};
        releaseCapture();
        const HitTestResult hit = hitTest(point);
        // A click counts only when the button comes up over the same control, matched by id, that
        // it went down on. Releasing elsewhere just ends the press.
        if (hit.index != 0 && hit.id == pressed.id) {
            deliverToControl(hit.index, TOOLKIT_CLICK, 0, 0);
            if (const int index = currentIndex(hit); index != 0 && isIconPicture(index))
                openSystemMenuAt(point.x(), point.y());
            raiseControlEvent(events_.click, hit);
        }
        releasePress();
        return HitTestResult{currentIndex(hit), hit.id};
    }

    HitTestResult hit = hitTest(point);
    // The control left behind gets its pointer-left look and the leave event, but only while it is
    // still visible. The hit is then re-resolved, since the leave handler may change the list.
    if (hovered_ != hit.index && hovered_ != 0) {
        const HitTestResult left = trackedControl(hovered_);
        const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, left.index);
        if (control && control->visible) {
            deliverToControl(left.index, WM_PAINT, 0, toLParam(PaintLook::PointerLeft));
            raiseControlEvent(events_.mouseLeave, left);
        }
        hit.index = currentIndex(hit);
    }
    // Computed after the leave step, against the old hovered_, so that an enter event fires only
    // on the move into a new control.
    const bool entered = hit.index != 0 && hit.index != hovered_;

    if (hit.index != 0) {
        const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, hit.index);
        if (message == WM_LBUTTONDOWN && control) {
            // A focusable, active control starts a press: the cue is cleared because the focus
            // came from the mouse, the mouse is captured and the focus moves with events. Any
            // other control instead lets the window be dragged by its caption unless noDrag_ is
            // set.
            if (control->focusable && !control->control->inert_) {
                keyboardFocusCue_ = false;
                pressed_ = true;
                pressedControl_ = hit.index;
                setCapture(window_);
                moveFocus(hit.index, /*byKeyboard=*/false, /*raiseEvents=*/true);
                takeKeyboardFocus();
            } else if (!noDrag_) {
                sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
            }
            hit.index = currentIndex(hit);
        }
        // The message itself reaches the control after the press and focus steps, so the control
        // already has the focus when it sees the button go down.
        deliverToControl(hit.index, message, wParam, lParam);
        hit.index = currentIndex(hit);
        const std::optional<ControlRecord> now = WindowTable::instance().control(slot_, hit.index);
        // The window system keeps the last cursor: the arrow comes back over plain controls.
        setCursor(window_, now ? now->control->cursor_ : CursorShape::Arrow);
        // The tooltip is applied after the enter handler has run, from the control found again by
        // id, so it uses the text as the handler left it.
        if (message == WM_MOUSEMOVE && entered && now) {
            raiseControlEvent(events_.mouseEnter, hit);
            if (const int index = currentIndex(hit); index != 0) {
                const std::optional<ControlRecord> entry = WindowTable::instance().control(slot_, index);
                if (entry && !entry->control->tooltipText_.empty())
                    entry->control->applyTooltip(entry->control->tooltipText_);
            }
        }
    } else {
        setCursor(window_, CursorShape::Arrow);
        // A press on empty space takes the keyboard focus for the window. Only a focused control
        // of kind LosesFocusOnEmptyPress is repainted unfocused, gets a blur event and drops the
        // focus; other kinds keep it.
        if (message == WM_LBUTTONDOWN) {
            takeKeyboardFocus();
            const std::optional<ControlRecord> focused = WindowTable::instance().control(slot_, focused_);
            if (focused && focused->kind == ControlKind::LosesFocusOnEmptyPress) {
                const HitTestResult old = trackedControl(focused_);
                deliverToControl(old.index, WM_PAINT, 0, toLParam(PaintLook::FocusGone));
                raiseControlEvent(events_.blur, old);
                focused_ = 0;
            }
            if (!noDrag_)
                sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        }
    }
    hit.index = currentIndex(hit);
    // hovered_ is stored as the re-resolved index, so the next message compares against the list
    // as it is after this message's handlers.
    hovered_ = hit.index;
    return hit;
}

// A button-down whose wParam is SYNTHETIC_MARK is the double click that windowProc resends.
// onMouse has already run the press path for it.
void SkinWindow::onLeftButtonDownExtras(const HitTestResult& hit, WParam wParam, LParam lParam)
{
    if (!attached_)
        return;
    const int index = currentIndex(hit);
    if (index == 0) {
        // A double click on the caption band toggles maximise and restore.
        if (wParam == SYNTHETIC_MARK && mouseY(lParam) < 25 && (captionFlags_ & CaptionMaximize)) {
            sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
            // Posted rather than sent, so the maximise or restore runs after this message has been
            // handled.
            postMessage(window_, WM_SYSCOMMAND, isMaximized(window_) ? SC_RESTORE : SC_MAXIMIZE, 0);
            sendMessage(window_, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        }
        return;
    }
    // A double click over a control is delivered to it as WM_LBUTTONDBLCLK and raises the
    // double-click event. An ordinary press raises mouseDown instead.
    if (wParam == SYNTHETIC_MARK) {
        deliverToControl(index, WM_LBUTTONDBLCLK, wParam, lParam);
        raiseControlEvent(events_.doubleClick, hit);
    } else {
        raiseControlEvent(events_.mouseDown, hit);
    }
}

bool SkinWindow::onFrameZone(LParam lParam) const
{
    // The border is inactive for a fixed-size or maximised window, and during a press, so a drag
    // from a control never turns into a resize.
    if (fixedSize_ || pressed_ || isMaximized(window_))
        return false;
    return frameZoneAt(mouseX(lParam), mouseY(lParam), size_.width(), size_.height()).zone != WMSZ_NONE;
}

bool SkinWindow::onFrameMouse(uint32_t message, LParam lParam)
{
    // Only moves and button-downs are claimed by the border. Button-ups and other messages always
    // go on to the controls.
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN)
        return false;
    if (!onFrameZone(lParam))
        return false;
    const FrameZone zone = frameZoneAt(mouseX(lParam), mouseY(lParam), size_.width(), size_.height());
    setCursor(window_, zone.cursor);
    // The hovered control is repainted with its resize-border look, but hovered_ stays set.
    if (hovered_ != 0)
        deliverToControl(hovered_, WM_PAINT, 0, toLParam(PaintLook::OnResizeBorder));
    if (message == WM_LBUTTONDOWN)
        sendMessage(window_, WM_SYSCOMMAND, SC_SIZE | static_cast<WParam>(zone.zone), 0);
    return true;
}

void SkinWindow::onMouseWheel(uint32_t message, WParam wParam, LParam lParam)
{
    // The wheel's position is on the screen.
    const QRect rect = windowRect(window_);
    // The screen position is turned into window coordinates before hit-testing.
    const HitTestResult hit = hitTest(QPoint(mouseX(lParam) - rect.left(), mouseY(lParam) - rect.top()));
    deliverToControl(hit.index, message, wParam, lParam, PaintRequest::PartOfRepaint);
}

void SkinWindow::onMouseLeave()
{
    // Cleared so that the next WM_MOUSEMOVE in windowProc asks for a leave notice again.
    mouseTracking_ = false;
    if (hovered_ != 0) {
        const int left = hovered_;
        // hovered_ is cleared before the repaint, so the control is no longer counted as hovered
        // while it paints.
        hovered_ = 0;
        deliverToControl(left, WM_PAINT, 0, toLParam(PaintLook::PointerLeft));
    }
    releaseCapture();
}

// Moves the focus to newIndex. byKeyboard switches on the focus cue and repaints the new control.
// raiseEvents controls whether blur and focus handlers run.
void SkinWindow::moveFocus(int newIndex, bool byKeyboard, bool raiseEvents)
{
    const HitTestResult target = trackedControl(newIndex);
    const HitTestResult old = trackedControl(focused_);
    // Set before the old control repaints, so that it draws itself without the focus.
    focused_ = newIndex;
    // The old control is only blurred when the focus really changes and it is still visible.
    if (old.index != 0 && old.index != newIndex) {
        const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, old.index);
        if (control && control->visible) {
            deliverToControl(old.index, WM_PAINT, 0, toLParam(PaintLook::FocusGone));
            if (raiseEvents)
                raiseControlEvent(events_.blur, old);
        }
    }
    // Re-resolved after the blur handler and again after the focus handler, since either may
    // change the control list.
    focused_ = currentIndex(target);
    if (byKeyboard) {
        keyboardFocusCue_ = true;
        deliverToControl(focused_, WM_PAINT, 0, toLParam(PaintLook::CurrentState));
    }
    if (raiseEvents)
        raiseControlEvent(events_.focus, target);
    focused_ = currentIndex(target);
}

// Used by Enter, Space and mnemonics. It acts like a mouse click: the click message, then the
// click event, then a repaint of the control as found again by id.
void SkinWindow::clickControl(int index)
{
    const HitTestResult target = trackedControl(index);
    deliverToControl(target.index, TOOLKIT_CLICK, 0, 0);
    raiseControlEvent(events_.click, target);
    deliverToControl(currentIndex(target), WM_PAINT, 0, toLParam(PaintLook::CurrentState));
}

void SkinWindow::onKeyDown(WParam key, LParam lParam)
{
    HitTestResult focused = trackedControl(focused_);
    if (focused.index == 0)
        return;
    if (events_.keyDown) {
        const KeyEventHandler handler = events_.keyDown;
        // A key handler that returns anything but -1 takes the key, and the control never sees it.
        if (handler(window_, focused.id, key, lParam) != -1)
            return;
        focused.index = currentIndex(focused);
    }
    const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, focused.index);
    if (!control)
        return;
    const bool ctrl = isKeyDown(VK_CONTROL);
    if (control->kind == ControlKind::Edit) {
        // The edit handles its editing keys as characters.
        const int upper = upperAscii(static_cast<int>(key));
        // Ctrl+A, C, V and X and the caret keys also reach an edit control as WM_CHAR marked with
        // SYNTHETIC_MARK, before the ordinary WM_KEYDOWN.
        const bool clipboardKey = ctrl && (upper == 'A' || upper == 'C' || upper == 'V' || upper == 'X');
        const bool caretKey = key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE;
        if (clipboardKey || caretKey)
            deliverToControl(focused.index, WM_CHAR, key, static_cast<LParam>(SYNTHETIC_MARK));
    } else if (key == VK_TAB) {
        // Only Ctrl+Tab is acted on at key-down, and only for a CtrlTabReceiver. Plain Tab moves
        // the focus when the key comes up.
        if (ctrl && control->kind == ControlKind::CtrlTabReceiver)
            deliverToControl(focused.index, TOOLKIT_CTRL_TAB, 0, 0);
    } else if (key == VK_RETURN || key == VK_SPACE) {
        // Enter and Space click the focused control only if it is visible and not inert.
        if (control->visible && !control->control->inert_)
            clickControl(focused.index);
    }
    // Every key that no handler took still reaches the control as WM_KEYDOWN.
    deliverToControl(currentIndex(focused), WM_KEYDOWN, key, lParam);
}

void SkinWindow::onKeyUp(WParam key, LParam lParam)
{
    if (key != VK_TAB) {
        HitTestResult focused = trackedControl(focused_);
        if (focused.index == 0)
            return;
        // As in onKeyDown, a return other than -1 takes the key.
        if (events_.keyUp) {
            const KeyEventHandler handler = events_.keyUp;
            if (handler(window_, focused.id, key, lParam) != -1)
                return;
        }
        deliverToControl(currentIndex(focused), WM_KEYUP, key, lParam);
        return;
    }
    // Ctrl+Tab was handled at key-down and does not move the focus.
    if (isKeyDown(VK_CONTROL))
        return;
    // Tab: the next control that can take the focus, wrapping once around the list.
    WindowTable& table = WindowTable::instance();
    const int count = table.controlCount(slot_);
    for (int step = 1; step <= count; ++step) {
        // Visits the indices 1 to count, starting just after focused_. With count 5 and focused_ 4
        // the order is 5, 1, 2, 3, 4. With focused_ 0 it is 1 to 5. The current control comes
        // last, and if no candidate qualifies the focus stays where it is.
        const int index = (focused_ + step - 1) % count + 1;
        const std::optional<ControlRecord> candidate = table.control(slot_, index);
        // Caption buttons and the icon picture are never reached by Tab, nor is a hidden, inert or
        // non-focusable control.
        if (!candidate || !candidate->visible || candidate->control->inert_ || !candidate->focusable
            || candidate->kind == ControlKind::CaptionButton || candidate->control == iconPicture_.get())
            continue;
        moveFocus(index, /*byKeyboard=*/true, /*raiseEvents=*/true);
        takeKeyboardFocus();
        return;
    }
}

void SkinWindow::onChar(WParam character, LParam lParam)
{
    HitTestResult focused = trackedControl(focused_);
    if (focused.index == 0)
        return;
    if (events_.character) {
        const KeyEventHandler handler = events_.character;
        if (handler(window_, focused.id, character, lParam) != -1)
            return;
    }
    deliverToControl(currentIndex(focused), WM_CHAR, character, lParam);
}

void SkinWindow::onSysKeyDown(WParam key, LParam)
{
    const int wanted = upperAscii(static_cast<int>(key));
    const std::vector<std::pair<int, int>> entries = mnemonics_; // a click may change the list
    // Entries are tried in the order they were added. The first one whose letter matches without
    // regard to case, and whose control is still there, visible and active, is clicked. Entries
    // for gone or hidden controls are skipped, so a later entry with the same letter can take the
    // key.
    for (const auto& [character, controlId] : entries) {
        if (upperAscii(character) != wanted)
            continue;
        const int index = WindowTable::instance().controlIndexOf(slot_, controlId);
        const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, index);
        if (!control || !control->visible || control->control->inert_)
            continue;
        clickControl(index);
        return;
    }
}

// Keeps at most one entry per control id. A character of 0 removes the entry and returns false if
// there was none. Any other character replaces the entry's character, or appends a new entry,
// which then loses to earlier entries that share its letter.
bool SkinWindow::setMnemonic(int controlId, int character)
{
    return callOnUiThread([&] {
        auto entry = std::find_if(mnemonics_.begin(), mnemonics_.end(),
                                  [&](const auto& pair) { return pair.second == controlId; });
        if (character == 0) {
            if (entry == mnemonics_.end())
                return false;
            mnemonics_.erase(entry);
            return true;
        }
        if (entry != mnemonics_.end())
            entry->first = character;
        else
            mnemonics_.emplace_back(character, controlId);
        return true;
    });
}

int SkinWindow::setFocusControl(int controlId)
{
    return callOnUiThread([&] {
        const int index = WindowTable::instance().controlIndexOf(slot_, controlId);
        const std::optional<ControlRecord> control = WindowTable::instance().control(slot_, index);
        // A missing, inert or non-focusable control leaves the focus as it is, and the current
        // focus index is returned. Unlike moveFocus, no focus or blur events are raised here.
        if (!control || control->control->inert_ || !control->focusable)
            return focused_;
        // The focus moves first, so that the old control no longer has it while it repaints.
        const HitTestResult old = trackedControl(focused_);
        focused_ = index;
        const std::optional<ControlRecord> oldRecord = WindowTable::instance().control(slot_, old.index);
        if (oldRecord && oldRecord->visible && old.index != index)
            deliverToControl(old.index, WM_PAINT, 0, toLParam(PaintLook::FocusGone));
        const HitTestResult target{index, controlId};
        focused_ = currentIndex(target);
        // The newly focused control also becomes the hovered one.
        hovered_ = focused_;
        deliverToControl(focused_, WM_PAINT, 0, toLParam(PaintLook::CurrentState));
        return focused_;
    });
}

} // namespace toolkit
