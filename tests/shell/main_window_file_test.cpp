// "打开文件" on the composed main window, headless, with the file dialog answered by the test:
// the dialog's title and filter, UTF-8, UTF-16 and GBK files, the count of replaced
// characters in the status line, files that cannot be read or are too large (the test text
// stays and a message box names the file and the reason), and a file name GBK cannot spell.
// The same loading for a file named on the command line and for a file dropped onto the
// window or the test text view.
#include "app/shell/command_line.h"
#include "platform/application.h"
#include "platform/detail/window_registry.h"
#include "platform/gbk_qstring.h"
#include "platform/input_dialog.h"
#include "platform/open_file_dialog.h"
#include "tests/shell/composed_main_window.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using text::gbk;
using namespace platform;
using shell_test::ComposedMainWindow;
using namespace shell;

namespace {

class OpeningATestFile : public ComposedMainWindow {
protected:
    void SetUp() override
    {
        ComposedMainWindow::SetUp();
        toolkit::setMessageBoxTestResponder([this](const toolkit::MessageBoxRequest& request) {
            boxes.push_back(request);
            return toolkit::MessageBoxResult::Ok;
        });
    }
    void TearDown() override
    {
        OpenFileDialog::setTestResponder({});
        toolkit::setMessageBoxTestResponder({});
        ComposedMainWindow::TearDown();
    }

    QString write(const QString& name, const std::string& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Clicks "打开文件" with the dialog answering `path` and serves the load until it ends.
    void open(const QString& path)
    {
        OpenFileDialog::setTestResponder([this, path](const FileDialogRequest& request) {
            dialogs.push_back(request);
            return std::optional<QString>(path);
        });
        click(objects().openFileButton);
        ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.testTextLoading(); }, 30000));
    }

    // Loads `path` as the program entry does with a file named on the command line.
    void openFromCommandLine(const QString& path)
    {
        mainWindow_.loadTestText(commandLineFileName(path.toLocal8Bit().toStdString()));
        ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.testTextLoading(); }, 30000));
    }

    // The widgets a drag from a file manager meets: the window itself, and the viewport of
    // the test text view.
    QWidget* windowWidget() { return WindowRegistry::instance().find(window_)->widget.data(); }
    QWidget* testTextViewport()
    {
        auto* view = qobject_cast<QAbstractScrollArea*>(
            WindowRegistry::instance().find(testText().handle())->widget.data());
        return view ? view->viewport() : nullptr;
    }

    // Drags `data` over `target` and drops it there, as Qt delivers a drop; returns whether
    // the drag was accepted. A drop that starts a load is served until the load has ended.
    bool drop(QWidget* target, const QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction) << "the file manager keeps its file";
        // The load starts once the drop has returned to the drag source; it may also have
        // ended by the time the test looks again.
        const std::string before = testText().text();
        const std::size_t boxesBefore = boxes.size();
        EXPECT_TRUE(pumpMessagesUntil(
            [&] { return mainWindow_.testTextLoading() || testText().text() != before || boxes.size() != boxesBefore; },
            30000));
        EXPECT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.testTextLoading(); }, 30000));
        return true;
    }

    RichEdit testText() { return RichEdit::named(window_, names::testTextView); }
    int currentTab() { return TabStrip::named(window_, names::workTabs).currentIndex(); }

    QTemporaryDir dir;
    std::vector<FileDialogRequest> dialogs;
    std::vector<toolkit::MessageBoxRequest> boxes;
};

} // namespace

TEST_F(OpeningATestFile, TheDialogAsksWithItsTitleAndFilterAndCancelChangesNothing)
{
    testText().setText("kept");
    OpenFileDialog::setTestResponder([this](const FileDialogRequest& request) {
        dialogs.push_back(request);
        return std::optional<QString>();
    });
    click(objects().openFileButton);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, gbk(u"请选择要打开的文件"));
    EXPECT_EQ(dialogs[0].nameFilters,
              QStringList({QString::fromUtf8("文件(txt htm html) (*.txt *.htm *.html)"),
                           QString::fromUtf8("所有文件(*.*) (*)")}));
    EXPECT_EQ(testText().text(), "kept");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OpeningATestFile, EachEncodingLoadsAsTextAndShowsTheTestTextTab)
{
    struct Case {
        std::string bytes;
        std::string text;
        std::string status;
    };
    const std::string start = status();
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87\r\nline 2", gbk(u"中文\r\nline 2"), start},
        {"\xEF\xBB\xBF"
         "abc",
         "abc", start},
        {std::string("\xFF\xFE\x2D\x4E\x87\x65", 6), gbk(u"中文"), start},
        {gbk(u"中文"), gbk(u"中文"), start},
        {"ab\x80"
         "cd",
         "ab\xA2\xE3"
         "cd",
         start},
        {std::string("before\0after", 12), "before", start},
        {"\xF0\x9F\x98\x80 x \xE0\xB8\x81", gbk(u"\U0001F600 x \u0E01"), start},
        {"\xEF\xBB\xBF\xFF x \xC0", "? x ?", gbk(u"提示：文件中有 2 处无法解码的内容，已换成 \"?\"。")},
    };
    int n = 0;
    for (const Case& c : cases) {
        TabStrip::named(window_, names::workTabs).setCurrentIndex(0);
        objects().statusLine().text(start);
        open(write(QString("f%1.txt").arg(n++), c.bytes));
        EXPECT_EQ(testText().text(), c.text) << n;
        EXPECT_EQ(status(), c.status) << n;
        EXPECT_EQ(currentTab(), 1) << n;
        EXPECT_TRUE(testText().isVisible()) << "the test text shows";
    }
    EXPECT_TRUE(boxes.empty());
}

// The notice about bytes that decoded to nothing and became "?" speaks of the file just
// loaded: a clean file after it takes it away again, and the status it covered comes back.
TEST_F(OpeningATestFile, TheReplacedCharactersNoticeGoesWithTheNextCleanFile)
{
    const std::string before = gbk(u"提示： 匹配数量: 1    子表达式数量: 0");
    objects().statusLine().text(before);
    open(write("broken.txt", "\xEF\xBB\xBF\xFF x"));
    EXPECT_EQ(status(), gbk(u"提示：文件中有 1 处无法解码的内容，已换成 \"?\"。"));
    open(write("surrogates.txt", std::string("\xFF\xFE\x00\xD8x\x00\x00\xDC", 8)));
    EXPECT_EQ(status(), gbk(u"提示：文件中有 2 处无法解码的内容，已换成 \"?\"。"));
    open(write("clean.txt", "clean"));
    EXPECT_EQ(testText().text(), "clean");
    EXPECT_EQ(status(), before);

    // A status set after the notice is the user's newer news, and stays.
    open(write("broken2.txt", "\xEF\xBB\xBF\xFF"));
    objects().statusLine().text(gbk(u"提示：替换成功!"));
    open(write("clean2.txt", "clean"));
    EXPECT_EQ(status(), gbk(u"提示：替换成功!"));
}

TEST_F(OpeningATestFile, AFileThatCannotBeReadKeepsTheTextAndSaysWhy)
{
    const QString directory = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = write("large.txt", "");
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), (off_t{64} << 20) + 1), 0);
    struct Case {
        QString path;
        std::u16string reason;
    };
    std::vector<Case> cases = {
        {dir.filePath("missing.txt"), u"文件不存在"},     {directory, u"这是一个文件夹"}, {fifo, u"这不是普通文件"},
        {QStringLiteral("/dev/zero"), u"这不是普通文件"}, {large, u"64 MB 的上限"},
    };
    if (::geteuid() != 0) { // the superuser reads every file
        const QString locked = write("locked.txt", "secret");
        ::chmod(QFile::encodeName(locked).constData(), 0);
        cases.push_back({locked, u"没有读取这个文件的权限"});
    }
    for (const Case& c : cases) {
        testText().setText("the user's work");
        boxes.clear();
        open(c.path);
        EXPECT_EQ(testText().text(), "the user's work") << c.path.toStdString();
        ASSERT_EQ(boxes.size(), 1u) << c.path.toStdString();
        EXPECT_NE(boxes[0].text.find(toGbk(c.path)), std::string::npos) << "names the file: " << c.path.toStdString();
        EXPECT_NE(boxes[0].text.find(gbk(c.reason)), std::string::npos) << c.path.toStdString();
        EXPECT_EQ(boxes[0].owner, window_);
    }
}

TEST_F(OpeningATestFile, ExactlySixtyFourMebibytesStillLoad)
{
    // Lines of 64 bytes, CR LF included (one position each).
    std::string line(62, 'a');
    line += "\r\n";
    std::string bytes;
    bytes.reserve(std::size_t{64} << 20);
    while (bytes.size() < (std::size_t{64} << 20))
        bytes += line;
    const std::string before = status();
    open(write("limit.txt", bytes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(testText().isReadOnly()) << "editable again once the last piece is in";
    EXPECT_EQ(status(), before) << "the loading note is gone";
    EXPECT_FALSE(busyCursorShown());
    EXPECT_EQ(testText().characterCount(), (64 << 20) / 64 * 63);
}

// A file of megabytes goes into the view in pieces, the window answering between them. A
// match, a replace and a keyword search asked for before the last piece is in wait for it and
// then see the whole text; the code generator reads no test text and does not wait.
TEST_F(OpeningATestFile, CommandsAskedForDuringALoadWaitForTheWholeText)
{
    std::string bytes;
    for (int n = 0; bytes.size() < (std::size_t{5} << 20); ++n)
        bytes += "line " + std::to_string(n) + " of a long test text\r\n";
    const std::size_t markAt = bytes.size();
    bytes += "MARK42";
    const std::string path = commandLineFileName(write("big.txt", bytes).toLocal8Bit().toStdString());
    InputDialog::setTestResponder([](const InputRequest&) { return std::optional<std::string>("DONE"); });
    testText().setText("the old text");
    EditBox::named(window_, names::patternEdit).setText("MARK(\\d+)");
    objects().keywordEdit.text("MARK");

    mainWindow_.loadTestText(path);
    ASSERT_TRUE(mainWindow_.testTextLoading());
    mainWindow_.StartMatchRun();
    mainWindow_.StartReplaceRun();
    mainWindow_.SearchKeyword();
    mainWindow_.StartMatchRun(); // asked for twice, started once
    EXPECT_FALSE(matchRunning()) << "no run starts before the whole text is in";
    EXPECT_FALSE(mainWindow_.replaceRunning());
    EXPECT_EQ(status(), gbk(u"提示：文件还在载入，载入完成后开始匹配、替换、搜索。"));
    mainWindow_.GenerateSnippet();
    EXPECT_FALSE(EditBox::named(window_, names::generatedCodeView).text().empty());

    ASSERT_TRUE(pumpMessagesUntil(
        [&] {
            return !mainWindow_.testTextLoading() && !mainWindow_.commandsWaitForLoad() && !matchRunning()
                && !mainWindow_.replaceRunning();
        },
        60000));
    InputDialog::setTestResponder({});
    EXPECT_TRUE(boxes.empty()) << "no run found the text empty";
    EXPECT_FALSE(status().starts_with(gbk(u"提示：文件还在载入"))) << "the note that they wait has gone";
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0)[1], "MARK42");
    EXPECT_EQ(row(0)[2], "42");
    const std::string replaced = RichEdit::named(window_, names::replaceResultView).text();
    EXPECT_EQ(replaced.size(), markAt + 4);
    EXPECT_EQ(replaced.substr(markAt), "DONE");
    // The search found the mark; a line break is one position.
    const auto lineBreaks = std::count(bytes.begin(), bytes.end(), '\n');
    EXPECT_EQ(testText().selectionStart(), static_cast<int>(markAt) - static_cast<int>(lineBreaks));
    EXPECT_EQ(testText().selectionLength(), 4);
}

// A big file is read, decoded and put into a document of the view's away from the UI thread;
// the view then shows that document in one turn. Until that turn the old text stays as it
// is, and the turn that changes it shows the whole file.
TEST_F(OpeningATestFile, ABigFileShowsWholeInOneTurnAndTheOldTextStaysUntilThen)
{
    std::string bytes;
    for (int n = 0; bytes.size() < (std::size_t{4} << 20); ++n)
        bytes += "line " + std::to_string(n) + " of a long test text\n";
    const std::string path = commandLineFileName(write("big.txt", bytes).toLocal8Bit().toStdString());
    const std::string oldText = "the old text";
    testText().setText(oldText);

    mainWindow_.loadTestText(path);
    QDeadlineTimer deadline(30000);
    while (testText().characterCount() == static_cast<int>(oldText.size()) && !deadline.hasExpired()) {
        EXPECT_EQ(testText().text(), oldText);
        QCoreApplication::processEvents(); // one pass over what is queued
        QThread::msleep(1);
    }
    ASSERT_FALSE(deadline.hasExpired()) << "the file was shown";
    EXPECT_EQ(testText().characterCount(), static_cast<int>(bytes.size())) << "all of it in the turn that showed it";
    EXPECT_EQ(testText().find("line 0 of", 0), 0);
    ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.testTextLoading(); }, 30000));
    EXPECT_EQ(testText().characterCount(), static_cast<int>(bytes.size()));
}

// A load that fails leaves the old text: what waited for it does not start, and says so.
TEST_F(OpeningATestFile, CommandsWaitingForALoadThatFailsDoNotStart)
{
    testText().setText("MARK1 in the old text");
    EditBox::named(window_, names::patternEdit).setText("MARK");
    mainWindow_.loadTestText(toGbk(dir.filePath("missing.txt")));
    mainWindow_.StartMatchRun();
    ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.testTextLoading(); }, 30000));
    ASSERT_TRUE(pumpMessagesUntil([&] { return !matchRunning(); }, 30000));
    EXPECT_FALSE(mainWindow_.commandsWaitForLoad());
    EXPECT_EQ(table().rowCount(), 0);
    EXPECT_EQ(status(), gbk(u"提示：文件没有载入，等它载入的操作已取消。"));
    ASSERT_EQ(boxes.size(), 1u) << "the message box names the file that was not loaded";
}

TEST_F(OpeningATestFile, AFileNameGbkCannotSpellStillOpens)
{
    const QString path = write(QString::fromUtf8("测试 \xF0\x9F\x98\x80 ก.txt"), "content");
    open(path);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(testText().text(), "content");
}

TEST_F(OpeningATestFile, AFileNamedOnTheCommandLineLoadsAsTheDialogsDoes)
{
    struct Case {
        QString name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"utf8.txt", "\xE4\xB8\xAD\xE6\x96\x87\nx", gbk(u"中文\r\nx")},
        {"gbk.txt", gbk(u"正则 abc"), gbk(u"正则 abc")},
        {QString::fromUtf8("名字 \xF0\x9F\x98\x80.txt"), "any name", "any name"},
    };
    for (const Case& c : cases) {
        TabStrip::named(window_, names::workTabs).setCurrentIndex(0);
        openFromCommandLine(write(c.name, c.bytes));
        EXPECT_EQ(testText().text(), c.text) << c.name.toStdString();
        EXPECT_EQ(currentTab(), 1) << c.name.toStdString();
    }
    EXPECT_TRUE(boxes.empty());

    // A relative name is taken from the current folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    openFromCommandLine("gbk.txt");
    QDir::setCurrent(before);
    EXPECT_EQ(testText().text(), gbk(u"正则 abc"));
}

TEST_F(OpeningATestFile, AMissingFileOnTheCommandLineLeavesTheStartingTextEmptyAndSaysWhy)
{
    ASSERT_TRUE(testText().isEmpty());
    openFromCommandLine(dir.filePath("missing.txt"));
    EXPECT_TRUE(testText().isEmpty());
    EXPECT_FALSE(testText().isReadOnly());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, gbk(u"打开文件"));
    EXPECT_NE(boxes[0].text.find(toGbk(dir.filePath("missing.txt"))), std::string::npos);
    EXPECT_NE(boxes[0].text.find(gbk(u"文件不存在")), std::string::npos);
}

TEST_F(OpeningATestFile, AFileDroppedOntoTheWindowOrTheTestTextLoads)
{
    const QString utf8 = write("dropped utf8.txt", "\xE4\xB8\xAD\xE6\x96\x87");
    const QString gbkFile = write("dropped gbk.txt", gbk(u"正则"));
    struct Case {
        const char* where;
        QWidget* target;
        QList<QUrl> urls;
        std::string text;
    };
    const Case cases[] = {
        {"window", windowWidget(), {QUrl::fromLocalFile(utf8)}, gbk(u"中文")},
        {"test text", testTextViewport(), {QUrl::fromLocalFile(gbkFile)}, gbk(u"正则")},
        // The first local file of several; a web address before it is passed over.
        {"window, several",
         windowWidget(),
         {QUrl("https://example.org/a.txt"), QUrl::fromLocalFile(gbkFile), QUrl::fromLocalFile(utf8)},
         gbk(u"正则")},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.target, nullptr) << c.where;
        TabStrip::named(window_, names::workTabs).setCurrentIndex(0);
        testText().setText("the user's text");
        QMimeData data;
        data.setUrls(c.urls);
        data.setText(c.urls.front().toString()); // file managers offer the name as text too
        EXPECT_TRUE(drop(c.target, data)) << c.where;
        EXPECT_EQ(testText().text(), c.text) << c.where << ": the file's text replaces the view's, not its name";
        EXPECT_EQ(currentTab(), 1) << c.where;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OpeningATestFile, ADroppedFileThatCannotBeReadIsNamedAndOtherDragsAreNotTaken)
{
    testText().setText("kept");
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(dir.filePath("gone.txt"))});
    EXPECT_TRUE(drop(testTextViewport(), missing));
    EXPECT_EQ(testText().text(), "kept");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(toGbk(dir.filePath("gone.txt"))), std::string::npos);

    // A pipe without a writer and a device are refused at once, never read.
    const QString fifo = dir.filePath("dropped pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        boxes.clear();
        QMimeData special;
        special.setUrls({QUrl::fromLocalFile(path)});
        EXPECT_TRUE(drop(windowWidget(), special));
        EXPECT_EQ(testText().text(), "kept");
        ASSERT_EQ(boxes.size(), 1u) << path.toStdString();
        EXPECT_NE(boxes[0].text.find(gbk(u"这不是普通文件")), std::string::npos) << path.toStdString();
    }

    // No local file: the window does not take the drag, and nothing is loaded.
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.txt")});
    QMimeData text;
    text.setText("just text");
    EXPECT_FALSE(drop(windowWidget(), web));
    EXPECT_FALSE(drop(windowWidget(), text));
    EXPECT_EQ(testText().text(), "kept");
    EXPECT_EQ(boxes.size(), 1u);
}
