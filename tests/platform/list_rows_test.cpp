// The chunked list rows: rows inserted anywhere keep their order across chunk boundaries, and
// a snapshot keeps the rows as they were while the rows are changed, appended, inserted or
// cleared after it.
#include "platform/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ListRow;
using platform::ListRows;

namespace {

ListRow rowOf(int n)
{
    return ListRow{{std::to_string(n)}, n % 3};
}

std::vector<std::string> firstCells(const ListRows::Snapshot& rows)
{
    std::vector<std::string> cells;
    rows.forEach([&](const ListRow& row) {
        cells.push_back(row.cells.empty() ? "" : row.cells[0]);
        return true;
    });
    return cells;
}

} // namespace

TEST(ListRows, InsertingAnywhereKeepsTheOrderAcrossChunks)
{
    constexpr int kRows = static_cast<int>(ListRows::kChunkRows) * 2 + 10;
    ListRows rows;
    std::vector<std::string> expected;
    for (int n = 0; n < kRows; ++n) {
        rows.push_back(rowOf(n));
        expected.push_back(std::to_string(n));
    }
    // At the front, in a chunk's last place, on a boundary and at the end.
    for (std::size_t at : {std::size_t{0}, ListRows::kChunkRows - 1, ListRows::kChunkRows * 2, rows.size()}) {
        rows.insert(at, ListRow{{"new"}, -1});
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), "new");
    }
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(firstCells(rows.snapshot()), expected);
    EXPECT_EQ(rows[ListRows::kChunkRows].cells[0], expected[ListRows::kChunkRows]);
}

TEST(ListRows, ASnapshotKeepsTheRowsAsTheyWere)
{
    ListRows rows;
    for (int n = 0; n < static_cast<int>(ListRows::kChunkRows) + 5; ++n)
        rows.push_back(rowOf(n));
    const ListRows::Snapshot before = rows.snapshot();
    const std::vector<std::string> expected = firstCells(before);

    rows.writable(1).cells[0] = "changed";
    rows.writable(ListRows::kChunkRows + 1).cells.push_back("more");
    rows.push_back(rowOf(-1));
    rows.insert(0, rowOf(-2));
    rows.forEachWritable([](ListRow& row) { row.cells.insert(row.cells.begin(), "col"); });
    EXPECT_EQ(firstCells(before), expected);
    EXPECT_EQ(before.size(), expected.size());
    EXPECT_EQ(before[ListRows::kChunkRows + 1].cells.size(), 1u);

    rows.clear();
    EXPECT_EQ(firstCells(before), expected) << "clearing the rows leaves the snapshot whole";
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_EQ(rows.snapshot().size(), 0u);
}
