// The main window's pop-up menus show a separator line between each two entries. A menu is
// written down as its entries alone, in a table of structs with a `caption`; these turn the
// table into the menu's items and an item chosen from the menu back into its entry.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The items of a menu with these captions: GBK, with a separator between each two.
std::vector<std::string> separatedMenuItems(std::span<const std::u16string_view> captions);

// The entry that item `item` of such a menu of `entries` entries stands for; nothing for -1
// (the menu closed without a choice), a separator or an index past the end.
std::optional<std::size_t> entryOfMenuItem(int item, std::size_t entries);

template <typename Entry, std::size_t N>
std::vector<std::string> menuItems(const Entry (&entries)[N])
{
    std::vector<std::u16string_view> captions;
    for (const Entry& entry : entries)
        captions.push_back(entry.caption);
    return separatedMenuItems(captions);
}

// The entry of `entries` chosen as item `item`, or null.
template <typename Entry, std::size_t N>
const Entry* chosenEntry(const Entry (&entries)[N], int item)
{
    const std::optional<std::size_t> entry = entryOfMenuItem(item, N);
    return entry ? &entries[*entry] : nullptr;
}

} // namespace shell
