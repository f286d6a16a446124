// Composing the main window: the skin, the eighteen skinned controls in their drawing order
// with their captions, places, colours and start visibility, and the event bindings.
#include "app/shell/main_window.h"

#include "app/shell/control_names.h"
#include "assets/embedded_assets.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "text/gbk_literal.h"
#include "toolkit/argb.h"
#include "toolkit/toolkit_fonts.h"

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
toolkit::SkinButtonOptions topRowButton()
{
    toolkit::SkinButtonOptions options;
    options.textColor = toArgb(kWhite, 200);
    options.alignment = TextAlignment::CenterMiddle;
    options.trimming = StringTrimming::Character;
    options.effect = TextEffect::Glow;
    return options;
}

// The small framed buttons of the search and code rows, hidden until their tab is shown.
toolkit::SkinButtonOptions rowButton()
{
    toolkit::SkinButtonOptions options;
    options.textColor = toArgb(kBlue, 200);
    options.alignment = TextAlignment::CenterMiddle;
    options.effect = TextEffect::Glow;
    options.visible = false;
    return options;
}

toolkit::SkinCheckBoxOptions optionCheckBox()
{
    toolkit::SkinCheckBoxOptions options;
    options.textColor = toArgb(kLightGrey, 200);
    options.effect = TextEffect::Glow;
    return options;
}

toolkit::SkinLabelOptions labelOptions(Argb colour, TextEffect effect,
                                      StringTrimming trimming = StringTrimming::None,
                                      bool visible = true)
{
    toolkit::SkinLabelOptions options;
    options.textColor = colour;
    options.effect = effect;
    options.trimming = trimming;
    options.visible = visible;
    return options;
}

} // namespace

void MainWindow::ComposeMainWindow()
{
    ApplicationObjects& o = objects_;
    const platform::WindowHandle w = window_;
    using namespace toolkit;

    SkinWindowOptions skin;
    skin.captionFlags = CaptionIcon | CaptionClose | CaptionMaximize | CaptionMinimize | CaptionButton64 |
                        CaptionButton256;
    o.mainSkin.attach(w, assets::imageBytes("main_skin.png"), skin);
    o.mainSkin.showAnimated(2);
    o.mainSkin.setCloseAnimation(CloseAnimation::WipeDown);

    SkinShapeOptions backdrop;
    backdrop.lineWidth = 2;
    backdrop.lineColor = toArgb(kWhite, 50);
    backdrop.fill = toArgb(kWhite, 230);
    o.backdropPanel.create(w, 12, 95, 583, 374, ShapeKind::RoundedRectangle, backdrop);
    // Behind every control made after it, above only the caption buttons.
    o.backdropPanel.setZOrder(2);

    o.matchButton.create(w, gbk(u"正则匹配"), 100, 30, 60, 57, false, assets::imageBytes("match.png"),
                                    ImagePlacement::OnTop, topRowButton());
    o.replaceButton.create(w, gbk(u"正则替换 "), 170, 30, 60, 57, false,
                                      assets::imageBytes("replace.png"), ImagePlacement::OnTop, topRowButton());
    o.generateCodeButton.create(w, gbk(u"生成代码 "), 240, 30, 60, 57, false,
                                           assets::imageBytes("code.png"), ImagePlacement::OnTop, topRowButton());
    o.openFileButton.create(w, gbk(u"打开文件"), 28, 30, 60, 57, false, assets::imageBytes("open.png"),
                                       ImagePlacement::OnTop, topRowButton());

    o.caseSensitiveCheckBox.create(w, gbk(u"是否区分大小写"), 310, 70, 100, 20, false,
                                                 optionCheckBox());
    o.multiLineCheckBox.create(w, gbk(u"多行模式"), 410, 70, 80, 20, true, optionCheckBox());
    o.newEngineCheckBox.create(w, gbk(u"新版支持库模式"), 490, 70, 110, 20, true, optionCheckBox());

    o.patternLabel.create(w, gbk(u"正则表达式:"), 225, 96, 70, 20,
                                    labelOptions(SkinLabelOptions{}.textColor, TextEffect::Glow));
    o.syntaxLabel.create(w, gbk(u"语 法:"), 21, 96, 70, 20,
                                   labelOptions(SkinLabelOptions{}.textColor, TextEffect::Glow));

    o.searchButton.create(w, gbk(u"搜 索"), 475, 234, 60, 20, true, assets::imageBytes("search.ico"),
                                     ImagePlacement::Left, rowButton());
    o.keywordLabel.create(w, gbk(u"关键字"), 230, 236, 50, 20,
                                    labelOptions(toArgb(kBlue, 200), TextEffect::Glow, StringTrimming::None, false));

    SkinEditOptions keyword;
    keyword.textColor = toArgb(kBlue, 220);
    keyword.border = BorderStyle::Solid; // a flat grey rectangle
    keyword.visible = false;
    o.keywordEdit.create(w, "", 275, 236, 190, 18, keyword);

    o.statusLabel.create(w, gbk(u"提示："), 15, 472, 600, 20,
                                   labelOptions(toArgb(kWhite, 230), TextEffect::Glow, StringTrimming::Word));

    SkinLabelOptions title = labelOptions(toArgb(kWhite, 200), TextEffect::Glow, StringTrimming::Character);
    title.font = FontRequest{gbk(u"宋体"), 13.0f, FontStyle::Bold};
    o.titleLabel.create(w, "Quarvix", 30, 9, 170, 20, title);

    o.codeTypeLabel.create(w, gbk(u"代码类型:"), 230, 232, 60, 20,
                                     labelOptions(toArgb(kBlue, 200), TextEffect::None, StringTrimming::None, false));
    SkinCheckBoxOptions batch;
    batch.textColor = toArgb(kBlue, 200);
    batch.visible = false;
    o.batchCheckBox.create(w, gbk(u"是否批量匹配"), 290, 233, 80, 18, true, batch);
    o.copyCodeButton.create(w, gbk(u"复制代码"), 415, 231, 60, 20, true, {}, ImagePlacement::Left,
                                       rowButton());

    for (SkinLabel* contrasting :
         {&o.titleLabel, &o.keywordLabel, &o.patternLabel, &o.syntaxLabel})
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
    o.generateCodeButton.bindEvent(TOOLKIT_CLICK,
                                              [this](const toolkit::ControlEvent&) { GenerateSnippet(); });
    o.copyCodeButton.bindEvent(TOOLKIT_CLICK, [this](const toolkit::ControlEvent&) { CopyGeneratedCode(); });
    o.keywordEdit.bindEvent(platform::WM_CHAR, [this](const toolkit::ControlEvent&) { ResetKeywordSearch(); });
    o.mainSkin.setOnResize([this](platform::WindowHandle, int width, int height) {
        LayoutWorkArea(objects_.workArea(), width, height);
    });
    platform::TabStrip::named(window_, names::workTabs).setOnTabChanged([this](int) { ShowTabView(); });
    bindMenuEvents();
}

} // namespace shell
