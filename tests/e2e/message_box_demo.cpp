// A small program that asks the close-request question in the toolkit's message box over a
// skinned owner window that carries one of each custom-drawn control. It prints the box's
// answer ("result N") and ends with that code. For the end-to-end test, which answers the
// box with real X input under Xvfb; MESSAGE_BOX_SCREENSHOT may name a PNG file that gets a
// picture of the whole screen while the box is up.
#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/controls/skin_button.h"
#include "toolkit/controls/skin_check_box.h"
#include "toolkit/controls/skin_edit.h"
#include "toolkit/controls/skin_label.h"
#include "toolkit/controls/skin_shape.h"
#include "toolkit/controls/skin_text_button.h"
#include "toolkit/message_box.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using text::gbk;
using namespace platform;
using namespace toolkit;

namespace {

void saveScreenshot()
{
    const char* path = std::getenv("MESSAGE_BOX_SCREENSHOT");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!path || !*path || !screen)
        return;
    const bool saved = screen->grabWindow(0).save(path, "PNG");
    std::printf("screenshot %s\n", saved ? "saved" : "failed");
    std::fflush(stdout);
}

} // namespace

int main()
{
    PlatformApplication application;
    startToolkit();

    TopLevelWindowOptions options;
    options.title = "Box Owner";
    options.geometry = {100, 100, 608, 500};
    const WindowHandle owner = createTopLevelWindow(options);
    SkinWindow skin;
    SkinWindowOptions look;
    look.captionFlags = CaptionIcon | CaptionTitle | CaptionClose | CaptionMinimize;
    skin.attach(owner, assets::imageBytes("main_skin.png"), look);

    SkinShape panel;
    panel.create(owner, RectF{12, 95, 583, 374}, ShapeKind::RoundedRectangle,
                 {.lineWidth = 2, .lineColor = toArgb(0xFFFFFF, 50), .fill = toArgb(0xFFFFFF, 230)});
    SkinButton match;
    match.create(owner, gbk(u"正则匹配"), RectF{20, 32, 60, 57},
                 {.image = assets::imageBytes("match.png"),
                  .placement = ImagePlacement::OnTop,
                  .textColor = toArgb(0xFFFFFF, 200),
                  .trimming = toolkit::StringTrimming::Character,
                  .effect = TextEffect::Glow});
    SkinCheckBox caseBox;
    caseBox.create(owner, gbk(u"是否区分大小写"), RectF{120, 40, 140, 20},
                   {.checked = true, .textColor = toArgb(0xECECEC, 200), .effect = TextEffect::Glow});
    SkinLabel keyword;
    keyword.create(owner, gbk(u"关键字"), RectF{220, 236, 50, 20},
                   {.textColor = toArgb(0xFF0000, 200), .effect = TextEffect::Glow});
    SkinEdit edit;
    edit.create(owner, gbk(u"abc 中文"), RectF{275, 236, 190, 18},
                {.textColor = toArgb(0xFF0000, 220), .border = BorderStyle::Solid});
    SkinTextButton copy;
    copy.create(owner, gbk(u"复制代码"), RectF{480, 234, 70, 24});
    SkinLabel status;
    status.create(owner, gbk(u"提示：就绪"), RectF{15, 472, 600, 20},
                  {.textColor = toArgb(0xFFFFFF, 230), .trimming = toolkit::StringTrimming::Word});
    skin.showAnimated(ShowAnimation::Plain);

    MessageBoxOptions box;
    box.buttons = toolkit::MessageBoxButtons::YesNo;
    box.title = gbk(u"温馨提示");
    box.icon = toolkit::MessageBoxIcon::Information;
    box.onCreated = [](WindowHandle, int, int) { QTimer::singleShot(500, [] { saveScreenshot(); }); };
    const int result = static_cast<int>(ShowMessageBox(owner, gbk(u"是否退出程序 ？"), box));
    std::printf("result %d owner %s\n", result, isWindowEnabled(owner) ? "enabled" : "disabled");
    std::fflush(stdout);
    return result;
}
