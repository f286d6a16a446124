// Pieces the custom-drawn controls share: the font a control draws with, the mnemonic of a
// caption, the automatic text contrast over the skin and the fade that brings a new look to
// the screen in steps.
#pragma once

#include "platform/window_handle.h"
#include "toolkit/argb.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/rect_f.h"

#include <QFont>
#include <QImage>

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The font arguments of a create operation. When none is given the control draws with the
// toolkit's default font; otherwise a font is made from the family (default: the default
// font's family), the size in pixels (default 12) and the style bits (default regular).
struct FontRequest {
    std::optional<std::string> family; // GBK
    std::optional<float> size;
    std::optional<int> style;

    bool isEmpty() const { return !family && !size && !style; }
};
std::optional<QFont> chooseFont(const FontRequest& request);

// The character after the first "&" of a caption, 0 when there is none.
int mnemonicOf(std::string_view caption);
// Tells the host window which character clicks the control. With `removeWhenNone` a caption
// without "&" removes an earlier entry of the control (for a caption that changes).
void registerMnemonic(platform::WindowHandle host, int controlId, std::string_view caption, bool removeWhenNone);

// White or black after the skin under `box` (dark behind: white), keeping the alpha of
// `colour`.
Argb contrastingTextColour(const QImage& skinLayer, const RectF& box, Argb colour);

// Whether a button-like control leaves a mouse message undrawn: an inert control ignores
// the mouse, a look equal to the last one drawn is not drawn again, and while the control is
// held (the window's pressed control) a mouse move keeps the pressed look.
bool skipsMouseLook(const ControlMessage& message, uint32_t lastLook, bool inert);

// One step of a look's fade-in: the look starts at some opacity and every animation tick
// adds 51 until it is whole.
struct FadeStep {
    bool finished = false; // the fade is over: stop the timer
    int opacity = 0;       // otherwise: present the control at this opacity
};
FadeStep nextFadeStep(int& fade);

} // namespace toolkit
