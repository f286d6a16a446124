// The replace run: input checks, the dialog, the replacement and its one-step display.
#include "app/regex/replace_run.h"

#include "app/regex/search_progress.h"
#include "app/regex/standard_regex.h"
#include "text/gbk_literal.h"

#include <functional>
#include <memory>
#include <optional>

using text::gbk;

namespace regex {

namespace {

struct ConfirmedRun {
    std::stop_token ticket;
    std::string pattern;
    std::shared_ptr<const std::string> text;
    std::string replacement;
};

} // namespace

bool CheckReplaceInput(ReplaceRunView& view)
{
    if (view.pattern().empty()) {
        view.showMessage(gbk(u"请输入正则表达式!"));
        return false;
    }
    if (!view.hasTestText()) {
        view.showMessage(gbk(u"请提供欲测试文本!"));
        return false;
    }
    return true;
}

void AskReplacement(ReplaceRunView& view, ReplaceTickets& tickets)
{
    std::optional<ConfirmedRun> run;
    // The answer, the ticket and the pattern are taken in one step, so tickets follow the
    // order in which the dialogs were confirmed. The test text is read right after, from
    // this thread: a text of megabytes read inside the step would hold up the window.
    view.runStep([&] {
        if (tickets.cancelled())
            return;
        std::optional<std::string> replacement = view.askReplacement(
            gbk(u"替换掉表达式所匹配到的所有文本(包括子匹配文本)"), gbk(u"替换信息"), gbk(u"这里输入替换的文本."));
        if (!replacement || tickets.cancelled())
            return;
        run = ConfirmedRun{tickets.take(), view.pattern(), nullptr, std::move(*replacement)};
    });
    if (!run)
        return;
    run->text = view.testText();
    static const std::string noText;
    RunReplace(view, run->ticket, run->pattern, run->text ? *run->text : noText, run->replacement);
}

void RunReplace(ReplaceRunView& view, std::stop_token ticket, const std::string& pattern, const std::string& text,
                const std::string& replacement)
{
    const auto current = [&] { return !ticket.stop_requested(); };
    std::optional<std::string> result;
    {
        StandardRegex engine; // case-sensitive, single-line
        if (!engine.create(pattern)) {
            view.runStep([&] {
                if (!current())
                    return;
                view.showReplaceTab();
                view.setStatus(gbk(u"提示：正则表达式错误!") + describePatternError(engine.error()));
                view.showMessage(gbk(u"正则表达式错误!"));
            });
            return;
        }
        const auto progress = std::make_shared<SearchProgress>();
        engine.setProgress(progress.get());
        view.replaceStarted(progress);
        result = engine.replace(text, replacement, ticket);
        engine.setProgress(nullptr);
        progress->finish();
    }
    if (!current())
        return;
    std::function<void()> showResult;
    if (result)
        showResult = view.prepareResult(std::move(*result));
    view.runStep([&] {
        if (!current())
            return;
        view.showReplaceTab();
        if (showResult) {
            showResult();
            view.setStatus(gbk(u"提示：替换成功!"));
        } else {
            view.setStatus(gbk(u"提示：替换中途停止, 未替换任何文本!"));
        }
    });
}

} // namespace regex
