// The version class and elevation check behind the title's "(管理员模式)" / "(用户模式)".
#include "app/shell/elevation.h"

#include "platform/system_info.h"

#include <array>
#include <cmath>

namespace shell {

int OsVersionClassOf(std::uint32_t version)
{
    // Only the low 16 bits count; e.g. 0x0106 gives major 6, minor 1, value 6 + 1/10 = 6.1, so
    // class 5.
    const std::uint32_t low = version & 0xFFFF;
    const double major = low & 0xFF;
    const double minor = (low >> 8) & 0xFF;
    const double value = major + minor / 10;
    constexpr std::array<double, 6> known = {5.0, 5.1, 5.2, 6.0, 6.1, 6.2};
    // The tolerance absorbs the rounding of minor / 10; a minor of 10 or more yields no listed
    // value.
    for (std::size_t i = 0; i < known.size(); ++i)
        if (std::fabs(value - known[i]) <= 1e-7)
            return static_cast<int>(i) + 1;
    return -1;
}

int OsVersionClass()
{
    return OsVersionClassOf(platform::osVersion());
}

bool IsElevatedOn(int versionClass, bool processElevated)
{
    return (versionClass == 4 || versionClass == 5) && processElevated;
}

bool IsElevated()
{
    return IsElevatedOn(OsVersionClass(), platform::isProcessElevated());
}

} // namespace shell
