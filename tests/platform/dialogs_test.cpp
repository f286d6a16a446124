// The open-file dialog (filter translation, responder, file names GBK cannot spell) and the
// input dialog (responder, cancel, calls from a worker).
#include "platform/application.h"
#include "platform/detail/control_widgets.h"
#include "platform/gbk_qstring.h"
#include "platform/input_dialog.h"
#include "platform/open_file_dialog.h"
#include "platform/whole_file.h"
#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <thread>

using text::gbk;
using namespace platform;

namespace {

// Both test responders are cleared before the shared teardown. A responder set in one test
// captures that test's locals by reference and must never answer a later test's dialog.
class DialogTest : public ControlFixture {
protected:
    void TearDown() override
    {
        // An empty std::function removes the responder. The test that shows a real input dialog
        // depends on no responder being left over.
        OpenFileDialog::setTestResponder({});
        InputDialog::setTestResponder({});
        ControlFixture::TearDown();
    }
};

TEST(OpenFileDialogFilter, TranslatesPairsToQtNameFilters)
{
    struct Case {
        std::string filter;
        QStringList expected;
        const char* why;
    };
    // For example, "Text| *.txt ; *.log ;" gives "Text (*.txt *.log)": the name and each pattern
    // lose their blanks, and the empty last pattern is dropped. A lone "*.*" pattern becomes Qt's
    // "*".
    const Case cases[] = {
        {gbk(u"文件(txt htm html)|*.txt;*.htm;*.html|所有文件(*.*)|*.*"),
         {QString::fromUtf16(u"文件(txt htm html) (*.txt *.htm *.html)"), QString::fromUtf16(u"所有文件(*.*) (*)")},
         "the program's own filter"},
        {gbk(u"文本文件(*.txt)|*.txt"), {QString::fromUtf16(u"文本文件(*.txt) (*.txt)")}, "one pair"},
        {"Text| *.txt ; *.log ;", {"Text (*.txt *.log)"}, "blanks and an empty pattern dropped"},
        {"Lonely", {"Lonely (*)"}, "a name without patterns shows every file"},
        {"|*.c", {"*.c (*.c)"}, "patterns without a name name themselves"},
        {"", {}, "no filter: every file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFileDialog::nameFiltersOf(c.filter), c.expected) << c.why;
}

TEST_F(DialogTest, OpenFileDialogAnswersTheChosenNameOrNothing)
{
    // The arguments after the owner are the dialog's name, used by named, then the title shown to
    // the user, then the filter in name|patterns form.
    const OpenFileDialog dialog = OpenFileDialog::create(window, gbk(u"通用对话框1"), gbk(u"请选择要打开的文件"),
                                                         gbk(u"所有文件(*.*)|*.*"));
    // named finds the dialog by owner and name and gives back the very handle create made.
    EXPECT_EQ(OpenFileDialog::named(window, gbk(u"通用对话框1")).handle(), dialog.handle());
    EXPECT_FALSE(widgetOf(dialog.handle())->isVisible()) << "nothing shows until it is opened";

    FileDialogRequest seen;
    // The responder stands in for the shown dialog. It receives the request as the dialog would
    // show it: the title in GBK and the filter already translated to Qt name filters.
    OpenFileDialog::setTestResponder([&](const FileDialogRequest& request) -> std::optional<QString> {
        seen = request;
        return QString::fromUtf16(u"/tmp/测试.txt");
    });
    // The responder's Unicode answer comes back to the program as its GBK spelling.
    EXPECT_EQ(dialog.open(), gbk(u"/tmp/测试.txt"));
    EXPECT_EQ(seen.title, gbk(u"请选择要打开的文件"));
    EXPECT_EQ(seen.nameFilters, QStringList{QString::fromUtf16(u"所有文件(*.*) (*)")});

    OpenFileDialog::setTestResponder([](const FileDialogRequest&) { return std::optional<QString>(); });
    EXPECT_EQ(dialog.open(), std::nullopt) << "cancelled";
    // An empty QString counts the same as a cancel: open answers nullopt.
    OpenFileDialog::setTestResponder([](const FileDialogRequest&) { return std::optional<QString>(QString()); });
    EXPECT_EQ(dialog.open(), std::nullopt) << "an empty name is no choice";
}

TEST_F(DialogTest, ChosenFileNamedBeyondGbkIsNamedWholeAndRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromUtf16(u"ñandú-한글-😀.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();

    const OpenFileDialog dialog = OpenFileDialog::create(window, "dialog", "title", "");
    OpenFileDialog::setTestResponder([&](const FileDialogRequest&) { return std::optional<QString>(path); });
    // The string open answers is not read as GBK here. It must survive toQString whole and open
    // the file through readWholeFile, so it carries the characters GBK has no code for.
    const std::optional<std::string> name = dialog.open();
    ASSERT_TRUE(name);
    EXPECT_EQ(toQString(*name), path) << "the program's name spells every character";
    EXPECT_EQ(readWholeFile(*name), "content");
}

TEST_F(DialogTest, InputDialogGivesTheConfirmedTextOrNothing)
{
    // The request's three strings are the title, the prompt and the initial text, in that order,
    // as the responder's reads show.
    const InputRequest request{gbk(u"替换信息"), gbk(u"替换掉表达式所匹配到的所有文本(包括子匹配文本)"),
                               gbk(u"这里输入替换的文本.")};
    InputRequest seen;
    InputDialog::setTestResponder([&](const InputRequest& asked) {
        seen = asked;
        // Returning the initial text is a confirm without editing.
        return std::optional<std::string>(asked.initialText);
    });
    EXPECT_EQ(InputDialog::ask(window, request), gbk(u"这里输入替换的文本.")) << "confirmed unchanged";
    EXPECT_EQ(seen.title, request.title);
    EXPECT_EQ(seen.prompt, request.prompt);

    // A confirmed empty string stays "", distinct from the nullopt of a cancel.
    InputDialog::setTestResponder([](const InputRequest&) { return std::optional<std::string>(""); });
    EXPECT_EQ(InputDialog::ask(window, request), "") << "confirmed empty is not cancelled";
    InputDialog::setTestResponder([](const InputRequest&) { return std::optional<std::string>(); });
    EXPECT_EQ(InputDialog::ask(window, request), std::nullopt);
}

// Without a test answer the real dialog shows the request, with buttons in the program's
// language; confirming gives the edited text, cancelling gives nothing. Either way the owner
// has the keyboard again.
TEST_F(DialogTest, TheShownInputDialogShowsTheRequestInTheProgramsLanguage)
{
    const InputRequest request{gbk(u"替换信息"), gbk(u"替换掉表达式所匹配到的所有文本(包括子匹配文本)"),
                               gbk(u"这里输入替换的文本.")};
    // The real dialog is driven twice, confirming once and then cancelling. Everything read from
    // it is reset on each pass.
    for (const bool confirm : {true, false}) {
        QString title, label, initial;
        QStringList buttons;
        std::optional<std::string> answer;
        // ask blocks in the dialog's own loop. The poll timer of answerShownWindow fires inside
        // that loop, and accept or reject ends it, so ask returns.
        const bool shown = answerShownWindow([&] { answer = InputDialog::ask(window, request); },
                                             [&](QWidget& widget) {
                                                 auto* dialog = qobject_cast<QInputDialog*>(&widget);
                                                 if (!dialog)
                                                     return false;
                                                 title = dialog->windowTitle();
                                                 label = dialog->labelText();
                                                 initial = dialog->textValue();
                                                 for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                                                     buttons << button->text();
                                                 if (confirm) {
                                                     // The edited text mixes ASCII with a Chinese
                                                     // character, so the answer must come back as its GBK
                                                     // spelling.
                                                     dialog->setTextValue(QStringLiteral("$2+$1 新"));
                                                     dialog->accept();
                                                 } else {
                                                     dialog->reject();
                                                 }
                                                 return true;
                                             });
        ASSERT_TRUE(shown);
        EXPECT_EQ(answer, confirm ? std::optional<std::string>(gbk(u"$2+$1 新")) : std::nullopt);
        // The title, label and initial text show as Unicode decoded from the request's GBK
        // strings.
        EXPECT_EQ(title, QStringLiteral("替换信息"));
        EXPECT_EQ(label, QStringLiteral("替换掉表达式所匹配到的所有文本(包括子匹配文本)"));
        EXPECT_EQ(initial, QStringLiteral("这里输入替换的文本."));
        // Sorting the button texts makes the check independent of the order findChildren gives.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
        // This runs after both the confirm and the cancel, so each path must give the owner back
        // its activation within 5 s.
        EXPECT_TRUE(pumpMessagesUntil([&] { return QApplication::activeWindow() == hostWidget(window); }, 5000))
            << "the owner has the keyboard again";
    }
}

TEST_F(DialogTest, InputDialogAskedByAWorkerIsAnsweredOnTheUiThread)
{
    // Records the thread the responder runs on. The check below compares it with this test thread,
    // which serves messages during runOnWorker.
    std::thread::id answeredOn;
    InputDialog::setTestResponder([&](const InputRequest&) {
        answeredOn = std::this_thread::get_id();
        return std::optional<std::string>("$2+$1");
    });
    std::optional<std::string> text;
    // A short three-string request: title "t", prompt "p" and initial text "i".
    runOnWorker([&] { text = InputDialog::ask(window, {"t", "p", "i"}); });
    EXPECT_EQ(text, "$2+$1");
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

} // namespace
