// The picture control: still and animated images, one frame per timer tick.
#include "toolkit/controls/skin_picture.h"

#include "toolkit/drawing.h"
#include "toolkit/skin_window.h"

#include <QPainter>

#include <algorithm>

namespace toolkit {

using namespace platform;

namespace {

// A frame without a stored delay shows as long as one whose zero delay was filled in; no
// frame shows for less than the window system's shortest timer.
constexpr int kMissingDelay = 10;
// Milliseconds, whereas kMissingDelay counts hundredths of a second like the stored delays.
constexpr int kShortestIntervalMs = 10;

} // namespace

// Copies the frame count and per-frame delays from image_. An image with no stored delays leaves
// the list empty, so every frame falls back to kMissingDelay. With fillZeroDelays a stored 0
// becomes 10, which is 100 ms.
void SkinPicture::takeFramesFromImage(bool fillZeroDelays)
{
    frameCount_ = image_.frameCount();
    frameDelays_ = image_.frameDelays().value_or(std::vector<int>{});
    if (fillZeroDelays)
        std::replace(frameDelays_.begin(), frameDelays_.end(), 0, 10);
}

int SkinPicture::create(WindowHandle host, const RectF& bounds, std::span<const unsigned char> image,
                        const SkinPictureOptions& options)
{
    return onUiThread([&] {
        // The previous image is dropped first, so empty bytes leave the control with no image and
        // paintFrame draws only the border.
        image_.release();
        if (!image.empty())
            image_.loadFromBytes(image);
        animate_ = options.animate;
        border_ = options.border;
        frameIndex_ = 0;
        started_ = false;
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::Picture,
                                        .visible = options.visible,
                                        .focusable = true});
        // Frames are read after registration. When registration returns 0 the image is still kept,
        // but no repaint happens.
        takeFramesFromImage(options.fillZeroDelays);
        if (id != 0 && options.visible)
            redraw();
        return id;
    });
}

int SkinPicture::createFromIcon(WindowHandle host, const RectF& bounds, const QImage& icon,
                                const SkinPictureOptions& options)
{
    return onUiThread([&] {
        image_.loadFromIcon(icon);
        animate_ = false;
        border_ = options.border;
        frameIndex_ = 0;
        frameCount_ = image_.frameCount();
        // An icon has no delays; with animate_ forced off, frameInterval is never asked for them.
        frameDelays_.clear();
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::Picture,
                                        .visible = options.visible,
                                        .focusable = true});
        if (id != 0 && options.visible)
            redraw();
        return id;
    });
}

bool SkinPicture::animate(std::optional<bool> value)
{
    return onUiThread([&] {
        if (value) {
            animate_ = *value;
            // Any change restarts at the first frame. Switching off also clears started_ and stops
            // the timer, so the next paint draws a still frame; switching on lets the next paint
            // start the animation.
            frameIndex_ = 0;
            if (!animate_) {
                started_ = false;
                killTimer();
            }
            redraw();
        }
        return animate_;
    });
}

void SkinPicture::setImage(std::span<const unsigned char> image, bool repaint)
{
    onUiThread([&] {
        image_.loadFromBytes(image);
        // Delays are taken as stored, zeros kept, whatever fillZeroDelays create was given;
        // started_ is left as it is.
        takeFramesFromImage(false);
        frameIndex_ = 0;
        if (repaint)
            redraw();
    });
}

int SkinPicture::frameIndex() const
{
    return onUiThread([&] { return frameIndex_; });
}

int SkinPicture::frameCount() const
{
    return onUiThread([&] { return frameCount_; });
}

std::vector<int> SkinPicture::frameDelays() const
{
    return onUiThread([&] { return frameDelays_; });
}

int SkinPicture::frameInterval(int frame) const
{
    // Delays are hundredths of a second, so a stored 7 gives 70 ms. A frame past the list uses
    // kMissingDelay (100 ms), and a stored 0 that was not filled is raised to the 10 ms floor.
    const int delay = frame < static_cast<int>(frameDelays_.size()) ? frameDelays_[frame] : kMissingDelay;
    return std::max(delay * 10, kShortestIntervalMs);
}

void SkinPicture::paintFrame(int windowSlot, int controlIndex, const RectF& rect, bool present)
{
    const std::optional<ControlRecord> own = WindowTable::instance().control(windowSlot, controlIndex);
    if (own && own->visible) {
        // Wraps to the first frame after the last. frameIndex_ names the frame to draw, and the
        // increment at the end moves it on even when nothing was drawn.
        if (frameIndex_ >= frameCount_)
            frameIndex_ = 0;
        const ControlMessage message{own->host,  WM_PAINT,     0,      toLParam(PaintLook::CurrentState),
                                     windowSlot, controlIndex, present};
        PaintScope paint(*this, message);
        if (paint.isValid()) {
            if (!image_.isEmpty()) {
                image_.selectFrame(frameIndex_);
                paint.painter().drawImage(rect.toQRectF(), image_.image());
            }
            if (border_ != 0)
                drawBorder(paint.painter(), rect, border_);
            // An animation defers presentation and arms the timer for the drawn frame's own delay,
            // so each tick draws one frame. A still image is presented at once.
            if (animate_ && frameCount_ > 0) {
                // The frame reaches the screen now; its successor comes with the timer.
                paint.finish(Presentation::None);
                startTimer(frameInterval(frameIndex_));
                if (present)
                    presentRect(255);
            } else {
                paint.finish(Presentation::AtOnce);
            }
        }
    }
    ++frameIndex_;
}

MessageResult SkinPicture::onMessage(const ControlMessage& message)
{
    switch (message.message) {
    case WM_DESTROY: return onDestroy();
    case WM_TIMER: return onTimer(message);
    case WM_PAINT: return onPaint(message);
    default: return 0;
    }
}

MessageResult SkinPicture::onDestroy()
{
    // Animation state is reset only when the picture was playing; the image is released in every
    // case.
    if (animate_) {
        killTimer();
        frameIndex_ = 0;
        frameCount_ = 0;
        animate_ = false;
        started_ = false;
    }
    image_.release();
    return 0;
}

MessageResult SkinPicture::onTimer(const ControlMessage& message)
{
    const std::optional<ControlRecord> own = WindowTable::instance().control(message.windowSlot, message.controlIndex);
    // A tick with the animation off, no frames, or the control no longer in the window table stops
    // the timer instead of drawing.
    if (animate_ && frameCount_ > 0 && own)
        paintFrame(message.windowSlot, message.controlIndex, own->bounds, true);
    else
        killTimer();
    return 0;
}

MessageResult SkinPicture::onPaint(const ControlMessage& message)
{
    const std::optional<ControlRecord> own = WindowTable::instance().control(message.windowSlot, message.controlIndex);
    if (!own)
        return 0;
    // A still image always repaints frame 0. An animation paints only on its first paint message;
    // after that started_ is set and frames arrive through the timer, so later paints draw nothing
    // here.
    if (!animate_) {
        frameIndex_ = 0;
        paintFrame(message.windowSlot, message.controlIndex, own->bounds, message.present);
    } else if (!started_) {
        paintFrame(message.windowSlot, message.controlIndex, own->bounds, message.present);
        started_ = true;
    }
    return 0;
}

} // namespace toolkit
