// Painting of the window skins. Every skin ends with a fine grain so that its gentle
// gradients do not band once saved at 8 bits per channel.
#include "assets/generator/skin_painter.h"

#include "assets/generator/drawing_helpers.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Adds -1, 0 or +1 to each channel, from a deterministic hash.
void addGrain(QImage& image, uint32_t seed)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int delta = static_cast<int>(latticeNoise(x, y, seed) * 3.0) - 1;
            auto channel = [delta](int value) { return std::clamp(value + delta, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
}

// Soft out-of-focus light discs, blurred so that they have no edge.
struct LightDisc {
    QPointF centre;
    double radius;
    int alpha;
};

void drawLightDiscs(QImage& image, std::initializer_list<LightDisc> discs, int blurRadius)
{
    QImage layer = transparentCanvas(image.width(), image.height());
    {
        QPainter painter(&layer);
        smoothPainting(painter);
        painter.setPen(Qt::NoPen);
        for (const LightDisc& disc : discs) {
            painter.setBrush(QColor(255, 255, 255, disc.alpha));
            painter.drawEllipse(disc.centre, disc.radius, disc.radius);
        }
    }
    QPainter painter(&image);
    painter.drawImage(0, 0, blurred(layer, blurRadius));
}

void fillVertical(QPainter& painter, QRectF area, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    painter.fillRect(area, gradient);
}

void fillRadial(QPainter& painter, QRectF area, QPointF centre, double radius, QColor inner)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, inner);
    QColor outer = inner;
    outer.setAlpha(0);
    gradient.setColorAt(1, outer);
    painter.fillRect(area, gradient);
}

} // namespace

QImage paintMainSkin()
{
    // Deep blue under the title (dark enough for its white text with automatic contrast),
    // growing lighter toward the work area. The theme colour
    // sampled at (566, 62) is light by the toolkit's rule (green and blue at 126 or more), so
    // labels with automatic contrast turn black over the white work panel, yet dark enough
    // for the white status line below it.
    QImage image = opaqueCanvas(666, 74, QColor(0x46, 0x88, 0xc6));
    const QRectF all = image.rect();
    {
        QPainter painter(&image);
        smoothPainting(painter);
        fillVertical(painter, all,
                     {{0.0, QColor(0x16, 0x44, 0x88)},
                      {0.45, QColor(0x28, 0x62, 0xa8)},
                      {0.75, QColor(0x46, 0x88, 0xc6)},
                      {1.0, QColor(0x50, 0x94, 0xd0)}});
        // Morning light from the upper left, a fainter one over the caption buttons.
        fillRadial(painter, all, QPointF(150, -40), 340, QColor(255, 255, 255, 40));
        fillRadial(painter, all, QPointF(540, -70), 230, QColor(255, 255, 255, 34));
        // A wide, gentle sheen whose lower edge arcs across the caption.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 16));
        painter.drawEllipse(QPointF(333, -150), 540, 186);
        // Gloss on the upper rows and a hairline of light along the top edge.
        fillVertical(painter, QRectF(0, 0, 666, 24),
                     {{0.0, QColor(255, 255, 255, 40)}, {1.0, QColor(255, 255, 255, 0)}});
        painter.fillRect(QRectF(0, 0, 666, 1), QColor(255, 255, 255, 60));
    }
    // Discs stay above row 50 so that the theme colour sampled at (566, 62) is the plain
    // gradient blue that continues under the work area.
    drawLightDiscs(image,
                   {{{412, 18}, 16, 22},
                    {{448, 34}, 9, 26},
                    {{505, 12}, 22, 16},
                    {{590, 28}, 12, 20},
                    {{628, 10}, 18, 14},
                    {{352, 32}, 6, 24}},
                   2);
    addGrain(image, 11);
    return image;
}

QImage paintWoodSkin()
{
    const int width = 350;
    const int height = 123;
    const QColor light(0xb8, 0x83, 0x4e);
    const QColor dark(0x7e, 0x4d, 0x27);
    // Three planks, each with its own grain and a butt joint at a different place.
    const int plankTops[] = {0, 41, 82, height};
    const int joints[] = {236, 92, 318};

    QImage image = opaqueCanvas(width, height, light);
    for (int plank = 0; plank < 3; ++plank) {
        for (int y = plankTops[plank]; y < plankTops[plank + 1]; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // A piece right of the joint is a different board: shift its pattern.
                const uint32_t seed = 40 + plank * 7 + (x >= joints[plank] ? 3 : 0);
                const double warp = 16.0 * fractalNoise(x * 0.005, y * 0.012, seed, 3);
                const double rings = 0.5 + 0.5 * std::sin((y * 0.16 + warp) * 2.0 * std::numbers::pi * 0.55);
                const double fibres = fractalNoise(x * 0.03, y * 0.55, seed + 1, 3);
                const double shade = std::clamp(0.55 * std::pow(rings, 3.0) + 0.45 * fibres - 0.08, 0.0, 1.0);
                row[x] = mixColours(light, dark, shade).rgb();
            }
        }
    }
    {
        QPainter painter(&image);
        smoothPainting(painter);
        for (int plank = 0; plank < 3; ++plank) {
            const int top = plankTops[plank];
            const int bottom = plankTops[plank + 1];
            if (plank > 0) {
                painter.fillRect(QRectF(0, top - 1, width, 1), QColor(0x3e, 0x22, 0x0e, 170));
                painter.fillRect(QRectF(0, top, width, 1), QColor(255, 236, 200, 55));
            }
            painter.fillRect(QRectF(joints[plank], top, 1, bottom - top), QColor(0x3e, 0x22, 0x0e, 150));
            painter.fillRect(QRectF(joints[plank] + 1, top, 1, bottom - top), QColor(255, 236, 200, 45));
        }
        // Warm light from above and a slightly darker lower edge, like varnish.
        fillVertical(painter, QRectF(0, 0, width, height),
                     {{0.0, QColor(255, 240, 210, 46)}, {0.4, QColor(255, 240, 210, 0)}, {1.0, QColor(40, 20, 5, 38)}});
        fillRadial(painter, image.rect(), QPointF(90, -30), 220, QColor(255, 245, 225, 40));
    }
    addGrain(image, 12);
    return image;
}

QImage paintMeteorSkin()
{
    const int width = 358;
    const int height = 121;
    QImage image = opaqueCanvas(width, height, QColor(0x0e, 0x10, 0x2c));
    const QPointF hub(238, 44);
    {
        QPainter painter(&image);
        smoothPainting(painter);
        QRadialGradient sky(hub, 300);
        sky.setColorAt(0.0, QColor(0x3a, 0x3c, 0x8c));
        sky.setColorAt(0.35, QColor(0x1e, 0x21, 0x5a));
        sky.setColorAt(1.0, QColor(0x0e, 0x10, 0x2c));
        painter.fillRect(image.rect(), sky);

        // Stars: positions and brightness from the hash, so they are the same every run.
        painter.setPen(Qt::NoPen);
        for (int star = 0; star < 110; ++star) {
            const double x = latticeNoise(star, 1, 77) * width;
            const double y = latticeNoise(star, 2, 77) * height;
            const double size = 0.35 + 0.9 * std::pow(latticeNoise(star, 3, 77), 3.0);
            const int alpha = 90 + static_cast<int>(150 * latticeNoise(star, 4, 77));
            painter.setBrush(QColor(230, 236, 255, alpha));
            painter.drawEllipse(QPointF(x, y), size, size);
        }

        // Meteors sweep counter-clockwise around the hub: each trail brightens from its
        // tail to its head, which carries a small glow.
        struct Trail {
            double radius;
            double tailAngle; // degrees, counter-clockwise from three o'clock
            double sweep;
            QColor colour;
            double width;
        };
        const Trail trails[] = {
            {22, 30, 120, QColor(255, 255, 255), 1.6}, {38, 150, 95, QColor(140, 220, 255), 2.0},
            {55, 80, 80, QColor(255, 170, 230), 1.8},  {74, 200, 70, QColor(170, 240, 255), 2.2},
            {96, 110, 60, QColor(255, 232, 170), 1.7}, {122, 160, 45, QColor(200, 190, 255), 1.5},
        };
        for (const Trail& trail : trails) {
            QConicalGradient gradient(hub, trail.tailAngle);
            QColor clear = trail.colour;
            clear.setAlpha(0);
            gradient.setColorAt(0.0, clear);
            gradient.setColorAt(trail.sweep / 360.0, trail.colour);
            gradient.setColorAt(std::min(1.0, trail.sweep / 360.0 + 0.001), clear);
            painter.setPen(QPen(QBrush(gradient), trail.width, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            const QRectF circle(hub.x() - trail.radius, hub.y() - trail.radius, 2 * trail.radius, 2 * trail.radius);
            painter.drawArc(circle, static_cast<int>(trail.tailAngle * 16), static_cast<int>(trail.sweep * 16));

            const double headAngle = (trail.tailAngle + trail.sweep) * std::numbers::pi / 180.0;
            const QPointF head(hub.x() + trail.radius * std::cos(headAngle),
                               hub.y() - trail.radius * std::sin(headAngle));
            QRadialGradient glow(head, 6);
            QColor core = trail.colour;
            core.setAlpha(200);
            glow.setColorAt(0, core);
            glow.setColorAt(1, clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(head, 6, 6);
        }
    }
    addGrain(image, 13);
    return image;
}

QImage paintDazzleSkin()
{
    const int width = 638;
    const int height = 87;
    QImage image = opaqueCanvas(width, height, Qt::black);
    {
        QPainter painter(&image);
        smoothPainting(painter);
        QLinearGradient hues(0, 0, width, 0);
        hues.setColorAt(0.00, QColor(0xe8, 0x4a, 0x8a));
        hues.setColorAt(0.22, QColor(0xf2, 0x86, 0x4a));
        hues.setColorAt(0.42, QColor(0xe9, 0xb8, 0x3c));
        hues.setColorAt(0.60, QColor(0x34, 0xb8, 0xb0));
        hues.setColorAt(0.80, QColor(0x43, 0x7a, 0xe0));
        hues.setColorAt(1.00, QColor(0x7d, 0x55, 0xd8));
        painter.fillRect(image.rect(), hues);

        // Slanted bands of light, as if through a prism.
        painter.setPen(Qt::NoPen);
        const double bands[][3] = {{40, 46, 34}, {150, 22, 26}, {260, 60, 22}, {410, 30, 28}, {520, 48, 20}};
        for (const auto& band : bands) {
            QPainterPath path;
            path.moveTo(band[0], 0);
            path.lineTo(band[0] + band[1], 0);
            path.lineTo(band[0] + band[1] - 50, height);
            path.lineTo(band[0] - 50, height);
            path.closeSubpath();
            painter.setBrush(QColor(255, 255, 255, static_cast<int>(band[2])));
            painter.drawPath(path);
        }
        // Deeper towards the bottom so that white text stays readable there.
        fillVertical(
            painter, image.rect(),
            {{0.0, QColor(255, 255, 255, 40)}, {0.35, QColor(255, 255, 255, 0)}, {1.0, QColor(20, 10, 60, 70)}});
    }
    drawLightDiscs(image,
                   {{{96, 22}, 14, 30},
                    {{212, 40}, 9, 34},
                    {{330, 16}, 20, 22},
                    {{466, 30}, 11, 30},
                    {{600, 14}, 16, 24},
                    {{570, 44}, 7, 30}},
                   2);
    addGrain(image, 14);
    return image;
}

QImage paintGlassSkin()
{
    const int width = 360;
    const int height = 95;
    // Tiles of 22 pixels on a pitch of 24 starting at 1: (306, 80), where the theme colour
    // is sampled, lies well inside a tile.
    const int pitch = 24;
    const int tile = 22;
    const int origin = 1;

    QImage image = opaqueCanvas(width, height, Qt::black);
    {
        QPainter painter(&image);
        smoothPainting(painter);
        QLinearGradient base(0, 0, width * 0.4, height);
        base.setColorAt(0.0, QColor(0x3a, 0xa0, 0xbd));
        base.setColorAt(1.0, QColor(0x1d, 0x62, 0x8a));
        painter.fillRect(image.rect(), base);

        painter.setPen(Qt::NoPen);
        for (int row = 0; origin + row * pitch < height; ++row) {
            for (int column = 0; origin + column * pitch < width; ++column) {
                const QRectF cell(origin + column * pitch, origin + row * pitch, tile, tile);
                const int tint = 10 + static_cast<int>(26 * latticeNoise(column, row, 5));
                QLinearGradient glass(cell.topLeft(), cell.bottomRight());
                glass.setColorAt(0, QColor(255, 255, 255, tint + 14));
                glass.setColorAt(1, QColor(255, 255, 255, tint / 2));
                painter.fillRect(cell, glass);
                // Light catches the upper and left edges; the others sit in shadow.
                painter.fillRect(QRectF(cell.left(), cell.top(), tile, 1), QColor(255, 255, 255, 90));
                painter.fillRect(QRectF(cell.left(), cell.top() + 1, 1, tile - 1), QColor(255, 255, 255, 60));
                painter.fillRect(QRectF(cell.left(), cell.bottom() - 1, tile, 1), QColor(0, 20, 40, 60));
                painter.fillRect(QRectF(cell.right() - 1, cell.top(), 1, tile - 1), QColor(0, 20, 40, 45));
            }
        }
        // One broad reflection across the panes.
        QPainterPath reflection;
        reflection.moveTo(60, 0);
        reflection.lineTo(150, 0);
        reflection.lineTo(80, height);
        reflection.lineTo(-10, height);
        reflection.closeSubpath();
        QLinearGradient shine(60, 0, 150, 0);
        shine.setColorAt(0, QColor(255, 255, 255, 0));
        shine.setColorAt(0.5, QColor(255, 255, 255, 34));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillPath(reflection, shine);
        fillVertical(painter, image.rect(), {{0.0, QColor(255, 255, 255, 30)}, {0.3, QColor(255, 255, 255, 0)}});
    }
    addGrain(image, 15);
    return image;
}

QImage paintPlainSkin()
{
    QImage image = opaqueCanvas(238, 124, Qt::black);
    {
        QPainter painter(&image);
        smoothPainting(painter);
        fillVertical(painter, image.rect(), {{0.0, QColor(0x5f, 0x99, 0x7d)}, {1.0, QColor(0x46, 0x7d, 0x63)}});
        fillRadial(painter, image.rect(), QPointF(40, -20), 200, QColor(255, 255, 240, 40));
    }
    // A faint paper-like texture keeps the plain colour from looking flat.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double fibre = fractalNoise(x * 0.15, y * 0.15, 21, 3) - 0.5;
            row[x] = mixColours(QColor(row[x]), fibre > 0 ? Qt::white : Qt::black, std::abs(fibre) * 0.08).rgb();
        }
    }
    addGrain(image, 16);
    return image;
}

} // namespace assetgen
