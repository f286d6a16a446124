// Process-wide toolkit values, each made once on first use (thread-safe static
// initialisation); startToolkit makes them all at start-up.
#include "toolkit/toolkit_runtime.h"

#include "assets/embedded_assets.h"
#include "platform/window_system.h"
#include "toolkit/toolkit_fonts.h"

#include <mutex>
#include <vector>

namespace toolkit {
namespace {

struct ClassTable {
    // Guards classes in both registerWindowClass and findWindowClass.
    std::mutex mutex;
    std::vector<WindowClass> classes;
};

ClassTable& classTable()
{
    // Built on first use, so the table exists before any registration.
    static ClassTable table;
    return table;
}

} // namespace

void startToolkit()
{
    static std::once_flag started;
    // call_once runs the body once even with concurrent callers; later calls do nothing.
    std::call_once(started, [] {
        defaultFont();
        captionGlyphStrip();
        // The result of registering a default WindowClass is ignored.
        registerWindowClass(WindowClass{});
    });
}

const std::optional<QFont>& defaultFont()
{
    static const std::optional<QFont> font = createDefaultFont();
    return font;
}

int animationInterval()
{
    return kAnimationIntervalMs;
}

const SkinImage& captionGlyphStrip()
{
    static const SkinImage strip = [] {
        SkinImage image;
        image.loadFromBytes(assets::imageBytes("caption_glyphs.png"));
        return image;
    }();
    return strip;
}

bool registerWindowClass(const WindowClass& windowClass)
{
    // Empty names and names already registered are refused, so the first registration of a name
    // stays.
    if (windowClass.className.empty())
        return false;
    ClassTable& table = classTable();
    const std::lock_guard lock(table.mutex);
    for (const WindowClass& existing : table.classes)
        if (existing.className == windowClass.className)
            return false;
    table.classes.push_back(windowClass);
    return true;
}

std::optional<WindowClass> findWindowClass(std::string_view className)
{
    ClassTable& table = classTable();
    const std::lock_guard lock(table.mutex);
    for (const WindowClass& existing : table.classes)
        if (existing.className == className)
            return existing;
    return std::nullopt;
}

bool startTimer(platform::WindowHandle window, std::uint32_t id, std::optional<int> intervalMs)
{
    // Without an interval, the animation interval is used.
    return platform::setTimer(window, id, intervalMs.value_or(animationInterval()));
}

} // namespace toolkit
