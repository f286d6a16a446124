// Named properties, title text and icon of a window.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QIcon>
#include <QPixmap>

namespace platform {

// Keeps each window's named integer properties, title text and icon in its registry entry. For an
// unknown handle the setters do nothing and the getters return 0, empty text or a null image.
// Title changes travel as WM_SETTEXT through sendMessage, so the window's procedure sees them; the
// default procedure stores the text and sets the Qt title.
void setProperty(WindowHandle window, const std::string& name, intptr_t value)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window))
            entry->properties[name] = value;
    });
}

intptr_t property(WindowHandle window, const std::string& name)
{
    return callOnUiThread([&]() -> intptr_t {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        auto it = entry->properties.find(name);
        // An absent name reads as 0, so a stored 0 cannot be told apart from no property.
        return it == entry->properties.end() ? 0 : it->second;
    });
}

void removeProperty(WindowHandle window, const std::string& name)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window))
            entry->properties.erase(name);
    });
}

void setWindowText(WindowHandle window, std::string_view text)
{
    const std::string copy(text); // NUL-terminated for the message
    // sendMessage waits for the UI thread, so the pointer stays valid while the procedure reads
    // it.
    sendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(copy.c_str()));
}

std::string windowText(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->text : std::string{};
    });
}

void setWindowIcon(WindowHandle window, const QImage& icon)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window)) {
            entry->icon = icon;
            // A null image clears the Qt icon with an empty QIcon.
            entry->widget->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
        }
    });
}

QImage windowIcon(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->icon : QImage{};
    });
}

} // namespace platform
