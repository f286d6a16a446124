// The tray icon's state lives in a small object under the window's widget, so it goes away
// with the window (taking the system icon with it). The system icon exists only while an
// image is set and a tray is there to show it.
#include "platform/tray_icon.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_conversion.h"

#include <QSystemTrayIcon>

#include <memory>

namespace platform {

namespace {

// The system icon is deleted once control is back in the event loop: it may go while one of
// its own mouse events is being handled (a command of its context menu removes it), and
// Qt goes on using the icon's widget after the handler returns. Hiding it first would
// delete that widget at once too.
struct LaterDeleter {
    void operator()(QSystemTrayIcon* icon) const { icon->deleteLater(); }
};

class TrayIconState : public QObject {
public:
    explicit TrayIconState(QObject* parent)
        : QObject(parent)
    { }

    void set(const QImage& image, std::string_view tip)
    {
        image_ = image;
        tip_ = std::string(tip);
        if (image_.isNull()) {
            systemIcon_.reset();
            return;
        }
        if (!systemIcon_ && QSystemTrayIcon::isSystemTrayAvailable()) {
            systemIcon_.reset(new QSystemTrayIcon); // owned by systemIcon_
            connect(systemIcon_.get(), &QSystemTrayIcon::activated, this,
                    [this](QSystemTrayIcon::ActivationReason reason) {
                        switch (reason) {
                        case QSystemTrayIcon::Trigger: deliver(TrayActivation::Click); break;
                        case QSystemTrayIcon::DoubleClick: deliver(TrayActivation::DoubleClick); break;
                        case QSystemTrayIcon::Context: deliver(TrayActivation::ContextMenu); break;
                        case QSystemTrayIcon::MiddleClick: deliver(TrayActivation::MiddleClick); break;
                        case QSystemTrayIcon::Unknown: break;
                        }
                    });
        }
        if (systemIcon_) {
            systemIcon_->setIcon(QIcon(QPixmap::fromImage(image_)));
            systemIcon_->setToolTip(toScreenLines(tip_));
            systemIcon_->show();
        }
    }

    void deliver(TrayActivation activation)
    {
        const std::optional<TrayEventType> type = TrayIcon::eventTypeOf(activation);
        if (!type || !onEvent)
            return;
        const TrayIcon::EventHandler handler = onEvent; // may be replaced by the call
        handler(*type);
    }

    bool isSet() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    const std::string& tip() const { return tip_; }
    bool isShownBySystem() const { return systemIcon_ && systemIcon_->isVisible(); }

    TrayIcon::EventHandler onEvent;

private:
    QImage image_;
    std::string tip_;
    std::unique_ptr<QSystemTrayIcon, LaterDeleter> systemIcon_;
};

// The window's tray state, made on first use; null when the window is gone.
TrayIconState* stateOf(WindowHandle window)
{
    QWidget* widget = hostWidget(window);
    if (!widget)
        return nullptr;
    // By the object's real type: this class has no meta-object of its own, so Qt's typed
    // child lookup would take any child (a tree view, say) for it.
    for (QObject* child : widget->children())
        if (auto* state = dynamic_cast<TrayIconState*>(child))
            return state;
    return new TrayIconState(widget); // owned by the window's widget
}

template <typename Work>
auto withState(WindowHandle window, Work&& work)
{
    using Result = std::invoke_result_t<Work, TrayIconState&>;
    return callOnUiThread([&]() -> Result {
        TrayIconState* state = stateOf(window);
        if (!state)
            return Result();
        return work(*state);
    });
}

} // namespace

TrayIcon TrayIcon::of(WindowHandle window)
{
    return TrayIcon(window);
}

void TrayIcon::set(const QImage& image, std::string_view tip) const
{
    withState(window_, [&](TrayIconState& state) { state.set(image, tip); });
}

void TrayIcon::remove() const
{
    withState(window_, [](TrayIconState& state) { state.set(QImage(), {}); });
}

bool TrayIcon::isSet() const
{
    return withState(window_, [](TrayIconState& state) { return state.isSet(); });
}

QImage TrayIcon::image() const
{
    return withState(window_, [](TrayIconState& state) { return state.image(); });
}

std::string TrayIcon::tip() const
{
    return withState(window_, [](TrayIconState& state) { return state.tip(); });
}

bool TrayIcon::isShownBySystem() const
{
    return withState(window_, [](TrayIconState& state) { return state.isShownBySystem(); });
}

void TrayIcon::setOnEvent(EventHandler handler) const
{
    withState(window_, [&](TrayIconState& state) { state.onEvent = std::move(handler); });
}

void TrayIcon::deliver(TrayActivation activation) const
{
    withState(window_, [&](TrayIconState& state) { state.deliver(activation); });
}

std::optional<TrayEventType> TrayIcon::eventTypeOf(TrayActivation activation)
{
    switch (activation) {
    case TrayActivation::Click: return TrayEventType::LeftButtonUp;
    case TrayActivation::DoubleClick: return TrayEventType::LeftDoubleClick;
    case TrayActivation::ContextMenu: return TrayEventType::ContextMenu;
    case TrayActivation::MiddleClick: break;
    }
    return std::nullopt;
}

} // namespace platform
