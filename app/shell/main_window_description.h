// The main window's description: its place, size, title, standard controls and menus.
#pragma once

#include "platform/window_description.h"

const platform::WindowDescription& mainWindowDescription();
