// Building the table texts. The whole table is measured first so that its text is
// allocated once, however many rows there are.
#include "app/shell/table_text.h"

#include <algorithm>

namespace shell {

namespace {

// Builds the clipboard texts of the result table. tableRowText reads one row of the live table,
// cell by cell. tableText walks a snapshot twice: first it sums the exact length, then it appends
// into one string reserved to that length. Both walks count rows and ask `stopped` only at each
// multiple of this count. A walk that is cut short yields nothing.
constexpr std::size_t kRowsBetweenStopChecks = 4096;

const std::string& cellOf(const platform::ListRow& row, int column)
{
    static const std::string empty;
    // A row with fewer cells than there are columns reads as empty past its end, so both walks
    // agree on each row's length.
    return column < static_cast<int>(row.cells.size()) ? row.cells[column] : empty;
}

} // namespace

std::string tableRowText(const platform::ListView& table, int row)
{
    if (row < 0 || row >= table.rowCount())
        return {};
    std::string text;
    const int columns = table.columnCount();
    for (int c = 0; c < columns; ++c) {
        text += '\t';
        text += table.itemText(row, c);
    }
    return text;
}

std::optional<std::string> tableText(const platform::ListViewSnapshot& table, const std::function<bool()>& stopped)
{
    const int columns = std::max(table.columns, 0);
    std::size_t length = 0;
    std::size_t counted = 0;
    const bool measured = table.rows.forEach([&](const platform::ListRow& row) {
        // Each row adds one TAB per column plus CR LF: three columns holding 2, 0 and 5 bytes add
        // 3 + 2 + 7 = 12.
        length += static_cast<std::size_t>(columns) + 2;
        for (int c = 0; c < columns; ++c)
            length += cellOf(row, c).size();
        return ++counted % kRowsBetweenStopChecks != 0 || !stopped();
    });
    if (!measured)
        return std::nullopt;
    std::string text;
    text.reserve(length);
    counted = 0;
    const bool built = table.rows.forEach([&](const platform::ListRow& row) {
        for (int c = 0; c < columns; ++c) {
            text += '\t';
            text += cellOf(row, c);
        }
        text += "\r\n";
        return ++counted % kRowsBetweenStopChecks != 0 || !stopped();
    });
    if (!built)
        return std::nullopt;
    return text;
}

} // namespace shell
