// The clipboard's text as GBK with CR LF, and reading a whole file up to its first zero
// byte.
#include "platform/clipboard.h"
#include "platform/whole_file.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <thread>

using text::gbk;
using namespace platform;

namespace {

// The three texts are ASCII with TABs and CR LF breaks, GBK double-byte text with full-width
// punctuation, and the empty string. Each must read back byte for byte.
TEST(Clipboard, TextRoundTripsAsGbkWithCrLf)
{
    for (const std::string& text : {std::string("\tA\tB\r\n\tC\tD\r\n"), gbk(u"复制整行：中文"), std::string()}) {
        EXPECT_TRUE(Clipboard::setText(text));
        EXPECT_EQ(Clipboard::text(), text);
    }
    // The empty text is the last one set in the loop, so this shows it replaced the GBK text
    // before it rather than being skipped.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "the empty text is put there too";
}

TEST(Clipboard, TextFromOtherProgramsGetsCrLf)
{
    // Text put there through Qt directly mixes lone LF and CR LF breaks. Reading through Clipboard
    // turns each lone LF into CR LF and leaves the existing CR LF as one break, not CR CR LF.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"一\n二\r\n三\n"));
    EXPECT_EQ(Clipboard::text(), gbk(u"一\r\n二\r\n三\r\n"));
}

TEST(Clipboard, NoTextIsNothing)
{
    // A cleared clipboard reads as nullopt rather than an empty string, so a caller can tell no
    // text from empty text.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Clipboard::text(), std::nullopt);
}

TEST(Clipboard, WorkerThreadUsesTheUiThread)
{
    std::optional<std::string> text;
    QEventLoop loop;
    // The worker's calls finish while this thread sits in loop.exec(). Quitting is queued to the
    // loop, so it runs on this thread only after both calls have returned, and the join that
    // follows does not wait.
    std::thread worker([&] {
        Clipboard::setText("from worker");
        text = Clipboard::text();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(text, "from worker");
}

// Every write counts as a change, whoever makes it; reading does not. A write that waits for
// "no change since" gives way to any write between.
TEST(Clipboard, ChangesAreCountedAndAGuardedWriteGivesWayToALaterOne)
{
    const std::uint64_t start = Clipboard::changeCount();
    Clipboard::text();
    QGuiApplication::clipboard()->text();
    EXPECT_EQ(Clipboard::changeCount(), start) << "reading changes nothing";
    Clipboard::setText("ours");
    EXPECT_EQ(Clipboard::changeCount(), start + 1);
    QGuiApplication::clipboard()->setText("a widget's copy");
    EXPECT_EQ(Clipboard::changeCount(), start + 2);

    // The widget's write moved the count to start + 2, so a guard of start + 1 is stale. The write
    // is refused and the widget's text stays.
    EXPECT_FALSE(Clipboard::setTextUnlessChangedSince("stale", start + 1));
    EXPECT_EQ(Clipboard::text(), "a widget's copy");
    EXPECT_TRUE(Clipboard::setTextUnlessChangedSince("current", start + 2));
    EXPECT_EQ(Clipboard::text(), "current");
}

// Each test gets its own QTemporaryDir, which goes away with the fixture, so files written by one
// test never reach another.
class WholeFile : public ::testing::Test {
protected:
    // Writes bytes to name inside the temporary directory and returns the full path for the
    // readers. A failed open is reported as a test failure, but the path is still returned.
    std::string write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString(); // ASCII and GBK agree on these names
    }
    QTemporaryDir dir;
};

TEST_F(WholeFile, ReadsBytesUpToTheFirstZero)
{
    struct Case {
        QByteArray bytes;
        std::string expected;
        const char* why;
    };
    // The cases with an explicit length of 5 keep their zero byte. A QByteArray built from the
    // bare literal would end at that zero.
    const Case cases[] = {
        {"line one\r\nline two", "line one\r\nline two", "no zero: all of it, bytes as they are"},
        {QByteArray("ab\0cd", 5), "ab", "stops at the zero byte"},
        {QByteArray("\0rest", 5), "", "a zero first gives the empty text"},
        {"", "", "an empty file"},
        {QByteArray("\xD6\xD0\xCE\xC4\xFF\x80"), "\xD6\xD0\xCE\xC4\xFF\x80", "no conversion, invalid GBK included"},
    };
    // n numbers the files f0.txt, f1.txt and so on, so every case reads a file of its own.
    int n = 0;
    for (const Case& c : cases)
        EXPECT_EQ(readWholeFile(write(QString("f%1.txt").arg(n++), c.bytes)), c.expected) << c.why;
}

TEST_F(WholeFile, ReadsOnPastTheSizeTheSystemGave)
{
    // The system gives 0 as the size of this file, which has text all the same.
    QFile info("/proc/cpuinfo");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray expected = info.readAll();
    ASSERT_FALSE(expected.isEmpty());
    // readFileBytes reports bytes and error separately, where readWholeFile answers an optional.
    const FileBytes file = readFileBytes("/proc/cpuinfo");
    EXPECT_EQ(file.error, FileReadError::None);
    EXPECT_EQ(file.bytes, expected.toStdString());
    // A file of exactly the limit is read whole; one byte more is refused.
    const std::string limit = write("limit.txt", QByteArray(8000, 'x'));
    // The second argument is the size limit. 8000 equals the file's size and is read whole; 7999
    // is one byte short of it and gives TooLarge.
    EXPECT_EQ(readFileBytes(limit, 8000).bytes.size(), 8000u);
    EXPECT_EQ(readFileBytes(limit, 7999).error, FileReadError::TooLarge);
}

TEST_F(WholeFile, UnreadableIsEmpty)
{
    // A missing file, a directory and an empty path all give nullopt. That sets them apart from
    // the empty file above, which reads as "".
    EXPECT_EQ(readWholeFile(dir.filePath("missing.txt").toStdString()), std::nullopt);
    EXPECT_EQ(readWholeFile(dir.path().toStdString()), std::nullopt) << "a directory";
    EXPECT_EQ(readWholeFile(""), std::nullopt);
}

TEST_F(WholeFile, GbkFileName)
{
    // Qt creates the file under its Unicode name, while the reader is handed the GBK spelling of
    // the same path and must find the file from it.
    const QString name = QString::fromUtf16(u"测试文本.txt");
    write(name, "x");
    EXPECT_EQ(readWholeFile(gbk(dir.filePath(name).toStdU16String())), "x");
}

} // namespace
