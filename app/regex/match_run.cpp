// The match run: input checks, table preparation, one row per match, status texts.
#include "app/regex/match_run.h"

#include "app/regex/result_columns.h"
#include "app/regex/run_engines.h"
#include "app/regex/search_progress.h"
#include "app/regex/view_positions.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace regex {

namespace {

constexpr int kMessageRowImage = 1;
constexpr int kMatchRowImage = 2;

std::string countStatus(std::size_t matches, int subexpressions)
{
    static const std::string prefix = gbk(u"提示： 匹配数量: ");
    static const std::string separator = gbk(u"    子表达式数量: ");
    return prefix + std::to_string(matches) + separator + std::to_string(subexpressions);
}

// The single row a run leaves when it has no match to show.
bool showMessageRow(MatchRunView& view, const std::string& message, const std::string& status)
{
    return view.addRow(ResultRow{{"1", message}, kMessageRowImage}) && view.setStatus(status);
}

bool showPatternError(MatchRunView& view, const PatternError& error)
{
    return showMessageRow(view, gbk(u"正则表达式错误!"), gbk(u"提示：正则表达式错误!") + describePatternError(error));
}

// No match: the ordinary message, unless the engine gave up before the end of the text,
// when "no match" would be a claim the search cannot make.
bool showNoMatch(MatchRunView& view, SearchOutcome outcome)
{
    if (outcome == SearchOutcome::EngineError)
        return showMessageRow(view, gbk(u"搜索中途停止!"), gbk(u"提示： 搜索中途停止, 未找到匹配!"));
    return showMessageRow(view, gbk(u"匹配失败!"), gbk(u"提示： 匹配失败!"));
}

std::string foundStatus(std::size_t matches, int subexpressions, SearchOutcome outcome)
{
    std::string status = countStatus(matches, subexpressions);
    if (outcome == SearchOutcome::EngineError)
        status += gbk(u"    (搜索中途停止, 结果可能不完整)");
    return status;
}

bool addSubexpressionColumns(MatchRunView& view, int count)
{
    for (int k = 1; k <= count; ++k)
        if (!view.addColumn(subexpressionColumnTitle(k), kSubexpressionColumnWidth))
            return false;
    return true;
}

bool prepareTable(MatchRunView& view)
{
    return view.showResults() && view.clearTable();
}

// Runs `search` with `engine` reporting its progress, between the view's search
// notifications.
template <typename Engine, typename Search>
auto searchWith(MatchRunView& view, Engine& engine, Search search)
{
    const auto progress = std::make_shared<SearchProgress>();
    engine.setProgress(progress.get());
    view.searchStarted(progress);
    auto results = search();
    engine.setProgress(nullptr);
    progress->finish();
    view.searchFinished();
    return results;
}

// One row per match: the fixed columns' cells, then each sub-expression; a group that did
// not take part leaves its cell empty. `wholeText(j)` and `groupText(j, k)` read match j;
// each row also says where its match lies in the view of `text`.
template <typename List, typename WholeText, typename GroupText>
void fillRows(MatchRunView& view, const List& results, ViewPositions positions, std::uint64_t textRevision,
              int subexpressions, WholeText wholeText, GroupText groupText)
{
    const std::size_t matches = results.size();
    ResultRow row;
    row.image = kMatchRowImage;
    row.textRevision = textRevision;
    for (std::size_t j = 0; j < matches; ++j) {
        row.where = positions.spanOf(results[j].whole());
        const std::string text = wholeText(j);
        const RowMatch match{j + 1, text, row.where};
        row.cells.clear();
        for (const FixedColumn& column : fixedResultColumns())
            row.cells.push_back(column.cell(match));
        for (int k = 1; k <= subexpressions; ++k)
            row.cells.push_back(groupText(j, k));
        if (!view.addRow(row))
            return;
        view.pauseAfterRow();
    }
}

} // namespace

void RunMatch(MatchRunView& view)
{
    // Each input is read once; the options and both texts are taken now, and later
    // changes do not reach this run.
    const std::string pattern = view.pattern();
    if (pattern.empty()) {
        view.showInputMessage(gbk(u"请输入正则表达式!"));
        return;
    }
    if (view.testTextIsEmpty()) {
        view.showInputMessage(gbk(u"请提供欲测试文本!"));
        return;
    }
    const RegexOptions options = view.options();
    const std::shared_ptr<const TestText> text = view.testText(options.newEngine ? TestTextForm::Utf16
                                                                                 : TestTextForm::Gbk);
    if (!text)
        return; // the view is gone (the program is ending)
    if (options.newEngine)
        MatchWithNewEngine(view, *text, pattern, options);
    else
        MatchWithStandardEngine(view, *text, pattern, options);
}

void MatchWithStandardEngine(MatchRunView& view, const TestText& testText, const std::string& pattern,
                             const RegexOptions& options)
{
    const std::string& text = testText.gbk();
    StandardRegex engine;
    if (!prepareTable(view))
        return;
    if (!prepareStandardEngine(engine, pattern, options)) {
        showPatternError(view, engine.error());
        return;
    }
    const int subexpressions = engine.subexpressionCount();
    const StandardMatchList results = searchWith(view, engine,
                                                 [&] { return engine.searchAll(text, view.stopToken()); });
    if (results.outcome() == SearchOutcome::Cancelled)
        return;
    // The count goes up before the columns, even for no match: the standard branch keeps
    // the pattern's columns when nothing matched.
    if (!view.setStatus(foundStatus(results.size(), subexpressions, results.outcome()))
        || !addSubexpressionColumns(view, subexpressions))
        return;
    if (results.empty()) {
        showNoMatch(view, results.outcome());
        return;
    }
    const std::string_view searched = std::string_view(text).substr(0, text.find('\0'));
    fillRows(
        view, results, ViewPositions(searched), testText.revision(), subexpressions,
        [&](std::size_t j) { return engine.matchText(results[j], text); },
        [&](std::size_t j, int k) { return engine.submatchText(results[j], text, k); });
}

void MatchWithNewEngine(MatchRunView& view, const TestText& text, const std::string& pattern,
                        const RegexOptions& options)
{
    NewRegex engine;
    if (!prepareTable(view))
        return;
    if (!prepareNewEngine(engine, pattern, options)) {
        showPatternError(view, engine.error());
        return;
    }
    // A run already superseded does not make (or wait for) the UTF-16 copy.
    if (view.stopToken().stop_requested())
        return;
    const NewMatchList results = searchWith(view, engine,
                                            [&] { return engine.searchAll(text.utf16(), 0, view.stopToken()); });
    if (results.outcome() == SearchOutcome::Cancelled)
        return;
    if (results.empty()) {
        showNoMatch(view, results.outcome());
        return;
    }
    const int subexpressions = engine.groupCount(results.front());
    if (!view.setStatus(foundStatus(results.size(), subexpressions, results.outcome()))
        || !addSubexpressionColumns(view, subexpressions))
        return;
    fillRows(
        view, results, ViewPositions(std::u16string_view(engine.text())), text.revision(), subexpressions,
        [&](std::size_t j) { return engine.matchText(results[j]); },
        [&](std::size_t j, int k) { return engine.groupText(results[j], k); });
}

} // namespace regex
