// A small program made only of the skinned window's own pieces: a window with the main
// skin, its icon, title and caption buttons, and a picture. Closing it runs the fade-out
// animation and ends the program with code 0. For the end-to-end test, which drives it
// under Xvfb:
// - a right click on empty skin saves a screenshot of the window to $SKIN_DEMO_SCREENSHOT
//   and prints how many colours it has;
// - the program prints "clicked close" when the close button is clicked and "closed after
//   N ms" when the window is gone, N counted from that click.
#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_picture.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace platform;
using namespace toolkit;

namespace {

void saveScreenshot(WindowHandle window)
{
    const char* path = std::getenv("SKIN_DEMO_SCREENSHOT");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!path || !*path || !screen)
        return;
    const QRect rect = windowRect(window);
    const QImage shot = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y));
    const bool saved = shot.save(path, "PNG");
    std::printf("screenshot %s with %zu colours\n", saved ? "saved" : "failed", colours.size());
    std::fflush(stdout);
}

} // namespace

int main()
{
    PlatformApplication application;
    startToolkit();

    TopLevelWindowOptions options;
    options.title = "Skin Demo";
    options.geometry = {120, 100, 420, 300};
    const WindowHandle window = createTopLevelWindow(options);
    const auto iconBytes = assets::imageBytes("tray.ico");
    setWindowIcon(window, QImage::fromData(iconBytes.data(), static_cast<int>(iconBytes.size())));

    SkinWindow skin;
    SkinWindowOptions skinOptions;
    skinOptions.captionFlags = CaptionIcon | CaptionTitle | CaptionClose | CaptionMaximize | CaptionMinimize;
    if (!skin.attach(window, assets::imageBytes("main_skin.png"), skinOptions)) {
        std::fprintf(stderr, "could not attach the skin\n");
        return 1;
    }
    skin.setCloseAnimation(CloseAnimation::Fade);

    SkinPicture picture;
    picture.create(window, RectF{40, 70, 64, 64}, assets::imageBytes("match.png"));

    QElapsedTimer sinceCloseClick;
    skin.setOnClick([&](WindowHandle, int controlId, SkinControl&, ControlKind) {
        if (skin.captionButtonType(controlId) == CaptionButtonKind::Close) {
            sinceCloseClick.start();
            std::printf("clicked close\n");
            std::fflush(stdout);
        }
    });
    skin.setMessageHook([&](WindowHandle handle, uint32_t message, WParam, LParam) -> MessageResult {
        if (message == WM_RBUTTONUP)
            saveScreenshot(handle);
        if (message == WM_DESTROY) {
            std::printf("closed after %lld ms\n", sinceCloseClick.isValid() ? sinceCloseClick.elapsed() : -1LL);
            std::fflush(stdout);
            quitMessageLoop(0);
        }
        return -1;
    });
    skin.showAnimated(ShowAnimation::FadeIn);
    return application.runMessageLoop();
}
