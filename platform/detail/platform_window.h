// The Qt widget behind a top-level window: shows the window's surface and turns Qt's events
// into numbered messages for the window's procedure.
#pragma once

#include "platform/messages.h"
#include "platform/window_handle.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace platform {

class PlatformWindow : public QWidget {
public:
    explicit PlatformWindow(QWidget* owner);

    void setHandle(WindowHandle handle) { handle_ = handle; }
    WindowHandle handle() const { return handle_; }

    QImage& surface() { return surface_; }
    void setLayered(bool layered) { layered_ = layered; }
    bool isLayered() const { return layered_; }
    QRect paintUpdateRect() const { return paintUpdateRect_; }
    bool isPainting() const { return painting_; }
    // Shows `area` of the surface as it is now, without asking the window to paint it: the
    // surface is the picture. A later paint of the window (WM_PAINT) is for what the system
    // or a change of style invalidates, not for what was only brought to the surface.
    void present(const QRect& area);

    // Follows the pointer until the left button is released, moving (zone WMSZ_NONE) or
    // resizing the window; the fallback where no window manager does it for us.
    void followPointer(ResizeZone zone);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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

    WindowHandle handle_;
    QImage surface_;
    bool layered_ = false;
    bool painting_ = false;
    QRect paintUpdateRect_;
    QRegion presented_; // brought to the surface since the last paint, not invalidated

    struct PointerFollow {
        bool active = false;
        ResizeZone zone = WMSZ_NONE;
        QPoint startPointer;
        QRect startGeometry;
    } follow_;
};

} // namespace platform
