// Selecting and reading the work area's tab by its name.
#include "app/shell/work_tab.h"

#include <iterator>

namespace shell {

namespace {

// Checked at compile time: each entry's enum value must equal its index, because selectWorkTab
// casts the enum to a strip index and currentWorkTab indexes kWorkTabs by that same number.
constexpr bool inStripOrder()
{
    for (std::size_t i = 0; i < std::size(kWorkTabs); ++i)
        if (static_cast<std::size_t>(kWorkTabs[i].tab) != i)
            return false;
    return true;
}
static_assert(inStripOrder(), "the strip's index of each tab is its place in kWorkTabs");

} // namespace

void selectWorkTab(const platform::TabStrip& tabs, WorkTab tab)
{
    tabs.setCurrentIndex(static_cast<int>(tab));
}

std::optional<WorkTab> currentWorkTab(const platform::TabStrip& tabs)
{
    const int index = tabs.currentIndex();
    // A negative index (no current tab) or one past the table gives nothing instead of reading
    // outside kWorkTabs.
    if (index < 0 || index >= static_cast<int>(std::size(kWorkTabs)))
        return std::nullopt;
    return kWorkTabs[index].tab;
}

} // namespace shell
