// The rich edit: find forward, the stored selection with its -1 rules, character formats,
// the editing commands (also as messages) and the right-button release.
#include "platform/rich_edit.h"

#include "platform/application.h"
#include "platform/detail/row_breaks.h"
#include "platform/large_text_view.h"
#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"
#include "text/gbk_text.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using text::gbk;
using namespace platform;

namespace {

class RichEditTest : public ControlFixture {
protected:
    RichEdit make(const std::string& text)
    {
        return RichEdit::create(window, "rich", {10, 10, 300, 200}, {.text = text});
    }
};

// A worker reads a big text in slices between which the UI thread serves; the result is the
// whole text, and readers of an unchanged text share one copy until the text changes.
TEST_F(RichEditTest, SnapshotsReadOffTheUiThreadAreWholeAndShared)
{
    std::string text;
    for (int line = 0; line < 60000; ++line)
        text += "line " + std::to_string(line) + gbk(u" 正则 ") + std::string(30, 'x') + "\r\n";
    text += gbk(u"最后一行");
    const RichEdit edit = make(text);
    std::shared_ptr<const std::string> first, second, afterChange;
    runOnWorker([&] {
        first = edit.textSnapshot();
        second = edit.textSnapshot();
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), text.size());
    EXPECT_TRUE(*first == text) << "the slices join into the whole text";
    EXPECT_EQ(first, second) << "an unchanged text is read once";
    EXPECT_EQ(edit.textSnapshot(), first) << "the UI thread sees the same copy";

    edit.setText("changed");
    runOnWorker([&] { afterChange = edit.textSnapshot(); });
    ASSERT_TRUE(afterChange);
    EXPECT_EQ(*afterChange, "changed");
    EXPECT_EQ(RichEdit().textSnapshot(), nullptr) << "no control";
}

// The UTF-16 form read off the UI thread is the program text decoded, slice by slice: CR LF
// for each line break, characters beyond GBK whole, Chinese across slice ends intact.
TEST_F(RichEditTest, WideSnapshotsAreTheGbkTextDecoded)
{
    std::string text;
    for (int line = 0; line < 40000; ++line)
        text += "line " + std::to_string(line) + gbk(u" 正则表达式") + std::string(line % 7, 'y') + "\r\n";
    const RichEdit edit = make(text);
    auto* view = widgetAs<LargeTextView>(edit.handle());
    ASSERT_NE(view, nullptr);
    view->append(QString::fromUtf8("\xF0\x9F\x98\x80\xE2\x82\xAC")); // an emoji and the euro sign
    std::shared_ptr<const std::u16string> wide, again, afterChange;
    std::shared_ptr<const std::string> bytes;
    runOnWorker([&] {
        wide = edit.wideTextSnapshot();
        again = edit.wideTextSnapshot();
        bytes = edit.textSnapshot();
    });
    ASSERT_TRUE(wide && bytes);
    EXPECT_TRUE(*wide == text::gbkToUtf16(*bytes)) << "the same text as the GBK form";
    EXPECT_EQ(wide->substr(wide->size() - 3), u"\U0001F600\u20AC");
    EXPECT_EQ(wide, again) << "an unchanged text is read once";
    EXPECT_EQ(edit.wideTextSnapshot(), wide) << "the UI thread sees the same copy";

    edit.setText(gbk(u"新\r\n"));
    runOnWorker([&] { afterChange = edit.wideTextSnapshot(); });
    ASSERT_TRUE(afterChange);
    EXPECT_EQ(*afterChange, u"新\r\n");
    EXPECT_EQ(RichEdit().wideTextSnapshot(), nullptr) << "no control";
}

// A text of megabytes goes into a document filled off the UI thread and then shown whole: as
// setText would put it, into a read-only view too, with the document's own settings the
// view's (as a view's first document has them), nothing kept for undo and typing then kept.
TEST_F(RichEditTest, ADocumentFilledOnAWorkerShowsAsTheWholeText)
{
    using Sci = QsciScintillaBase;
    const std::string text = gbk(u"中文\r\n\r\nline\r\n尾");
    const RichEdit fresh = make("");
    auto* freshView = widgetAs<LargeTextView>(fresh.handle());
    ASSERT_NE(freshView, nullptr);
    // Settings the editor keeps with each document rather than with the view.
    const auto documentSettings = [](LargeTextView& view) {
        std::vector<long> settings;
        for (const unsigned message : {Sci::SCI_GETCODEPAGE, Sci::SCI_GETEOLMODE, Sci::SCI_GETTABWIDTH, Sci::SCI_GETINDENT,
                                       Sci::SCI_GETUSETABS, Sci::SCI_GETLINECHARACTERINDEX, Sci::SCI_GETUNDOCOLLECTION,
                                       Sci::SCI_GETLINEENDTYPESALLOWED})
            settings.push_back(view.SendScintilla(message));
        return settings;
    };

    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only view" : "editable view");
        const RichEdit edit = make("ab");
        auto* view = widgetAs<LargeTextView>(edit.handle());
        ASSERT_NE(view, nullptr);
        edit.setSelectionStart(1);
        edit.setSelectionLength(1);
        edit.setReadOnly(readOnly);
        ScreenDocument document;
        bool filled = false;
        runOnWorker([&] {
            document = edit.newDocument();
            filled = document.fill(text);
        });
        ASSERT_TRUE(filled);
        EXPECT_EQ(edit.text(), "ab") << "nothing changes until the document is shown";
        edit.showDocument(std::move(document));
        EXPECT_EQ(edit.text(), text);
        EXPECT_EQ(*edit.textSnapshot(), text) << "the snapshot follows the shown text";
        EXPECT_EQ(edit.characterCount(), 10);
        EXPECT_EQ(edit.selectionStart(), 0);
        EXPECT_EQ(edit.selectionLength(), 0);
        EXPECT_EQ(edit.isReadOnly(), readOnly);
        EXPECT_FALSE(view->isUndoAvailable());
        EXPECT_EQ(documentSettings(*view), documentSettings(*freshView));
        if (!readOnly) {
            edit.setSelectionStart(edit.characterCount());
            QTest::keyClicks(view, "z");
            EXPECT_EQ(edit.text(), text + "z");
            view->undo();
            EXPECT_EQ(edit.text(), text) << "typing after the document is kept for undo";
        }
    }
    EXPECT_TRUE(RichEdit().newDocument().isNull()) << "no control";
}

TEST_F(RichEditTest, FindForwardCaseSensitive)
{
    struct Case {
        std::string text, keyword;
        int from, expected;
        const char* why;
    };
    const Case cases[] = {
        {"abcabc", "abc", 0, 0, "first occurrence"},
        {"abcabc", "abc", 1, 3, "from one past the first"},
        {"abcabc", "abc", 3, 3, "an occurrence right at the start position counts"},
        {"abcabc", "abc", 4, -1, "none left"},
        {"abcabc", "ABC", 0, -1, "case-sensitive"},
        {"aaa", "aa", 1, 1, "overlapping occurrences"},
        {"abc", "", 0, -1, "empty keyword"},
        {"abc", "b", -5, 1, "a start below 0 searches from the beginning"},
        {"abc", "b", 100, -1, "a start past the end"},
        {gbk(u"中文abc"), "abc", 0, 2, "a double-byte character is one position"},
        {gbk(u"中文abc"), gbk(u"文"), 0, 1, "GBK keyword"},
        {"ab\r\ncd", "cd", 0, 3, "CR LF is one position"},
        {"ab\r\ncd", "b\r\nc", 0, -1, "an occurrence does not span a line break"},
        {"", "a", 0, -1, "empty text"},
    };
    const RichEdit edit = make("");
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.find(c.keyword, c.from), c.expected) << c.why;
    }
}

TEST_F(RichEditTest, SelectionFollowsTheStoredStartAndLength)
{
    // Each step sets one value, then the selection on screen is checked.
    struct Step {
        enum { Start, Length } what;
        int value;
        int start, length;
        const char* why;
    };
    const Step steps[] = {
        {Step::Start, 2, 2, 0, "start alone selects the stored length 0"},
        {Step::Length, 3, 2, 3, "length from the stored start"},
        {Step::Start, -5, 0, 3, "a start below 0 becomes 0"},
        {Step::Length, -1, 0, 11, "-1 selects the whole text"},
        {Step::Start, 6, 0, 11, "with length -1 stored the whole text stays selected"},
        {Step::Length, 0, 6, 0, "length 0 leaves the caret at the stored start"},
        {Step::Length, -7, 0, 11, "a length below -1 becomes -1"},
        {Step::Length, 100, 6, 5, "a length past the end stops at the end"},
        {Step::Start, 100, 11, 0, "a start past the end stops at the end"},
        {Step::Start, 4, 4, 7, "the stored length 100 applies from the new start"},
    };
    const RichEdit edit = make("hello world");
    for (const Step& s : steps) {
        if (s.what == Step::Start)
            edit.setSelectionStart(s.value);
        else
            edit.setSelectionLength(s.value);
        EXPECT_EQ(edit.selectionStart(), s.start) << s.why;
        EXPECT_EQ(edit.selectionLength(), s.length) << s.why;
    }
}

TEST_F(RichEditTest, UserSelectionBecomesTheStoredOne)
{
    const RichEdit edit = make("hello world");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    view->SendScintilla(LargeTextView::SCI_SETSEL, 7, 9L); // as a drag with the mouse would
    EXPECT_EQ(edit.selectionStart(), 7);
    EXPECT_EQ(edit.selectionLength(), 2);
    edit.setSelectionLength(0);
    EXPECT_EQ(edit.selectionStart(), 7) << "the caret stays where the user's selection began";
    EXPECT_EQ(edit.selectionLength(), 0);
}

TEST_F(RichEditTest, SettingTextResetsTheSelection)
{
    const RichEdit edit = make("hello world");
    edit.setSelectionStart(3);
    edit.setSelectionLength(4);
    edit.setText("new text");
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_EQ(edit.selectionLength(), 0);
    edit.setSelectionLength(3);
    EXPECT_EQ(edit.selectionStart(), 0) << "the stored start went back to 0 with the text";
}

TEST_F(RichEditTest, CharacterFormatAppliesToTheSelectionOnly)
{
    const RichEdit edit = make("abcabc");
    const CharFormat hit{.fontName = gbk(u"宋体"), .pointSize = 9, .bold = true, .colour = 0x2222DD};
    edit.setSelectionStart(3);
    edit.setSelectionLength(3);
    edit.setSelectionFormat(hit);

    EXPECT_EQ(edit.formatAt(3), hit);
    EXPECT_EQ(edit.formatAt(5), hit);
    EXPECT_FALSE(edit.formatAt(2).bold);
    EXPECT_FALSE(edit.formatAt(2).colour);

    // The colour is in platform order (red in the low byte): 0x2222DD is red DD.
    auto* view = widgetAs<LargeTextView>(edit.handle());
    const long style = view->SendScintilla(LargeTextView::SCI_GETSTYLEAT, 4);
    EXPECT_EQ(view->SendScintilla(LargeTextView::SCI_STYLEGETFORE, static_cast<unsigned long>(style)), 0x2222DD);

    // A plain format over the whole text removes every mark.
    edit.setSelectionLength(-1);
    edit.setSelectionFormat({.fontName = gbk(u"宋体"), .pointSize = 9, .colour = std::nullopt});
    edit.setSelectionLength(0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(edit.formatAt(i).bold) << i;
        EXPECT_FALSE(edit.formatAt(i).colour) << "automatic colour at " << i;
    }
    EXPECT_EQ(edit.text(), "abcabc") << "formats leave the text alone";
}

TEST_F(RichEditTest, FoundRangeCountsPositionsNotBytes)
{
    struct Case {
        std::string text, keyword;
        int from;
        TextRange expected;
        const char* why;
    };
    const Case cases[] = {
        {gbk(u"中文abc中文"), gbk(u"中文"), 0, {0, 2}, "two double-byte characters are two positions"},
        {gbk(u"中文abc中文"), gbk(u"中文"), 1, {5, 2}, "the next one"},
        {gbk(u"中文abc"), "abc", 0, {2, 3}, "ASCII after double-byte characters"},
        {"abc", "x", 0, {-1, 0}, "none"},
        {"abc", "", 0, {-1, 0}, "an empty keyword finds nothing"},
    };
    const RichEdit edit = make("");
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.findRange(c.keyword, c.from), c.expected) << c.why;
        EXPECT_EQ(edit.find(c.keyword, c.from), c.expected.start) << c.why;
    }
}

TEST_F(RichEditTest, ANewTextCarriesNoFormatFromTheOldOne)
{
    // The caret sits in a marked run when the text is replaced, as after a search.
    const RichEdit edit = make("abc");
    edit.setSelectionStart(0);
    edit.setSelectionLength(3);
    edit.setSelectionFormat({.bold = true, .colour = 0x2222DD});
    edit.setText("xyz");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(edit.formatAt(i), CharFormat{}) << i;
}

TEST_F(RichEditTest, TheControlFontIsSetByFamilyAndSize)
{
    const RichEdit edit = make("abc");
    auto* view = widgetAs<QWidget>(edit.handle());
    const QString family = view->font().family();
    edit.setFont("", 11);
    EXPECT_EQ(view->font().pointSize(), 11);
    EXPECT_EQ(view->font().family(), family) << "an empty family keeps the family";
    edit.setFont("DejaVu Sans Mono", 0);
    EXPECT_EQ(view->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(view->font().pointSize(), 11) << "size 0 keeps the size";
}

TEST_F(RichEditTest, AWholeTextFormatAppliesAgainAfterAnyChange)
{
    // Giving the whole text the same format twice in a row changes nothing the second time;
    // every change in between, typing in a mark's format too, is formatted again. Formats are
    // not part of the undo history: an undo leaves them as they are.
    const RichEdit edit = make("abcdef");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    const CharFormat plain{.pointSize = 9};
    const CharFormat mark{.pointSize = 9, .bold = true, .colour = 0x2222DD};
    const auto markFirstThree = [&] {
        edit.setSelectionStart(0);
        edit.setSelectionLength(3);
        edit.setSelectionFormat(mark);
    };
    const auto plainAll = [&] {
        edit.setSelectionLength(-1);
        edit.setSelectionFormat(plain);
        edit.setSelectionLength(0);
    };
    markFirstThree();
    plainAll();
    plainAll();
    EXPECT_EQ(edit.formatAt(0), plain);

    markFirstThree();
    plainAll();
    EXPECT_EQ(edit.formatAt(0), plain) << "after a new mark";

    view->undo();
    EXPECT_EQ(edit.formatAt(0), plain) << "after an undo";
    EXPECT_EQ(edit.text(), "abcdef");

    edit.setSelectionStart(6);
    edit.setSelectionLength(0);
    edit.setSelectionFormat(mark); // what is typed next
    QTest::keyClicks(view, "g");
    ASSERT_EQ(edit.formatAt(6), mark);
    plainAll();
    EXPECT_EQ(edit.formatAt(6), plain) << "after typing";
}

TEST_F(RichEditTest, FormatOfAPositionOutsideTheTextIsTheDefault)
{
    const RichEdit edit = make("ab");
    EXPECT_EQ(edit.formatAt(-1), CharFormat{});
    EXPECT_EQ(edit.formatAt(2), CharFormat{});
}

TEST_F(RichEditTest, EditingMessagesCutCopyPasteAndClear)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const RichEdit edit = make("one two three");

    edit.setSelectionStart(4);
    edit.setSelectionLength(3);
    sendMessage(edit.handle(), WM_COPY);
    EXPECT_EQ(clipboard->text(), "two");

    sendMessage(edit.handle(), WM_CUT);
    EXPECT_EQ(edit.text(), "one  three");

    edit.setSelectionStart(0);
    edit.setSelectionLength(4);
    sendMessage(edit.handle(), WM_CLEAR);
    EXPECT_EQ(edit.text(), " three");
    EXPECT_EQ(clipboard->text(), "two") << "clear does not touch the clipboard";

    edit.setSelectionStart(0);
    edit.setSelectionLength(0);
    sendMessage(edit.handle(), WM_PASTE);
    EXPECT_EQ(edit.text(), "two three");
}

TEST_F(RichEditTest, PastedCrLfTextIsOneLineBreakPerLine)
{
    // Copied table rows come as TAB and CR LF text; each CR LF must stay one line break.
    const RichEdit edit = make("");
    QGuiApplication::clipboard()->setText(QStringLiteral("\tA\tB\r\n\tC\tD\r\n"));
    edit.paste();
    EXPECT_EQ(edit.text(), "\tA\tB\r\n\tC\tD\r\n");
    EXPECT_EQ(widgetAs<LargeTextView>(edit.handle())->lines(), 3);
    EXPECT_EQ(edit.characterCount(), 10);
}

// A paste of megabytes goes in piece by piece as UTF-8: a character, a CR LF pair or a lone CR
// on a piece's edge arrives whole, whatever the line lengths, both for a text the clipboard
// shares with this program and for another program's bytes, decoded for this paste alone.
TEST_F(RichEditTest, ABigPasteArrivesWholeAcrossItsPieces)
{
    const auto shared = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    const auto foreignBytes = [](const QString& text) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
        QGuiApplication::clipboard()->setMimeData(data.release());
    };
    QString lines;
    while (lines.size() < 3 * LargeTextView::kUndoablePasteChars)
        lines += QStringLiteral("行 %1 中文\r\n").arg(lines.size());
    QString longLine;
    while (longLine.size() < 3 * LargeTextView::kUndoablePasteChars)
        longLine += QStringLiteral("汉字ab");
    const QString mixed = lines + longLine + QStringLiteral("\r\r\nend\r");
    const std::function<void(const QString&)> offers[] = {shared, foreignBytes};
    for (const auto& offer : offers) {
        for (const QString& pasted : {lines, longLine, mixed}) {
            const RichEdit edit = make("");
            offer(pasted);
            edit.paste();
            QString lineFeeds = pasted;
            lineFeeds.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            lineFeeds.replace(u'\r', u'\n');
            const QString expected = QString(lineFeeds).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            EXPECT_TRUE(edit.text() == text::utf16ToGbk(expected.toStdU16String())) << "pasted text changed";
            EXPECT_EQ(edit.characterCount(), lineFeeds.size()) << "a line break is one position";
        }
    }
}

// A text of megabytes crosses into the view in pieces; a piece never ends inside a four-byte
// character, whose second and fourth bytes are digits, even in a line without a break.
TEST_F(RichEditTest, AMegabyteLineOfFourByteCharactersComesBackWhole)
{
    std::u16string line;
    while (line.size() < 3 * (std::size_t{1} << 20))
        line += u"😀7𠀀,";
    const std::string gbk = text::utf16ToGbk(line);
    const RichEdit edit = make(gbk);
    EXPECT_TRUE(edit.text() == gbk) << "a character cut between two pieces";
}

TEST_F(RichEditTest, ReadOnlyRefusesChangesButCopies)
{
    const RichEdit edit = make("keep");
    edit.setReadOnly(true);
    edit.setSelectionLength(-1);
    QGuiApplication::clipboard()->setText("x");
    edit.paste();
    edit.deleteSelection();
    edit.cut();
    EXPECT_EQ(edit.text(), "keep");
    edit.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep");
}

// Without a handler of its own for the right button, the view shows the editor's menu, in
// the same words as the edit fields' menus.
TEST_F(RichEditTest, TheEditorsOwnMenuIsInChinese)
{
    const RichEdit edit = make("text");
    const QStringList texts = contextMenuTexts(widgetAs<LargeTextView>(edit.handle())->viewport());
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                           QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                           QStringLiteral("全选")}));
}

TEST_F(RichEditTest, RightButtonReleaseReportsTheScreenPoint)
{
    const RichEdit edit = make("text");
    std::vector<QPoint> points;
    edit.setOnRightButtonUp([&](QPoint screen) { points.push_back(screen); });
    QWidget* viewport = widgetAs<LargeTextView>(edit.handle())->viewport();

    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 15));
    EXPECT_TRUE(points.empty()) << "not on the press";
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(20, 15));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], viewport->mapToGlobal(QPoint(20, 15)));

    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(points.size(), 1u) << "the left button is not reported";
}

// Megabytes go in piece by piece: between lines, or within one long line between characters.
TEST_F(RichEditTest, MegabytesOfTextLoadAndComeBackWhole)
{
    struct Case {
        std::u16string repeated;
        int charactersEach;
        const char* why;
    };
    const Case cases[] = {
        {u"测试文本 line with some words 0123456789\r\n", 37, "lines"},
        {u"测试文本 line with some words 0123456789 ", 37, "one line"},
        {u"测试文本中文x", 7, "one line with no byte that cannot be half of a character"},
    };
    const RichEdit edit = make("");
    for (const Case& c : cases) {
        std::string text;
        const std::string repeated = gbk(c.repeated);
        while (text.size() < 4 * 1024 * 1024)
            text += repeated;
        edit.setText(text);
        EXPECT_EQ(edit.characterCount(), static_cast<int>(text.size() / repeated.size()) * c.charactersEach) << c.why;
        EXPECT_EQ(edit.text(), text) << c.why;
        EXPECT_EQ(edit.find("never there", 0), -1) << c.why;
    }
}

TEST_F(RichEditTest, PositionsOnLaterLinesCountCharacters)
{
    // Two characters of GBK text, then a line break: three positions a line.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += gbk(u"中文\r\n");
    text += gbk(u"末尾x");
    const RichEdit edit = make(text);
    EXPECT_EQ(edit.characterCount(), 3003);
    EXPECT_EQ(edit.findRange("x", 0), (TextRange{3002, 1}));
    EXPECT_EQ(edit.find(gbk(u"文"), 1500), 1501);
    edit.setSelectionStart(2999);
    edit.setSelectionLength(3);
    EXPECT_EQ(edit.selectionStart(), 2999);
    EXPECT_EQ(edit.selectionLength(), 3);
    const CharFormat mark{.bold = true, .colour = 0x2222DD};
    edit.setSelectionFormat(mark);
    EXPECT_EQ(edit.formatAt(3001), mark);
    EXPECT_EQ(edit.formatAt(3002), CharFormat{});
    EXPECT_EQ(edit.formatAt(2998), CharFormat{});
    EXPECT_EQ(edit.text(), text);
}

TEST_F(RichEditTest, UndoKeepsSmallPastesAndDropsBigOnes)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const RichEdit edit = make("base");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    ASSERT_FALSE(view->isUndoAvailable()) << "a text set by the program is not kept for undo";

    edit.setSelectionStart(4);
    clipboard->setText("+small");
    edit.paste();
    EXPECT_EQ(edit.text(), "base+small");
    view->undo();
    EXPECT_EQ(edit.text(), "base") << "a small paste is undone";

    // A paste above the limit, over the whole text: neither the old text nor the new one is
    // kept, and the history before it is gone too.
    const QString big(LargeTextView::kUndoablePasteChars + 1, u'z');
    view->insert("typed");
    ASSERT_TRUE(view->isUndoAvailable());
    edit.setSelectionLength(-1);
    clipboard->setText(big);
    edit.paste();
    EXPECT_EQ(edit.characterCount(), big.size());
    EXPECT_FALSE(view->isUndoAvailable());
    EXPECT_EQ(edit.selectionLength(), 0);
    EXPECT_EQ(edit.selectionStart(), big.size()) << "the caret after the pasted text";
    view->undo();
    EXPECT_EQ(edit.characterCount(), big.size());
}

TEST_F(RichEditTest, UndoHistoryStartsOverPastItsSize)
{
    // Pastes just under the limit, each kept for undo, until the history passes its size.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const RichEdit edit = make("");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    clipboard->setText(QString(LargeTextView::kUndoablePasteChars, u'q'));
    const std::size_t pastes = LargeTextView::kUndoHistoryBytes / LargeTextView::kUndoablePasteChars + 1;
    for (std::size_t i = 0; i < pastes; ++i) {
        edit.setSelectionLength(-1); // each over the last, as a user pasting again would
        edit.paste();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isUndoAvailable()) << "the history went past its size and started over";
    edit.setSelectionLength(-1);
    edit.paste();
    ASSERT_TRUE(view->isUndoAvailable()) << "and keeps what comes after";
    view->undo();
    EXPECT_EQ(edit.characterCount(), LargeTextView::kUndoablePasteChars) << "the text the last paste replaced";
}

// A line longer than a row of the view, over several rows, mixed ASCII and Chinese, with no
// two places alike, between two short lines.
std::string textWithALongLine(std::size_t rows)
{
    std::string line;
    for (int i = 0; line.size() < rows * RowBreaks::kRowBytes; ++i)
        line += "w" + std::to_string(i) + gbk(u" 正则 ");
    return "head\r\n" + line + "\r\ntail";
}

// The text's characters as the view counts them: CR LF is one, shown as LF.
std::u16string positionsOf(const std::string& gbkText)
{
    std::u16string wide = text::gbkToUtf16(gbkText);
    for (std::size_t at = wide.find(u"\r\n"); at != std::u16string::npos; at = wide.find(u"\r\n", at))
        wide.erase(at, 1);
    return wide;
}

QString qstring(const std::u16string& wide)
{
    return QString::fromStdU16String(wide);
}

// The text positions where the view breaks a row that is not a line of the text.
std::vector<int> rowBreakPositions(LargeTextView& view)
{
    std::vector<int> positions;
    for (int line = 1; line < view.lines(); ++line) {
        const long bytes = view.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        if (view.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, bytes - 1) == '\r')
            positions.push_back(view.positionOf(bytes));
    }
    return positions;
}

// However it comes in, a long line is shown in rows, and the rows are nowhere in the text,
// its positions, its formats or what is copied from it.
TEST_F(RichEditTest, ALongLineShowsInRowsThatAreNotPartOfTheText)
{
    const std::string text = textWithALongLine(3);
    const std::u16string characters = positionsOf(text);
    for (const bool inDocument : {false, true}) {
        SCOPED_TRACE(inDocument ? "a filled document shown" : "set whole");
        const RichEdit edit = make("");
        if (inDocument) {
            ScreenDocument document = edit.newDocument();
            ASSERT_TRUE(document.fill(text));
            edit.showDocument(std::move(document));
        } else {
            edit.setText(text);
        }
        auto* view = widgetAs<LargeTextView>(edit.handle());
        const std::vector<int> breaks = rowBreakPositions(*view);
        ASSERT_GE(breaks.size(), 3u) << "the long line is in rows";
        EXPECT_EQ(edit.text(), text);
        EXPECT_EQ(*edit.textSnapshot(), text);
        EXPECT_EQ(edit.characterCount(), static_cast<int>(characters.size()));

        for (const int at : breaks) {
            for (const int start : {at - 1, at, at + 1}) {
                edit.setSelectionStart(start);
                edit.setSelectionLength(2);
                EXPECT_EQ(edit.selectionStart(), start);
                EXPECT_EQ(edit.selectionLength(), 2);
                edit.copy();
                EXPECT_EQ(QGuiApplication::clipboard()->text(), qstring(characters.substr(start, 2)));
            }
            const CharFormat mark{.bold = true, .colour = 0x2222DD};
            edit.setSelectionStart(at - 1);
            edit.setSelectionLength(2);
            edit.setSelectionFormat(mark);
            EXPECT_EQ(edit.formatAt(at - 2), CharFormat{});
            EXPECT_EQ(edit.formatAt(at - 1), mark);
            EXPECT_EQ(edit.formatAt(at), mark);
            EXPECT_EQ(edit.formatAt(at + 1), CharFormat{});
        }
        edit.setSelectionLength(-1);
        edit.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), qstring(characters));
        EXPECT_EQ(edit.text(), text) << "formats change no text";
    }
}

// An occurrence that runs across a row break is found where it starts, and so is one that
// ends or starts at the break; searching on from elsewhere finds what a plain search would.
TEST_F(RichEditTest, FindSeesOccurrencesAcrossRowBreaks)
{
    const std::string text = textWithALongLine(3);
    const std::u16string characters = positionsOf(text);
    const RichEdit edit = make(text);
    const std::vector<int> breaks = rowBreakPositions(*widgetAs<LargeTextView>(edit.handle()));
    ASSERT_GE(breaks.size(), 3u);
    struct Case {
        int offset, length;
    };
    const Case cases[] = {{-3, 6}, {-1, 2}, {-1, 1}, {0, 2}, {-2, 2}, {-40, 90}};
    for (const int at : breaks) {
        for (const Case& c : cases) {
            const std::u16string needle = characters.substr(at + c.offset, c.length);
            const std::string keyword = text::utf16ToGbk(needle);
            EXPECT_EQ(edit.find(keyword, at + c.offset), at + c.offset) << "offset " << c.offset;
            for (const int from : {at + c.offset - 5, at + c.offset + 1})
                EXPECT_EQ(edit.find(keyword, from), static_cast<int>(characters.find(needle, from)))
                    << "offset " << c.offset << ", from " << from;
        }
    }
}

// Keys next to a row break work on the characters on either side of it, as if it were not
// there, and undoing them brings the text and its rows back.
TEST_F(RichEditTest, KeysAtARowBreakActOnTheText)
{
    const std::string text = textWithALongLine(2);
    const std::u16string characters = positionsOf(text);
    const RichEdit edit = make(text);
    auto* view = widgetAs<LargeTextView>(edit.handle());
    const std::vector<int> breaks = rowBreakPositions(*view);
    ASSERT_FALSE(breaks.empty());
    const int at = breaks.front();
    auto caretAt = [&](int position) {
        edit.setSelectionStart(position);
        edit.setSelectionLength(0);
    };
    auto textWithout = [&](int from, int count, const std::u16string& instead = {}) {
        return characters.substr(0, from) + instead + characters.substr(from + count);
    };

    caretAt(at - 2);
    for (const int expected : {at - 1, at, at + 1, at + 2}) {
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(edit.selectionStart(), expected) << "one character a step";
    }
    for (const int expected : {at + 1, at, at - 1, at - 2}) {
        QTest::keyClick(view, Qt::Key_Left);
        EXPECT_EQ(edit.selectionStart(), expected) << "one character a step";
    }
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(edit.selectionStart(), at - 2);
    EXPECT_EQ(edit.selectionLength(), 3);

    caretAt(at);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(positionsOf(edit.text()), textWithout(at - 1, 1)) << "Backspace takes the character before the break";
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(positionsOf(edit.text()), textWithout(at - 1, 2)) << "Delete takes the character after it";
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(positionsOf(edit.text()), textWithout(at - 1, 2, u"\n")) << "a new line replaces the row break";
    EXPECT_EQ(edit.characterCount(), static_cast<int>(characters.size()) - 1);
    edit.setSelectionStart(at - 3);
    edit.setSelectionLength(6);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(positionsOf(edit.text()), textWithout(at - 3, 7));

    while (view->isUndoAvailable())
        view->undo();
    EXPECT_EQ(edit.text(), text);
    EXPECT_EQ(rowBreakPositions(*view), breaks) << "the rows are back";
    EXPECT_EQ(edit.find(text::utf16ToGbk(characters.substr(at - 2, 4)), at - 2), at - 2);
}

// A pasted long line goes into rows as one step of the undo history.
TEST_F(RichEditTest, APastedLongLineIsCutIntoRowsAndUndoneWhole)
{
    const std::string line = textWithALongLine(3);
    const std::u16string pasted = positionsOf(line);
    const RichEdit edit = make("ab\r\ncd");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    edit.setSelectionStart(4);
    QGuiApplication::clipboard()->setText(qstring(pasted));
    edit.paste();
    const std::string expected = "ab\r\nc" + line + "d";
    EXPECT_EQ(edit.text(), expected);
    EXPECT_GE(rowBreakPositions(*view).size(), 3u);
    EXPECT_EQ(edit.selectionStart(), 4 + static_cast<int>(pasted.size())) << "the caret after the pasted text";
    QTest::keyClick(view, Qt::Key_X);
    view->undo();
    EXPECT_EQ(edit.text(), expected) << "typing after the paste is a step of its own";
    view->undo();
    EXPECT_EQ(edit.text(), "ab\r\ncd");
    EXPECT_TRUE(rowBreakPositions(*view).empty());
    view->redo();
    EXPECT_EQ(edit.text(), expected);
}

// Text dragged in from another program goes in where it is dropped, long lines in rows.
TEST_F(RichEditTest, ALongLineDroppedFromElsewhereGoesInAsAPaste)
{
    const std::string line = textWithALongLine(3);
    const RichEdit edit = make("ab\r\ncd");
    auto* view = widgetAs<LargeTextView>(edit.handle());
    const long secondLine = view->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1);
    const QPoint point(
        static_cast<int>(view->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, secondLine)),
        static_cast<int>(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, secondLine)) + 2);
    QMimeData dragged;
    dragged.setText(qstring(positionsOf(line)));
    // A drop reaches the widget that took the drag as it entered.
    QDragEnterEvent enter(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(edit.text(), "ab\r\n" + line + "cd");
    EXPECT_GE(rowBreakPositions(*view).size(), 3u);
    view->undo();
    EXPECT_EQ(edit.text(), "ab\r\ncd");
}

TEST_F(RichEditTest, WorksFromAWorkerThread)
{
    const RichEdit edit = make("");
    int found = 0;
    std::string text;
    runOnWorker([&] {
        edit.setText("a needle here");
        found = edit.find("needle", 0);
        edit.setSelectionStart(found);
        edit.setSelectionLength(6);
        text = edit.text();
    });
    EXPECT_EQ(found, 2);
    EXPECT_EQ(text, "a needle here");
    EXPECT_EQ(edit.selectionStart(), 2);
    EXPECT_EQ(edit.selectionLength(), 6);
}

} // namespace

// After an edit the caret's line is in view, also when the edit makes the horizontal scroll
// bar appear along the bottom of the view: the edit ends on the last line shown, which the
// new bar would otherwise cover, and what is typed next would go there unseen.
TEST_F(RichEditTest, TheCaretsLineStaysInViewAfterEveryEdit)
{
    QString shortLines;
    for (int i = 0; i < 40; ++i)
        shortLines += QStringLiteral("line %1\r\n").arg(i);
    QString longLines;
    for (int i = 0; i < 400; ++i)
        longLines += QStringLiteral("line %1 ").arg(i) + QString(300, u'x') + QStringLiteral("\r\n");
    const QString oneBigLine = QString(1200000, u'y'); // beyond what a paste keeps for undo, in rows
    struct Case {
        const char* what;
        QString before; // the text, the caret at its end
        std::function<void(const RichEdit&, QWidget&)> edit;
    };
    const auto paste = [](const QString& text) {
        return [text](const RichEdit& edit, QWidget&) {
            QGuiApplication::clipboard()->setText(text);
            edit.paste();
        };
    };
    const Case cases[] = {
        {"a paste of long lines", {}, paste(longLines)},
        {"a paste of one line of megabytes", shortLines, paste(oneBigLine)},
        {"a long line typed on the last line shown", shortLines,
         [](const RichEdit&, QWidget& view) { QTest::keyClicks(&view, QString(200, u'z')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RichEdit edit = make(text::utf16ToGbk(c.before.toStdU16String()));
        auto* view = widgetAs<LargeTextView>(edit.handle());
        ASSERT_NE(view, nullptr);
        view->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        const auto caretLineShown = [view] {
            const long caret = view->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            const long line = view->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
            const long top = view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret);
            const long height = view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line);
            return top >= 0 && top + height <= view->viewport()->height();
        };
        ASSERT_TRUE(pumpMessagesUntil([view] { return view->isVisible(); }, 5000));
        ASSERT_FALSE(view->horizontalScrollBar()->isVisible());

        c.edit(edit, *view);
        ASSERT_TRUE(pumpMessagesUntil([view] { return view->horizontalScrollBar()->isVisible(); }, 5000))
            << "the long line brings the horizontal bar";
        EXPECT_TRUE(pumpMessagesUntil(caretLineShown, 2000)) << "after the edit";
        QTest::keyClicks(view, QStringLiteral("P"));
        EXPECT_TRUE(pumpMessagesUntil(caretLineShown, 2000)) << "after a typed character";
        EXPECT_EQ(edit.text().back(), 'P');
    }
}
