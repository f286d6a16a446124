// The version class and the elevation rule behind the title suffix.
#include "app/shell/elevation.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace shell;

// Major is the low byte and minor the next, so 6.1 packs to 0x0106 and maps to class 5. Higher
// bits are ignored: 0xABCD0106 also gives 5.
TEST(Elevation, VersionClassesOfPackedVersions)
{
    struct Case {
        std::uint32_t version; // major | minor << 8
        int expected;
    };
    const Case cases[] = {
        {5 | 0 << 8, 1},  {5 | 1 << 8, 2},   {5 | 2 << 8, 3}, {6 | 0 << 8, 4}, {6 | 1 << 8, 5}, {6 | 2 << 8, 6},
        {6 | 3 << 8, -1}, {10 | 0 << 8, -1}, {0, -1},         {0xABCD0106, 5}, // only the low 16 bits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsVersionClassOf(c.version), c.expected) << std::hex << c.version;
}

// Only classes 4 and 5 report elevation, and only when the flag passed is true.
TEST(Elevation, OnlyVersions60And61ReportAnElevatedProcess)
{
    for (int versionClass : {-1, 1, 2, 3, 6})
        EXPECT_FALSE(IsElevatedOn(versionClass, true)) << versionClass;
    for (int versionClass : {4, 5}) {
        EXPECT_TRUE(IsElevatedOn(versionClass, true)) << versionClass;
        EXPECT_FALSE(IsElevatedOn(versionClass, false)) << versionClass;
    }
}

TEST(Elevation, ThisPlatformAsksAndARootProcessIsElevated)
{
    EXPECT_EQ(OsVersionClass(), 5);
    // On this platform the answer follows whether the effective user id is root.
    EXPECT_EQ(IsElevated(), geteuid() == 0);
}
