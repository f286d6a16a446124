// The result table's columns: first the fixed ones, which every run keeps, each with its
// title, its width and what a match row shows in it; then one column per sub-expression,
// which each run adds after them. The window description creates the fixed columns from
// here, clearing the table keeps them and the match run fills them.
#pragma once

#include "app/regex/match_span.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace regex {

// What the fixed cells of a match row are made from.
struct RowMatch {
    std::size_t number = 0; // 1 for the first match
    std::string_view text;  // the whole match, GBK
    MatchSpan where;        // the whole match in test-text view positions
};

struct FixedColumn {
    std::string title; // GBK
    int width = 0;
    std::string (*cell)(const RowMatch& match) = nullptr;
};

// Left to right.
const std::vector<FixedColumn>& fixedResultColumns();

// The column of sub-expression `k` (counted from 1): "子表达式" and k, 100 wide.
std::string subexpressionColumnTitle(int k);
inline constexpr int kSubexpressionColumnWidth = 100;

} // namespace regex
