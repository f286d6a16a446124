// Event translation for top-level windows. Qt delivers events to the widget; each becomes
// the message the window procedure expects, with its wParam and lParam packed the usual way.
#include "platform/detail/platform_window.h"

#include "platform/detail/compositor_probe.h"
#include "platform/detail/key_codes.h"
#include "platform/detail/window_registry.h"
#include "platform/window_system.h"
#include "text/gbk_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

namespace platform {

namespace {

WParam mouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WParam state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

LParam pointParam(QPointF point)
{
    return makeLParam(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

// What the screen shows in `area` (global coordinates), opaque; black off the screen.
QImage screenContent(const QRect& area)
{
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect onScreen = screen ? area.intersected(screen->geometry()) : QRect();
    QImage grabbed;
    if (!onScreen.isEmpty()) {
        const QPoint origin = screen->geometry().topLeft();
        grabbed = screen
                      ->grabWindow(0, onScreen.x() - origin.x(), onScreen.y() - origin.y(), onScreen.width(),
                                   onScreen.height())
                      .toImage();
    }
    // Wholly on the screen, the capture is the picture: no second buffer to clear and fill.
    if (onScreen == area && grabbed.size() == area.size() && !grabbed.hasAlphaChannel())
        return std::move(grabbed).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage content(area.size(), QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::black);
    if (!grabbed.isNull()) {
        QPainter painter(&content);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(onScreen.topLeft() - area.topLeft(), grabbed);
    }
    return content;
}

} // namespace

PlatformWindow::PlatformWindow(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

MessageResult PlatformWindow::send(uint32_t message, WParam wParam, LParam lParam)
{
    return sendMessage(handle_, message, wParam, lParam);
}

void PlatformWindow::sendMouse(uint32_t message, QMouseEvent* event)
{
    send(message, mouseKeyState(event->buttons(), event->modifiers()), pointParam(event->position()));
}

bool PlatformWindow::event(QEvent* event)
{
    // Tab must reach the window procedure like any other key: it moves the focus among the
    // skinned controls, which Qt does not know about.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

bool PlatformWindow::focusNextPrevChild(bool)
{
    return false;
}

void PlatformWindow::setLayered(bool layered)
{
    layered_ = layered;
    if (!layered)
        backdrop_ = QImage();
}

// A window being shown is not on the screen yet: the screen still shows what lies beneath.
// A spontaneous show (the window manager maps a minimised window again) comes too late for
// that; the capture from before stays.
void PlatformWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        backdrop_ = layered_ && !compositorRunning() ? screenContent(geometry()) : QImage();
    QWidget::showEvent(event);
}

void PlatformWindow::prepareBackdropFor(const QRect& target)
{
    if (!blendsOverBackdrop() || !isVisible())
        return;
    const QRect now = geometry();
    QImage next = screenContent(target);
    const QRect covered = target.intersected(now);
    if (!covered.isEmpty()) {
        QPainter painter(&next);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(covered.topLeft() - target.topLeft(), backdrop_,
                          QRect(covered.topLeft() - now.topLeft(), covered.size()));
    }
    // Our own windows beneath are drawn as they are now. The screen can still show there
    // what this window covered a moment ago, until they have repainted what it uncovered.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        auto* beneath = dynamic_cast<PlatformWindow*>(other); // no meta-object for qobject_cast
        if (beneath && beneath != this && beneath->isVisible() && !beneath->blendsOverBackdrop())
            beneath->drawPictureInto(next, target);
    }
    backdrop_ = std::move(next);
    // The picture on the screen has the old capture in it, and moves along with the window.
    update();
}

void PlatformWindow::drawPictureInto(QImage& image, const QRect& imageArea)
{
    const QRect under = imageArea.intersected(geometry());
    if (under.isEmpty())
        return;
    QRegion shown = mask().isEmpty() ? QRegion(rect()) : mask();
    shown = shown.translated(pos()).intersected(under);
    // The window with its child controls, as the screen shows it.
    rendering_ = true;
    const QImage picture = grab(under.translated(-pos())).toImage();
    rendering_ = false;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(shown.translated(-imageArea.topLeft()));
    painter.drawImage(under.topLeft() - imageArea.topLeft(), picture);
}

void PlatformWindow::takeBackdropFrom(PlatformWindow& beneath)
{
    if (!blendsOverBackdrop() || !beneath.geometry().intersects(geometry()))
        return;
    beneath.drawPictureInto(backdrop_, geometry());
    update(beneath.geometry().intersected(geometry()).translated(-pos()));
}

// Windows that blend over a capture of the screen (message boxes) stay above the others.
// Where they lie over this window they take its look as it is now: it changes when the
// window is disabled for a box, just after the box captured the screen.
void PlatformWindow::passPictureToWindowsAbove()
{
    for (QWidget* other : QApplication::topLevelWidgets()) {
        auto* above = dynamic_cast<PlatformWindow*>(other); // no meta-object for qobject_cast
        if (above && above != this && above->isVisible())
            above->takeBackdropFrom(*this);
    }
}

void PlatformWindow::present(const QRect& area)
{
    if (painting_)
        return; // drawn within WM_PAINT: shown when the paint ends
    presented_ += area;
    update(area);
}

// The window paints (WM_PAINT) what needs it: all of the area but what was only presented.
// Painting that too would put the window's own picture back over a presented one, such as
// a caret drawn on the surface for a moment or a step of a fade.
void PlatformWindow::paintEvent(QPaintEvent* event)
{
    if (rendering_) { // a copy of the picture for another window: nothing changes here
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(event->rect(), surface_, event->rect());
        return;
    }
    const QRegion invalid = event->region() - presented_;
    presented_ -= event->region();
    if (!layered_ && !painting_ && !invalid.isEmpty()) {
        painting_ = true;
        paintUpdateRect_ = invalid.boundingRect();
        send(WM_PAINT, 0, 0);
        painting_ = false;
    }
    const QRect area = event->rect();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (blendsOverBackdrop()) {
        // What a compositing manager would show: the picture over what lies beneath.
        painter.drawImage(area, backdrop_, area);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.drawImage(area, surface_, area);
}

void PlatformWindow::resizeEvent(QResizeEvent*)
{
    if (surface_.size() != size()) {
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, surface_);
        painter.end();
        surface_ = std::move(resized);
    }
    const WParam kind = isMaximized() ? SIZE_MAXIMIZED : isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
    send(WM_SIZE, kind, makeLParam(width(), height()));
}

void PlatformWindow::moveEvent(QMoveEvent*)
{
    send(WM_MOVE, 0, makeLParam(x(), y()));
}

void PlatformWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        sendMouse(WM_LBUTTONDOWN, event);
    else if (event->button() == Qt::RightButton)
        sendMouse(WM_RBUTTONDOWN, event);
}

void PlatformWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pendingMove_.armed = false;
    if (follow_.active && event->button() == Qt::LeftButton) {
        follow_.active = false;
        return;
    }
    if (event->button() == Qt::LeftButton)
        sendMouse(WM_LBUTTONUP, event);
    else if (event->button() == Qt::RightButton)
        sendMouse(WM_RBUTTONUP, event);
}

void PlatformWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (followPointerStep(event) || startPendingMove(event))
        return;
    sendMouse(WM_MOUSEMOVE, event);
}

void PlatformWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        sendMouse(WM_LBUTTONDBLCLK, event);
    else if (event->button() == Qt::RightButton)
        sendMouse(WM_RBUTTONDBLCLK, event);
}

void PlatformWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const QPointF global = event->globalPosition();
    const WParam wParam = (static_cast<WParam>(static_cast<uint16_t>(delta)) << 16)
        | mouseKeyState(event->buttons(), event->modifiers());
    send(WM_MOUSEWHEEL, wParam, pointParam(global));
}

void PlatformWindow::leaveEvent(QEvent*)
{
    notifyMouseLeave(handle_);
}

void PlatformWindow::keyPressEvent(QKeyEvent* event)
{
    const WParam key = virtualKeyOf(event->key());
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key != 0)
        send(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    // Characters arrive as ANSI bytes, a two-byte character as two WM_CHAR messages, lead
    // byte first, as an ANSI window receives them.
    const QString text = event->text();
    if (text.isEmpty())
        return;
    const std::string bytes = text::utf16ToGbk(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    for (unsigned char byte : bytes)
        send(alt ? WM_SYSCHAR : WM_CHAR, byte, 1);
}

void PlatformWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const WParam key = virtualKeyOf(event->key());
    if (key != 0)
        send((event->modifiers() & Qt::AltModifier) ? WM_SYSKEYUP : WM_KEYUP, key, static_cast<LParam>(0xC0000001));
}

void PlatformWindow::focusInEvent(QFocusEvent*)
{
    send(WM_SETFOCUS, 0, 0);
}

void PlatformWindow::focusOutEvent(QFocusEvent*)
{
    send(WM_KILLFOCUS, 0, 0);
}

namespace {

// Enabled top-level windows in the order they last became active, the latest at the back.
std::vector<QPointer<PlatformWindow>>& activationOrder()
{
    static std::vector<QPointer<PlatformWindow>> order;
    return order;
}

} // namespace

void PlatformWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        if (active)
            handOnActivation();
        send(WM_NCACTIVATE, active ? 1 : 0, 0);
        send(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
    }
    if (event->type() == QEvent::EnabledChange) // once the window has taken its new look
        QTimer::singleShot(0, this, [this] { passPictureToWindowsAbove(); });
    QWidget::changeEvent(event);
}

// A disabled window cannot be the active one: a window that disables its owner (a modal
// message box) takes over when the owner is clicked, as it does on the platform the program
// was made for. Without that, a click on the owner would leave the keyboard with a window
// that takes no input and the box out of its reach.
void PlatformWindow::handOnActivation()
{
    auto& order = activationOrder();
    std::erase_if(order, [this](const QPointer<PlatformWindow>& window) { return !window || window == this; });
    if (isEnabled()) {
        order.emplace_back(this);
        return;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        PlatformWindow* other = *it;
        if (other->isVisible() && other->isEnabled()) {
            QTimer::singleShot(0, other, [other] {
                other->raise();
                other->activateWindow();
            });
            return;
        }
    }
}

void PlatformWindow::closeEvent(QCloseEvent* event)
{
    // A close request from outside (the window manager, the taskbar) becomes WM_CLOSE; the
    // procedure decides, and the default procedure destroys the window. Qt never closes the
    // window itself: the event is refused, and the message is posted rather than sent, so
    // that whatever the procedure does (a question in a modal box) runs outside Qt's close
    // handling. Inside it, a second request would find Qt's "closing" mark set and have Qt
    // destroy the window at once.
    event->ignore();
    postMessage(handle_, WM_CLOSE, 0, 0);
}

void PlatformWindow::armMove()
{
    pendingMove_.armed = true;
    pendingMove_.pressedAt = QCursor::pos();
}

bool PlatformWindow::startPendingMove(QMouseEvent* event)
{
    if (!pendingMove_.armed)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        pendingMove_.armed = false;
        return false;
    }
    const QPoint pointer = event->globalPosition().toPoint();
    if ((pointer - pendingMove_.pressedAt).manhattanLength() < QApplication::startDragDistance())
        return false;
    pendingMove_.armed = false;
    // The press may have been the second of a double click that maximised the window.
    if (platform::isMaximized(handle_))
        return false;
    startMove(pendingMove_.pressedAt);
    return true;
}

void PlatformWindow::startMove(std::optional<QPoint> from)
{
    // A window that blends itself over what lies beneath moves itself, so that it can see
    // what it is about to cover before each step.
    if (QWindow* native = windowHandle(); native && !blendsOverBackdrop() && native->startSystemMove())
        return;
    followPointer(WMSZ_NONE, from);
}

void PlatformWindow::followPointer(ResizeZone zone, std::optional<QPoint> from)
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return; // not under the user's hand (e.g. a message sent by a test)
    follow_.active = true;
    follow_.zone = zone;
    follow_.startPointer = from.value_or(QCursor::pos());
    follow_.startGeometry = geometry();
    send(WM_ENTERSIZEMOVE, 0, 0);
    grabMouse();
    QEventLoop loop;
    while (follow_.active && isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    releaseMouse();
    follow_.active = false;
    send(WM_EXITSIZEMOVE, 0, 0);
}

bool PlatformWindow::followPointerStep(QMouseEvent* event)
{
    if (!follow_.active)
        return false;
    const QPoint delta = event->globalPosition().toPoint() - follow_.startPointer;
    QRect target = follow_.startGeometry;
    switch (follow_.zone) {
    case WMSZ_NONE: target.translate(delta); break;
    case WMSZ_LEFT: target.setLeft(target.left() + delta.x()); break;
    case WMSZ_RIGHT: target.setRight(target.right() + delta.x()); break;
    case WMSZ_TOP: target.setTop(target.top() + delta.y()); break;
    case WMSZ_BOTTOM: target.setBottom(target.bottom() + delta.y()); break;
    case WMSZ_TOPLEFT: target.setTopLeft(target.topLeft() + delta); break;
    case WMSZ_TOPRIGHT:
        target.setTop(target.top() + delta.y());
        target.setRight(target.right() + delta.x());
        break;
    case WMSZ_BOTTOMLEFT:
        target.setBottom(target.bottom() + delta.y());
        target.setLeft(target.left() + delta.x());
        break;
    case WMSZ_BOTTOMRIGHT: target.setBottomRight(target.bottomRight() + delta); break;
    }
    if (follow_.zone != WMSZ_NONE) {
        // Keep the minimum tracking size; the edge being dragged stops, the other stays.
        MinMaxInfo limits = minMaxInfoOf(handle_);
        const bool dragsLeft = follow_.zone == WMSZ_LEFT || follow_.zone == WMSZ_TOPLEFT
            || follow_.zone == WMSZ_BOTTOMLEFT;
        const bool dragsTop = follow_.zone == WMSZ_TOP || follow_.zone == WMSZ_TOPLEFT || follow_.zone == WMSZ_TOPRIGHT;
        if (target.width() < limits.minTrackWidth) {
            if (dragsLeft)
                target.setLeft(target.right() + 1 - limits.minTrackWidth);
            else
                target.setWidth(limits.minTrackWidth);
        }
        if (target.height() < limits.minTrackHeight) {
            if (dragsTop)
                target.setTop(target.bottom() + 1 - limits.minTrackHeight);
            else
                target.setHeight(limits.minTrackHeight);
        }
    }
    setWindowPos(handle_, target.x(), target.y(), target.width(), target.height(),
                 follow_.zone == WMSZ_NONE ? SWP_NOSIZE | SWP_NOZORDER : SWP_NOZORDER);
    return true;
}

} // namespace platform
