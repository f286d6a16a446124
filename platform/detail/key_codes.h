// Translation of Qt key codes into the virtual key codes of the window messages.
#pragma once

#include "platform/messages.h"

namespace platform {

// The virtual key for a Qt key, 0 when the key has none.
WParam virtualKeyOf(int qtKey);

} // namespace platform
