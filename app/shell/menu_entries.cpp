// Menu items with separators between the entries, and back.
#include "app/shell/menu_entries.h"

#include "text/gbk_literal.h"

namespace shell {

namespace {

constexpr std::string_view kSeparator = "-";

} // namespace

std::vector<std::string> separatedMenuItems(std::span<const std::u16string_view> captions)
{
    std::vector<std::string> items;
    for (const std::u16string_view caption : captions) {
        if (!items.empty())
            items.emplace_back(kSeparator);
        items.push_back(text::gbk(caption));
    }
    return items;
}

std::optional<std::size_t> entryOfMenuItem(int item, std::size_t entries)
{
    // Entries stand at the even items, separators at the odd ones.
    if (item < 0 || item % 2 != 0)
        return std::nullopt;
    const auto entry = static_cast<std::size_t>(item / 2);
    if (entry >= entries)
        return std::nullopt;
    return entry;
}

} // namespace shell
