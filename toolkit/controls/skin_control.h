// SkinControl: the base of every custom-drawn control. A control is not a platform window
// but an object registered in its skinned window's control list; the window routes input to
// it and asks it to paint itself into the window's back buffer.
//
// How to derive a control
// -----------------------
// 1. Give the class a create operation that stores its properties and calls
//    registerControl(host, bounds, kind, visible, focusable) and then, when visible, redraw().
//    Public operations that may be called from worker threads wrap their body in
//    onUiThread(...), as the base operations do.
// 2. Override onMessage: a short switch handing each message to a small handler. The window
//    sends window-message numbers and the toolkit codes below:
//      WM_PAINT (15)         paint request; lParam carries a PaintLook (message.paintLook()),
//                            message.present says whether this control alone changed (direct
//                            paint) or whether it is part of a larger repaint (draw into the
//                            back buffer only)
//      WM_TIMER              the control's timer (timerId()), e.g. a fade step
//      mouse and key messages, WM_MOUSEWHEEL, WM_DESTROY (release what you hold)
//      TOOLKIT_CLICK, TOOLKIT_HIDDEN, TOOLKIT_SHOWN, TOOLKIT_CTRL_TAB
//    After onMessage returns, the first handler bound with bindEvent for the same code runs.
// 3. Paint only on WM_PAINT (and your own timer), through a PaintScope:
//        PaintScope paint(*this, message, fade_);   // prologue
//        if (!paint.isValid()) return 0;
//        ... draw with paint.painter() inside paint.rect() ...
//        paint.finish(Presentation::Fade);          // epilogue
//    The prologue of a direct paint restores the skin under the control, clips to the
//    control and repaints the controls below it; the epilogue draws the keyboard focus cue,
//    repaints the controls above, redraws the window frame where the control touches it and
//    brings the rectangle to the screen: at once, or by restarting the control's timer so
//    the class can fade the new look in step by step with presentRect(opacity).
// 4. The window, not the control, tracks hover, press and focus (hostWindow()).
// A button-like control whose look follows the mouse and fades in derives from FadingControl
// instead and only paints a look (paintLook) and reacts to a click (onClick).
#pragma once

#include "platform/messages.h"
#include "platform/window_handle.h"
#include "toolkit/rect_f.h"
#include "toolkit/window_table.h"

#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace toolkit {

class SkinWindow;

// Toolkit codes sent to controls besides window messages.
enum ToolkitCode : uint32_t {
    TOOLKIT_CLICK = 444660,    // clicked: release over the pressed control, Enter/Space, mnemonic
    TOOLKIT_HIDDEN = 444662,   // hidden by visible(false)
    TOOLKIT_SHOWN = 444663,    // shown by visible(true)
    TOOLKIT_CTRL_TAB = 444664, // Ctrl+Tab on the focused control
};

// wParam of a left-button-down synthesised from a double click, and lParam of the edit keys
// the window forwards as characters.
constexpr platform::WParam SYNTHETIC_MARK = 10086;

// Which look a paint request asks for; it travels as the request's lParam.
enum class PaintLook : platform::LParam {
    CurrentState = -1,
    OnResizeBorder = 0, // the pointer moved from the control onto the resize border
    PointerLeft = 1,
    FocusGone = 2, // or the window was deactivated
};

constexpr platform::LParam toLParam(PaintLook look)
{
    return static_cast<platform::LParam>(look);
}
// The look an lParam asks for; a value outside PaintLook asks for the current state.
PaintLook paintLookOf(platform::LParam lParam);

// How deliver hands a message over. A direct paint is one of this control alone, which
// brings its result to the screen; part of a larger repaint draws into the back buffer only
// (ControlMessage::present tells the control which).
enum class PaintRequest { PartOfRepaint, Direct };
// Messages about the control's own state (shown, hidden, destroyed) reach it whatever it
// is; every other one only a shown and enabled control.
enum class Reach { ShownAndEnabled, EvenHiddenOrDisabled };

// A message as the window delivers it to a control.
struct ControlMessage {
    platform::WindowHandle host;
    uint32_t message = 0;
    platform::WParam wParam = 0;
    platform::LParam lParam = 0;
    int windowSlot = 0;
    int controlIndex = 0;
    bool present = true; // for WM_PAINT: direct paint (this control alone changed)

    // For WM_PAINT: the look asked for.
    PaintLook paintLook() const { return paintLookOf(lParam); }
};

// What a handler bound with bindEvent receives.
struct ControlEvent {
    int windowSlot = 0;
    int controlIndex = 0;
    platform::WParam wParam = 0;
    platform::LParam lParam = 0;
    bool present = true;
};
using ControlEventHandler = std::function<void(const ControlEvent&)>;

// Where setZOrder puts a control in its window's drawing order: on top of every control, or
// at the bottom, above only the caption buttons.
enum class ZOrder : int { Top = 1, Bottom = 2 };

// How the epilogue of a direct paint brings the control's rectangle to the screen.
enum class Presentation {
    Fade,   // fade the new look in with the control's timer when the window allows fading
    AtOnce, // copy it to the screen at once
    None,   // leave it in the back buffer (the class presents it itself)
};

class SkinControl {
public:
    // Removes the control from its window. The class part of the object is already gone by
    // then, so the window delivers no WM_DESTROY: a class that must see it calls destroy()
    // in its own destructor.
    virtual ~SkinControl();
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;

    int windowIndex() const; // the window slot; 0 when not registered
    RectF bounds() const;
    int id() const; // 0 when not registered
    ControlKind kind() const;

    // Inert look: drawn greyed, never pressed, focused or clicked. Setting it repaints.
    bool inert(std::optional<bool> value = std::nullopt);
    int left(std::optional<int> value = std::nullopt);
    int top(std::optional<int> value = std::nullopt);
    int width(std::optional<int> value = std::nullopt);
    int height(std::optional<int> value = std::nullopt);
    // Showing raises TOOLKIT_SHOWN and repaints (also when already shown); hiding a visible
    // control raises TOOLKIT_HIDDEN and repaints the area it covered.
    bool visible(std::optional<bool> value = std::nullopt);
    // Any value left out keeps its current one; a negative width or height becomes 0.
    void move(std::optional<float> x, std::optional<float> y = std::nullopt, std::optional<float> width = std::nullopt,
              std::optional<float> height = std::nullopt, bool repaint = true);
    // Paints the control now and presents it; nothing when disabled or not registered.
    void redraw();
    void setZOrder(ZOrder position = ZOrder::Top, bool repaint = true);
    std::string tooltip(std::optional<std::string> text = std::nullopt, bool applyNow = false);
    bool hasFocus() const;
    bool focusable(std::optional<bool> value = std::nullopt);
    // Removes the control from its window; the object can be created again afterwards.
    // Returns true also when it was not registered.
    bool destroy();
    platform::CursorShape cursor(std::optional<platform::CursorShape> value = std::nullopt);
    std::string tag(std::optional<std::string> text = std::nullopt);
    bool isRegistered() const;
    // A disabled control keeps its place but gets no paint and no input.
    bool enabled(std::optional<bool> value = std::nullopt);
    void disable() { enabled(false); }
    void enable() { enabled(true); }
    // Binds a handler to an event code; binding a code again replaces its handler in place.
    void bindEvent(uint32_t code, ControlEventHandler handler);
    // Gives the window's tooltip the text for this control (the window calls it when the
    // pointer enters the control). An empty text only hides a visible tip.
    void applyTooltip(const std::string& text);

    // The window's delivery routine. Nothing happens when the slot or index is gone, or
    // when the control is hidden or disabled and `reach` does not say otherwise. The class's
    // onMessage runs first, then the first handler bound to the code. Returns onMessage's
    // result.
    static platform::MessageResult deliver(int slot, int index, uint32_t message, platform::WParam wParam,
                                           platform::LParam lParam, PaintRequest request, Reach reach);

    // Timer id of the control at `index` on window `slot`: slot in the low 16 bits, index in
    // the high 16 bits.
    static uint32_t timerIdFor(int slot, int index);

protected:
    SkinControl() = default;

    struct Registration {
        platform::WindowHandle host;
        RectF bounds;
        ControlKind kind = ControlKind::None;
        bool visible = true;
        bool focusable = true;
        platform::CursorShape cursor = platform::CursorShape::Arrow;
    };
    // Enters the control in the list of the skinned window with that handle. Does nothing
    // when already registered; leaves the control unregistered when no skinned window has
    // the handle. Returns the new id (0 on failure).
    int registerControl(const Registration& registration);

    virtual platform::MessageResult onMessage(const ControlMessage& message) = 0;
    // A hidden or disabled control is sent no messages, so its timer would go on firing
    // unheard: hiding or disabling it kills a running timer and then calls this, for the
    // class to drop what the timer was doing (a fade, a blink). Painting the control again
    // starts whatever it needs anew.
    virtual void onTimerStopped() { }

    class PaintScope;

    SkinWindow* hostWindow() const; // nullptr when not registered
    platform::WindowHandle hostHandle() const;
    int controlIndex() const; // current 1-based index in the window's list, 0 when gone
    std::optional<ControlRecord> record() const;
    uint32_t timerId() const;
    void startTimer(int intervalMs);
    void killTimer();
    // Alpha-blends the control's rectangle of the back buffer onto the screen.
    void presentRect(int opacity);

    // Runs `work` on the UI thread (at once when already there) and returns its result.
    template <typename Work>
    static auto onUiThread(Work&& work);

private:
    friend class WindowTable;
    friend class SkinWindow;
    void renumber(int slot) { windowSlot_ = slot; }
    void clearRegistration();
    void repaintOldArea(int index, const RectF& oldBounds);
    bool stopRunningTimer(); // true when a timer ran

    bool inert_ = false;
    int windowSlot_ = 0;
    int id_ = 0;
    std::string tooltipText_;
    platform::CursorShape cursor_ = platform::CursorShape::Arrow;
    std::string tag_;
    RectF bounds_;
    std::vector<std::pair<uint32_t, ControlEventHandler>> events_;
    bool enabled_ = false;
    bool toolRegistered_ = false;
    bool inDestructor_ = false;
    ControlKind kind_ = ControlKind::None;
};

// The paint protocol around a class's own drawing (see the file comment).
class SkinControl::PaintScope {
public:
    // Prologue. `unfinishedFade` is the class's running fade step: a fade that has not ended
    // is completed at full opacity first, so the old look never lingers on the screen.
    PaintScope(SkinControl& control, const ControlMessage& message, int unfinishedFade = 0);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    bool isValid() const { return window_ != nullptr; }
    bool isDirect() const { return direct_; }
    QPainter& painter();
    RectF rect() const { return rect_; } // the control record's rectangle
    SkinWindow& window() { return *window_; }

    // Epilogue. Called once; the destructor finishes with Presentation::None otherwise.
    void finish(Presentation presentation);

private:
    SkinControl& control_;
    SkinWindow* window_ = nullptr;
    struct PainterHold;
    std::unique_ptr<PainterHold> hold_;
    RectF rect_;
    int slot_ = 0;
    bool direct_ = false;
    bool presentAllowed_ = false; // not while the window composes or animates
    bool finished_ = false;
};

} // namespace toolkit

#include "platform/ui_thread.h"

template <typename Work>
auto toolkit::SkinControl::onUiThread(Work&& work)
{
    return platform::callOnUiThread(std::forward<Work>(work));
}
