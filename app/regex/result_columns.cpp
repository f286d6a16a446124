// The fixed columns of the result table, as one table.
#include "app/regex/result_columns.h"

#include "text/gbk_literal.h"

using text::gbk;

namespace regex {

const std::vector<FixedColumn>& fixedResultColumns()
{
    static const std::vector<FixedColumn> columns = {
        {gbk(u"序号"), 50, [](const RowMatch& match) { return std::to_string(match.number); }},
        {gbk(u"匹配文本"), 110, [](const RowMatch& match) { return std::string(match.text); }},
    };
    return columns;
}

std::string subexpressionColumnTitle(int k)
{
    static const std::string title = gbk(u"子表达式");
    return title + std::to_string(k);
}

} // namespace regex
