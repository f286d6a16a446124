// The two glyph strips of the toolkit: the caption buttons (729 x 20) and the check box
// (68 x 17). Both are transparent so that they sit on any skin.
#pragma once

#include <QImage>

namespace assetgen {

// Caption-button glyphs in normal, hover and pressed looks. Each glyph occupies rows 2 to
// 19; the close glyphs are 39 pixels wide at x = 0, 40, 80; the others are 28 wide at
// x = 120 + 29 * k for k = 0 ... 20, in this order of kinds: maximise, restore,
// minimise, drop-down, skin, feedback, settings, three looks each.
QImage paintCaptionGlyphs();

// Check-box glyphs, 17 x 17 each: unchecked, unchecked hot, checked, checked hot.
QImage paintCheckBoxGlyphs();

} // namespace assetgen
