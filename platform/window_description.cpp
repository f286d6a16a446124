// Creating a window from its description.
#include "window_description.h"

#include "ui_thread.h"
#include "window_system.h"

namespace platform {

const ControlDescription* WindowDescription::control(const std::string& name) const
{
    for (const ControlDescription& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

const MenuDescription* WindowDescription::menu(const std::string& name) const
{
    for (const MenuDescription& m : menus)
        if (m.name == name)
            return &m;
    return nullptr;
}

namespace {

void createControl(WindowHandle window, const ControlDescription& control)
{
    switch (control.kind) {
    case ControlKind::OpenFileDialog: // a dialog is shown on demand from its description
        break;
    default:
        break; // FIXME: standard controls
    }
}

} // namespace

WindowHandle loadWindow(const WindowDescription& description, const std::function<void(WindowHandle)>& onCreated)
{
    return callOnUiThread([&] {
        TopLevelWindowOptions options;
        options.title = description.title;
        options.geometry = description.geometry;
        const WindowHandle window = createTopLevelWindow(options);
        for (const ControlDescription& control : description.controls)
            createControl(window, control);
        if (onCreated)
            onCreated(window);
        return window;
    });
}

} // namespace platform
