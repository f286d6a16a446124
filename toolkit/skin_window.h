// SkinWindow: turns a top-level platform window into a borderless skinned window. It takes
// over the window's procedure, composes the window's picture off-screen (skin image, theme
// colour, frame, caption buttons, icon, title) and routes input to its custom-drawn controls.
#pragma once

#include "platform/messages.h"
#include "platform/ui_thread.h"
#include "platform/window_handle.h"
#include "platform/window_system.h"
#include "toolkit/argb.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/drawing.h"
#include "toolkit/rect_f.h"
#include "toolkit/skin_image.h"
#include "toolkit/window_table.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class TooltipWindow;
}

namespace toolkit {

class SkinCaptionButton;
class SkinPicture;

// Bits of the caption flags: what the caption row shows.
enum CaptionFlag : uint32_t {
    CaptionIcon = 1,      // the window icon, 16 x 16 at (border + 6, border + 6)
    CaptionTitle = 2,     // the title text
    CaptionClose = 4,     // close button, 39 x 19, rightmost
    CaptionMaximize = 8,  // maximise / restore button; also maximise by double click
    CaptionMinimize = 16, // minimise button
    CaptionButton32 = 32, // further buttons for the application, 28 x 19 each
    CaptionButton64 = 64,
    CaptionButton128 = 128,
    CaptionButton256 = 256,
    CaptionFromStyle = 1024, // on attach: icon, title, close, and maximise / minimise as the style asks
};

// The kind of a caption button: the caption flag bit that asks for it.
enum class CaptionButtonKind : uint32_t {
    Close = CaptionClose,
    Maximize = CaptionMaximize, // maximise / restore
    Minimize = CaptionMinimize,
    Button32 = CaptionButton32,
    Button64 = CaptionButton64,
    Button128 = CaptionButton128,
    Button256 = CaptionButton256,
};

// Window message numbers the skinned window answers besides the platform's.
enum SkinWindowMessage : uint32_t {
    SKIN_SET_MNEMONIC = 10240, // wParam control id, lParam character (0 removes)
    SKIN_THEME_COLOR = 10242,
};

// Id of the window's fade-in timer (the same number as the click code).
constexpr uint32_t kFadeInTimerId = 444660;

// Caption button sizes: the close button is 39 x 19, every other one 28 x 19.
constexpr int kCaptionButtonSpacing = 28;
constexpr int kCloseButtonExtraWidth = 11;
constexpr int kCaptionButtonHeight = 19;

// Corner styles: 0 square, 1 nine-grid skin without frame, any other value rounded with
// that corner size. A corner style stays an int rather than an enumeration: it is a radius
// with two special values.
constexpr int kSquareCorners = 0;
constexpr int kNineGridSkin = 1;

struct SkinWindowOptions {
    std::optional<ColorRef> themeColor;   // absent: sampled from the skin at 85 %
    std::optional<uint32_t> captionFlags; // absent: CaptionFromStyle; 0: no caption at all
    int opacity = -1;                     // -1 opaque; 0..255 layered (translucent) window
    bool stretchSkin = false;             // stretch the skin over the window
    int cornerStyle = 5;                  // a corner style (see kSquareCorners): rounded, size 5
    bool fadeSwitch = true;               // controls fade their look changes in
    bool fixedSize = false;               // no resize border
    bool noDrag = false;                  // a press on empty area does not move the window
    bool fadeSkinEdges = true;            // right and bottom edges of a natural-size skin fade
    NineGridCentre nineGridCentre;        // with corner style 1
};

// How setSkin brings the new picture to the screen: at once, or fading it in.
enum class SkinTransition { AtOnce, FadeIn };

// How showAnimated shows the window: fading it in, or at once.
enum class ShowAnimation : int { FadeIn = 1, Plain = 2 };

// Close animations run on WM_CLOSE before the window goes.
enum class CloseAnimation : int {
    None = 0,
    Fade = 1,
    Zoom = 2,
    WipeToRight = 3,
    WipeToLeft = 4,
    WipeDown = 5,
    WipeUp = 6
};

class SkinWindow {
public:
    using MessageResult = platform::MessageResult;
    using WParam = platform::WParam;
    using LParam = platform::LParam;
    using WindowHandle = platform::WindowHandle;

    // Control events: the window, the control's id, the control and its kind.
    using ControlEventHandler =
        std::function<void(WindowHandle, int controlId, SkinControl& control, ControlKind kind)>;
    // Key events: the window, the focused control's id, wParam, lParam. Return -1 to let the
    // control have the key as well.
    using KeyEventHandler = std::function<MessageResult(WindowHandle, int controlId, WParam, LParam)>;
    using ResizeHandler = std::function<void(WindowHandle, int width, int height)>;
    // Paint events draw onto the skin layer while the window is composed.
    using PaintHandler = std::function<void(WindowHandle, QPainter& skinLayer, int width, int height)>;
    // Sees every message first; any result but -1 is the window procedure's answer.
    using MessageHook = std::function<MessageResult(WindowHandle, uint32_t, WParam, LParam)>;

    SkinWindow();
    ~SkinWindow(); // detaches
    SkinWindow(const SkinWindow&) = delete;
    SkinWindow& operator=(const SkinWindow&) = delete;

    // Takes over `window`: sets the style bits, enters the window in the window table,
    // creates the buffers and caption buttons, subclasses and composes it. False when the
    // window does not exist or this object is already attached.
    bool attach(WindowHandle window, std::span<const unsigned char> skinImage, const SkinWindowOptions& options = {});
    // Releases the window exactly as its destruction does; the object can attach anew.
    void detach();
    bool isAttached() const { return attached_; }

    // Recomposes the whole window, loading a new skin first when bytes are given. The theme
    // colour is sampled from the skin unless one is given. False when the window is not
    // attached.
    bool setSkin(std::optional<std::span<const unsigned char>> skinImage = std::nullopt,
                 std::optional<ColorRef> themeColor = std::nullopt, SkinTransition transition = SkinTransition::AtOnce);
    const SkinImage& backgroundImage() const { return background_; }
    // Replaces the skin image without redrawing.
    void setBackgroundImage(const SkinImage& image) { background_ = image; }
    // Repaints one control by id, or every visible control, into the back buffer; with
    // `present` each brings its area to the screen.
    void repaint(std::optional<int> controlId = std::nullopt, bool present = false);

    // Properties: each takes an optional new value and returns the current one.
    int opacity(std::optional<int> value = std::nullopt); // setting: layered windows only
    bool stretchSkin(std::optional<bool> value = std::nullopt);
    int cornerStyle(std::optional<int> value = std::nullopt, bool recompose = true);
    bool resizable(std::optional<bool> value = std::nullopt);
    bool movable(std::optional<bool> value = std::nullopt);
    bool animationsEnabled(std::optional<bool> value = std::nullopt);

    // Caption buttons, found by their kind. False when the window has no such button.
    bool setCaptionButtonInert(CaptionButtonKind type, bool inert);
    bool setCaptionButtonTooltip(CaptionButtonKind type, const std::string& text);
    bool setCaptionButtonBounds(CaptionButtonKind type, const RectF& bounds);
    // Nothing when that control is no caption button.
    std::optional<CaptionButtonKind> captionButtonType(int controlId) const;

    // Moves the keyboard focus to a control by program (no focus or blur event). Returns the
    // focused control index.
    int setFocusControl(int controlId);
    // Alt+character clicks the control. Character 0 removes the entry; returns false when
    // there was none to remove.
    bool setMnemonic(int controlId, int character);
    void setCloseAnimation(CloseAnimation type) { closeAnimation_ = type; }
    CloseAnimation closeAnimation() const { return closeAnimation_; }
    // Shows the window; FadeIn fades it in over about 200 ms.
    void showAnimated(ShowAnimation mode);

    void setMessageHook(MessageHook hook = {}) { storeHandler(events_.hook, std::move(hook)); }
    // Event setters; each stores the handler (an empty one removes it).
    void setOnPaint(PaintHandler handler) { storeHandler(events_.paint, std::move(handler)); }
    void setOnPaintDone(PaintHandler handler) { storeHandler(events_.paintDone, std::move(handler)); }
    void setOnResize(ResizeHandler handler) { storeHandler(events_.resize, std::move(handler)); }
    void setOnMouseEnter(ControlEventHandler handler) { storeHandler(events_.mouseEnter, std::move(handler)); }
    void setOnMouseLeave(ControlEventHandler handler) { storeHandler(events_.mouseLeave, std::move(handler)); }
    void setOnMouseDown(ControlEventHandler handler) { storeHandler(events_.mouseDown, std::move(handler)); }
    void setOnMouseUp(ControlEventHandler handler) { storeHandler(events_.mouseUp, std::move(handler)); }
    void setOnClick(ControlEventHandler handler) { storeHandler(events_.click, std::move(handler)); }
    void setOnDoubleClick(ControlEventHandler handler) { storeHandler(events_.doubleClick, std::move(handler)); }
    void setOnRightDown(ControlEventHandler handler) { storeHandler(events_.rightDown, std::move(handler)); }
    void setOnRightUp(ControlEventHandler handler) { storeHandler(events_.rightUp, std::move(handler)); }
    void setOnFocus(ControlEventHandler handler) { storeHandler(events_.focus, std::move(handler)); }
    void setOnBlur(ControlEventHandler handler) { storeHandler(events_.blur, std::move(handler)); }
    void setOnKeyDown(KeyEventHandler handler) { storeHandler(events_.keyDown, std::move(handler)); }
    void setOnKeyUp(KeyEventHandler handler) { storeHandler(events_.keyUp, std::move(handler)); }
    void setOnChar(KeyEventHandler handler) { storeHandler(events_.character, std::move(handler)); }

    // State read by the controls and by tests.
    WindowHandle handle() const { return window_; }
    int slot() const { return slot_; }
    int focusedControl() const { return focused_; }
    int hoveredControl() const { return hovered_; }
    int pressedControl() const { return pressedControl_; }
    bool isPressed() const { return pressed_; }
    bool paintingSuspended() const { return paintingSuspended_ > 0; }
    // True while an operation that redraws the frame once at its end (composition, an area
    // repaint, a control's direct paint) is repainting controls, so that those controls
    // leave the frame alone instead of blending it a second time.
    bool frameRedrawDeferred() const { return frameDeferred_ > 0; }
    ColorRef themeColor() const { return themeColor_; }
    int cornerStyleValue() const { return cornerStyle_; }
    bool keyboardFocusCue() const { return keyboardFocusCue_; }
    uint32_t captionFlags() const { return captionFlags_; }
    QSize size() const { return size_; }
    int fadeAlpha() const { return fadeAlpha_; }
    bool isLayered() const { return opacity_ >= 0; }
    bool fixedSize() const { return fixedSize_; }
    bool noDrag() const { return noDrag_; }
    platform::TooltipWindow* tooltipWindow() const { return tooltip_.get(); }
    const std::vector<std::unique_ptr<SkinCaptionButton>>& captionButtons() const { return captionButtons_; }
    SkinPicture& iconPicture() { return *iconPicture_; }
    const QImage& backBuffer() const { return backBuffer_; }
    const QImage& skinLayer() const { return skinLayer_; }
    const QImage& layeredBuffer() const { return layered_; }
    // Border band width: 5, or 0 while maximised.
    int border() const;

    // Services of the paint protocol.
    //
    // The painter on the back buffer. Holds nest: a control painting inside another's paint
    // shares the painter (and its clip); each hold restores the painter state it found.
    class BackBufferPainter {
    public:
        explicit BackBufferPainter(SkinWindow& window);
        ~BackBufferPainter();
        BackBufferPainter(const BackBufferPainter&) = delete;
        BackBufferPainter& operator=(const BackBufferPainter&) = delete;
        QPainter& operator*() { return window_.backPainter_; }
        QPainter* operator->() { return &window_.backPainter_; }

    private:
        SkinWindow& window_;
    };
    // Holds the frame redraw of nested control paints back for one scope (see
    // frameRedrawDeferred).
    class FrameDeferral {
    public:
        explicit FrameDeferral(SkinWindow& window)
            : window_(window)
        {
            ++window_.frameDeferred_;
        }
        ~FrameDeferral() { --window_.frameDeferred_; }
        FrameDeferral(const FrameDeferral&) = delete;
        FrameDeferral& operator=(const FrameDeferral&) = delete;

    private:
        SkinWindow& window_;
    };
    // Copies an area of the skin layer into the back buffer (the skin under the controls).
    void restoreFromSkinLayer(QPainter& backBuffer, const QRect& area);
    // Redraws the window frame (and the shadow of a layered window) within `area` where the
    // area reaches the frame band.
    void redrawFrameWithin(QPainter& backBuffer, const QRect& area);
    // Brings an area of the back buffer to the screen, blended at `opacity`.
    void presentArea(const QRect& area, int opacity = 255);

private:
    friend class WindowTable;
    friend class SkinControl;

    // The window procedure installed by attach.
    MessageResult windowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

    // Draws the title text into the caption row (when the caption shows one).
    void setTitle(std::string_view text, bool restoreBackground, bool presentNow);
    void layoutCaptionButtons(int border);

    // The window side of the control operations (SkinControl).
    //
    // Restores an area from the skin layer and repaints the controls over it; presents it
    // when asked. Skipped while painting is suspended.
    void repaintArea(const QRect& area, bool present);
    void repaintRegion(const QRegion& region, bool present);
    void paintRegion(const QRegion& region, bool present);
    // The window side of SkinControl::destroy. False when no control has that id.
    bool removeControl(int controlId);
    void carryControlTimers(const std::function<void()>& change);
    // Keeps hover, press and focus on the same controls while `change` reorders the list.
    void reorderControls(const std::function<void()>& change);

    // Message handlers.
    void onSize(int width, int height);
    void onDestroy();
    void onTimer(uint32_t id, LParam lParam = 0);
    // Routes a mouse message to the control under the pointer; returns that control.
    HitTestResult onMouse(uint32_t message, WParam wParam, LParam lParam);
    bool onFrameMouse(uint32_t message, LParam lParam);
    void onMouseWheel(uint32_t message, WParam wParam, LParam lParam);
    void onKeyDown(WParam key, LParam lParam);
    void onKeyUp(WParam key, LParam lParam);
    void onChar(WParam character, LParam lParam);
    void onSysKeyDown(WParam key, LParam lParam);

    // Handlers are read on the UI thread while the window handles messages; they are
    // stored there too, whichever thread sets them.
    template <typename Handler>
    void storeHandler(Handler& field, Handler handler)
    {
        platform::runOnUiThread([&] { field = std::move(handler); });
    }
    void renumber(int slot) { slot_ = slot; }

    struct Events {
        PaintHandler paint, paintDone;
        ResizeHandler resize;
        ControlEventHandler mouseEnter, mouseLeave, mouseDown, mouseUp, click, doubleClick, rightDown, rightUp, focus,
            blur;
        KeyEventHandler keyDown, keyUp, character;
        MessageHook hook;
    };

    void initialize(WindowHandle window, bool stretchSkin, bool fadeSwitch, int opacity);
    void createCaptionControls();
    void rebuildWindowBuffers();
    void releaseResources();
    void clearControls();

    // Composition.
    void composeOpaqueSkin(QPainter& skin, const RectF& inner);
    void composeLayeredSkin(QPainter& skin, const RectF& inner);
    void composeNineGridSkin(QPainter& skin);
    void drawCaptionIcon(int border);
    void drawFrame(QPainter& painter, int border);
    void drawLayeredShadow(QPainter& painter, int border);
    void applyWindowRegion(int border);
    void presentWholeWindow();
    void suspendPainting() { ++paintingSuspended_; }
    void resumePainting() { paintingSuspended_ = std::max(0, paintingSuspended_ - 1); }

    // Message handling helpers. A control is tracked as {index, id}: the index may change
    // whenever application code runs, the id does not.
    MessageResult passOn(const platform::WindowProc& previous, uint32_t message, WParam wParam, LParam lParam);
    MessageResult answer(uint32_t message, WParam wParam, LParam lParam, MessageResult value);
    void onActivate(bool active);
    void onKillFocus();
    void onPaintMessage();
    void onMouseLeave();
    void onLeftButtonDownExtras(const HitTestResult& hit, WParam wParam, LParam lParam);
    bool onFrameZone(LParam lParam) const;
    void fillMinMaxInfo(platform::MinMaxInfo& info) const;
    bool adjustWindowPos(platform::WindowPos& pos) const;
    void releasePress();
    void takeKeyboardFocus();
    void moveFocus(int newIndex, bool byKeyboard, bool raiseEvents);
    void clickControl(int index);
    void openSystemMenuAt(int x, int y);
    HitTestResult trackedControl(int index) const;
    int currentIndex(const HitTestResult& tracked) const;
    void raiseControlEvent(const ControlEventHandler& handler, const HitTestResult& target);
    MessageResult deliverToControl(int index, uint32_t message, WParam wParam, LParam lParam,
                                   PaintRequest request = PaintRequest::Direct);
    HitTestResult hitTest(QPoint point) const;
    bool isIconPicture(int index) const;
    int captionButtonCount() const { return static_cast<int>(captionButtons_.size()); }
    SkinCaptionButton* captionButtonOfType(CaptionButtonKind type) const;

    // Animations.
    void onFadeInTick();
    MessageResult closeWithAnimation(const platform::WindowProc& previous, WParam wParam, LParam lParam);
    void runCloseAnimation();
    // Serves messages for a while; false when the window went away meanwhile.
    bool waitServing(int milliseconds);

    // The procedure installed in the window. Once this attachment ends (the token expires)
    // it only passes messages on, so a chain that still holds it never reaches a released
    // or destroyed object.
    struct Subclass {
        std::weak_ptr<int> owner;
        SkinWindow* window = nullptr;
        platform::WindowProc previous;
        MessageResult operator()(WindowHandle handle, uint32_t message, WParam wParam, LParam lParam) const;
    };

    // Window state.
    platform::WindowProc previousProc_;
    std::shared_ptr<int> subclassToken_;
    bool attached_ = false;
    WindowHandle window_;
    int slot_ = 0;
    int focused_ = 0;
    int hovered_ = 0;
    int pressedControl_ = 0;
    int paintingSuspended_ = 0; // nesting count: composition, fades, animations
    ColorRef themeColor_ = 0;
    bool pressed_ = false;
    int cornerStyle_ = 5;
    bool keyboardFocusCue_ = false;
    std::unique_ptr<platform::TooltipWindow> tooltip_;
    int fadeAlpha_ = 0;
    uint32_t captionFlags_ = 0;
    SkinImage background_;
    QSize size_;
    std::vector<std::unique_ptr<SkinCaptionButton>> captionButtons_; // rightmost first
    std::unique_ptr<SkinPicture> iconPicture_;
    std::vector<std::pair<int, int>> mnemonics_; // (character, control id)
    NineGridCentre nineGrid_;
    CloseAnimation closeAnimation_ = CloseAnimation::None;
    bool closing_ = false;
    bool fadeRunning_ = false;
    int frameDeferred_ = 0;
    bool fixedSize_ = false;
    bool noDrag_ = false;
    bool fadeSkinEdges_ = true;
    bool stretchSkin_ = false;
    bool fadeSwitch_ = true;
    int opacity_ = -1;
    Events events_;
    bool mouseTracking_ = false;

    // Buffers: the back buffer holds the finished picture, at least the window's size, the
    // skin layer the composed background at the window's size, the layered buffer what a
    // layered window shows.
    QImage backBuffer_;
    QImage skinLayer_;
    QImage layered_;
    QRegion windowRegion_; // the shape last given to the window system
    QPainter backPainter_;
    int backPainterHolds_ = 0;
};

} // namespace toolkit
