// Template choice, quoting and the placeholder substitution.
#include "app/codegen/snippet_generator.h"

#include "text/gbk_literal.h"

using text::gbk;

namespace codegen {

namespace {

// `text` with every `placeholder` replaced by `value`, scanning left to right; inserted text
// is not scanned again.
std::string substitute(std::string_view text, std::string_view placeholder, std::string_view value)
{
    std::string result;
    result.reserve(text.size() + value.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
        result.append(text, from, at - from);
        result.append(value);
        from = at + placeholder.size();
    }
    result.append(text, from);
    return result;
}

const std::string& yesNo(bool on)
{
    static const std::string yes = gbk(u"真");
    static const std::string no = gbk(u"假");
    return on ? yes : no;
}

} // namespace

SnippetKind snippetKind(const regex::RegexOptions& options)
{
    if (options.newEngine)
        return options.batch ? SnippetKind::DeelxBatch : SnippetKind::DeelxSingle;
    return options.batch ? SnippetKind::RegExBatch : SnippetKind::RegExSingle;
}

std::string QuotePatternForSnippet(std::string_view pattern)
{
    static const std::string quote = gbk(u"\"+#引号+\"");
    return substitute(pattern, "\"", quote);
}

Snippet buildSnippet(std::string_view pattern, const regex::RegexOptions& options)
{
    const SnippetKind kind = snippetKind(options);
    const SnippetTemplate& chosen = snippetTemplate(kind);
    std::string code;
    if (isDeelx(kind)) {
        // The DeelxRegEx routine compiles with the mode number the match run uses: 3, or 7
        // when not case-sensitive.
        code = substitute(chosen.text, "$$", std::to_string(regex::newEngineFlags(options).toInt()));
    } else {
        code = substitute(chosen.text, "$$", yesNo(options.caseSensitive));
        code = substitute(code, "||", yesNo(options.multiLine));
    }
    return {substitute(code, "@@", QuotePatternForSnippet(pattern)), chosen.status};
}

} // namespace codegen
