// Cutting long lines into rows, and following the breaks through insertions and deletions.
#include "platform/detail/row_breaks.h"

#include <gtest/gtest.h>

#include <string>

using platform::RowBreaks;

namespace {

// Bytes in one full row; the cases are built from it, so they follow whatever length the header
// sets.
constexpr std::size_t kRow = RowBreaks::kRowBytes;

// The text with its breaks shown as '|'.
std::string cut(const std::string& text, std::size_t& column)
{
    std::string out;
    // When cutIntoRows reports false the text comes back unchanged, yet column still advances:
    // "short\nlines" leaves it at 5, the length of its last line.
    if (!RowBreaks::cutIntoRows(text, column, out))
        return text;
    for (char& c : out)
        if (c == RowBreaks::kBreak)
            c = '|';
    return out;
}

TEST(RowBreaks, LongLinesAreCutIntoRowsOnCharacterBoundaries)
{
    const std::string row(kRow, 'a');
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    struct Case {
        std::string text;
        std::size_t columnBefore;
        std::string expected;
        std::size_t columnAfter;
        const char* why;
    };
    // Traced: "xy" with column kRow - 1 puts 'x' in the last free byte, so 'y' opens a new row
    // after a break and column ends at 1.
    const Case cases[] = {
        {"short\nlines", 0, "short\nlines", 5, "nothing to cut"},
        {row, 0, row, kRow, "a row that is exactly full"},
        {row + "b", 0, row + "|b", 1, "one byte more starts a row"},
        {row + "\nb", 0, row + "\nb", 1, "never a break before a line break"},
        {row + row + "c", 0, row + "|" + row + "|c", 1, "every row"},
        {"xy", kRow - 1, "x|y", 1, "the row begun before the text counts"},
        {"xy", kRow + 7, "|xy", 2, "a row already past full ends before the text"},
        {std::string(kRow - 1, 'a') + euro + "d", 0, std::string(kRow - 1, 'a') + euro + "|d", 1,
         "a character is never split"},
        {"\n" + row + "e\n" + row + "f", 0, "\n" + row + "|e\n" + row + "|f", 1, "each line counts from its start"},
    };
    for (const Case& c : cases) {
        std::size_t column = c.columnBefore;
        EXPECT_EQ(cut(c.text, column), c.expected) << c.why;
        EXPECT_EQ(column, c.columnAfter) << c.why;
    }
}

TEST(RowBreaks, BreaksFollowInsertionsAndDeletions)
{
    RowBreaks rows;
    // Each '\r' counts as a break at its byte offset: "ab\rcd\ref" gives 2 and 5.
    rows.rescan("ab\rcd\ref");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 5);

    rows.inserting(3, "xy", 2); // "ab\rxycd\ref"
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 7);
    // Breaks after the insertion point move by its length, 2 to 5 and 7 to 10, and the '\r' inside
    // the inserted text adds a break at 1.
    rows.inserting(0, "1\r2", 3); // "1\r2ab\rxycd\ref": its own break is taken in
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 5);
    EXPECT_EQ(rows[2], 10);
    // countBefore counts the breaks at offsets below its argument: 5 sees only the break at 1, and
    // 6 also sees the one at 5.
    EXPECT_EQ(rows.countBefore(5), 1u);
    EXPECT_EQ(rows.countBefore(6), 2u);

    // Bytes 4 to 6 go, and the break at 5 goes with them; the break at 10 moves back by 3 to 7.
    rows.deleting(4, 3); // "1\r2a" + "ycd\ref": the break inside goes
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 7);

    rows.inserting(0, nullptr, 4); // bytes not known: found again on demand
    EXPECT_TRUE(rows.isStale());
    rows.rescan("zz\rz");
    EXPECT_FALSE(rows.isStale());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], 2);
}

} // namespace
