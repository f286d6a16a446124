// A drawing surface for pixel tests, set up like the skinned window's buffers (32-bit
// premultiplied ARGB, anti-aliased shapes and text), and ways to read results back.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

namespace fixtures {

struct Canvas {
    QImage image;
    std::unique_ptr<QPainter> painter;

    Canvas(int width, int height, QColor background = Qt::transparent)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(background);
        painter = std::make_unique<QPainter>(&image);
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
    // Ends painting and returns the picture.
    const QImage& finish()
    {
        painter.reset();
        return image;
    }
    QColor at(int x, int y) { return finish().pixelColor(x, y); }
};

// The smallest rectangle holding every pixel for which `test` holds; null if none.
inline QRect boundsWhere(const QImage& image, const std::function<bool(QColor)>& test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Pixels that differ from a white background: the ink of dark text.
inline QRect inkBounds(const QImage& image)
{
    return boundsWhere(image, [](QColor c) { return c.red() < 160 || c.green() < 160 || c.blue() < 160; });
}

inline QRect paintedBounds(const QImage& image)
{
    return boundsWhere(image, [](QColor c) { return c.alpha() > 0; });
}

} // namespace fixtures
