// Drawing helpers shared by the painters of the asset generator: canvases, deterministic
// noise, blur and soft shadows. Everything here is deterministic, so regenerating the
// images gives the same bytes every time.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>

namespace assetgen {

// A fully transparent 32-bit canvas with straight (not premultiplied) alpha once
// converted for saving; painters draw on the premultiplied form for speed and quality.
QImage transparentCanvas(int width, int height);

// An opaque canvas filled with one colour.
QImage opaqueCanvas(int width, int height, QColor fill);

// Switches on the smooth rendering every painter of the generator wants.
void smoothPainting(QPainter& painter);

// A hash of (x, y, seed) mapped to [0, 1).
double latticeNoise(int x, int y, uint32_t seed);

// Smoothly interpolated value noise in [0, 1).
double valueNoise(double x, double y, uint32_t seed);

// Sum of `octaves` layers of value noise, each at twice the frequency and half the weight
// of the one before, normalised back to [0, 1).
double fractalNoise(double x, double y, uint32_t seed, int octaves);

// Blurs a premultiplied 32-bit image with three box-blur passes of the given radius
// (close to a Gaussian); the image keeps its size, so leave room for the spread.
QImage blurred(const QImage& image, int radius);

// Draws a soft shadow of `shape` (the shape filled with `colour`, shifted by `offset` and
// blurred by `radius`) under whatever the caller paints next.
void drawSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, QColor colour);

// Linear interpolation between two colours, t in [0, 1].
QColor mixColours(QColor from, QColor to, double t);

} // namespace assetgen
