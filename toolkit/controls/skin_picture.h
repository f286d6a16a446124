// SkinPicture: an image stretched over the control's rectangle; plays the frames of an
// animated image with the delays stored in it. Every skinned window carries one as the
// click target of its caption icon.
#pragma once

#include "toolkit/argb.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_image.h"

#include <QImage>

#include <optional>
#include <span>
#include <vector>

namespace toolkit {

struct SkinPictureOptions {
    bool animate = false;        // play the frames of an animated image
    bool fillZeroDelays = false; // frames stored with a delay of 0 show for 100 ms
    Argb border = 0;             // 0 none, 1..4 a border style of drawBorder, another value an outline colour
    bool visible = true;
};

class SkinPicture : public SkinControl {
public:
    SkinPicture() = default;

    // Returns the new id (0 on failure).
    int create(platform::WindowHandle host, const RectF& bounds, std::span<const unsigned char> image,
               const SkinPictureOptions& options = {});
    // A picture of a window icon, keeping its alpha; never animated (`animate` and
    // `fillZeroDelays` of the options do not apply).
    int createFromIcon(platform::WindowHandle host, const RectF& bounds, const QImage& icon,
                       const SkinPictureOptions& options = {});
    // Setting restarts from the first frame and repaints.
    bool animate(std::optional<bool> value = std::nullopt);
    void setImage(std::span<const unsigned char> image, bool repaint = true);
    // Draws the next frame into `rect` and, for an animation, schedules the one after it.
    void paintFrame(int windowSlot, int controlIndex, const RectF& rect, bool present);

    int frameIndex() const;
    int frameCount() const;
    std::vector<int> frameDelays() const;

protected:
    platform::MessageResult onMessage(const ControlMessage& message) override;

private:
    platform::MessageResult onDestroy();
    platform::MessageResult onTimer(const ControlMessage& message);
    platform::MessageResult onPaint(const ControlMessage& message);
    void takeFramesFromImage(bool fillZeroDelays);
    int frameInterval(int frame) const;

    SkinImage image_;
    bool animate_ = false;
    Argb border_ = 0;
    int frameIndex_ = 0;
    int frameCount_ = 0;
    bool started_ = false;
    std::vector<int> frameDelays_; // hundredths of a second
};

} // namespace toolkit
