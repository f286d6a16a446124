// Test entry for widget tests: the platform's application object lives for the whole run,
// on the main thread, as in the program.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Widget tests are headless unless the caller chose a platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::PlatformApplication application;
    return RUN_ALL_TESTS();
}
