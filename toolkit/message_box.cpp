// The message box: its button sets and geometry, the box window with its label, buttons,
// paint routine and handlers, the owner's disabling, and the two ways of waiting for the
// result (a nested loop on the UI thread, a wait on a worker thread).
#include "toolkit/message_box.h"

#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/controls/skin_label.h"
#include "toolkit/controls/skin_text_button.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

using text::gbk;

namespace toolkit {

using namespace platform;

namespace {

constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 150;
constexpr float kTextTop = 43;
constexpr float kTextLeft = 30;
constexpr float kTextLeftWithIcon = 85;
constexpr float kShortTextHeight = 30;
constexpr double kTolerance = 1e-7;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 24;
constexpr int kIconSize = 40;
constexpr uint32_t WS_BORDER_STYLE = 0x00800000;
constexpr uint32_t WS_EX_APPWINDOW_STYLE = 0x00040000;
constexpr ColorRef kBoxTheme = 0xFF8800; // the blue RGB(0, 136, 255)
constexpr int kBoxOpacity = 170;
constexpr uint32_t kTitleAndClose = CaptionTitle | CaptionClose;
constexpr Argb kTextColour = 0xD2000000; // toArgb(black, 210)
constexpr WParam kEscape = 27;
const char* const kIconProperty = "msg_wnd";
// The result of a box closed without a button, as the number the box passes around.
constexpr int kCancel = static_cast<int>(MessageBoxResult::Cancel);

QPoint centredOnScreen(int width, int height)
{
    const QSize screen = screenSize();
    return QPoint((screen.width() - width) / 2, (screen.height() - height) / 2);
}

const SkinImage& messageIconStrip()
{
    static const SkinImage strip = [] {
        SkinImage image;
        image.loadFromBytes(assets::imageBytes("message_icons.png"));
        return image;
    }();
    return strip;
}

// How many boxes keep each owner disabled (UI thread only): the owner accepts input again
// when the last of them closes.
std::unordered_map<WindowHandle, int>& ownerLocks()
{
    static std::unordered_map<WindowHandle, int> locks;
    return locks;
}

class OwnerLock {
public:
    OwnerLock() = default;
    ~OwnerLock() { release(); }
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    void hold(WindowHandle owner)
    {
        if (held_ || !owner)
            return;
        owner_ = owner;
        held_ = true;
        if (ownerLocks()[owner_]++ == 0)
            enableWindow(owner_, false);
    }
    void release()
    {
        if (!held_)
            return;
        held_ = false;
        auto entry = ownerLocks().find(owner_);
        if (entry == ownerLocks().end() || --entry->second > 0)
            return;
        ownerLocks().erase(entry);
        enableWindow(owner_, true);
    }

private:
    WindowHandle owner_;
    bool held_ = false;
};

// One box: its window, skin, label and buttons. Lives on the UI thread.
class MessageBoxWindow {
public:
    using Completion = std::function<void(int result)>;

    MessageBoxWindow(WindowHandle owner, std::string_view text, const MessageBoxOptions& options)
        : owner_(owner)
        , text_(text)
        , options_(options)
    { }
    ~MessageBoxWindow() { close(); }
    MessageBoxWindow(const MessageBoxWindow&) = delete;
    MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

    // Creates and shows the box; `done` runs with the result when the box window goes.
    // False when the window could not be made: then nothing else happened.
    bool open(Completion done);
    // Takes a box that is still up away (its result stays what it was).
    void close()
    {
        if (isWindow(box_))
            destroyWindow(box_);
    }
    int result() const { return result_; }

private:
    void fitToText(MessageBoxGeometry& geometry);
    void wearOwnersSkin();
    void createButtons(const MessageBoxGeometry& geometry);
    void paintBackground(QPainter& skin, int width, int height);
    void relayoutButtons(int width, int height);
    void onClick(SkinControl& control, ControlKind kind);
    SkinWindow::MessageResult onKeyDown(WParam key);
    void onClosed();

    WindowHandle owner_;
    std::string text_;
    MessageBoxOptions options_;
    WindowHandle box_;
    int result_ = kCancel;
    Completion done_;
    OwnerLock ownerLock_;
    SkinImage ownerSkinCopy_;
    // Declared after the window so that they leave it first.
    SkinWindow skin_;
    SkinLabel label_;
    std::array<SkinTextButton, 3> buttons_; // right, middle, left
};

bool MessageBoxWindow::open(Completion done)
{
    done_ = std::move(done);
    const bool withIcon = options_.icon != MessageBoxIcon::None;
    MessageBoxGeometry geometry = messageBoxGeometry(withIcon, std::nullopt);

    TopLevelWindowOptions window;
    window.title = options_.title.value_or(gbk(u"提示："));
    window.geometry = QRect(centredOnScreen(geometry.width, geometry.height), QSize(geometry.width, geometry.height));
    window.style = WS_POPUP | WS_BORDER_STYLE | WS_SYSMENU;
    // Top-most rather than owned: on this platform an owned window is disabled together
    // with its owner, and the box must take input while its owner does not.
    window.exStyle = WS_EX_APPWINDOW_STYLE | WS_EX_TOPMOST;
    box_ = createTopLevelWindow(window);
    if (!box_ || !isWindow(box_))
        return false;
    if (owner_) {
        const QImage icon = windowIcon(owner_);
        if (!icon.isNull())
            setWindowIcon(box_, icon);
    }
    setProperty(box_, kIconProperty, static_cast<intptr_t>(options_.icon));

    skin_.setOnPaint(
        [this](WindowHandle, QPainter& skin, int width, int height) { paintBackground(skin, width, height); });
    skin_.setOnResize([this](WindowHandle, int width, int height) { relayoutButtons(width, height); });
    skin_.setOnClick([this](WindowHandle, int, SkinControl& control, ControlKind kind) { onClick(control, kind); });
    // Esc is taken here rather than through the key-down event, which the window raises only
    // while a control has the focus: a box without buttons must close on Esc as well.
    skin_.setMessageHook([this](WindowHandle, uint32_t message, WParam wParam, LParam) -> SkinWindow::MessageResult {
        if (message == WM_KEYDOWN)
            return onKeyDown(wParam);
        if (message == WM_DESTROY)
            onClosed();
        return -1;
    });
    SkinWindowOptions look;
    look.themeColor = kBoxTheme;
    look.captionFlags = kTitleAndClose;
    look.opacity = kBoxOpacity;
    look.fadeSwitch = false;
    look.fixedSize = true;
    skin_.attach(box_, {}, look);

    if (skin_.slot() > 0)
        fitToText(geometry);
    wearOwnersSkin();
    createButtons(geometry);
    SkinLabelOptions label;
    label.textColor = kTextColour;
    label.alignment = TextAlignment::NearTop;
    label.formatFlags = StringFormatFlag::MeasureTrailingSpaces; // wraps at the box's width
    const RectF t = geometry.text;
    label_.create(box_, text_, makeRectF(t.intX(), t.intY(), t.intWidth(), t.intHeight()), label);
    label_.tag(std::to_string(owner_.value));

    if (options_.onCreated)
        options_.onCreated(box_, geometry.width, geometry.height);
    if (!isWindow(box_))
        return true; // the creation handler closed it already
    if (options_.icon != MessageBoxIcon::None && options_.beep)
        beep();
    skin_.setFocusControl(buttons_[0].id());
    showWindow(box_, SW_SHOWNORMAL);
    ownerLock_.hold(owner_);
    return true;
}

void MessageBoxWindow::fitToText(MessageBoxGeometry& geometry)
{
    const std::optional<RectF> measured = measureText(text_, defaultFont(), RectF{});
    if (!measured)
        return;
    const MessageBoxGeometry fitted = messageBoxGeometry(options_.icon != MessageBoxIcon::None,
                                                         QSizeF(measured->width, measured->height));
    if (fitted.width != geometry.width || fitted.height != geometry.height) {
        const QPoint corner = centredOnScreen(fitted.width, fitted.height);
        setWindowPos(box_, corner.x(), corner.y(), fitted.width, fitted.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    geometry = fitted;
}

void MessageBoxWindow::wearOwnersSkin()
{
    if (!owner_)
        return;
    const int slot = WindowTable::instance().slotOf(owner_);
    SkinWindow* ownerSkin = slot > 0 ? WindowTable::instance().windowAt(slot) : nullptr;
    if (!ownerSkin)
        return;
    const bool hasLook = !ownerSkin->backgroundImage().isEmpty() || ownerSkin->themeColor() != 0;
    if (!hasLook || ownerSkin->cornerStyleValue() == kNineGridSkin)
        return;
    ownerSkinCopy_ = ownerSkin->backgroundImage();
    skin_.setBackgroundImage(ownerSkinCopy_);
    skin_.cornerStyle(ownerSkin->cornerStyleValue(), false);
    skin_.setSkin(std::nullopt, ownerSkin->themeColor());
}

void MessageBoxWindow::createButtons(const MessageBoxGeometry& geometry)
{
    const std::vector<MessageBoxButton> wanted = messageBoxButtons(options_.buttons);
    for (std::size_t i = 0; i < wanted.size() && i < buttons_.size(); ++i) {
        const QPoint at = messageBoxButtonPosition(static_cast<int>(i), geometry.width, geometry.height);
        SkinTextButton& button = buttons_[i];
        button.create(box_, wanted[i].caption, makeRectF(at.x(), at.y(), kButtonWidth, kButtonHeight));
        button.tag(std::to_string(static_cast<int>(wanted[i].result)));
    }
}

void MessageBoxWindow::paintBackground(QPainter& skin, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    fillGradient(skin, RectF{5, 5, w - 10, 40.1f}, toArgb(0xFFFFFF, 1), toArgb(0xFFFFFF, 190));
    fillGradient(skin, RectF{5, 44, w - 10, h - 84}, toArgb(0xFFFFFF, 188), toArgb(0xFFFFFF, 240));
    fillGradient(skin, RectF{5, h - 40, w - 10, 35}, toArgb(0xFFFFFF, 190), toArgb(0xFFFFFF, 1));
    drawLine(skin, toArgb(0xFFFFFF, 210), 6, h - 40, w - 6, h - 40);
    const auto icon = static_cast<MessageBoxIcon>(property(box_, kIconProperty));
    const SkinImage& strip = messageIconStrip();
    if (icon != MessageBoxIcon::None && !strip.isEmpty())
        skin.drawImage(QRect(30, 40, kIconSize, kIconSize), strip.image(),
                       QRect(messageIconColumn(icon), 0, kIconSize, kIconSize));
}

void MessageBoxWindow::relayoutButtons(int width, int height)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].id() == 0)
            continue;
        const QPoint at = messageBoxButtonRelayout(static_cast<int>(i), width, height);
        buttons_[i].move(static_cast<float>(at.x()), static_cast<float>(at.y()));
    }
}

void MessageBoxWindow::onClick(SkinControl& control, ControlKind kind)
{
    switch (kind) {
    case ControlKind::CaptionButton:
        // The close button closes the box itself; the owner may take input from now on.
        ownerLock_.release();
        break;
    case ControlKind::TextButton: try { result_ = std::stoi(control.tag());
        } catch (const std::exception&) {
            result_ = kCancel;
        }
        removeProperty(box_, kIconProperty);
        ownerLock_.release();
        postMessage(box_, WM_CLOSE);
        break;
    default: break;
    }
}

SkinWindow::MessageResult MessageBoxWindow::onKeyDown(WParam key)
{
    if (key != kEscape)
        return -1;
    postMessage(box_, WM_CLOSE);
    return 0;
}

void MessageBoxWindow::onClosed()
{
    ownerLock_.release();
    // The box had the keyboard: it goes back to the owner, as it would on the platform
    // where the active window's owner takes over when that window goes.
    if (isWindow(owner_) && isWindowVisible(owner_) && (activeWindow() == box_ || !activeWindow()))
        setActiveWindow(owner_);
    if (Completion done = std::move(done_))
        done(result_);
}

// Boxes shown for worker threads; each leaves this list on the UI thread after its window
// has gone (never from inside its own window procedure).
std::vector<std::unique_ptr<MessageBoxWindow>>& workerBoxes()
{
    static std::vector<std::unique_ptr<MessageBoxWindow>> boxes;
    return boxes;
}

void forgetWorkerBox(MessageBoxWindow* box)
{
    auto& boxes = workerBoxes();
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [box](const auto& held) { return held.get() == box; }),
                boxes.end());
}

int showOnUiThread(WindowHandle owner, std::string_view text, const MessageBoxOptions& options)
{
    MessageBoxWindow box(owner, text, options);
    ModalLoop loop;
    bool closed = false;
    if (!box.open([&](int result) {
            closed = true;
            loop.end(result);
        }))
        return kCancel;
    if (!closed)
        loop.run();
    // A quit message ends the loop with the box still up: it goes with this call.
    box.close();
    return box.result();
}

int showForWorker(WindowHandle owner, std::string_view text, const MessageBoxOptions& options)
{
    struct Waiting {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        int result = kCancel;
    };
    const auto waiting = std::make_shared<Waiting>();
    bool opened = false;
    const bool served = runOnUiThread([&] {
        auto box = std::make_unique<MessageBoxWindow>(owner, text, options);
        MessageBoxWindow* shown = box.get();
        workerBoxes().push_back(std::move(box));
        opened = shown->open([waiting, shown](int result) {
            {
                std::lock_guard lock(waiting->mutex);
                waiting->done = true;
                waiting->result = result;
            }
            waiting->changed.notify_all();
            postToUiThread([shown] { forgetWorkerBox(shown); });
        });
        if (!opened)
            forgetWorkerBox(shown);
    });
    if (!served || !opened)
        return kCancel;
    std::unique_lock lock(waiting->mutex);
    while (!waiting->changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return waiting->done; })) {
        // A UI thread that has stopped serving (the program is ending) will not close the
        // box any more: the worker goes on as if it had been closed.
        lock.unlock();
        const bool alive = runOnUiThread([] {});
        lock.lock();
        if (!alive && !waiting->done)
            return kCancel;
    }
    return waiting->result;
}

} // namespace

std::vector<MessageBoxButton> messageBoxButtons(MessageBoxButtons buttonSet)
{
    const auto button = [](std::u16string_view caption, MessageBoxResult result) {
        return MessageBoxButton{gbk(caption), result};
    };
    switch (buttonSet) {
    case MessageBoxButtons::Ok: return {button(u"确认", MessageBoxResult::Ok)};
    case MessageBoxButtons::OkCancel:
        return {button(u"取消", MessageBoxResult::Cancel), button(u"确认", MessageBoxResult::Ok)};
    case MessageBoxButtons::AbortRetryIgnore:
        return {button(u"放弃", MessageBoxResult::Abort), button(u"重试", MessageBoxResult::Retry),
                button(u"忽略", MessageBoxResult::Ignore)};
    case MessageBoxButtons::YesNoCancel:
        return {button(u"取消", MessageBoxResult::Cancel), button(u"否", MessageBoxResult::No),
                button(u"是", MessageBoxResult::Yes)};
    case MessageBoxButtons::YesNo: return {button(u"否", MessageBoxResult::No), button(u"是", MessageBoxResult::Yes)};
    case MessageBoxButtons::RetryCancel:
        return {button(u"取消", MessageBoxResult::Cancel), button(u"重试", MessageBoxResult::Retry)};
    default: return {};
    }
}

MessageBoxGeometry messageBoxGeometry(bool withIcon, std::optional<QSizeF> textSize)
{
    MessageBoxGeometry geometry;
    geometry.width = kBoxWidth;
    geometry.height = kBoxHeight;
    const float left = withIcon ? kTextLeftWithIcon : kTextLeft;
    const float marginX = withIcon ? 120.0f : 60.0f;
    const float marginY = 100.0f;
    geometry.text = RectF{left, kTextTop, kBoxWidth - marginX, kBoxHeight - marginY};
    if (!textSize)
        return geometry;
    const float tw = static_cast<float>(textSize->width());
    const float th = static_cast<float>(textSize->height());
    if (tw > geometry.text.width) {
        geometry.width = static_cast<int>(tw + marginX);
        geometry.text.width = tw + 10;
    }
    if (th > geometry.text.height) {
        geometry.height = static_cast<int>(th + marginY);
        geometry.text.height = th + 5;
    }
    if (static_cast<double>(th) < kShortTextHeight - kTolerance)
        geometry.text.y += 4;
    return geometry;
}

QPoint messageBoxButtonPosition(int position, int boxWidth, int boxHeight)
{
    static constexpr int kOffsets[] = {83, 158, 233};
    return QPoint(boxWidth - kOffsets[std::clamp(position, 0, 2)], boxHeight - 36);
}

QPoint messageBoxButtonRelayout(int position, int boxWidth, int boxHeight)
{
    static constexpr int kOffsets[] = {85, 165, 245};
    return QPoint(boxWidth - kOffsets[std::clamp(position, 0, 2)], boxHeight - 36);
}

int messageIconColumn(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Warning: return 40;
    case MessageBoxIcon::Question: return 80;
    case MessageBoxIcon::Information: return 120;
    case MessageBoxIcon::Success: return 160;
    default: return 0;
    }
}

namespace {

std::mutex responderMutex;
MessageBoxResponder testResponder;

std::optional<MessageBoxResult> answeredByTest(WindowHandle owner, std::string_view text,
                                               const MessageBoxOptions& options)
{
    MessageBoxResponder responder;
    {
        std::lock_guard lock(responderMutex);
        responder = testResponder;
    }
    if (!responder)
        return std::nullopt;
    return responder(MessageBoxRequest{owner, std::string(text), options.title.value_or(gbk(u"提示：")),
                                       options.buttons, options.icon, options.beep});
}

} // namespace

void setMessageBoxTestResponder(MessageBoxResponder responder)
{
    std::lock_guard lock(responderMutex);
    testResponder = std::move(responder);
}

MessageBoxResult ShowMessageBox(WindowHandle owner, std::string_view text, const MessageBoxOptions& options)
{
    if (const std::optional<MessageBoxResult> answer = answeredByTest(owner, text, options))
        return *answer;
    // The result code travels as a number through the button's tag and the modal loop; a
    // number that names no result counts as a box closed without a button.
    const int result = isUiThread() ? showOnUiThread(owner, text, options) : showForWorker(owner, text, options);
    const bool known = result >= static_cast<int>(MessageBoxResult::Ok)
        && result <= static_cast<int>(MessageBoxResult::No);
    return known ? static_cast<MessageBoxResult>(result) : MessageBoxResult::Cancel;
}

} // namespace toolkit
