// Edit boxes: text crosses as GBK with CR LF line breaks, controls are found by name on
// their parent and go away with it, and every operation works from a worker thread.
#include "platform/edit_box.h"

#include "platform/application.h"
#include "platform/large_text_view.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

using text::gbk;
using namespace platform;

namespace {

// One text case. lines is the line count the view reports, so a closing line break adds an empty
// last line: "a\r\n\r\nb\r\n" counts 4.
struct TextCase {
    std::string text;     // what the program sets
    std::string expected; // what it reads back
    int lines;            // lines on screen
    const char* why;
};

// Shared by the multi-line edit box and the rich edit: both hold program text the same way.
std::vector<TextCase> textCases()
{
    // Even the empty text shows one line. A lone CR and a lone LF each read back as CR LF.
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

// Any widget other than a LargeTextView answers -1, so a control backed by another widget fails
// each line check instead of crashing.
int screenLines(QWidget* widget)
{
    if (auto* view = dynamic_cast<LargeTextView*>(widget))
        return view->lines();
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

// Because screenLines answers -1 for other widgets, this also requires the rich edit to be shown
// by a LargeTextView.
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
    // The widget holds the decoded Unicode with plain LF breaks, while the program reads GBK with
    // CR LF.
    EXPECT_EQ(widgetAs<LargeTextView>(box.handle())->text(), QString::fromUtf16(u"正则\n表达式"));
}

// The edit fields' own menus (Qt's) speak the program's language, as the rest of it does.
TEST_F(EditBoxTest, TheFieldsOwnMenuIsInChinese)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "x"});
    const QStringList texts = contextMenuTexts(widgetAs<LargeTextView>(box.handle())->viewport());
    ASSERT_FALSE(texts.isEmpty());
    // QStringList::filter matches substrings, so each check asks for exactly one item containing
    // that text. "(&C)" is the item's mnemonic marker.
    EXPECT_TRUE(texts.filter(QStringLiteral("复制(&C)")).size() == 1) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("全选")).size() == 1) << texts.join(u'|').toStdString();
}

TEST_F(EditBoxTest, SingleLineBoxKeepsItsText)
{
    // multiLine = false gives a QLineEdit. The ASSERT stops the text checks from running against
    // some other widget.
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
    // named answers something that tests false when its parent has no control of that name.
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
    // The box still holds its old handle, which now refers to nothing, and named on the destroyed
    // parent finds nothing either.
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
    // The rect reads back unchanged as QRect(231, 230, 359, 230), so its four values are x, y,
    // width and height.
    EXPECT_EQ(box.geometry(), QRect(231, 230, 359, 230));

    box.setVisible(true);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(widgetOf(box.handle())->isVisible()) << "shown on screen with its window";
    box.setGeometry({231, 230, 551, 330});
    EXPECT_EQ(box.geometry(), QRect(231, 230, 551, 330));
    // Width -5 and height -6 each become 0, while x = 1 and y = 2 are kept.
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
    // isVisible reports the control's own flag, not whether it is on screen, so it is true under a
    // window never shown.
    EXPECT_TRUE(box.isVisible()) << "visible flag set, although its window is not shown yet";
    destroyWindow(hidden);
}

TEST_F(EditBoxTest, WorkerThreadCallsRunOnTheUiThread)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100});
    std::string readBack;
    // Each of the three calls is made on the worker, so the text read back and the hide seen
    // afterwards on this thread both show the calls reached the UI thread's widget.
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
    // The program's text replaces what was there without an undo step, so after two program sets
    // nothing can be undone.
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100}, {.text = "first"});
    box.setText("second");
    auto* edit = widgetAs<LargeTextView>(box.handle());
    EXPECT_FALSE(edit->isUndoAvailable());
    edit->insert("typed");
    EXPECT_TRUE(edit->isUndoAvailable()) << "the user's own typing can still be undone";
}

// Each change is reported once it is in, whoever makes it; the handler reads the new text.
TEST_F(EditBoxTest, TextChangedComesAfterEveryChange)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100});
    std::vector<std::string> seen;
    // The handler reads box.text() itself, so the report must come only once the new text is in
    // the box.
    box.setOnTextChanged([&] { seen.push_back(box.text()); });
    auto* view = widgetAs<LargeTextView>(box.handle());

    box.setText("set");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "set") << "the program's own text";
    view->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // After setText the caret is at the start, so the typed x goes in front, giving "xset". The
    // Backspace below deletes that x, leaving "set".
    QApplication::sendEvent(view, &key);
    EXPECT_EQ(seen.back(), "xset") << "a typed character, at the caret the new text starts with";
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(view, &back);
    EXPECT_EQ(seen.back(), "set") << "a deleted one";

    const std::size_t before = seen.size();
    // An empty std::function removes the handler.
    box.setOnTextChanged({});
    box.setText("quiet");
    EXPECT_EQ(seen.size(), before) << "an empty handler stops the calls";
}

// A box wraps its lines at its width, as a multi-line edit box does, while its text is
// short; a text of hundreds of kilobytes shows unwrapped, in rows, so that setting it and
// typing in it never lays out all of it.
TEST_F(EditBoxTest, ShortTextWrapsAndALongLineShowsInRows)
{
    const EditBox box = EditBox::create(window, "edit", {10, 10, 200, 100});
    auto* view = widgetAs<LargeTextView>(box.handle());
    const std::string sentence = "words and more words ";
    std::string shortText;
    // The sentence is 21 bytes, so the loop stops at 48 copies, 1008 bytes: short enough to be
    // wrapped.
    while (shortText.size() < 1000)
        shortText += sentence;
    box.setText(shortText);
    EXPECT_EQ(view->wrapMode(), QsciScintilla::WrapWord);
    // The text holds no line break, so it stays one line however many rows wrapping draws.
    EXPECT_EQ(view->lines(), 1) << "wrapping is on screen only";

    std::string longLine;
    // 1 << 20 is 1048576 bytes; 49933 copies of the sentence pass it, giving 1048593 bytes, one
    // line with no break.
    while (longLine.size() < (std::size_t{1} << 20))
        longLine += sentence;
    box.setText(longLine);
    EXPECT_EQ(view->wrapMode(), QsciScintilla::WrapNone);
    // More than 100 lines are reported although the text has no line break. text() still reads
    // back exactly what was set.
    EXPECT_GT(view->lines(), 100) << "a line of a megabyte is shown in rows";
    EXPECT_EQ(box.text(), longLine) << "the rows are not part of the text";

    view->setFocus();
    // Moves the caret to the very end, so the typed x is appended after the last byte.
    view->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(view, &key);
    EXPECT_EQ(box.text(), longLine + "x") << "typed at the end of the long line";

    box.setText(shortText);
    EXPECT_EQ(view->wrapMode(), QsciScintilla::WrapWord) << "wrapped again once the text is short";

    box.setText(longLine);
    view->setStoredSelectionStart(0);
    // The selection covers everything but the last 100 bytes. The text is ASCII, so bytes and
    // characters agree, and Delete leaves exactly those 100 bytes.
    view->setStoredSelectionLength(static_cast<int>(longLine.size()) - 100);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &erase);
    EXPECT_EQ(box.text(), longLine.substr(longLine.size() - 100));
    // Wrapping returns some time after the user's deletion rather than at once, hence messages are
    // pumped for up to 5 s.
    EXPECT_TRUE(pumpMessagesUntil([&] { return view->wrapMode() == QsciScintilla::WrapWord; }, 5000))
        << "wrapped again once the user's deletion made the text short";
}

// A rich edit is not an edit box, though the same kind of view shows both.
TEST_F(EditBoxTest, ARichEditIsNotFoundAsAnEditBox)
{
    RichEdit::create(window, "rich", {10, 10, 200, 100});
    // The rich edit shares the view type of an edit box, yet named does not find it as one; the
    // box created next is found.
    EXPECT_FALSE(EditBox::named(window, "rich"));
    EditBox::create(window, "box", {10, 120, 200, 100});
    EXPECT_TRUE(EditBox::named(window, "box"));
}

} // namespace
