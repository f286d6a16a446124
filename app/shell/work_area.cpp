// Showing the view of the current tab and stretching the work area with the window.
#include "app/shell/work_area.h"

#include "app/shell/control_names.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_window.h"

#include <optional>
#include <vector>

namespace shell {

namespace {

constexpr int kDesignWidth = 608;
constexpr int kDesignHeight = 500;

platform::StandardControl view(platform::WindowHandle window, const std::string& name)
{
    if (name == names::resultTable)
        return platform::ListView::named(window, name);
    if (name == names::testTextView || name == names::replaceResultView)
        return platform::RichEdit::named(window, name);
    return platform::EditBox::named(window, name);
}

struct TabViews {
    std::vector<std::string> hiddenViews;
    std::vector<std::pair<toolkit::SkinControl*, bool>> rowChanges; // in this order
    std::string shownView;
};

// One tab a block: the views that hide, the controls shown or hidden, the view shown.
// clang-format off
TabViews tabViews(const WorkAreaParts& p, int tab)
{
    using names::generatedCodeView, names::replaceResultView, names::testTextView, names::resultTable,
        names::syntaxHintView;
    switch (tab) {
    case 0:
        return {{generatedCodeView, replaceResultView, testTextView, resultTable},
                {{&p.copyCodeButton, false}, {&p.keywordEdit, false}, {&p.searchButton, false},
                 {&p.keywordLabel, false}, {&p.codeTypeLabel, false}, {&p.batchCheckBox, false}},
                syntaxHintView};
    case 1:
        return {{generatedCodeView, replaceResultView, syntaxHintView, resultTable},
                {{&p.codeTypeLabel, false}, {&p.batchCheckBox, false}, {&p.copyCodeButton, false},
                 {&p.searchButton, true}, {&p.keywordLabel, true}, {&p.keywordEdit, true}},
                testTextView};
    case 2:
        return {{generatedCodeView, replaceResultView, testTextView, syntaxHintView},
                {{&p.keywordEdit, false}, {&p.searchButton, false}, {&p.keywordLabel, false},
                 {&p.codeTypeLabel, false}, {&p.batchCheckBox, false}, {&p.copyCodeButton, false}},
                resultTable};
    case 3:
        return {{generatedCodeView, testTextView, syntaxHintView, resultTable},
                {{&p.copyCodeButton, false}, {&p.keywordEdit, false}, {&p.searchButton, false},
                 {&p.keywordLabel, false}, {&p.codeTypeLabel, false}, {&p.batchCheckBox, false}},
                replaceResultView};
    case 4:
        return {{replaceResultView, testTextView, syntaxHintView, resultTable},
                {{&p.keywordEdit, false}, {&p.searchButton, false}, {&p.keywordLabel, false},
                 {&p.codeTypeLabel, true}, {&p.batchCheckBox, true}, {&p.copyCodeButton, true}},
                generatedCodeView};
    default:
        return {};
    }
}
// clang-format on

void setWidth(const platform::StandardControl& control, int width)
{
    QRect geometry = control.geometry();
    geometry.setWidth(width);
    control.setGeometry(geometry);
}

void setHeight(const platform::StandardControl& control, int height)
{
    QRect geometry = control.geometry();
    geometry.setHeight(height);
    control.setGeometry(geometry);
}

void setWindowSize(platform::WindowHandle window, std::optional<int> width, std::optional<int> height)
{
    const QRect rect = platform::windowRect(window);
    platform::setWindowPos(window, 0, 0, width.value_or(rect.width()), height.value_or(rect.height()),
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER);
}

void layoutHorizontally(const WorkAreaParts& p, int width)
{
    const bool grown = width > kDesignWidth;
    p.backdropPanel.move(std::nullopt, std::nullopt, grown ? width - 28 : 580);
    for (const std::string& name : {names::patternEdit, names::generatedCodeView, names::replaceResultView,
                                    names::syntaxHintView, names::testTextView, names::resultTable})
        setWidth(view(p.window, name), grown ? width - 249 : 359);
    if (!grown)
        setWindowSize(p.window, kDesignWidth, std::nullopt);
}

void layoutVertically(const WorkAreaParts& p, int height)
{
    const bool grown = height > kDesignHeight;
    p.backdropPanel.move(std::nullopt, std::nullopt, std::nullopt, grown ? height - 126 : 374);
    setHeight(platform::TreeView::named(p.window, names::syntaxTree), grown ? height - 155 : 346);
    p.statusLine.move(std::nullopt, grown ? height - 28 : 472);
    setHeight(view(p.window, names::generatedCodeView), grown ? height - 294 : 206);
    setHeight(view(p.window, names::replaceResultView), grown ? height - 270 : 230);
    setHeight(view(p.window, names::syntaxHintView), grown ? height - 270 : 230);
    setHeight(view(p.window, names::testTextView), grown ? height - 300 : 200);
    setHeight(view(p.window, names::resultTable), grown ? height - 272 : 228);
    if (!grown)
        setWindowSize(p.window, std::nullopt, kDesignHeight);
}

} // namespace

void ShowTabView(const WorkAreaParts& parts)
{
    platform::callOnUiThread([&] {
        const int tab = platform::TabStrip::named(parts.window, names::workTabs).currentIndex();
        parts.skin.repaint();
        parts.backdropPanel.redraw();
        const TabViews views = tabViews(parts, tab);
        for (const std::string& name : views.hiddenViews)
            view(parts.window, name).setVisible(false);
        for (const auto& [control, visible] : views.rowChanges)
            control->visible(visible);
        if (!views.shownView.empty())
            view(parts.window, views.shownView).setVisible(true);
    });
}

void LayoutWorkArea(const WorkAreaParts& parts, int width, int height)
{
    layoutHorizontally(parts, width);
    layoutVertically(parts, height);
}

} // namespace shell
