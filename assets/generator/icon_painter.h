// The pictures of the tool buttons (40 x 40 with alpha), the magnifier of the search icon
// at any size, and the tray icon's picture.
#pragma once

#include <QImage>

namespace assetgen {

QImage paintMatchImage();   // a magnifier over a pattern mark
QImage paintReplaceImage(); // two arrows chasing each other: swap / replace
QImage paintCodeImage();    // "</>" on a violet tile
QImage paintOpenImage();    // an open folder with a sheet of paper

// A plain magnifier of size x size pixels; below 24 pixels the strokes are kept thick
// enough to read.
QImage paintMagnifier(int size);

// The tray icon's picture: a regular-expression mark ".*" on a blue tile.
QImage paintTrayPicture(int size);

} // namespace assetgen
