// The choice goes through QT_QPA_PLATFORM, the setting Qt itself reads when the application
// object starts; the display check of the program entry reads it too, so both agree.
#include "platform/window_system_choice.h"

#include <cstdlib>

namespace platform {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

void chooseWindowSystem()
{
    // Qt takes an empty QT_QPA_PLATFORM as unset, and so do we.
    if (!isSet("QT_QPA_PLATFORM") && isSet("DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

} // namespace platform
