// The four routines the generator writes, as GBK text with CR LF after every line, and the
// status line that reports each. Placeholders: "@@" the quoted pattern (all four), "$$" the
// case setting or the mode number (all four), "||" the multi-line setting (RegEx only).
#pragma once

#include <string>

namespace codegen {

enum class SnippetKind {
    RegExSingle, // "正则_匹配单个": one match of the RegEx library
    RegExBatch,  // "正则_批量匹配_E": every match of the RegEx library
    DeelxSingle, // "新正则_单个匹配": one match of the DeelxRegEx library
    DeelxBatch,  // "新正则_批量匹配": every match of the DeelxRegEx library
};

struct SnippetTemplate {
    std::string text;   // GBK, each placeholder once
    std::string status; // GBK, the status line after generating it
};

const SnippetTemplate& snippetTemplate(SnippetKind kind);

// Whether the routine is written for the DeelxRegEx library (mode number in "$$", no "||").
constexpr bool isDeelx(SnippetKind kind)
{
    return kind == SnippetKind::DeelxSingle || kind == SnippetKind::DeelxBatch;
}

} // namespace codegen
