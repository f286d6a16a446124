// The main window's description: its place, size, title, standard controls and menus.
#pragma once

#include "platform/window_description.h"

namespace shell {

const platform::WindowDescription& mainWindowDescription();

} // namespace shell
