// The application objects: the skin of the main window and its eighteen skinned controls,
// through which every part of the program reaches them by name. They exist, empty, before
// the main window is loaded, and live until the program ends.
#pragma once

#include "app/shell/work_area.h"
#include "platform/list_view.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_button.h"
#include "toolkit/controls/skin_check_box.h"
#include "toolkit/controls/skin_edit.h"
#include "toolkit/controls/skin_label.h"
#include "toolkit/controls/skin_shape.h"
#include "toolkit/skin_window.h"

namespace shell {

// The last right click on the result table: where it was and the cell it hit there.
struct ResultTableClick {
    int x = 0;
    int y = 0;
    platform::ListHit hit;
};

struct ApplicationObjects {
    // The skin goes last, after the controls that live on it.
    toolkit::SkinWindow mainSkin;
    toolkit::SkinLabel titleLabel;
    toolkit::SkinShape backdropPanel;
    toolkit::SkinButton matchButton;        // "正则匹配"
    toolkit::SkinButton replaceButton;      // "正则替换"
    toolkit::SkinButton generateCodeButton; // "生成代码"
    toolkit::SkinButton searchButton;       // "搜 索"
    toolkit::SkinButton copyCodeButton;     // "复制代码"
    toolkit::SkinButton openFileButton;     // "打开文件"
    toolkit::SkinCheckBox caseSensitiveCheckBox;
    toolkit::SkinCheckBox multiLineCheckBox;
    toolkit::SkinCheckBox batchCheckBox;
    toolkit::SkinCheckBox newEngineCheckBox;
    toolkit::SkinLabel patternLabel;
    toolkit::SkinLabel syntaxLabel;
    toolkit::SkinLabel keywordLabel;
    toolkit::SkinLabel statusLabel;
    toolkit::SkinLabel codeTypeLabel;
    toolkit::SkinEdit keywordEdit;
    ResultTableClick lastResultClick;
    platform::WindowProc savedWindowProc;

    toolkit::SkinLabel& statusLine() { return statusLabel; }

    WorkAreaParts workArea(const MainWindowControls& controls)
    {
        return {mainSkin.handle(),
                controls,
                mainSkin,
                backdropPanel,
                statusLabel,
                {&searchButton, &keywordLabel, &keywordEdit},
                {&codeTypeLabel, &batchCheckBox, &copyCodeButton}};
    }
};

} // namespace shell
