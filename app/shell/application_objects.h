// The application objects: the skin of the main window and its eighteen skinned controls,
// through which every part of the program reaches them by index. They exist, empty, before
// the main window is loaded, and live until the program ends.
#pragma once

#include "work_area.h"

#include "platform/window_system.h"
#include "toolkit/controls/skin_button.h"
#include "toolkit/controls/skin_check_box.h"
#include "toolkit/controls/skin_edit.h"
#include "toolkit/controls/skin_label.h"
#include "toolkit/controls/skin_shape.h"
#include "toolkit/skin_window.h"

#include <array>

// The result table's hit-test record of the last right click.
struct ListHit {
    int x = 0;
    int y = 0;
    int flags = 0;
    int item = 0;
    int subItem = 0;
};

// Indexes of the controls in their arrays.
namespace button {
enum : std::size_t { Match = 0, Replace = 1, GenerateCode = 2, Search = 3, CopyCode = 4, OpenFile = 5 };
}
namespace checkBox {
enum : std::size_t { CaseSensitive = 0, MultiLine = 1, Batch = 2, NewEngine = 3 };
}
namespace label {
enum : std::size_t { Pattern = 0, Syntax = 1, Keyword = 2, Status = 3, CodeType = 4 };
}

struct ApplicationObjects {
    // The skin goes last, after the controls that live on it.
    toolkit::SkinWindow mainSkin;
    toolkit::SkinLabel titleLabel;
    toolkit::SkinShape backdropPanel;
    std::array<toolkit::SkinButton, 6> buttons;
    std::array<toolkit::SkinCheckBox, 4> checkBoxes;
    std::array<toolkit::SkinLabel, 5> labels;
    toolkit::SkinEdit keywordEdit;
    ListHit listHit;
    platform::WindowProc savedWindowProc;

    toolkit::SkinLabel& statusLine() { return labels[label::Status]; }

    WorkAreaParts workArea()
    {
        return {mainSkin.handle(),
                mainSkin,
                backdropPanel,
                buttons[button::Search],
                buttons[button::CopyCode],
                labels[label::Keyword],
                labels[label::CodeType],
                checkBoxes[checkBox::Batch],
                keywordEdit,
                labels[label::Status]};
    }
};
