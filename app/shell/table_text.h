// The clipboard texts of the result table: a row is a TAB before every cell and no line
// break; the whole table is every row followed by CR LF.
#pragma once

#include "platform/list_view.h"

#include <functional>
#include <optional>
#include <string>

namespace shell {

// The text of `row` of `table` ("" for a row that does not exist, -1 included).
std::string tableRowText(const platform::ListView& table, int row);

// The text of the whole table as the snapshot holds it: for each row, TAB and the cell text
// for every column, then CR LF. Nothing when `stopped` says so before it is done (asked
// every few thousand rows).
std::optional<std::string> tableText(const platform::ListViewSnapshot& table, const std::function<bool()>& stopped);

} // namespace shell
