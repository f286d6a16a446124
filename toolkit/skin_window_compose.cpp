// Composition of a skinned window's picture: the skin layer (skin image over the theme
// colour, opaque, translucent or nine-grid), then the back buffer with icon, title, caption
// buttons, controls, frame and shadow; and the partial repaints that restore from it.
#include "toolkit/skin_window.h"

#include "platform/window_system.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/controls/skin_picture.h"
#include "toolkit/toolkit_runtime.h"

#include <QPainterPath>
#include <QRegion>

namespace toolkit {

using namespace platform;

namespace {

// Buttons are laid out this far apart, and the title reserves this much room for each.
constexpr int kCaptionButtonWidth = 28;
constexpr int kCloseButtonExtra = 11; // the close button is this much wider than the others
constexpr int kFrameBand = 3;         // areas this close to the frame redraw it
// The longest gradient used to fade a natural-size skin into the theme colour.
constexpr int kFadeLengthLimit = 100;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

void beginSkinPainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Source mode replaces pixels, alpha included, so a transparent colour truly clears; save and
// restore keep the caller's mode.
void clearTo(QPainter& painter, const QSize& size, Argb colour)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size), toQColor(colour));
    painter.restore();
}

// The window minus `border` on every side; for 400×300 with border 8 this gives 8, 8, 384, 284.
RectF innerRect(QSize size, int border)
{
    return RectF{static_cast<float>(border), static_cast<float>(border), static_cast<float>(size.width() - 2 * border),
                 static_cast<float>(size.height() - 2 * border)};
}

RectF toRectF(const QRect& rect)
{
    return RectF{static_cast<float>(rect.x()), static_cast<float>(rect.y()), static_cast<float>(rect.width()),
                 static_cast<float>(rect.height())};
}

} // namespace

// Composes in a fixed order: skin and theme colour, the skin layer with its paint hook, a copy
// into the back buffer, icon, title, caption buttons, the paintDone hook, the controls, then the
// region, frame and shadow, and finally either presents or starts the fade.
bool SkinWindow::setSkin(std::optional<std::span<const unsigned char>> skinImage, std::optional<ColorRef> themeColor,
                         SkinTransition transition)
{
    return callOnUiThread([&] {
        if (!attached_ || backBuffer_.isNull())
            return false;
        suspendPainting();
        FrameDeferral frameOnceAtTheEnd(*this);
        if (skinImage)
            background_.loadFromBytes(*skinImage);
        // A colour of -1, or none given, takes the theme from the skin pixel at 85% of its width
        // and height (200×100 gives pixel 170, 85); with no skin either, the theme colour stays as
        // it was.
        if (themeColor && *themeColor != static_cast<ColorRef>(-1))
            themeColor_ = *themeColor;
        else if (!background_.isEmpty())
            themeColor_ = toColorRef(background_.pixel(static_cast<int>(0.85 * background_.width()),
                                                       static_cast<int>(0.85 * background_.height())));

        const int edge = border();
        if (!skinLayer_.isNull()) {
            QPainter skin(&skinLayer_);
            beginSkinPainter(skin);
            if (cornerStyle_ == kNineGridSkin)
                composeNineGridSkin(skin);
            else if (isLayered())
                composeLayeredSkin(skin, innerRect(size_, edge));
            else
                composeOpaqueSkin(skin, innerRect(size_, edge));
            // Whatever the paint hook draws becomes part of the skin layer, so every later restore
            // under controls keeps it.
            if (events_.paint)
                events_.paint(window_, skin, size_.width(), size_.height());
        }
        {
            BackBufferPainter back(*this);
            restoreFromSkinLayer(*back, QRect(QPoint(0, 0), size_));
        }
        if (cornerStyle_ != kNineGridSkin && captionFlags_ != 0) {
            if (captionFlags_ & CaptionIcon)
                drawCaptionIcon(edge);
            // The title is drawn neither restored nor presented here, because the whole window is
            // repainted and presented later.
            setTitle(windowText(window_), false, false);
        }
        layoutCaptionButtons(edge);
        if (events_.paintDone && !skinLayer_.isNull()) {
            QPainter skin(&skinLayer_);
            beginSkinPainter(skin);
            events_.paintDone(window_, skin, size_.width(), size_.height());
        }
        // Painting is suspended, so the controls are drawn into the back buffer without reaching
        // the screen.
        repaint(std::nullopt, false);
        if (!attached_) // a handler above may have destroyed the window
            return false;
        if (cornerStyle_ != kNineGridSkin) {
            // Only opaque windows get a region; layered windows are shaped by their per-pixel
            // alpha.
            if (!isLayered())
                applyWindowRegion(edge);
            BackBufferPainter back(*this);
            drawFrame(*back, edge);
            if (isLayered() && edge > 0)
                drawLayeredShadow(*back, edge);
        }
        if (transition == SkinTransition::FadeIn) {
            // Painting stays suspended until the fade-in ends; a fade already running keeps
            // its own suspension.
            if (fadeRunning_)
                resumePainting();
            fadeRunning_ = true;
            // onFadeInTick resumes painting when its alpha reaches 255, so this path returns still
            // suspended.
            setTimer(window_, kFadeInTimerId, animationInterval());
            return true;
        }
        presentWholeWindow();
        resumePainting();
        return true;
    });
}

void SkinWindow::composeOpaqueSkin(QPainter& skin, const RectF& inner)
{
    // The theme colour fills the whole layer opaquely, so any part the image doesn't cover shows
    // it.
    clearTo(skin, size_, toArgb(themeColor_, 255));
    if (background_.isEmpty())
        return;
    if (stretchSkin_) {
        skin.drawImage(inner.toQRectF(), background_.image());
        return;
    }
    const int iw = background_.width();
    const int ih = background_.height();
    skin.drawImage(QPointF(inner.x, inner.y), background_.image());
    if (!fadeSkinEdges_)
        return;
    // The fade length is 100 for large images and half the side otherwise: 300 wide gives 100, 150
    // wide gives 75.
    const int ex = iw > kFadeLengthLimit ? kFadeLengthLimit : iw / 2;
    const int ey = ih > kFadeLengthLimit ? kFadeLengthLimit : ih / 2;
    const Argb clear = toArgb(themeColor_, 0);
    const Argb solid = toArgb(themeColor_, 255);
    // Gradients from transparent to the opaque theme colour over the image's bottom and right ends
    // blend its edges into the background.
    fillGradient(skin, RectF{inner.x, inner.y + ih - ey + 1, static_cast<float>(iw), static_cast<float>(ey)}, clear,
                 solid, GradientMode::Vertical);
    fillGradient(skin, RectF{inner.x + iw - ex + 1, inner.y, static_cast<float>(ex), inner.y + ih}, clear, solid,
                 GradientMode::Horizontal);
}

void SkinWindow::composeLayeredSkin(QPainter& skin, const RectF& inner)
{
    // Storing the clamped value makes a negative opacity count as 0 here and later.
    opacity_ = std::clamp(opacity_, 0, 255);
    clearTo(skin, size_, toArgb(kWhite, 0));
    const Argb fill = toArgb(themeColor_, opacity_);
    if (cornerStyle_ != kSquareCorners)
        roundedShape(skin, inner, 7, fill, std::nullopt);
    else
        fillRect(skin, inner, fill);
    if (background_.isEmpty())
        return;
    // The image takes the same opacity as the fill under it, so the whole window fades evenly.
    const qreal imageOpacity = opacity_ / 255.0;
    const ImageFit fit = stretchSkin_ ? ImageFit::Stretch : ImageFit::NaturalSize;
    const EdgeFade fade = fadeSkinEdges_ ? EdgeFade::On : EdgeFade::Off;
    const Argb background = toArgb(themeColor_, 255);
    if (cornerStyle_ != kSquareCorners) {
        drawImageClipped(skin, background_, inner, 9, background, fit, fade, imageOpacity);
    } else if (stretchSkin_) {
        skin.save();
        skin.setOpacity(imageOpacity);
        skin.drawImage(inner.toQRectF(), background_.image());
        skin.restore();
    } else {
        drawImageClipped(skin, background_, inner, 0, background, fit, fade, imageOpacity);
    }
}

void SkinWindow::composeNineGridSkin(QPainter& skin)
{
    clearTo(skin, size_, toArgb(kWhite, 0));
    if (background_.isEmpty())
        return;
    // Without a nine-grid the image is drawn once at natural size; with one, it is stretched over
    // the whole window, border included.
    if (nineGrid_.isEmpty())
        skin.drawImage(QPointF(0, 0), background_.image());
    else
        drawNineGrid(skin, background_,
                     RectF{0, 0, static_cast<float>(size_.width()), static_cast<float>(size_.height())}, nineGrid_);
}

void SkinWindow::drawCaptionIcon(int border)
{
    // The icon square sits 6 pixels inside the border and is 16 pixels wide, which is why the
    // title starts at border+28 when there is an icon.
    const QRect square(border + 6, border + 6, 16, 16);
    const QImage icon = windowIcon(window_);
    if (!icon.isNull() && !skinLayer_.isNull()) {
        SkinImage image;
        image.loadFromIcon(icon);
        {
            // Drawn into the skin layer, the icon survives every restore under the controls.
            QPainter skin(&skinLayer_);
            beginSkinPainter(skin);
            skin.drawImage(QRectF(square), image.image());
        }
        BackBufferPainter back(*this);
        restoreFromSkinLayer(*back, square);
    }
    // The picture control is moved even when no icon was drawn.
    iconPicture_->move(static_cast<float>(square.x()), static_cast<float>(square.y()), 16.0f, 16.0f);
}

void SkinWindow::setTitle(std::string_view text, bool restoreBackground, bool presentNow)
{
    callOnUiThread([&] {
        if (!attached_ || cornerStyle_ == kNineGridSkin || !(captionFlags_ & CaptionTitle))
            return;
        const int edge = border();
        const int left = edge + ((captionFlags_ & CaptionIcon) ? 28 : 8);
        // With border 8 and three buttons including close, 8+5+84+11 = 108 pixels are reserved, so
        // a 400-wide window with an icon gets a title box 256 wide.
        const int reserve = edge + 5 + kCaptionButtonWidth * captionButtonCount()
            + ((captionFlags_ & CaptionClose) ? kCloseButtonExtra : 0);
        const QRect box(left, edge + 6, size_.width() - reserve - left, 17);
        // Too little room draws no title at all rather than a clipped one.
        if (box.width() <= 0)
            return;
        const RectF rect = toRectF(box);
        {
            BackBufferPainter back(*this);
            if (restoreBackground)
                restoreFromSkinLayer(*back, box);
            // White text goes on a dark skin, black on a light one, both at alpha 225.
            const ColorRef colour = isDarkBehind(skinLayer_, rect) ? kWhite : kBlack;
            TextOptions options;
            options.alignment = TextAlignment::NearMiddle;
            options.trimming = StringTrimming::EllipsisCharacter;
            options.formatFlags = 0x1000; // one line
            options.effect = TextEffect::Glow;
            drawText(*back, rect, text, defaultFont(), toArgb(colour, 225), options);
        }
        // The title lives in the back buffer only: present it as drawn rather than
        // restoring the area from the skin layer, which would wipe it out again.
        if (presentNow)
            presentArea(box, 255);
    });
}

void SkinWindow::layoutCaptionButtons(int border)
{
    callOnUiThread([&] {
        // Buttons are placed right to left, so the first in the list is rightmost; with width 400,
        // border 8 and a close button, they land at 350, 322 and so on.
        int x = size_.width() - border - 3;
        if (captionButtonOfType(CaptionButtonKind::Close))
            x -= kCloseButtonExtra;
        for (const auto& button : captionButtons_) {
            x -= kCaptionButtonWidth;
            button->move(static_cast<float>(x), static_cast<float>(border + 1));
        }
    });
}

void SkinWindow::drawFrame(QPainter& painter, int border)
{
    const RectF inner = innerRect(size_, border);
    const RectF inset = inflated(inner, -1);
    // Each frame is a dark outer line with a light line one pixel inside it.
    if (cornerStyle_ == kSquareCorners) {
        drawBorder(painter, inner, toArgb(kBlack, 110));
        drawBorder(painter, inset, toArgb(kWhite, 70));
    } else {
        roundedShape(painter, inner, 6, std::nullopt, toArgb(kBlack, 120));
        roundedShape(painter, inset, 4, std::nullopt, toArgb(kWhite, 70));
    }
}

void SkinWindow::drawLayeredShadow(QPainter& painter, int border)
{
    static constexpr int alphas[] = {75, 55, 25, 15};
    static constexpr int squareCorners[] = {4, 7, 11, 14};
    static constexpr int roundedCorners[] = {11, 14, 17, 20};
    const RectF inner = innerRect(size_, border);
    // Four rings, 1 to 4 pixels outside the inner rect, get fainter and rounder outward.
    for (int ring = 0; ring < 4; ++ring) {
        const int corner = cornerStyle_ == kSquareCorners ? squareCorners[ring] : roundedCorners[ring];
        roundedShape(painter, inflated(inner, static_cast<float>(ring + 1)), static_cast<float>(corner), std::nullopt,
                     toArgb(kBlack, alphas[ring]));
    }
}

void SkinWindow::applyWindowRegion(int border)
{
    // The extra pixel on width and height keeps the window system from cutting off the last column
    // and row.
    const QRect area(border, border, size_.width() - 2 * border + 1, size_.height() - 2 * border + 1);
    QRegion region(area);
    if (cornerStyle_ != kSquareCorners) {
        QPainterPath path;
        // The corner radius is half of cornerStyle_.
        path.addRoundedRect(QRectF(area), cornerStyle_ / 2.0, cornerStyle_ / 2.0);
        region = QRegion(path.toFillPolygon().toPolygon());
    }
    // Only a change reaches the window system: the shape stays the same across most
    // compositions.
    if (region == windowRegion_)
        return;
    windowRegion_ = region;
    setWindowRegion(window_, region);
}

void SkinWindow::redrawFrameWithin(QPainter& backBuffer, const QRect& area)
{
    if (cornerStyle_ == kNineGridSkin || area.isEmpty())
        return;
    const int edge = border();
    const QRect inner(edge, edge, size_.width() - 2 * edge, size_.height() - 2 * edge);
    // An area more than kFrameBand pixels inside the inner rect can't touch the frame or shadow,
    // so nothing is redrawn there.
    if (inner.adjusted(kFrameBand, kFrameBand, -kFrameBand, -kFrameBand).contains(area))
        return;
    backBuffer.save();
    // Clipping keeps the frame from being blended over the rest of the back buffer a second time.
    backBuffer.setClipRect(area);
    drawFrame(backBuffer, edge);
    if (isLayered() && edge > 0)
        drawLayeredShadow(backBuffer, edge);
    backBuffer.restore();
}

void SkinWindow::repaintArea(const QRect& area, bool present)
{
    repaintRegion(QRegion(area), present);
}

void SkinWindow::repaintRegion(const QRegion& region, bool present)
{
    callOnUiThread([&] {
        // Unlike paintRegion, nothing at all is drawn while painting is suspended.
        if (!paintingSuspended())
            paintRegion(region, present);
    });
}

// Also while painting is suspended (a composition draws its controls this way); the
// picture then reaches the screen when the suspension ends.
void SkinWindow::paintRegion(const QRegion& region, bool present)
{
    callOnUiThread([&] {
        if (!attached_ || region.isEmpty())
            return;
        {
            BackBufferPainter back(*this);
            {
                FrameDeferral frameOnceAtTheEnd(*this);
                for (const QRect& part : region)
                    restoreFromSkinLayer(*back, part);
                // Controls reaching out of the region are redrawn within it only, so nothing
                // outside is blended over twice.
                back->setClipRegion(region);
                WindowTable& table = WindowTable::instance();
                // Control indices start at 1.
                for (int index = 1; index <= table.controlCount(slot_); ++index) {
                    const std::optional<ControlRecord> control = table.control(slot_, index);
                    if (control && control->visible && region.intersects(control->bounds.toQRectF().toAlignedRect()))
                        SkinControl::deliver(slot_, index, WM_PAINT, 0, toLParam(PaintLook::CurrentState),
                                             PaintRequest::PartOfRepaint, Reach::ShownAndEnabled);
                }
                back->setClipping(false);
            }
            // The frame goes on after the controls, so a control reaching the edge never covers
            // it.
            for (const QRect& part : region)
                redrawFrameWithin(*back, part);
        }
        // While painting is suspended the drawing stays in the back buffer.
        if (present && !paintingSuspended())
            for (const QRect& part : region)
                presentArea(part, 255);
    });
}

// A repaint always starts from the skin under the controls: painted over their own last
// picture, translucent pixels (glows, anti-aliased edges) would darken a little more each
// time.
void SkinWindow::repaint(std::optional<int> controlId, bool present)
{
    callOnUiThread([&] {
        if (!attached_)
            return;
        WindowTable& table = WindowTable::instance();
        const QRect window(QPoint(0, 0), size_);
        QRegion dirty;
        const auto add = [&](int index) {
            const std::optional<ControlRecord> control = table.control(slot_, index);
            // Bounds are cut to the window, and a missing or hidden control adds nothing, which
            // leaves paintRegion an empty region to ignore.
            if (control && control->visible)
                dirty += control->bounds.toQRectF().toAlignedRect().intersected(window);
        };
        if (controlId)
            add(table.controlIndexOf(slot_, *controlId));
        else
            for (int index = 1; index <= table.controlCount(slot_); ++index)
                add(index);
        paintRegion(dirty, present);
    });
}

} // namespace toolkit
