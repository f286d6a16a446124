// The work area: five views on top of each other, chosen by the tab strip, two of them with
// a row of skinned controls above them; and how the area stretches with the window.
#pragma once

#include "platform/window_handle.h"

namespace toolkit {
class SkinControl;
class SkinWindow;
} // namespace toolkit

namespace shell {

// The skinned controls the work area shows, hides and stretches, by their roles.
struct WorkAreaParts {
    platform::WindowHandle window;
    toolkit::SkinWindow& skin;
    toolkit::SkinControl& backdropPanel;
    toolkit::SkinControl& searchButton;   // "搜 索"
    toolkit::SkinControl& copyCodeButton; // "复制代码"
    toolkit::SkinControl& keywordLabel;   // "关键字"
    toolkit::SkinControl& codeTypeLabel;  // "代码类型:"
    toolkit::SkinControl& batchCheckBox;  // "是否批量匹配"
    toolkit::SkinControl& keywordEdit;
    toolkit::SkinControl& statusLine;
};

// Makes the visible views and rows match the current tab. Callable from any thread; the
// whole change happens at once on the UI thread.
void ShowTabView(const WorkAreaParts& parts);

// The window's resize handler: views grow with a window larger than the design size of
// 608 x 500; a smaller window gets the design sizes back and snaps back to 608 or 500.
void LayoutWorkArea(const WorkAreaParts& parts, int width, int height);

} // namespace shell
