// The six window skins: opaque images drawn at their natural size in the top-left corner
// of a skinned window, whose right and bottom edges fade into the theme colour sampled at
// 85 % of the image's width and height. So each keeps its bottom-right calm and readable
// under white text.
#pragma once

#include <QImage>

namespace assetgen {

QImage paintMainSkin();   // 666 x 74: calm blue gradient with soft light (the default)
QImage paintWoodSkin();   // 350 x 123: planks of warm wood
QImage paintMeteorSkin(); // 358 x 121: night sky with meteors circling
QImage paintDazzleSkin(); // 638 x 87: bright flowing colours
QImage paintGlassSkin();  // 360 x 95: a grid of glass tiles over blue-green
QImage paintPlainSkin();  // 238 x 124: a quiet natural green

} // namespace assetgen
