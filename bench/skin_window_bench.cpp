// Benchmark of the skinned window's repaints. The baseline, measured in the same run, is a
// full composition of a 608 x 500 window with the main skin, its caption buttons and
// eighteen translucent controls with text; the subjects are the repaints that ordinary use
// makes: a caption button's hover look (a mouse move onto it), and one control repainted
// directly over a translucent panel. After the runs the program prints each subject's cost
// as a fraction of a composition.
#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace toolkit;

// A control as the application's are: a translucent gradient box with a caption.
class BoxControl : public SkinControl {
public:
    int create(WindowHandle host, RectF bounds, Argb colour)
    {
        colour_ = colour;
        Registration registration;
        registration.host = host;
        registration.bounds = bounds;
        registration.kind = ControlKind::Button;
        const int id = registerControl(registration);
        redraw();
        return id;
    }

protected:
    MessageResult onMessage(const ControlMessage& message) override
    {
        if (message.message != WM_PAINT)
            return 0;
        PaintScope paint(*this, message);
        if (!paint.isValid())
            return 0;
        fillGradient(paint.painter(), paint.rect(), colour_, withAlpha(colour_, 20));
        TextOptions options;
        options.alignment = TextAlignment::CenterMiddle;
        options.effect = TextEffect::Glow;
        drawText(paint.painter(), paint.rect(), "Quarvix", defaultFont(), toArgb(0xFFFFFF, 210), options);
        paint.finish(Presentation::AtOnce);
        return 0;
    }

private:
    Argb colour_ = 0;
};

struct BenchWindow {
    BenchWindow()
    {
        TopLevelWindowOptions options;
        options.title = "bench";
        options.geometry = {50, 50, 608, 500};
        window = createTopLevelWindow(options);
        SkinWindowOptions skinOptions;
        skinOptions.captionFlags = 0x15D;
        skinOptions.fadeSwitch = false; // every look change reaches the screen at once
        skin.attach(window, assets::imageBytes("main_skin.png"), skinOptions);
        showWindow(window, SW_SHOW);
        panel.create(window, RectF{20, 60, 568, 420}, toArgb(0xFFFFFF, 60));
        for (int i = 0; i < 17; ++i) {
            auto box = std::make_unique<BoxControl>();
            box->create(window, RectF{30.0f + (i % 6) * 90.0f, 80.0f + (i / 6) * 70.0f, 80, 57}, toArgb(0x804020, 90));
            boxes.push_back(std::move(box));
        }
        panel.setZOrder(ZOrder::Bottom);
        QCoreApplication::processEvents();
    }
    ~BenchWindow() { destroyWindow(window); }

    WindowHandle window;
    SkinWindow skin;
    BoxControl panel;
    std::vector<std::unique_ptr<BoxControl>> boxes;
};

BenchWindow& benchWindow()
{
    static BenchWindow instance;
    return instance;
}

void fullComposition(benchmark::State& state)
{
    BenchWindow& bench = benchWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.skin.setSkin());
}

void captionButtonHover(benchmark::State& state)
{
    BenchWindow& bench = benchWindow();
    const RectF close = bench.skin.captionButtons().front()->bounds();
    int x = close.intX() + 5;
    for (auto _ : state) {
        // Every move over the button draws its hover look.
        sendMessage(bench.window, WM_MOUSEMOVE, 0, makeLParam(x, close.intY() + 8));
        x = x == close.intX() + 5 ? close.intX() + 20 : close.intX() + 5;
    }
}

void controlOverPanelRepaint(benchmark::State& state)
{
    BenchWindow& bench = benchWindow();
    for (auto _ : state)
        bench.boxes[7]->redraw();
}

} // namespace

BENCHMARK(fullComposition)->Unit(benchmark::kMicrosecond);
BENCHMARK(captionButtonHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(controlOverPanelRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PlatformApplication application;
    startToolkit();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    RatioReporter::printHeading();
    reporter.printRatio("caption button hover repaint / full composition", "captionButtonHover", "fullComposition");
    reporter.printRatio("control repaint over a panel / full composition", "controlOverPanelRepaint",
                        "fullComposition");
    benchmark::Shutdown();
    return 0;
}
