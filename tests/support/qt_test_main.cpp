// Test entry for widget tests: the platform's application object lives for the whole run,
// on the main thread, as in the program.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    platform::PlatformApplication application;
    return RUN_ALL_TESTS();
}
