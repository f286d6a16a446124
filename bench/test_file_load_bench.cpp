// Benchmark of opening a 50 MiB UTF-8 test-text file on the composed main window (headless):
// the time from the request until the text is in the test-text view, against reading the
// same file's bytes in the same run; the longest turn of the UI thread meanwhile (the text
// is decoded and put into a document off that thread, then shown); and the peak memory the load adds, as a multiple of the
// file size (Linux: the peak resident size is reset before the load).
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"

#include "platform/application.h"
#include "platform/rich_edit.h"
#include "platform/whole_file.h"
#include "toolkit/toolkit_runtime.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace shell;

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A field of /proc/self/status in kB.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.starts_with(key))
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Lines of mixed Chinese and ASCII text, CR LF, to `size` bytes.
std::string utf8Text(std::size_t size)
{
    std::string text;
    text.reserve(size + 128);
    for (int n = 0; text.size() < size; ++n)
        text += "line " + std::to_string(n) + ": \xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95 mixed text 123\r\n";
    text.resize(size);
    return text;
}

} // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::PlatformApplication application;
    toolkit::startToolkit();
    MainWindow mainWindow;
    mainWindow.load();
    QCoreApplication::processEvents();

    constexpr std::size_t kSize = std::size_t{50} << 20;
    QTemporaryDir dir;
    const std::string path = dir.filePath("big.txt").toStdString();
    {
        const std::string text = utf8Text(kSize);
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    const Clock::time_point readStart = Clock::now();
    const std::size_t readBytes = platform::readFileBytes(path).bytes.size();
    const double readMs = milliseconds(Clock::now() - readStart);

    const long rssBefore = statusKb("VmRSS");
    resetPeakMemory();
    const Clock::time_point start = Clock::now();
    mainWindow.loadTestText(path);
    Clock::time_point turn = Clock::now();
    double longestTurn = 0;
    while (mainWindow.testTextLoading()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const Clock::time_point now = Clock::now();
        longestTurn = std::max(longestTurn, milliseconds(now - turn));
        turn = now;
        QThread::usleep(200);
    }
    const double loadMs = milliseconds(Clock::now() - start);
    const long peak = statusKb("VmHWM");
    const long rssAfter = statusKb("VmRSS");
    const int characters = platform::RichEdit::named(mainWindow.handle(), names::testTextView).characterCount();

    const double fileMb = static_cast<double>(kSize) / (1 << 20);
    std::printf("Opening a %.0f MiB UTF-8 test file (%zu bytes read, %d characters in the view)\n", fileMb, readBytes,
                characters);
    std::printf("  time to usable %8.1f ms, reading the bytes %6.1f ms, ratio %6.1f\n", loadMs, readMs,
                loadMs / readMs);
    std::printf("  longest turn of the UI thread meanwhile %8.1f ms (the view shows a document filled off it)\n",
                longestTurn);
    const double peakMultiple = (peak - rssBefore) / 1024.0 / fileMb;
    std::printf("  peak memory added %6.0f MiB = %4.2f x the file size %s; kept after the load %6.0f MiB = %4.2f x\n",
                (peak - rssBefore) / 1024.0, peakMultiple, peakMultiple <= 4 ? "(within target 4)" : "(ABOVE TARGET 4)",
                (rssAfter - rssBefore) / 1024.0, (rssAfter - rssBefore) / 1024.0 / fileMb);
    return 0;
}
