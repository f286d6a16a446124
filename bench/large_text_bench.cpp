// Big test texts in the real views, headless: the time until a view is usable again after
// setting or pasting a text of 10 and 50 MB (mixed ASCII and Chinese lines) and setting or
// pasting one line of 5 MB, and the peak memory it took, for three candidates:
//   plain      a QPlainTextEdit tuned for big texts (no wrapping, no undo for the set)
//   scintilla  a bare QScintilla editor (UTF-8, no margins, page layout cache)
//   richedit   the program's rich edit (platform::RichEdit over its Scintilla view)
// "Usable" means: the text is in, the view has painted, and a typed character has been
// handled and painted. Times are reported as ratios against a memcpy and a GBK-to-UTF-16
// conversion of the same bytes measured in the same run; memory as the peak resident size
// the case added, over the size of the text. Each case runs in a process of its own, so that
// each peak is that case's alone. Also: the memory a view keeps after five pastes over a
// 10 MB text (the undo history), and how soon a character typed at the end of a pasted
// 50 MB text or 5 MB line shows, once the paste is in.
//
//   large_text_bench            all candidates and cases
//   large_text_bench richedit   one candidate
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/detail/control_widgets.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "text/gbk_text.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using text::gbk;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    return 0;
}

// GBK text of about `bytes`: lines of mixed ASCII and Chinese, or (lines false) one line.
std::string sampleText(std::size_t bytes, bool lines)
{
    const std::string piece = gbk(u"user42@example.com 正则表达式 12345 测试文本 word_ok;");
    const std::string lineBreak = lines ? "\r\n" : " ";
    std::string text;
    text.reserve(bytes + piece.size() + 2);
    while (text.size() < bytes)
        text += piece + lineBreak;
    return text;
}

// One candidate view on a shown window: how to put a text in, how to paste, and its widget.
struct Candidate {
    std::function<void(const std::string&)> set;
    std::function<void()> paste;
    std::function<void()> selectAll;
    QWidget* widget = nullptr;
    QWidget* keyTarget = nullptr;
};

struct Window {
    platform::WindowHandle handle;
    QWidget* host = nullptr;
};

Candidate makeCandidate(const std::string& name, Window& window)
{
    Candidate c;
    if (name == "plain") {
        auto* view = new QPlainTextEdit(window.host); // owned by the window
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        c.set = [view](const std::string& gbkText) {
            const std::u16string wide = text::gbkToUtf16(gbkText);
            view->document()->setUndoRedoEnabled(false);
            view->setPlainText(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
            view->document()->setUndoRedoEnabled(true);
        };
        c.paste = [view] { view->paste(); };
        c.selectAll = [view] { view->selectAll(); };
        c.widget = view;
        c.keyTarget = view;
    } else if (name == "scintilla") {
        auto* view = new QsciScintilla(window.host); // owned by the window
        view->setUtf8(true);
        view->setEolMode(QsciScintilla::EolUnix);
        for (int margin = 0; margin < 5; ++margin)
            view->setMarginWidth(margin, 0);
        view->SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        c.set = [view](const std::string& gbkText) {
            const std::u16string wide = text::gbkToUtf16(gbkText);
            view->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
            view->setText(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
            view->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
        };
        c.paste = [view] { view->paste(); };
        c.selectAll = [view] { view->selectAll(); };
        c.widget = view;
        c.keyTarget = view;
    } else {
        const platform::RichEdit edit = platform::RichEdit::create(window.handle, "text", {10, 10, 580, 460}, {});
        c.set = [edit](const std::string& gbkText) { edit.setText(gbkText); };
        c.paste = [edit] { edit.paste(); };
        c.selectAll = [edit] { edit.setSelectionLength(-1); };
        for (QWidget* child : window.host->findChildren<QWidget*>())
            if (child->inherits("QsciScintillaBase"))
                c.widget = child;
        c.keyTarget = c.widget;
    }
    if (c.widget) {
        c.widget->setGeometry(10, 10, 580, 460);
        c.widget->show();
    }
    return c;
}

// Paints the view and then types one character into it and paints again.
void becomeUsable(Candidate& c)
{
    c.widget->repaint();
    QCoreApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(c.keyTarget, &press);
    QApplication::sendEvent(c.keyTarget, &release);
    c.widget->repaint();
    QCoreApplication::processEvents();
}

// One case in this process; prints "seconds peakKb" for the parent.
int runCase(const std::string& candidate, const std::string& what, std::size_t megabytes)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::PlatformApplication application;
    platform::TopLevelWindowOptions options;
    options.geometry = {50, 50, 608, 500};
    Window window{platform::createTopLevelWindow(options), nullptr};
    platform::showWindow(window.handle, platform::SW_SHOW);
    window.host = platform::hostWidget(window.handle);
    Candidate c = makeCandidate(candidate, window);
    QCoreApplication::processEvents();

    const bool oneLine = what == "line" || what == "linepaste" || what == "linetyped";
    const std::string text = sampleText(megabytes << 20, !oneLine);
    double seconds = 0;
    long before = 0;
    if (what == "set" || what == "line") {
        before = statusKb("VmRSS:");
        const auto start = Clock::now();
        c.set(text);
        becomeUsable(c);
        seconds = secondsSince(start);
    } else if (what == "paste" || what == "linepaste" || what == "foreignpaste") {
        if (what == "foreignpaste") {
            // Another program's bytes: the clipboard decodes them for this paste alone.
            auto data = std::make_unique<QMimeData>();
            data->setData(QStringLiteral("text/plain;charset=utf-8"),
                          QString::fromStdU16String(text::gbkToUtf16(text)).toUtf8());
            QGuiApplication::clipboard()->setMimeData(data.release());
        } else {
            platform::Clipboard::setText(text);
        }
        QCoreApplication::processEvents();
        before = statusKb("VmRSS:");
        const auto start = Clock::now();
        c.paste();
        becomeUsable(c);
        seconds = secondsSince(start);
    } else if (what == "typed" || what == "linetyped") {
        // One key at the end of the pasted text, with the paint after it: the memory the key
        // added rather than the paste's peak.
        platform::Clipboard::setText(text);
        c.paste();
        becomeUsable(c);
        before = statusKb("VmRSS:");
        const auto start = Clock::now();
        becomeUsable(c);
        seconds = secondsSince(start);
        std::printf("%.4f %ld\n", seconds, statusKb("VmRSS:") - before);
        return 0;
    } else if (what == "snapshot") {
        // What a match run pays before its engine starts: the test text read from a worker.
        // The user-interface thread copies the editor's bytes; the worker converts them.
        c.set(text);
        becomeUsable(c);
        const platform::RichEdit edit = platform::RichEdit::named(window.handle, "text");
        before = statusKb("VmRSS:");
        std::shared_ptr<const std::string> snapshot;
        const auto start = Clock::now();
        std::thread reader([&] { snapshot = edit.textSnapshot(); });
        while (!snapshot) // serve the user-interface thread until the worker has the text
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        reader.join();
        seconds = secondsSince(start);
        // The text with the character typed at its start.
        if (snapshot->size() != text.size() + 1 || snapshot->compare(1, std::string::npos, text) != 0)
            return 3;
    } else { // pasteover: memory kept after five pastes over the whole text
        platform::Clipboard::setText(text);
        c.paste();
        becomeUsable(c);
        before = statusKb("VmRSS:");
        const auto start = Clock::now();
        for (int i = 0; i < 5; ++i) {
            c.selectAll();
            c.paste();
            QCoreApplication::processEvents();
        }
        seconds = secondsSince(start);
        std::printf("%.4f %ld\n", seconds, statusKb("VmRSS:") - before);
        return 0;
    }
    std::printf("%.4f %ld\n", seconds, statusKb("VmHWM:") - before);
    return 0;
}

struct Figures {
    double seconds = 0;
    long kb = 0;
    bool ok = false;
};

Figures runChild(const char* self, const std::string& candidate, const std::string& what, std::size_t megabytes)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        const std::string mb = std::to_string(megabytes);
        execl(self, self, "--case", candidate.c_str(), what.c_str(), mb.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[128] = {};
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Figures f;
    if (got > 0 && std::sscanf(buffer, "%lf %ld", &f.seconds, &f.kb) == 2)
        f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

// The baselines over the same bytes, best of three.
void baselines(std::size_t megabytes, bool lines, double& memcpySeconds, double& convertSeconds)
{
    const std::string text = sampleText(megabytes << 20, lines);
    std::string copy(text.size(), '\0');
    memcpySeconds = convertSeconds = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto start = Clock::now();
        std::memcpy(copy.data(), text.data(), text.size());
        memcpySeconds = std::min(memcpySeconds, secondsSince(start));
        start = Clock::now();
        const std::u16string wide = text::gbkToUtf16(text);
        convertSeconds = std::min(convertSeconds, secondsSince(start));
        if (wide.empty() || copy[0] != text[0])
            std::abort();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0)
        return runCase(argv[2], argv[3], std::strtoul(argv[4], nullptr, 10));

    if (argc > 1 && std::strcmp(argv[1], "--case") == 0)
        return 2; // a case with the wrong arguments: never run the cases again from a case
    std::vector<std::string> candidates = {"plain", "scintilla", "richedit"};
    if (argc == 2)
        candidates = {argv[1]};
    struct Case {
        const char* what;
        std::size_t megabytes;
        const char* label;
    };
    const Case cases[] = {
        {"set", 10, "set 10 MB"},
        {"set", 50, "set 50 MB"},
        {"paste", 10, "paste 10 MB"},
        {"paste", 50, "paste 50 MB"},
        {"foreignpaste", 50, "foreign paste 50 MB"},
        {"line", 5, "one 5 MB line, set"},
        {"linepaste", 5, "one 5 MB line, paste"},
        {"pasteover", 10, "5 pastes over 10 MB"},
        {"snapshot", 50, "read 50 MB from a run"},
        {"typed", 50, "key after 50 MB paste"},
        {"linetyped", 5, "key on a 5 MB line"},
    };
    std::printf("%-10s %-22s %9s %12s %12s %10s\n", "view", "case", "seconds", "/ memcpy", "/ GBK conv", "memory/text");
    for (const Case& c : cases) {
        double memcpySeconds = 0;
        double convertSeconds = 0;
        const bool oneLine = std::strcmp(c.what, "line") == 0 || std::strcmp(c.what, "linepaste") == 0
            || std::strcmp(c.what, "linetyped") == 0;
        baselines(c.megabytes, !oneLine, memcpySeconds, convertSeconds);
        for (const std::string& candidate : candidates) {
            if (std::strcmp(c.what, "snapshot") == 0 && candidate != "richedit")
                continue;
            const Figures f = runChild(argv[0], candidate, c.what, c.megabytes);
            if (!f.ok) {
                std::printf("%-10s %-22s  failed\n", candidate.c_str(), c.label);
                continue;
            }
            const double textKb = static_cast<double>(c.megabytes) * 1024;
            const char* what = std::strcmp(c.what, "pasteover") == 0 ? "  (kept after the pastes)" : "  (peak)";
            const bool typed = std::strcmp(c.what, "typed") == 0 || std::strcmp(c.what, "linetyped") == 0;
            // A key costs a small part of one pass over the text: its ratios need decimals.
            std::printf(typed ? "%-10s %-22s %9.3f %12.4f %12.4f %10.2f%s\n"
                              : "%-10s %-22s %9.3f %12.0f %12.1f %10.2f%s\n",
                        candidate.c_str(), c.label, f.seconds, f.seconds / memcpySeconds, f.seconds / convertSeconds,
                        f.kb / textKb, typed ? "  (added by the key)" : what);
            std::fflush(stdout);
        }
    }
    return 0;
}
