// "生成代码 " and "复制代码" over a recorded view: the empty pattern and the empty view refused
// in their boxes, the tab shown before the view is written, one write replacing the old
// text, and the status line after a copy that worked and after one that failed.
#include "app/codegen/snippet_commands.h"

#include "app/codegen/snippet_generator.h"
#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using text::gbk;

namespace {

// The text and title of one message box, compared as a pair.
struct Message {
    std::string text;
    std::string title;
    bool operator==(const Message&) const = default;
};

// Every call in order, so a test sees what came first.
class RecordedSnippetView : public codegen::SnippetView {
public:
    // Pattern, options and view text come from fields the test sets; the calls log records only
    // the methods that act on the view.
    std::string pattern() override { return patternText; }
    regex::RegexOptions options() override { return runOptions; }
    void showMessage(const std::string& text, const std::string& title) override
    {
        messages.push_back({text, title});
        calls.push_back("message");
    }
    void showCodeTab() override { calls.push_back("tab"); }
    std::string code() override { return view; }
    void setCode(const std::string& text) override
    {
        view = text;
        calls.push_back("code");
    }
    // The attempt is logged even when it fails, but the text is stored only on success, so an
    // empty clipboard shows a copy that was refused or failed.
    bool copyToClipboard(const std::string& text) override
    {
        calls.push_back("clipboard");
        if (clipboardWorks)
            clipboard = text;
        return clipboardWorks;
    }
    void setStatus(const std::string& text) override
    {
        status = text;
        calls.push_back("status");
    }

    std::string patternText;
    regex::RegexOptions runOptions;
    std::string view;
    std::optional<std::string> clipboard;
    bool clipboardWorks = true;
    // Starts at the bare prefix so a test can see whether a command wrote the status line.
    std::string status = gbk(u"提示：");
    std::vector<Message> messages;
    std::vector<std::string> calls;
};

} // namespace

TEST(GenerateSnippet, TheEmptyPatternIsRefusedAndNothingElseChanges)
{
    RecordedSnippetView view;
    view.view = "old";
    codegen::GenerateSnippet(view);
    // An empty pattern ends the command at the message box: no tab switch, no code written, no
    // status.
    EXPECT_EQ(view.messages, (std::vector<Message>{{gbk(u"请输入正则表达式!"), gbk(u"生成易代码信息:")}}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"message"})) << "no tab, no view, no status";
    EXPECT_EQ(view.view, "old");
}

TEST(GenerateSnippet, ASingleBlankIsAPatternAndTheTabComesFirst)
{
    RecordedSnippetView view;
    // A single blank is not treated as empty, so the pattern is not trimmed before the check; the
    // tab is shown before the code is written, then the status.
    view.patternText = " ";
    codegen::GenerateSnippet(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"tab", "code", "status"}));
    EXPECT_EQ(view.view, codegen::buildSnippet(" ", view.runOptions).code);
    EXPECT_NE(view.view.find(gbk(u"(“ ”,")), std::string::npos);
    // Default options give batch mode with the new library, as the status suffix shows.
    EXPECT_EQ(view.status, gbk(u"提示：生成易语言代码成功!   生成类型: 批量匹配 【新正则支持库】"))
        << "the start states: batch and new-library mode";
}

TEST(GenerateSnippet, TheViewIsReplacedNotAppendedTo)
{
    RecordedSnippetView view;
    view.patternText = "a";
    codegen::GenerateSnippet(view);
    const std::string first = view.view;
    view.patternText = "b";
    // With newEngine off the status loses the library suffix, and the view holds only the second
    // snippet.
    view.runOptions.newEngine = false;
    codegen::GenerateSnippet(view);
    EXPECT_EQ(view.view, codegen::buildSnippet("b", view.runOptions).code);
    EXPECT_EQ(view.view.find(first), std::string::npos);
    EXPECT_EQ(view.status, gbk(u"提示：生成易语言代码成功!   生成类型: 批量匹配"));
}

TEST(CopyGeneratedCode, AnEmptyViewIsRefusedAndTheClipboardAndStatusStay)
{
    RecordedSnippetView view;
    // The default view is empty, so the copy is refused with a box and the clipboard stays unset.
    codegen::CopyGeneratedCode(view);
    EXPECT_EQ(view.messages, (std::vector<Message>{{gbk(u"请生成易代码后再试!"), gbk(u"生成代码信息:")}}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"message"}));
    EXPECT_FALSE(view.clipboard.has_value());
    EXPECT_EQ(view.status, gbk(u"提示："));
}

TEST(CopyGeneratedCode, CopiesWhateverTheViewHoldsAndReportsTheOutcome)
{
    RecordedSnippetView view;
    view.view = gbk(u"手写的文本\r\n"); // not from the generator: copied all the same
    codegen::CopyGeneratedCode(view);
    EXPECT_EQ(view.clipboard, view.view);
    EXPECT_EQ(view.status, gbk(u"提示：复制易语言代码 成功! "));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"clipboard", "status"})) << "no tab switch";

    // A failed copy only changes the status to the failure text; no message box appears.
    view.clipboardWorks = false;
    view.clipboard.reset();
    codegen::CopyGeneratedCode(view);
    EXPECT_EQ(view.status, gbk(u"提示：复制易语言代码 失败! "));
    EXPECT_TRUE(view.messages.empty()) << "a failed copy shows no box";
}
