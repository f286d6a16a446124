// Animations of the skinned window: the fade-in after a composition (driven by its timer),
// the show sequence and the close animations. The last two run in 8-millisecond steps; the
// window keeps serving its messages between the steps, with painting suspended so that
// nothing else is drawn meanwhile.
#include "toolkit/skin_window.h"

#include "platform/application.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"

#include <algorithm>

namespace toolkit {

using namespace platform;

namespace {

// Delay in milliseconds between frames of the show fade, the Fade close and the wipe closes; the
// Zoom close uses its own shrinking delays.
constexpr int kStepMs = 8;

// An empty size gives a null image, and callers check for that to skip their animation.
QImage transparentBuffer(QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Clears `target` and draws `source` onto it with a constant opacity (0..255).
void blendWhole(QImage& target, const QImage& source, int alpha)
{
    // Clearing first keeps the previous frame from showing through a lower opacity.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
    // The source rectangle is the target's own rect, so a larger source is cropped to the target's
    // size rather than scaled.
    painter.drawImage(QPoint(0, 0), source, target.rect());
}

} // namespace

// Pumps messages for the full time, since the predicate never ends the wait early, and returns
// false if meanwhile the window was detached, replaced by another handle or destroyed, so
// animation loops stop before touching it again.
bool SkinWindow::waitServing(int milliseconds)
{
    const WindowHandle window = window_;
    pumpMessagesUntil([] { return false; }, milliseconds);
    return attached_ && window_ == window && isWindow(window);
}

// Each tick first presents the layered buffer built on the previous tick, then raises the alpha by
// 51, so five ticks reach 51, 102, 153, 204 and 255 and the sixth presents the last picture and
// stops.
void SkinWindow::onFadeInTick()
{
    if (isLayered() && !layered_.isNull())
        updateLayeredWindow(window_, layered_);
    if (fadeAlpha_ >= 255) {
        killTimer(window_, kFadeInTimerId);
        fadeAlpha_ = 0;
        // Painting is resumed only if a fade started by setSkin holds the suspension.
        if (fadeRunning_) {
            fadeRunning_ = false;
            resumePainting();
        }
        return;
    }
    fadeAlpha_ += 51;
    if (!isLayered()) {
        blendToWindow(window_, backBuffer_, fadeAlpha_);
    } else if (!layered_.isNull()) {
        // The back buffer is drawn over the layered buffer without clearing it, so successive
        // ticks accumulate toward the full picture.
        QPainter painter(&layered_);
        painter.setOpacity(fadeAlpha_ / 255.0);
        painter.drawImage(QPoint(0, 0), backBuffer_, layered_.rect());
    }
}

void SkinWindow::showAnimated(ShowAnimation mode)
{
    callOnUiThread([&] {
        // A detached window is just shown, with no sequence.
        if (!attached_) {
            showWindow(window_, SW_SHOWNORMAL);
            return;
        }
        const QSize size = windowRect(window_).size();
        const bool layered = isLayered();
        suspendPainting();
        // An opaque window is layered for the sequence so that its alpha shows.
        if (!layered)
            setWindowExStyle(window_, windowExStyle(window_) | WS_EX_LAYERED);
        QImage frame = transparentBuffer(size);
        // Both the layered buffer and the first frame are pushed almost transparent (alpha 1)
        // before showWindow, so the window never appears at full strength first.
        if (layered && !layered_.isNull()) {
            blendWhole(layered_, backBuffer_, 1);
            updateLayeredWindow(window_, layered_);
        }
        if (!frame.isNull()) {
            blendWhole(frame, backBuffer_, 1);
            updateLayeredWindow(window_, frame);
        }
        showWindow(window_, SW_SHOWNORMAL);
        if (mode == ShowAnimation::FadeIn && !frame.isNull()) {
            // Opaque windows fade to 255 and layered ones to their own opacity; with 255 the step
            // is 10, giving frames at 0, 10, … 240.
            const int target = layered ? opacity_ : 255;
            const int step = target / 25;
            for (int i = 1; i <= 25; ++i) {
                blendWhole(frame, backBuffer_, step * (i - 1));
                updateLayeredWindow(window_, frame);
                if (!waitServing(kStepMs))
                    return;
            }
            blendWhole(frame, backBuffer_, 254);
            updateLayeredWindow(window_, frame);
        }
        // An opaque window loses its temporary layered style and buffer again, so it returns to
        // normal painting.
        resumePainting();
        if (!layered) {
            setWindowExStyle(window_, windowExStyle(window_) & ~static_cast<uint32_t>(WS_EX_LAYERED));
            layered_ = QImage();
        }
        // The sequence left faint copies in the layered buffer: show the finished picture.
        presentWholeWindow();
    });
}

MessageResult SkinWindow::closeWithAnimation(const WindowProc& previous, WParam wParam, LParam lParam)
{
    // closing_ is set before the animation and before WM_CLOSE is passed on, and it is cleared
    // again only if the window survives.
    closing_ = true;
    const bool wasLayered = isLayered();
    runCloseAnimation();
    const MessageResult result = passOn(previous, WM_CLOSE, wParam, lParam);
    if (attached_) {
        // The close was declined (by the hook or the previous procedure): the window stays,
        // so it gets its picture and its own kind of presentation back.
        closing_ = false;
        if (!wasLayered) {
            // runCloseAnimation made an opaque window layered with opacity 255; this undoes that.
            opacity_ = -1;
            layered_ = QImage();
            setWindowExStyle(window_, windowExStyle(window_) & ~static_cast<uint32_t>(WS_EX_LAYERED));
        }
        resumePainting();
        presentWholeWindow();
    }
    return result;
}

void SkinWindow::runCloseAnimation()
{
    const QSize size = windowRect(window_).size();
    const int width = size.width();
    const int height = size.height();
    suspendPainting();
    if (!isLayered()) {
        // An opaque window gets a layered buffer holding the back buffer without a 5-pixel margin,
        // which stays transparent.
        layered_ = transparentBuffer(size);
        setWindowExStyle(window_, windowExStyle(window_) | WS_EX_LAYERED);
        if (!layered_.isNull()) {
            QPainter painter(&layered_);
            const QRect inner(5, 5, width - 10, height - 10);
            painter.drawImage(inner.topLeft(), backBuffer_, inner);
        }
        opacity_ = 255;
    }
    QImage frame = transparentBuffer(size);
    // Returning here leaves painting suspended; closeWithAnimation resumes it if the window stays.
    if (frame.isNull() || layered_.isNull())
        return;
    const QImage source = layered_; // shared: stays valid even if the window goes meanwhile
    const int opacity = opacity_;
    // With opacity 255 the step is 10, so the Fade frames run 255, 245, … 15.
    const int step = opacity / 25;

    switch (closeAnimation_) {
    case CloseAnimation::None: break;
    case CloseAnimation::Fade:
        for (int i = 1; i <= 25; ++i) {
            blendWhole(frame, source, opacity - step * (i - 1));
            updateLayeredWindow(window_, frame);
            if (!waitServing(kStepMs))
                return;
        }
        break;
    case CloseAnimation::Zoom: {
        // Frames 1 to 3 grow the picture around its centre by 1.5 pixels per frame in total (frame
        // 2: at -1.5 with size w+3); from frame 4 on it shrinks by 2 pixels each frame, ending at
        // 12,12 with size w-24 by h-24, while the opacity drops by opacity/20.
        const int zoomStep = opacity / 20;
        int shrink = 0;
        for (int i = 1; i <= 20; ++i) {
            const double grow = 1.5 * i;
            QRectF where;
            if (grow - 5 > 0) {
                shrink += 2;
                where = QRectF(shrink / 2 - 5, shrink / 2 - 5, width + 10 - shrink, height + 10 - shrink);
            } else {
                where = QRectF(-grow / 2, -grow / 2, width + grow, height + grow);
            }
            frame.fill(Qt::transparent);
            {
                QPainter painter(&frame);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.setOpacity(std::clamp(opacity - zoomStep * (i - 1), 0, 255) / 255.0);
                painter.drawImage(where, source);
            }
            updateLayeredWindow(window_, frame);
            // The delays fall from 14 milliseconds to 1, reaching 1 at frame 14.
            if (!waitServing(std::max(15 - i, 1)))
                return;
        }
        break;
    }
    case CloseAnimation::WipeToRight:
    case CloseAnimation::WipeToLeft:
    case CloseAnimation::WipeDown:
    case CloseAnimation::WipeUp: {
        const bool columns = closeAnimation_ == CloseAnimation::WipeToRight
            || closeAnimation_ == CloseAnimation::WipeToLeft;
        // length is measured across the wipe; with 400 pixels each frame drops 16 lines, and the
        // first frame draws 300 solid lines and 100 fading ones.
        const int length = columns ? width : height;
        const int perRound = length / 25;
        // The rectangle of `count` lines starting `from` lines away from the kept edge.
        auto lines = [&](int from, int count) {
            switch (closeAnimation_) {
            case CloseAnimation::WipeToRight: return QRect(width - from - count, 0, count, height);
            case CloseAnimation::WipeToLeft: return QRect(from, 0, count, height);
            case CloseAnimation::WipeDown: return QRect(0, height - from - count, width, count);
            default: return QRect(0, from, width, count);
            }
        };
        for (int i = 1; i <= 25; ++i) {
            const int visible = length - perRound * (i - 1);
            const int alpha = opacity - step * (i - 1);
            // Once fewer than 100 lines remain, nothing is solid and even the first fading line
            // stays below the frame's alpha.
            const int solid = std::max(0, visible - 100);
            frame.fill(Qt::transparent);
            {
                QPainter painter(&frame);
                painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
                if (solid > 0) {
                    const QRect block = lines(0, solid);
                    painter.drawImage(block.topLeft(), source, block);
                }
                // The last 100 lines toward the disappearing edge fade out linearly.
                for (int line = solid; line < visible; ++line) {
                    painter.setOpacity(std::clamp(alpha * (visible - line) / 100, 0, 255) / 255.0);
                    const QRect one = lines(line, 1);
                    painter.drawImage(one.topLeft(), source, one);
                }
            }
            updateLayeredWindow(window_, frame);
            if (!waitServing(kStepMs))
                return;
        }
        break;
    }
    }
    // A fully transparent last frame leaves nothing visible while the close proceeds.
    frame.fill(Qt::transparent);
    updateLayeredWindow(window_, frame);
}

} // namespace toolkit
