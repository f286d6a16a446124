// The window system the program asks Qt for: X11 wherever an X display is named, unless the
// user chose a platform; nothing where there is no X display.
#include "platform/window_system_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> old_;
};

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

struct Case {
    const char* what;
    std::optional<std::string> platform; // QT_QPA_PLATFORM before the choice
    std::optional<std::string> display;  // DISPLAY
    std::optional<std::string> expected; // QT_QPA_PLATFORM after it
};

} // namespace

TEST(WindowSystemChoice, TakesX11WhereADisplayIsNamedUnlessThePlatformIsChosen)
{
    const Case cases[] = {
        {"Wayland desktop with XWayland", std::nullopt, ":0", "xcb"},
        {"empty platform counts as unset", "", ":0", "xcb"},
        {"explicit Wayland wins", "wayland", ":0", "wayland"},
        {"explicit offscreen wins", "offscreen", ":0", "offscreen"},
        {"no X display: Qt decides", std::nullopt, std::nullopt, std::nullopt},
        {"empty X display: Qt decides", std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedVariable platform("QT_QPA_PLATFORM", c.platform);
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-0");
        const ScopedVariable session("XDG_SESSION_TYPE", "wayland");
        platform::chooseWindowSystem();
        EXPECT_EQ(variable("QT_QPA_PLATFORM"), c.expected);
    }
}
