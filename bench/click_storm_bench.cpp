// A storm of clicks on "正则匹配" over a big test text, on the real main window (offscreen):
// 50 clicks 20 ms apart over 50 MB, with each engine. Prints the longest time the window did
// not answer during the storm and until the last run ended (against 0.5 s), the peak memory
// beyond what the window held with the text in place (against three times the text), and the
// time from the last click to its status line. Wall time and the process's resident memory.
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "bench/regex_bench_text.h"
#include "bench/shown_main_window.h"
#include "platform/edit_box.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace shell;

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kTextBytes = std::size_t{50} << 20;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return 0;
}

// Makes VmHWM start again from the present resident size.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Serving {
    double longestGapMs = 0;
    Clock::time_point last = Clock::now();

    void turn()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const Clock::time_point now = Clock::now();
        longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }

    template <typename Done>
    void until(Done done)
    {
        while (!done())
            turn();
    }
};

void storm(MainWindow& window, bool newEngine, std::size_t textBytes)
{
    window.objects().newEngineCheckBox.checked(newEngine);
    QCoreApplication::processEvents();
    const double baseMb = static_cast<double>(statusKb("VmRSS")) / 1024.0;
    resetPeakMemory();

    Serving serving;
    const std::string startStatus = window.objects().statusLine().text();
    for (int click = 0; click < 50; ++click) {
        window.StartMatchRun();
        const Clock::time_point next = Clock::now() + std::chrono::milliseconds(20);
        serving.until([&] { return Clock::now() >= next; });
    }
    const Clock::time_point lastClick = Clock::now();
    double statusMs = -1;
    serving.until([&] {
        if (statusMs < 0 && window.objects().statusLine().text() != startStatus)
            statusMs = std::chrono::duration<double, std::milli>(Clock::now() - lastClick).count();
        return !window.matchRunning();
    });
    const double peakMb = static_cast<double>(statusKb("VmHWM")) / 1024.0;
    const double textMb = static_cast<double>(textBytes) / (1 << 20);
    const double extraMb = peakMb - baseMb;

    std::printf("%s engine: longest time without an answer %.0f ms; peak %.0f MB beyond the %.0f MB held before;"
                " status %.0f ms after the last click\n",
                newEngine ? "new" : "standard", serving.longestGapMs, extraMb, baseMb, statusMs);
    const auto ratio = [](const char* label, double value, double target) {
        std::printf("  %-58s %7.3f  %s\n", label, value, value <= target ? "(within target)" : "(ABOVE TARGET)");
    };
    ratio("longest time without an answer / 500 ms", serving.longestGapMs / 500.0, 1.0);
    ratio("peak memory beyond the window's own / text size", extraMb / textMb, 3.0);
}

} // namespace

int main()
{
    ShownMainWindow shown;
    shell::MainWindow& window = shown.window();

    std::printf("50 clicks 20 ms apart over a %zu MB test text\n", kTextBytes >> 20);
    {
        const std::string text = generateGbkTextWithChinese(kTextBytes, 30);
        RichEdit::named(window.handle(), names::testTextView).setText(text);
    }
    EditBox::named(window.handle(), names::patternEdit).setText("zqzq\\d");
    QCoreApplication::processEvents();
    storm(window, true, kTextBytes);
    storm(window, false, kTextBytes);
    window.stopWorkers();
    return 0;
}
