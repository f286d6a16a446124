// Edit boxes: text crosses as GBK with CR LF line breaks, controls are found by name on
// their parent and go away with it, and every operation works from a worker thread.
#include "platform/edit_box.h"

#include "platform/application.h"
#include "platform/large_text_view.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

using text::gbk;
using namespace platform;

namespace {

struct TextCase {
    std::string text;     // what the program sets
    std::string expected; // what it reads back
    int lines;            // lines on screen
    const char* why;
};

// Shared by the multi-line edit box and the rich edit: both hold program text the same way.
std::vector<TextCase> textCases()
{
    return {
        {"", "", 1, "empty"},
        {"abc", "abc", 1, "ASCII"},
        {gbk(u"中文\r\n第二行"), gbk(u"中文\r\n第二行"), 2, "GBK double-byte characters and one CR LF"},
        {"a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", 4, "an empty line and a closing line break"},
        {"a\nb", "a\r\nb", 2, "a lone LF is a line break and comes back as CR LF"},
        {"a\rb", "a\r\nb", 2, "a lone CR is a line break and comes back as CR LF"},
        {"tab\there", "tab\there", 1, "TAB stays"},
        {gbk(u"全角：，"), gbk(u"全角：，"), 1, "full-width punctuation"},
    };
}

int screenLines(QWidget* widget)
{
    if (auto* edit = dynamic_cast<QPlainTextEdit*>(widget))
        return edit->document()->blockCount();
    if (auto* rich = dynamic_cast<LargeTextView*>(widget))
        return rich->lines();
    return -1;
}

class EditBoxTest : public ControlFixture { };

TEST_F(EditBoxTest, MultiLineTextRoundTripsAsGbkWithCrLf)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100});
    for (const TextCase& c : textCases()) {
        box.setText(c.text);
        EXPECT_EQ(box.text(), c.expected) << c.why;
        EXPECT_EQ(screenLines(widgetOf(box.handle())), c.lines) << c.why;
    }
}

TEST_F(EditBoxTest, RichEditHoldsTextLikeTheEditBox)
{
    const RichEdit edit = RichEdit::create(window, "rich", {10, 10, 200, 100});
    for (const TextCase& c : textCases()) {
        edit.setText(c.text);
        EXPECT_EQ(edit.text(), c.expected) << c.why;
        EXPECT_EQ(screenLines(widgetOf(edit.handle())), c.lines) << c.why;
    }
}

TEST_F(EditBoxTest, ScreenShowsTheDecodedCharacters)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = gbk(u"正则\r\n表达式")});
    EXPECT_EQ(widgetAs<QPlainTextEdit>(box.handle())->toPlainText(), QString::fromUtf16(u"正则\n表达式"));
}

// The edit fields' own menus (Qt's) speak the program's language, as the rest of it does.
TEST_F(EditBoxTest, TheFieldsOwnMenuIsInChinese)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "x"});
    const QStringList texts = contextMenuTexts(widgetAs<QPlainTextEdit>(box.handle())->viewport());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.filter(QStringLiteral("复制(&C)")).size() == 1) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("全选")).size() == 1) << texts.join(u'|').toStdString();
}

TEST_F(EditBoxTest, SingleLineBoxKeepsItsText)
{
    const EditBox box = EditBox::create(window, "line", {10, 10, 200, 20},
                                        {.text = gbk(u"关键字"), .multiLine = false});
    ASSERT_NE(widgetAs<QLineEdit>(box.handle()), nullptr);
    EXPECT_EQ(box.text(), gbk(u"关键字"));
    box.setText("abc");
    EXPECT_EQ(box.text(), "abc");
}

TEST_F(EditBoxTest, FoundByNameOnItsParentOnly)
{
    const std::string name = gbk(u"编辑框_正则表达式");
    const EditBox created = EditBox::create(window, name, {10, 10, 200, 100}, {.text = "x"});
    EXPECT_EQ(EditBox::named(window, name).handle(), created.handle());
    EXPECT_FALSE(EditBox::named(window, "other"));

    TopLevelWindowOptions options;
    const WindowHandle otherWindow = createTopLevelWindow(options);
    EXPECT_FALSE(EditBox::named(otherWindow, name)) << "names are per parent window";
    destroyWindow(otherWindow);
}

TEST_F(EditBoxTest, GoesAwayWithItsParent)
{
    TopLevelWindowOptions options;
    const WindowHandle parent = createTopLevelWindow(options);
    const EditBox box = EditBox::create(parent, "edit", {0, 0, 50, 50}, {.text = "kept"});
    ASSERT_TRUE(box.exists());
    destroyWindow(parent);
    EXPECT_FALSE(box.exists());
    EXPECT_FALSE(EditBox::named(parent, "edit"));
    // Operations on the gone control do nothing and answer defaults.
    box.setText("x");
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.geometry(), QRect());
}

TEST_F(EditBoxTest, VisibilityGeometryAndReadOnly)
{
    const EditBox box = EditBox::create(window, "edit", {231, 230, 359, 230},
                                        {.text = {}, .readOnly = true, .visible = false});
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.geometry(), QRect(231, 230, 359, 230));

    box.setVisible(true);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(widgetOf(box.handle())->isVisible()) << "shown on screen with its window";
    box.setGeometry({231, 230, 551, 330});
    EXPECT_EQ(box.geometry(), QRect(231, 230, 551, 330));
    box.setGeometry({1, 2, -5, -6});
    EXPECT_EQ(box.geometry(), QRect(1, 2, 0, 0)) << "a negative size is an empty control, not a flipped one";
    box.setReadOnly(false);
    EXPECT_FALSE(box.isReadOnly());
}

TEST_F(EditBoxTest, HiddenWindowKeepsTheControlsOwnVisibility)
{
    TopLevelWindowOptions options;
    const WindowHandle hidden = createTopLevelWindow(options);
    const EditBox box = EditBox::create(hidden, "edit", {0, 0, 50, 50});
    EXPECT_TRUE(box.isVisible()) << "visible flag set, although its window is not shown yet";
    destroyWindow(hidden);
}

TEST_F(EditBoxTest, WorkerThreadCallsRunOnTheUiThread)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100});
    std::string readBack;
    runOnWorker([&] {
        box.setText(gbk(u"替换结果\r\nok"));
        readBack = box.text();
        box.setVisible(false);
    });
    EXPECT_EQ(readBack, gbk(u"替换结果\r\nok"));
    EXPECT_FALSE(box.isVisible());
}

TEST_F(EditBoxTest, ProgramTextIsNotKeptForUndo)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "first"});
    box.setText("second");
    auto* edit = widgetAs<QPlainTextEdit>(box.handle());
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    edit->insertPlainText("typed");
    EXPECT_TRUE(edit->document()->isUndoAvailable()) << "the user's own typing can still be undone";
}

TEST_F(EditBoxTest, TextPreparedOnAWorkerShowsAsIfSetDirectly)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "first"});
    auto* edit = widgetAs<QPlainTextEdit>(box.handle());
    const QFont font = edit->document()->defaultFont();
    // Each worker ends before its text is shown: a text laid out by the worker would use
    // its font data after that and crash (the single-line cases show it).
    for (const TextCase& c : textCases()) {
        PreparedText prepared;
        runOnWorker([&] { prepared = box.prepareText(c.text); });
        ASSERT_TRUE(prepared.isReady()) << c.why;
        box.setText(std::move(prepared));
        EXPECT_FALSE(prepared.isReady()) << "the view has taken it";
        EXPECT_EQ(box.text(), c.expected) << c.why;
        EXPECT_EQ(screenLines(edit), c.lines) << c.why;
        EXPECT_EQ(edit->document()->defaultFont(), font) << c.why;
        EXPECT_EQ(edit->document()->parent(), edit) << "owned by the view";
    }
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    edit->insertPlainText("typed");
    EXPECT_EQ(box.text(), "typed" + gbk(u"全角：，")) << "the adopted text is edited as usual";
    EXPECT_TRUE(edit->document()->isUndoAvailable());
}

TEST_F(EditBoxTest, APreparedTextNeverShownIsReleased)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "kept"});
    QPointer<QTextDocument> document;
    QPointer<const QTextDocument> neverShown;
    runOnWorker([&] {
        PreparedText prepared = box.prepareText("dropped");
        document = prepared.release();
        PreparedText again = box.prepareText("dropped too"); // destroyed here, on the worker
        neverShown = again.document();
    });
    ASSERT_TRUE(document);
    delete document.data(); // released to the caller: its to delete
    EXPECT_TRUE(pumpMessagesUntil([&] { return !neverShown; }, 5000))
        << "the text destroyed on the worker is released on the user-interface thread";
    EXPECT_EQ(box.text(), "kept");

    const EditBox line = EditBox::create(window, "line", {10, 120, 200, 20}, {.text = "", .multiLine = false});
    line.setText(line.prepareText(gbk(u"单行")));
    EXPECT_EQ(line.text(), gbk(u"单行")) << "a single-line box takes a prepared text as well";
    box.setText(PreparedText());
    EXPECT_EQ(box.text(), "") << "nothing prepared clears the box";
}

} // namespace
