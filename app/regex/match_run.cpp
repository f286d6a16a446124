// The match run: input checks, table preparation, one row per match, status texts.
#include "app/regex/match_run.h"

#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"

#include "gbk_literal.h"

namespace regex {

namespace {

constexpr int kMessageRowImage = 1;
constexpr int kMatchRowImage = 2;
constexpr int kSubexpressionColumnWidth = 100;

const std::string& statusPrefix()
{
    static const std::string text = gbk(u"提示： 匹配数量: ");
    return text;
}

std::string countStatus(std::size_t matches, int subexpressions)
{
    static const std::string separator = gbk(u"    子表达式数量: ");
    return statusPrefix() + std::to_string(matches) + separator + std::to_string(subexpressions);
}

// The single row a run leaves when it has no match to show.
bool showMessageRow(MatchRunView& view, const std::string& message, const std::string& status)
{
    return view.addRow("1", kMessageRowImage) && view.setCell(0, 1, message) && view.setStatus(status);
}

bool showPatternError(MatchRunView& view)
{
    return showMessageRow(view, gbk(u"正则表达式错误!"), gbk(u"提示：正则表达式错误!"));
}

bool showNoMatch(MatchRunView& view)
{
    return showMessageRow(view, gbk(u"匹配失败!"), gbk(u"提示： 匹配失败!"));
}

bool addSubexpressionColumns(MatchRunView& view, int count)
{
    static const std::string title = gbk(u"子表达式");
    for (int k = 1; k <= count; ++k)
        if (!view.addColumn(title + std::to_string(k), kSubexpressionColumnWidth))
            return false;
    return true;
}

bool prepareTable(MatchRunView& view)
{
    return view.showResults() && view.clearTable();
}

// One row per match: its number, the whole match, then each sub-expression; a group that
// did not take part leaves its cell empty. `wholeText(j)` and `groupText(j, k)` read match j.
template <typename WholeText, typename GroupText>
void fillRows(MatchRunView& view, std::size_t matches, int subexpressions, WholeText wholeText, GroupText groupText)
{
    for (std::size_t j = 0; j < matches; ++j) {
        const int row = static_cast<int>(j);
        if (!view.addRow(std::to_string(j + 1), kMatchRowImage) || !view.setCell(row, 1, wholeText(j)))
            return;
        for (int k = 1; k <= subexpressions; ++k)
            if (!view.setCell(row, k + 1, groupText(j, k)))
                return;
        view.pauseAfterRow();
    }
}

} // namespace

void RunMatch(MatchRunView& view)
{
    if (view.pattern().empty()) {
        view.showInputMessage(gbk(u"请输入正则表达式!"));
        return;
    }
    if (view.testText().empty()) {
        view.showInputMessage(gbk(u"请提供欲测试文本!"));
        return;
    }
    // The options and both texts are taken now; later changes do not reach this run.
    const RegexOptions options = view.options();
    const std::string text = view.testText();
    const std::string pattern = view.pattern();
    if (options.newEngine)
        MatchWithNewEngine(view, text, pattern, options);
    else
        MatchWithStandardEngine(view, text, pattern, options);
}

void MatchWithStandardEngine(MatchRunView& view, const std::string& text, const std::string& pattern,
                             const RegexOptions& options)
{
    StandardRegex engine;
    if (!prepareTable(view))
        return;
    if (!engine.create(pattern, options.caseSensitive)) {
        showPatternError(view);
        return;
    }
    engine.setMultiLine(options.multiLine);
    const int subexpressions = engine.subexpressionCount();
    const StandardMatchList results = engine.searchAll(text);
    // The count goes up before the columns, even for no match: the standard branch keeps
    // the pattern's columns when nothing matched.
    if (!view.setStatus(countStatus(results.size(), subexpressions)) || !addSubexpressionColumns(view, subexpressions))
        return;
    if (results.empty()) {
        showNoMatch(view);
        return;
    }
    fillRows(
        view, results.size(), subexpressions, [&](std::size_t j) { return engine.matchText(results[j], text); },
        [&](std::size_t j, int k) { return engine.submatchText(results[j], text, k); });
}

void MatchWithNewEngine(MatchRunView& view, const std::string& text, const std::string& pattern,
                        const RegexOptions& options)
{
    NewRegex engine;
    if (!prepareTable(view))
        return;
    if (!engine.create(pattern, newEngineFlags(options))) {
        showPatternError(view);
        return;
    }
    const NewMatchList results = engine.searchAll(text);
    if (results.empty()) {
        showNoMatch(view);
        return;
    }
    const int subexpressions = engine.groupCount(results.front());
    if (!view.setStatus(countStatus(results.size(), subexpressions)) || !addSubexpressionColumns(view, subexpressions))
        return;
    fillRows(
        view, results.size(), subexpressions, [&](std::size_t j) { return engine.matchText(results[j]); },
        [&](std::size_t j, int k) { return engine.groupText(results[j], k); });
}

} // namespace regex
