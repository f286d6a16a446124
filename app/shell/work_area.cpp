// Showing the view of the current tab and stretching the work area with the window.
#include "app/shell/work_area.h"

#include "app/shell/work_tab.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_window.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace shell {

namespace {

// The design size of the work area's window: a window at or below it gets the fixed design sizes
// back and is resized to exactly this width or height.
constexpr int kDesignWidth = 608;
constexpr int kDesignHeight = 500;

// The view of each tab, in the order ShowTabView hides them, and the row of skinned controls
// shown with two of them.
struct TabView {
    WorkTab tab;
    platform::StandardControl view;
};

// `controls` refers to a vector held in WorkAreaParts (see tabRows), so a TabRow is only valid
// while the parts it was built from live.
struct TabRow {
    WorkTab tab;
    const std::vector<toolkit::SkinControl*>& controls;
};

// The views are listed in the order showOnly walks them; only these five are switched, so a
// control missing here keeps whatever visibility it had.
std::vector<TabView> tabViews(const MainWindowControls& c)
{
    return {{WorkTab::GeneratedCode, c.generatedCodeView},
            {WorkTab::ReplaceResult, c.replaceResultView},
            {WorkTab::TestText, c.testTextView},
            {WorkTab::SyntaxHint, c.syntaxHintView},
            {WorkTab::Results, c.resultTable}};
}

std::vector<TabRow> tabRows(const WorkAreaParts& p)
{
    return {{WorkTab::TestText, p.searchRow}, {WorkTab::GeneratedCode, p.codeRow}};
}

// The other tabs' views and rows hide, then the tab's row and view show.
void showOnly(const WorkAreaParts& parts, WorkTab tab)
{
    // Everything the new tab does not own is hidden before its own row and view are shown, so at
    // no point are two tabs' views shown together; the view comes last, after its row.
    const std::vector<TabView> views = tabViews(parts.controls);
    const std::vector<TabRow> rows = tabRows(parts);
    for (const TabView& view : views)
        if (view.tab != tab)
            view.view.setVisible(false);
    for (const TabRow& row : rows)
        if (row.tab != tab)
            for (toolkit::SkinControl* control : row.controls)
                control->visible(false);
    for (const TabRow& row : rows)
        if (row.tab == tab)
            for (toolkit::SkinControl* control : row.controls)
                control->visible(true);
    for (const TabView& view : views)
        if (view.tab == tab)
            view.view.setVisible(true);
}

// Read-modify-write of the geometry keeps the control's position and its other dimension
// unchanged.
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

// An empty optional keeps the window's current width or height; SWP_NOMOVE makes setWindowPos
// ignore the 0, 0 position, and SWP_NOZORDER keeps the stacking order.
void setWindowSize(platform::WindowHandle window, std::optional<int> width, std::optional<int> height)
{
    const QRect rect = platform::windowRect(window);
    platform::setWindowPos(window, 0, 0, width.value_or(rect.width()), height.value_or(rect.height()),
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER);
}

// The offsets 28 and 249 equal 608 minus the fixed sizes 580 and 359, so the sizes run on without
// a jump at the design width. For example, width 800 gives a backdrop 772 wide and views 551 wide;
// width 600 gives 580 and 359, and the window is set back to 608.
void layoutHorizontally(const WorkAreaParts& p, int width)
{
    const bool grown = width > kDesignWidth;
    const MainWindowControls& c = p.controls;
    p.backdropPanel.move(std::nullopt, std::nullopt, grown ? width - 28 : 580);
    for (const platform::StandardControl& view : std::initializer_list<platform::StandardControl>{
             c.patternEdit, c.generatedCodeView, c.replaceResultView, c.syntaxHintView, c.testTextView, c.resultTable})
        setWidth(view, grown ? width - 249 : 359);
    if (!grown)
        setWindowSize(p.window, kDesignWidth, std::nullopt);
}

// For most controls the offset is 500 minus the fixed size (for example 500 - 28 = 472 for the
// status line). Height 700 puts the status line at y 672 and makes the test text 400 high; height
// 450 brings back the fixed sizes and resizes the window to 500.
void layoutVertically(const WorkAreaParts& p, int height)
{
    const bool grown = height > kDesignHeight;
    const MainWindowControls& c = p.controls;
    p.backdropPanel.move(std::nullopt, std::nullopt, std::nullopt, grown ? height - 126 : 374);
    setHeight(c.syntaxTree, grown ? height - 155 : 346);
    p.statusLine.move(std::nullopt, grown ? height - 28 : 472);
    setHeight(c.generatedCodeView, grown ? height - 294 : 206);
    setHeight(c.replaceResultView, grown ? height - 270 : 230);
    setHeight(c.syntaxHintView, grown ? height - 270 : 230);
    setHeight(c.testTextView, grown ? height - 300 : 200);
    setHeight(c.resultTable, grown ? height - 272 : 228);
    if (!grown)
        setWindowSize(p.window, std::nullopt, kDesignHeight);
}

} // namespace

void ShowTabView(const WorkAreaParts& parts)
{
    // The lambda runs the repaint and the visibility switch together on the UI thread. When the
    // strip has no current tab, the skin and backdrop are still repainted but no visibility
    // changes.
    platform::callOnUiThread([&] {
        const std::optional<WorkTab> tab = currentWorkTab(parts.controls.workTabs);
        parts.skin.repaint();
        parts.backdropPanel.redraw();
        if (tab)
            showOnly(parts, *tab);
    });
}

void LayoutWorkArea(const WorkAreaParts& parts, int width, int height)
{
    // Each pass resizes the window only in its own dimension and passes an empty optional for the
    // other, so a window that is too narrow and too short is corrected in both.
    layoutHorizontally(parts, width);
    layoutVertically(parts, height);
}

} // namespace shell
