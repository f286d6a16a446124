// The message box's icon strip: five 40 x 40 icons side by side (200 x 40, with alpha):
// error cross, warning "!", question "?", information "i", success tick.
#pragma once

#include <QImage>

namespace assetgen {

QImage paintMessageIcons();

} // namespace assetgen
