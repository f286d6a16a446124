// Composing the main window: the skin, the eighteen skinned controls in their drawing order
// with their captions, places, colours and start visibility, and the event bindings.
#include "app/shell/main_window.h"

#include "app/shell/skins.h"
#include "assets/embedded_assets.h"
#include "text/gbk_literal.h"
#include "toolkit/argb.h"
#include "toolkit/toolkit_fonts.h"

#include <span>
#include <string_view>

using text::gbk;
using toolkit::Argb;
using toolkit::StringTrimming;
using toolkit::TextAlignment;
using toolkit::TextEffect;
using toolkit::toArgb;

namespace shell {

namespace {

constexpr toolkit::ColorRef kWhite = 0xFFFFFF;
constexpr toolkit::ColorRef kLightGrey = 0xECECEC;
constexpr toolkit::ColorRef kBlue = 0xFF0000; // platform order: blue in the high byte

// The four big image buttons of the top row: image above the caption, no frame until hovered.
toolkit::SkinButtonOptions topRowButton(std::string_view imageName)
{
    return {.image = assets::imageBytes(imageName),
            .placement = toolkit::ImagePlacement::OnTop,
            .textColor = toArgb(kWhite, 200),
            .alignment = TextAlignment::CenterMiddle,
            .trimming = StringTrimming::Character,
            .effect = TextEffect::Glow};
}

// The small framed buttons of the search and code rows, hidden until their tab is shown.
toolkit::SkinButtonOptions rowButton(std::span<const unsigned char> image)
{
    return {.framed = true,
            .image = image,
            .textColor = toArgb(kBlue, 200),
            .alignment = TextAlignment::CenterMiddle,
            .effect = TextEffect::Glow,
            .visible = false};
}

// The option check boxes of the top row; `options` says whether one starts checked.
toolkit::SkinCheckBoxOptions optionCheckBox(toolkit::SkinCheckBoxOptions options)
{
    options.textColor = toArgb(kLightGrey, 200);
    options.effect = TextEffect::Glow;
    return options;
}

} // namespace

void MainWindow::ComposeMainWindow()
{
    ApplicationObjects& o = objects_;
    const platform::WindowHandle w = window_;
    using namespace toolkit;

    SkinWindowOptions skin;
    skin.captionFlags = CaptionIcon | CaptionClose | CaptionMaximize | CaptionMinimize | CaptionButton64
        | CaptionButton256;
    o.mainSkin.attach(w, assets::imageBytes(kStartSkin.image), skin);
    o.mainSkin.showAnimated(ShowAnimation::Plain);
    o.mainSkin.setCloseAnimation(CloseAnimation::WipeDown);

    o.backdropPanel.create(w, RectF{12, 95, 583, 374}, ShapeKind::RoundedRectangle,
                           {.lineWidth = 2, .lineColor = toArgb(kWhite, 50), .fill = toArgb(kWhite, 230)});
    // Behind every control made after it, above only the caption buttons.
    o.backdropPanel.setZOrder(ZOrder::Bottom);

    o.matchButton.create(w, gbk(u"正则匹配"), RectF{100, 30, 60, 57}, topRowButton("match.png"));
    o.replaceButton.create(w, gbk(u"正则替换 "), RectF{170, 30, 60, 57}, topRowButton("replace.png"));
    o.generateCodeButton.create(w, gbk(u"生成代码 "), RectF{240, 30, 60, 57}, topRowButton("code.png"));
    o.openFileButton.create(w, gbk(u"打开文件"), RectF{28, 30, 60, 57}, topRowButton("open.png"));

    // A caption wider than its box wraps, and a second line does not fit 20 pixels: this box
    // takes the free room left of it so that its seven characters fit on one line.
    o.caseSensitiveCheckBox.create(w, gbk(u"是否区分大小写"), RectF{302, 70, 108, 20}, optionCheckBox({}));
    o.multiLineCheckBox.create(w, gbk(u"多行模式"), RectF{410, 70, 80, 20}, optionCheckBox({.checked = true}));
    o.newEngineCheckBox.create(w, gbk(u"新版支持库模式"), RectF{490, 70, 110, 20}, optionCheckBox({.checked = true}));

    o.patternLabel.create(w, gbk(u"正则表达式:"), RectF{225, 96, 70, 20}, {.effect = TextEffect::Glow});
    o.syntaxLabel.create(w, gbk(u"语 法:"), RectF{21, 96, 70, 20}, {.effect = TextEffect::Glow});

    o.searchButton.create(w, gbk(u"搜 索"), RectF{475, 234, 60, 20}, rowButton(assets::imageBytes("search.ico")));
    o.keywordLabel.create(w, gbk(u"关键字"), RectF{230, 236, 50, 20},
                          {.textColor = toArgb(kBlue, 200), .effect = TextEffect::Glow, .visible = false});
    o.keywordEdit.create(
        w, "", RectF{275, 236, 190, 18},
        {.textColor = toArgb(kBlue, 220), .border = BorderStyle::Solid /* a flat grey rectangle */, .visible = false});

    o.statusLabel.create(
        w, gbk(u"提示："), RectF{15, 472, 600, 20},
        {.textColor = toArgb(kWhite, 230), .trimming = StringTrimming::Word, .effect = TextEffect::Glow});
    o.titleLabel.create(w, "Quarvix", RectF{30, 9, 170, 20},
                        {.textColor = toArgb(kWhite, 200),
                         .font = FontRequest{gbk(u"宋体"), 13.0f, FontStyle::Bold},
                         .trimming = StringTrimming::Character,
                         .effect = TextEffect::Glow});

    o.codeTypeLabel.create(w, gbk(u"代码类型:"), RectF{230, 232, 60, 20},
                           {.textColor = toArgb(kBlue, 200), .visible = false});
    // Wide enough for its caption on one line; the button after it starts at 415.
    o.batchCheckBox.create(w, gbk(u"是否批量匹配"), RectF{290, 233, 100, 18},
                           {.checked = true, .textColor = toArgb(kBlue, 200), .visible = false});
    o.copyCodeButton.create(w, gbk(u"复制代码"), RectF{415, 231, 60, 20}, rowButton({}));

    for (SkinLabel* contrasting : {&o.titleLabel, &o.keywordLabel, &o.patternLabel, &o.syntaxLabel})
        contrasting->autoContrast(true);

    bindEvents();
}

void MainWindow::bindEvents()
{
    ApplicationObjects& o = objects_;
    createAids();
    using toolkit::TOOLKIT_CLICK;
    o.openFileButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { OpenTestFile(); });
    o.searchButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { SearchKeyword(); });
    o.matchButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { StartMatchRun(); });
    o.replaceButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { StartReplaceRun(); });
    o.generateCodeButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { GenerateSnippet(); });
    o.copyCodeButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { CopyGeneratedCode(); });
    o.keywordEdit.bindEvent(platform::WM_CHAR, [this](const toolkit::ControlEvent&) { ResetKeywordSearch(); });
    o.mainSkin.setOnResize([this](platform::WindowHandle, int width, int height) {
        LayoutWorkArea(objects_.workArea(controls_), width, height);
    });
    controls_.workTabs.setOnTabChanged([this](int) { ShowTabView(); });
    bindMenuEvents();
    bindLiveMarks();
}

} // namespace shell
