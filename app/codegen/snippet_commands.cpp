// The generator's commands over their view.
#include "app/codegen/snippet_commands.h"

#include "app/codegen/snippet_generator.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace codegen {

void GenerateSnippet(SnippetView& view)
{
    const std::string pattern = view.pattern();
    if (pattern.empty()) {
        view.showMessage(gbk(u"请输入正则表达式!"), gbk(u"生成易代码信息:"));
        return;
    }
    // The tab comes first, also when the view already shows a routine.
    view.showCodeTab();
    const Snippet snippet = buildSnippet(pattern, view.options());
    view.setCode(snippet.code);
    view.setStatus(snippet.status);
}

void CopyGeneratedCode(SnippetView& view)
{
    const std::string code = view.code();
    if (code.empty()) {
        view.showMessage(gbk(u"请生成易代码后再试!"), gbk(u"生成代码信息:"));
        return;
    }
    view.setStatus(view.copyToClipboard(code) ? gbk(u"提示：复制易语言代码 成功! ")
                                              : gbk(u"提示：复制易语言代码 失败! "));
}

} // namespace codegen
