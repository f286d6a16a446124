// The two 16 x 16 pictures of the syntax tree's image list, opaque on white (white is the
// image list's mask colour): a blue closed book for roots and groups, a small pink note
// for entries.
#pragma once

#include <QImage>

namespace assetgen {

QImage paintTreeBook();
QImage paintTreeNote();

} // namespace assetgen
