// The work area: five views on top of each other, chosen by the tab strip, two of them with
// a row of skinned controls above them; and how the area stretches with the window.
#pragma once

#include "app/shell/main_window_controls.h"
#include "platform/window_handle.h"

#include <vector>

namespace toolkit {
class SkinControl;
class SkinWindow;
} // namespace toolkit

namespace shell {

// The controls the work area shows, hides and stretches, by their roles.
struct WorkAreaParts {
    platform::WindowHandle window;
    const MainWindowControls& controls;
    toolkit::SkinWindow& skin;
    toolkit::SkinControl& backdropPanel;
    toolkit::SkinControl& statusLine;
    // The rows of skinned controls shown with the test text and with the generated code, each
    // in the order its controls show.
    std::vector<toolkit::SkinControl*> searchRow; // "搜 索", "关键字", the keyword field
    std::vector<toolkit::SkinControl*> codeRow;   // "代码类型:", "是否批量匹配", "复制代码"
};

// Makes the visible views and rows match the current tab. Callable from any thread; the
// whole change happens at once on the UI thread.
void ShowTabView(const WorkAreaParts& parts);

// The window's resize handler: views grow with a window larger than the design size of
// 608 x 500; a smaller window gets the design sizes back and snaps back to 608 or 500.
void LayoutWorkArea(const WorkAreaParts& parts, int width, int height);

} // namespace shell
