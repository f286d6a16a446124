// Menus written down as their entries: the items with separators between them, and a chosen
// item back to its entry, for each of the main window's menu tables.
#include "app/shell/menu_entries.h"

#include "app/shell/menu_tables.h"
#include "app/shell/skins.h"
#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <algorithm>

using text::gbk;
using namespace shell;

namespace {

// Every entry of `entries`, found in its menu by its caption as a user picks it, comes back
// as itself.
template <typename Entry, std::size_t N>
void expectEachCaptionChoosesItsEntry(const Entry (&entries)[N])
{
    const std::vector<std::string> items = menuItems(entries);
    for (const Entry& entry : entries) {
        const auto at = std::find(items.begin(), items.end(), gbk(entry.caption));
        ASSERT_NE(at, items.end());
        EXPECT_EQ(chosenEntry(entries, static_cast<int>(at - items.begin())), &entry);
    }
}

} // namespace

TEST(MenuEntries, SeparatorsGoBetweenTheEntriesOnly)
{
    const std::u16string_view three[] = {u"一", u"二", u"三"};
    EXPECT_EQ(separatedMenuItems(three), (std::vector<std::string>{gbk(u"一"), "-", gbk(u"二"), "-", gbk(u"三")}));
    const std::u16string_view one[] = {u"一"};
    EXPECT_EQ(separatedMenuItems(one), std::vector<std::string>{gbk(u"一")});
    EXPECT_TRUE(separatedMenuItems({}).empty());
}

TEST(MenuEntries, AChosenItemNamesItsEntryAndNothingElseDoes)
{
    struct Case {
        int item;
        std::optional<std::size_t> entry;
        const char* reason;
    };
    const Case cases[] = {
        {0, 0, "the first entry"},         {2, 1, "past one separator"},
        {4, 2, "the last entry"},          {-1, std::nullopt, "the menu closed without a choice"},
        {1, std::nullopt, "a separator"},  {3, std::nullopt, "the last separator"},
        {6, std::nullopt, "past the end"}, {5, std::nullopt, "past the end, at a separator's place"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryOfMenuItem(c.item, 3), c.entry) << c.reason;
}

TEST(MenuEntries, EveryCaptionOfEveryMenuChoosesItsOwnEntry)
{
    expectEachCaptionChoosesItsEntry(kEditMenu);
    expectEachCaptionChoosesItsEntry(kTrayMenu);
    expectEachCaptionChoosesItsEntry(kResultMenu);
    expectEachCaptionChoosesItsEntry(kSkins);
}
