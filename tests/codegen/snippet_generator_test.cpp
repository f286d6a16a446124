// The generator's output: each of the four routines against the expected bytes kept in
// golden/, the template choice and the values of "$$" and "||" over every check-box state,
// the quoting, and patterns that hold the placeholders themselves.
#include "app/codegen/snippet_generator.h"

#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using codegen::buildSnippet;
using codegen::QuotePatternForSnippet;
using codegen::SnippetKind;
using regex::RegexOptions;
using text::gbk;

namespace {

std::string goldenFile(const std::string& name)
{
    std::ifstream file(std::string(QUARVIX_SNIPPET_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The line of `code` that holds `marker`, without its line end.
std::string lineWith(const std::string& code, const std::string& marker)
{
    const std::size_t at = code.find(marker);
    if (at == std::string::npos)
        return "<no line with " + marker + ">";
    const std::size_t begin = code.rfind("\r\n", at) == std::string::npos ? 0 : code.rfind("\r\n", at) + 2;
    return code.substr(begin, code.find("\r\n", at) - begin);
}

const std::string createCall = gbk(u"局_正则.创建 (");
const std::string multiLineLine = gbk(u"局_正则.多行模式 ＝ ");

} // namespace

TEST(SnippetGenerator, EachRoutineFullyFilledInMatchesItsGoldenBytes)
{
    // One fixed pattern with a backslash class, ASCII quotes and all three placeholders.
    const std::string pattern = R"p(^(\d+)"a"||$$@@\s*)p";
    struct Case {
        const char* golden;
        RegexOptions options;
        std::size_t lines;
    };
    const Case cases[] = {
        {"regex_single.txt", {.caseSensitive = false, .multiLine = true, .batch = false, .newEngine = false}, 43},
        {"regex_batch.txt", {.caseSensitive = true, .multiLine = false, .batch = true, .newEngine = false}, 28},
        {"deelx_single.txt", {.caseSensitive = true, .multiLine = true, .batch = false, .newEngine = true}, 35},
        {"deelx_batch.txt", {.caseSensitive = false, .multiLine = false, .batch = true, .newEngine = true}, 31},
    };
    for (const Case& c : cases) {
        const std::string expected = goldenFile(c.golden);
        const std::string code = buildSnippet(pattern, c.options).code;
        EXPECT_EQ(code, expected) << c.golden;

        // What the bytes must also be, independently of the golden file.
        EXPECT_TRUE(code.ends_with("\r\n")) << c.golden;
        std::size_t crlf = 0;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '\n') {
                EXPECT_TRUE(i > 0 && code[i - 1] == '\r') << c.golden << ": bare LF at " << i;
                ++crlf;
            }
            if (code[i] == '\r') {
                EXPECT_TRUE(i + 1 < code.size() && code[i + 1] == '\n') << c.golden << ": bare CR at " << i;
            }
        }
        EXPECT_EQ(crlf, c.lines) << c.golden;
        EXPECT_EQ(code.find('\t'), std::string::npos) << c.golden;
        EXPECT_EQ(text::utf16ToGbk(text::gbkToUtf16(code)), code) << c.golden << " is valid GBK";
    }
}

TEST(SnippetGenerator, TemplateStatusAndPlaceholdersOverAllCheckBoxStates)
{
    const std::string single = gbk(u"提示：生成易语言代码成功!   生成类型: 单个匹配");
    const std::string batch = gbk(u"提示：生成易语言代码成功!   生成类型: 批量匹配");
    const std::string deelx = gbk(u" 【新正则支持库】");
    for (int state = 0; state < 16; ++state) {
        const bool caseSensitive = state & 1, multiLine = state & 2, batchBox = state & 4, newEngine = state & 8;
        const RegexOptions options{
            .caseSensitive = caseSensitive, .multiLine = multiLine, .batch = batchBox, .newEngine = newEngine};
        const auto snippet = buildSnippet("x", options);
        SCOPED_TRACE("case " + std::to_string(caseSensitive) + " multi-line " + std::to_string(multiLine) + " batch "
                     + std::to_string(batchBox) + " new " + std::to_string(newEngine));

        EXPECT_EQ(snippet.status, (batchBox ? batch : single) + (newEngine ? deelx : ""));
        const std::string routine = newEngine ? (batchBox ? gbk(u"新正则_批量匹配") : gbk(u"新正则_单个匹配"))
                                              : (batchBox ? gbk(u"正则_批量匹配_E") : gbk(u"正则_匹配单个"));
        EXPECT_NE(snippet.code.find(gbk(u".子程序 ") + routine + ","), std::string::npos);

        if (newEngine) {
            // 3 case-sensitive, 7 not; the multi-line box makes no difference.
            const std::string mode = caseSensitive ? "3" : "7";
            EXPECT_EQ(lineWith(snippet.code, createCall),
                      gbk(u".如果真 (局_正则.创建 (“x”,") + mode + gbk(u" , ) ＝ 假)  ' 新版正则表达式"));
            EXPECT_EQ(snippet.code.find(multiLineLine), std::string::npos);
        } else {
            EXPECT_EQ(lineWith(snippet.code, createCall),
                      gbk(u".如果真 (局_正则.创建 (“x”, ") + (caseSensitive ? gbk(u"真") : gbk(u"假"))
                          + gbk(u") ＝ 假)"));
            EXPECT_EQ(lineWith(snippet.code, multiLineLine), multiLineLine + (multiLine ? gbk(u"真") : gbk(u"假")));
        }
        for (const char* placeholder : {"$$", "@@", "||"})
            EXPECT_EQ(snippet.code.find(placeholder), std::string::npos) << placeholder << " left over";
    }
}

TEST(SnippetGenerator, QuotingTouchesOnlyAsciiDoubleQuotes)
{
    const std::string quote = gbk(u"\"+#引号+\"");
    struct Case {
        std::string pattern;
        std::string quoted;
    };
    const Case cases[] = {
        {"a\"b", "a" + quote + "b"},
        {"\"\"", quote + quote},
        {"\"", quote},
        {"", ""},
        {gbk(u"“全角”"), gbk(u"“全角”")},
        {R"(\"\\)", "\\" + quote + "\\\\"},
        {" ", " "},
        {"a\r\nb\nc\rd", "a\r\nb\nc\rd"},
        {"$$@@||", "$$@@||"},
        {gbk(u"引号\"汉字"), gbk(u"引号") + quote + gbk(u"汉字")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotePatternForSnippet(c.pattern), c.quoted) << c.pattern;
    EXPECT_EQ(quote.size(), 9u) << "quote, plus, number sign, two characters, plus, quote";
}

TEST(SnippetGenerator, PatternsHoldingPlaceholdersArriveUnchanged)
{
    // "||" is an empty alternative, "$$" and "@@" are plain text to the engines: none of them
    // is the routine's own placeholder once the pattern is in.
    const std::string patterns[] = {"a||b", "$$", "@@", "||", "x$$y@@z||", "(a|)||(|b)", "|||", "$$$"};
    for (const bool newEngine : {false, true}) {
        for (const std::string& pattern : patterns) {
            const RegexOptions options{
                .caseSensitive = true, .multiLine = true, .batch = false, .newEngine = newEngine};
            const auto code = buildSnippet(pattern, options).code;
            const std::string line = lineWith(code, createCall);
            const std::string open = gbk(u"“"), close = gbk(u"”");
            const std::size_t begin = line.find(open) + open.size();
            EXPECT_EQ(line.substr(begin, line.find(close) - begin), pattern) << pattern << " new " << newEngine;
            if (!newEngine) {
                EXPECT_EQ(lineWith(code, multiLineLine), multiLineLine + gbk(u"真")) << pattern;
            }
        }
    }
}

TEST(SnippetGenerator, PatternBytesPassThroughAsTheyAre)
{
    // Line breaks, blanks, backslashes, full-width quotes, Chinese, a "?", and characters
    // outside GBK (four bytes each; their digits are no placeholder): all stand in the
    // routine byte for byte, and read back as the same characters.
    const std::string pattern = gbk(u"第一行\r\n  “引”\\d+\t?\U0001F600\uC548\U00020000") + "\x81\x40";
    const RegexOptions options{.caseSensitive = false, .multiLine = false, .batch = true, .newEngine = false};
    const auto code = buildSnippet(pattern, options).code;
    EXPECT_NE(code.find(gbk(u"(“") + pattern + gbk(u"”, 假)")), std::string::npos);
    EXPECT_NE(text::gbkToUtf16(code).find(u"\U0001F600\uC548\U00020000"), std::u16string::npos);
}
