// Placement and registration of standard-control widgets.
#include "platform/detail/control_widgets.h"

namespace platform {

// Null both when the registry holds no entry for `parent` and when that entry's widget pointer is
// itself null.
QWidget* hostWidget(WindowHandle parent)
{
    WindowEntry* entry = WindowRegistry::instance().find(parent);
    return entry ? entry->widget.data() : nullptr;
}

// The name is moved into the registry.
WindowHandle registerControl(QWidget* widget, WindowHandle parent, std::string name)
{
    return WindowRegistry::instance().add(widget, nullptr, parent, std::move(name));
}

} // namespace platform
