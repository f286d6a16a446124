// SkinWindow: attaching to a platform window and releasing it, the per-window buffers, the
// property operations and the window side of control removal and re-ordering.
#include "toolkit/skin_window.h"

#include "platform/tooltip_window.h"
#include "platform/ui_thread.h"
#include "platform/window_blend.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/controls/skin_picture.h"

#include <algorithm>

namespace toolkit {

using namespace platform;

namespace {

// The close button is 28 + 11 = 39 pixels wide, and every other caption button is 28.
constexpr int kCloseButtonWidth = kCaptionButtonSpacing + kCloseButtonExtraWidth;
constexpr int kCaptionButtonWidth = kCaptionButtonSpacing;
constexpr int kIconSize = 16;

// The further caption buttons, in their order from right to left after the close button.
constexpr CaptionButtonKind kFurtherButtonTypes[] = {CaptionButtonKind::Maximize,  CaptionButtonKind::Minimize,
                                                     CaptionButtonKind::Button32,  CaptionButtonKind::Button64,
                                                     CaptionButtonKind::Button128, CaptionButtonKind::Button256};

// An empty size (a side of zero or less) gives a null image, which stands for "no buffer". Any
// other size gives a premultiplied ARGB image cleared to full transparency.
QImage transparentImage(QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The theme colour is the skin pixel 85 % across and 85 % down; a 200 x 100 skin gives (170, 85).
// An empty skin has width and height 0, so (0, 0) is read, which pixel() answers with 0.
ColorRef sampleThemeColor(const SkinImage& image)
{
    const int x = static_cast<int>(0.85 * image.width());
    const int y = static_cast<int>(0.85 * image.height());
    return toColorRef(image.pixel(x, y));
}

} // namespace

// While this attachment's token lives, messages go to the SkinWindow. Once the token is gone, they
// go to the procedure it replaced, or to the default procedure when there was none.
MessageResult SkinWindow::Subclass::operator()(WindowHandle handle, uint32_t message, WParam wParam,
                                               LParam lParam) const
{
    if (!owner.expired())
        return window->windowProc(handle, message, wParam, lParam);
    return previous ? previous(handle, message, wParam, lParam) : defWindowProc(handle, message, wParam, lParam);
}

SkinWindow::SkinWindow()
    : iconPicture_(std::make_unique<SkinPicture>())
{ }

SkinWindow::~SkinWindow()
{
    detach();
}

// Holds are counted. The first hold begins the painter on the back buffer and sets the render
// hints, and the last one ends it. Nested holds save the painter state so that their destructor
// can restore it.
SkinWindow::BackBufferPainter::BackBufferPainter(SkinWindow& window)
    : window_(window)
{
    if (window_.backPainterHolds_++ == 0) {
        window_.backPainter_.begin(&window_.backBuffer_);
        window_.backPainter_.setRenderHint(QPainter::Antialiasing);
        window_.backPainter_.setRenderHint(QPainter::TextAntialiasing);
        window_.backPainter_.setRenderHint(QPainter::SmoothPixmapTransform);
    } else {
        window_.backPainter_.save();
    }
}

SkinWindow::BackBufferPainter::~BackBufferPainter()
{
    if (--window_.backPainterHolds_ == 0)
        window_.backPainter_.end();
    else
        window_.backPainter_.restore();
}

int SkinWindow::border() const
{
    return isMaximized(window_) ? 0 : 5;
}

// The work runs on the UI thread and its result is returned. A skin that fails to load leaves
// background_ empty, and the sampled theme colour is then 0.
bool SkinWindow::attach(WindowHandle window, std::span<const unsigned char> skinImage, const SkinWindowOptions& options)
{
    return callOnUiThread([&] {
        if (attached_ || !isWindow(window))
            return false;
        background_.loadFromBytes(skinImage);
        themeColor_ = options.themeColor ? *options.themeColor : sampleThemeColor(background_);

        // For example, CaptionFromStyle on a window whose style has only WS_MAXIMIZEBOX gives 1024
        // | 1 | 2 | 4 | 8. Any non-zero flags also add WS_SYSMENU.
        uint32_t flags = options.captionFlags.value_or(CaptionFromStyle);
        uint32_t style = windowStyle(window);
        if (flags != 0)
            style |= WS_SYSMENU;
        if (flags & CaptionFromStyle) {
            flags |= CaptionIcon | CaptionTitle | CaptionClose;
            if (style & WS_MAXIMIZEBOX)
                flags |= CaptionMaximize;
            if (style & WS_MINIMIZEBOX)
                flags |= CaptionMinimize;
        }
        if (options.fixedSize)
            style &= ~static_cast<uint32_t>(WS_THICKFRAME);
        else
            style |= WS_THICKFRAME;
        setWindowStyle(window, style);

        captionFlags_ = flags;
        fixedSize_ = options.fixedSize;
        noDrag_ = options.noDrag;
        fadeSkinEdges_ = options.fadeSkinEdges;
        cornerStyle_ = options.cornerStyle;
        // The nine-grid centre is copied only for corner style 1; for any other style nineGrid_
        // keeps its earlier value.
        if (cornerStyle_ == kNineGridSkin)
            nineGrid_ = options.nineGridCentre;
        initialize(window, options.stretchSkin, options.fadeSwitch, options.opacity);
        return true;
    });
}

// The window is entered in the window table before anything that needs slot_. The buffers are
// built before the window can turn layered, and before setSkin composes into them.
void SkinWindow::initialize(WindowHandle window, bool stretchSkin, bool fadeSwitch, int opacity)
{
    window_ = window;
    stretchSkin_ = stretchSkin;
    fadeSwitch_ = fadeSwitch;
    // Any negative opacity becomes -1 (opaque, not layered), and values above 255 become 255. For
    // example, -7 gives -1 and 300 gives 255.
    opacity_ = opacity < 0 ? -1 : std::min(opacity, 255);

    WindowRecord record;
    record.window = window;
    record.object = this;
    record.fadeSwitch = fadeSwitch_;
    size_ = windowRect(window).size();
    slot_ = WindowTable::instance().addWindow(std::move(record));

    rebuildWindowBuffers();
    if (isLayered())
        setWindowExStyle(window, windowExStyle(window) | WS_EX_LAYERED);
    tooltip_ = std::make_unique<TooltipWindow>(window);

    // Each attachment gets a fresh token. Subclass holds only a weak reference to it, so resetting
    // the token turns every copy of this procedure into a pass-through.
    subclassToken_ = std::make_shared<int>(0);
    previousProc_ = platform::windowProc(window);
    setWindowProc(window, Subclass{subclassToken_, this, previousProc_});
    attached_ = true;
    createCaptionControls();
    // The theme colour chosen by attach (given or sampled) stands; composing without one
    // would sample the skin again and drop a colour the caller gave.
    setSkin(std::nullopt, themeColor_);
}

// Buttons are placed right to left from x = width - border - 3. In a 400-wide unmaximised window,
// the close button goes at 392 - 39 = 353 and the next at 325, all at y = 6. Each is pushed in
// that order, so captionButtons_ lists the rightmost first.
void SkinWindow::createCaptionControls()
{
    if (captionFlags_ == 0)
        return;
    const int edge = border();
    int x = size_.width() - edge - 3;
    if (captionFlags_ & CaptionClose) {
        x -= kCloseButtonWidth;
        auto button = std::make_unique<SkinCaptionButton>();
        button->create(window_, makeRectF(x, edge + 1, kCloseButtonWidth, kCaptionButtonHeight),
                       CaptionButtonKind::Close);
        captionButtons_.push_back(std::move(button));
    }
    // Only kinds whose flag bit is set get a button, and the order of kFurtherButtonTypes decides
    // where each one lands.
    for (CaptionButtonKind type : kFurtherButtonTypes) {
        if (!(captionFlags_ & static_cast<uint32_t>(type)))
            continue;
        x -= kCaptionButtonWidth;
        auto button = std::make_unique<SkinCaptionButton>();
        button->create(window_, makeRectF(x, edge + 1, kCaptionButtonWidth, kCaptionButtonHeight), type);
        captionButtons_.push_back(std::move(button));
    }
    if (captionFlags_ & CaptionIcon)
        iconPicture_->create(window_, makeRectF(edge + 6, edge + 6, kIconSize, kIconSize), {});
}

// This does nothing when the object is not attached. The destructor calls it, so destroying an
// attached object releases its window.
void SkinWindow::detach()
{
    callOnUiThread([&] {
        if (attached_)
            onDestroy();
    });
}

void SkinWindow::onDestroy()
{
    if (!attached_)
        return;
    // Nothing is presented while the window goes away.
    suspendPainting();
    // Our procedure is taken out of the chain only while it is the window's current one; a
    // procedure installed on top of it keeps working, and ours just passes messages on.
    if (WindowProc current = platform::windowProc(window_); const Subclass* ours = current.target<Subclass>()) {
        if (ours->window == this && ours->owner.lock() == subclassToken_)
            setWindowProc(window_, previousProc_);
    }
    // From here on, any copy of Subclass still in the chain only forwards messages.
    subclassToken_.reset();
    keyboardFocusCue_ = false;
    mnemonics_.clear();
    focused_ = 0;
    hovered_ = 0;
    // A press in progress holds the mouse capture, so the capture is released along with the press
    // state.
    if (pressed_) {
        pressed_ = false;
        pressedControl_ = 0;
        releaseCapture();
    }
    // Controls are removed while the window is still in the table, so removeControl finds them
    // under slot_.
    clearControls();
    killTimer(window_, kFadeInTimerId);
    // The table entry is removed only when the window's current slot is the one this object holds.
    if (const int slot = WindowTable::instance().slotOf(window_); slot != 0 && slot == slot_)
        WindowTable::instance().removeWindow(slot);
    releaseResources();
}

void SkinWindow::clearControls()
{
    WindowTable& table = WindowTable::instance();
    // The loop walks from the last index down, so a removal never shifts an index still to be
    // visited. Take 5 controls where removing index 5 makes a handler remove two more: 2 are left,
    // index is clamped to 3, and the loop goes on at 2.
    for (int index = table.controlCount(slot_); index >= 1; --index) {
        const std::optional<ControlRecord> control = table.control(slot_, index);
        if (control)
            removeControl(control->id);
        // A destroy handler may have removed more than its own control.
        index = std::min(index, table.controlCount(slot_) + 1);
    }
    captionButtons_.clear();
}

// This puts the window state back to detached, so that attach can run again on this object.
void SkinWindow::releaseResources()
{
    tooltip_.reset();
    background_.release();
    backBuffer_ = QImage();
    skinLayer_ = QImage();
    layered_ = QImage();
    windowRegion_ = QRegion();
    previousProc_ = {};
    attached_ = false;
    closing_ = false;
    fadeRunning_ = false;
    fadeAlpha_ = 0;
    paintingSuspended_ = 0;
    slot_ = 0;
    window_ = {};
}

// Growth example: an 800 x 600 buffer and a 1024 x 500 window give 1024 x 600. The skin layer and
// the layered buffer are rebuilt at exactly the window's size each time, cleared to transparent.
void SkinWindow::rebuildWindowBuffers()
{
    // The back buffer covers the window and only grows: sized for the whole desktop up front
    // it would cost a start-up a buffer of tens of megabytes on a large screen, most of it
    // never drawn. It is not replaced while something paints on it; no resize comes then.
    if (backPainterHolds_ == 0
        && (backBuffer_.width() < size_.width() || backBuffer_.height() < size_.height()))
        backBuffer_ = transparentImage(size_.expandedTo(backBuffer_.size()));
    skinLayer_ = transparentImage(size_);
    if (isLayered())
        layered_ = transparentImage(size_);
}

// A 0 x 0 size is ignored, so the buffers and the skin keep their last size. The resize handler
// runs before the window is recomposed at the new size.
void SkinWindow::onSize(int width, int height)
{
    if (width == 0 && height == 0)
        return;
    size_ = QSize(width, height);
    rebuildWindowBuffers();
    if (events_.resize)
        events_.resize(window_, width, height);
    if (attached_)
        setSkin(std::nullopt, themeColor_);
}

// A missing id makes both lookups fail and returns false. The tracked indexes are renumbered for
// the removal: with index 2 removed, a tracked 4 becomes 3, a tracked 2 becomes 0 and a tracked 1
// stays 1.
bool SkinWindow::removeControl(int controlId)
{
    WindowTable& table = WindowTable::instance();
    int index = table.controlIndexOf(slot_, controlId);
    const std::optional<ControlRecord> removed = table.control(slot_, index);
    if (!removed)
        return false;
    if (pressed_) {
        pressed_ = false;
        releaseCapture();
    }
    auto renumbered = [index](int tracked) { return tracked == index ? 0 : tracked > index ? tracked - 1 : tracked; };
    focused_ = renumbered(focused_);
    hovered_ = renumbered(hovered_);
    pressedControl_ = renumbered(pressedControl_);
    if (tooltip_)
        tooltip_->removeTool(controlId);
    // Its timer would otherwise reach whichever control takes its index.
    killTimer(window_, SkinControl::timerIdFor(slot_, index));

    SkinControl& control = *removed->control;
    // WM_DESTROY reaches the control even when it is hidden or disabled, but not while its own
    // destructor is running.
    if (!control.inDestructor_)
        SkinControl::deliver(slot_, index, WM_DESTROY, 0, 0, PaintRequest::Direct, Reach::EvenHiddenOrDisabled);
    control.clearRegistration();
    // The index is looked up again because the destroy handler may have moved or removed controls.
    // An index of 0 means the control has already left the table.
    index = table.controlIndexOf(slot_, &control);
    if (index != 0)
        carryControlTimers([&] { table.removeControl(slot_, index); });
    repaintArea(removed->bounds.toQRectF().toAlignedRect(), true);
    return true;
}

// Tracked controls are turned into ids before the change and back into indexes after it. A control
// that is gone afterwards becomes index 0.
void SkinWindow::reorderControls(const std::function<void()>& change)
{
    WindowTable& table = WindowTable::instance();
    auto idAt = [&](int index) {
        const std::optional<ControlRecord> control = table.control(slot_, index);
        return control ? control->id : 0;
    };
    const int focusedId = idAt(focused_);
    const int hoveredId = idAt(hovered_);
    const int pressedId = idAt(pressedControl_);
    carryControlTimers(change);
    focused_ = table.controlIndexOf(slot_, focusedId);
    hovered_ = table.controlIndexOf(slot_, hoveredId);
    pressedControl_ = table.controlIndexOf(slot_, pressedId);
}

// A control's timer id holds its list index. When a change moves controls to other indexes,
// each running timer is started again under its control's new id, so that its ticks keep
// reaching the control that started it.
void SkinWindow::carryControlTimers(const std::function<void()>& change)
{
    // Timer ids come from the slot and the 1-based list index. Each running timer is killed before
    // the change, so no tick lands on a control that moved into its index. A control that no
    // longer exists after the change gets no timer back.
    struct Running {
        int controlId;
        int intervalMs;
    };
    WindowTable& table = WindowTable::instance();
    std::vector<Running> running;
    const std::vector<ControlRecord> before = table.controls(slot_);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const uint32_t id = SkinControl::timerIdFor(slot_, static_cast<int>(i) + 1);
        if (const std::optional<int> interval = timerInterval(window_, id)) {
            killTimer(window_, id);
            running.push_back({before[i].id, *interval});
        }
    }
    change();
    for (const Running& timer : running)
        if (const int index = table.controlIndexOf(slot_, timer.controlId); index != 0)
            setTimer(window_, SkinControl::timerIdFor(slot_, index), timer.intervalMs);
}

// Clipping is turned off so that the clip of an enclosing hold does not cut the copy. Source
// composition replaces pixels, alpha included, instead of blending over what is there. Save and
// restore leave the painter as it was found.
void SkinWindow::restoreFromSkinLayer(QPainter& backBuffer, const QRect& area)
{
    const QRect source = area.intersected(skinLayer_.rect());
    if (source.isEmpty())
        return;
    backBuffer.save();
    backBuffer.setClipping(false);
    backBuffer.setCompositionMode(QPainter::CompositionMode_Source);
    backBuffer.drawImage(source.topLeft(), skinLayer_, source);
    backBuffer.restore();
}

// A window that is not layered gets a straight copy at 255, or a blend below that. A layered
// window has the area drawn into its layered buffer, and the whole buffer is then handed to the
// window system. A negative opacity counts as 0, and 128 draws at about 0.5.
void SkinWindow::presentArea(const QRect& area, int opacity)
{
    if (!attached_)
        return;
    const QRect clipped = area.intersected(QRect(QPoint(0, 0), size_));
    if (clipped.isEmpty())
        return;
    if (!isLayered()) {
        if (opacity >= 255)
            copyToWindow(window_, backBuffer_, clipped);
        else
            blendAreaToWindow(window_, backBuffer_, clipped, opacity);
        return;
    }
    if (layered_.isNull())
        return;
    {
        QPainter painter(&layered_);
        if (opacity >= 255)
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        else
            painter.setOpacity(std::max(opacity, 0) / 255.0);
        painter.drawImage(clipped.topLeft(), backBuffer_, clipped);
    }
    updateLayeredWindow(window_, layered_);
}

void SkinWindow::presentWholeWindow()
{
    presentArea(QRect(QPoint(0, 0), size_), 255);
}

// Values are clamped, so 300 stores 255. The window is recomposed so that the new opacity shows.
int SkinWindow::opacity(std::optional<int> value)
{
    return callOnUiThread([&] {
        // Only a layered window has an opacity to change; an opaque one stays opaque.
        if (value && attached_ && isLayered()) {
            opacity_ = std::clamp(*value, 0, 255);
            setSkin(std::nullopt, themeColor_);
        }
        return opacity_;
    });
}

// The window is recomposed only when the value actually changes.
bool SkinWindow::stretchSkin(std::optional<bool> value)
{
    return callOnUiThread([&] {
        if (value && *value != stretchSkin_) {
            stretchSkin_ = *value;
            if (attached_)
                setSkin(std::nullopt, themeColor_);
        }
        return stretchSkin_;
    });
}

// With recompose false, the value is only stored and shows at the next composition.
int SkinWindow::cornerStyle(std::optional<int> value, bool recompose)
{
    return callOnUiThread([&] {
        if (value) {
            cornerStyle_ = *value;
            if (recompose && attached_)
                setSkin(std::nullopt, themeColor_);
        }
        return cornerStyle_;
    });
}

// Only fixedSize_ is stored; the window style that attach set is left unchanged.
bool SkinWindow::resizable(std::optional<bool> value)
{
    return callOnUiThread([&] {
        if (value)
            fixedSize_ = !*value;
        return !fixedSize_;
    });
}

bool SkinWindow::movable(std::optional<bool> value)
{
    return callOnUiThread([&] {
        if (value)
            noDrag_ = !*value;
        return !noDrag_;
    });
}

// The fade switch is kept in step with the window's record in the window table.
bool SkinWindow::animationsEnabled(std::optional<bool> value)
{
    return callOnUiThread([&] {
        if (value) {
            fadeSwitch_ = *value;
            WindowTable::instance().setFadeSwitch(slot_, fadeSwitch_);
        }
        return fadeSwitch_;
    });
}

// This returns the first button of that kind, or nullptr when there is none.
SkinCaptionButton* SkinWindow::captionButtonOfType(CaptionButtonKind type) const
{
    for (const auto& button : captionButtons_)
        if (button->buttonKind() == type)
            return button.get();
    return nullptr;
}

bool SkinWindow::setCaptionButtonInert(CaptionButtonKind type, bool inert)
{
    return callOnUiThread([&] {
        SkinCaptionButton* button = captionButtonOfType(type);
        if (button)
            button->inert(inert);
        return button != nullptr;
    });
}

bool SkinWindow::setCaptionButtonTooltip(CaptionButtonKind type, const std::string& text)
{
    return callOnUiThread([&] {
        SkinCaptionButton* button = captionButtonOfType(type);
        if (button)
            button->tooltip(text, true);
        return button != nullptr;
    });
}

bool SkinWindow::setCaptionButtonBounds(CaptionButtonKind type, const RectF& bounds)
{
    return callOnUiThread([&] {
        SkinCaptionButton* button = captionButtonOfType(type);
        if (button)
            button->move(bounds.x, bounds.y, bounds.width, bounds.height);
        return button != nullptr;
    });
}

// Caption buttons are searched by control id on the UI thread.
std::optional<CaptionButtonKind> SkinWindow::captionButtonType(int controlId) const
{
    return callOnUiThread([&]() -> std::optional<CaptionButtonKind> {
        for (const auto& button : captionButtons_)
            if (button->id() == controlId)
                return button->buttonKind();
        return std::nullopt;
    });
}

} // namespace toolkit
