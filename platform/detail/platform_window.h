// The Qt widget behind a top-level window: shows the window's surface and turns Qt's events
// into numbered messages for the window's procedure.
#pragma once

#include "platform/messages.h"
#include "platform/window_handle.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <optional>

namespace platform {

class PlatformWindow : public QWidget {
public:
    explicit PlatformWindow(QWidget* owner);

    void setHandle(WindowHandle handle) { handle_ = handle; }
    WindowHandle handle() const { return handle_; }

    QImage& surface() { return surface_; }
    void setLayered(bool layered);
    bool isLayered() const { return layered_; }
    // Where no compositing manager runs, a layered window blends its translucent picture
    // itself, over a capture of the screen beneath it taken before it covered that part.
    bool blendsOverBackdrop() const { return layered_ && !backdrop_.isNull(); }
    // Before the window goes to `target` (moved or sized by the program): captures what lies
    // there and is not under the window now; what is under it comes from the old capture.
    void prepareBackdropFor(const QRect& target);
    // Takes what a window of ours beneath this one shows now into the capture.
    void takeBackdropFrom(PlatformWindow& beneath);
    // Draws the window as the screen shows it (with its child controls, within its shape)
    // into `image`, which shows the screen's `imageArea`.
    void drawPictureInto(QImage& image, const QRect& imageArea);
    QRect paintUpdateRect() const { return paintUpdateRect_; }
    bool isPainting() const { return painting_; }
    // Shows `area` of the surface as it is now, without asking the window to paint it: the
    // surface is the picture. A later paint of the window (WM_PAINT) is for what the system
    // or a change of style invalidates, not for what was only brought to the surface.
    void present(const QRect& area);

    // Follows the pointer until the left button is released, moving (zone WMSZ_NONE) or
    // resizing the window; the fallback where no window manager does it for us. The window
    // keeps its place relative to the pointer as it was at `from` (default: where it is now).
    void followPointer(ResizeZone zone, std::optional<QPoint> from = std::nullopt);
    // Moves the window with the pointer: through the window manager where it can, else by
    // following the pointer; `from` as above.
    void startMove(std::optional<QPoint> from = std::nullopt);
    // A press on the caption: the move starts once the pointer has gone the drag distance
    // with the button held. A window manager takes the pointer for the whole of a move, so
    // a move started at the press would swallow a click or a double click on the caption.
    void armMove();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    MessageResult send(uint32_t message, WParam wParam, LParam lParam);
    void sendMouse(uint32_t message, QMouseEvent* event);
    bool followPointerStep(QMouseEvent* event);
    void handOnActivation();
    void passPictureToWindowsAbove();

    WindowHandle handle_;
    QImage surface_;
    QImage backdrop_; // the screen beneath the window, in window coordinates; see above
    bool layered_ = false;
    bool painting_ = false;
    bool rendering_ = false; // drawing a copy of itself for a window above (drawPictureInto)
    QRect paintUpdateRect_;
    QRegion presented_; // brought to the surface since the last paint, not invalidated

    struct PendingMove {
        bool armed = false;
        QPoint pressedAt; // global
    } pendingMove_;
    bool startPendingMove(QMouseEvent* event);

    struct PointerFollow {
        bool active = false;
        ResizeZone zone = WMSZ_NONE;
        QPoint startPointer;
        QRect startGeometry;
    } follow_;
};

} // namespace platform
