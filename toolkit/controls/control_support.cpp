// Fonts, mnemonics, automatic contrast and fade steps of the custom-drawn controls.
#include "toolkit/controls/control_support.h"

#include "platform/window_system.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_fonts.h"
#include "toolkit/toolkit_runtime.h"

namespace toolkit {

namespace {

// Used when a request names no size: the font is made at 12 pixels.
constexpr float kDefaultRequestedSize = 12.0f;
// Five steps of 51 take a look from 0 to 255, the whole opacity.
constexpr int kFadeIncrement = 51;
constexpr int kFadeWhole = 255;
// The alpha byte is zero here because contrastingTextColour takes the alpha from the caller's
// colour.
constexpr Argb kWhite = 0x00FFFFFF;
constexpr Argb kBlack = 0x00000000;

} // namespace

// An empty request returns the default font as it is; otherwise a missing family, size or style
// falls back to the default font's family, 12 pixels or regular.
std::optional<QFont> chooseFont(const FontRequest& request)
{
    if (request.isEmpty())
        return defaultFont();
    std::string family;
    if (request.family)
        family = *request.family;
    else if (defaultFont())
        family = fontFamilyName(*defaultFont());
    std::optional<QFont> font = createFontByName(family, request.size.value_or(kDefaultRequestedSize),
                                                 request.style.value_or(FontStyle::Regular));
    // A font that cannot be made leaves the control with the default font rather than none.
    return font ? font : defaultFont();
}

int mnemonicOf(std::string_view caption)
{
    const std::size_t amp = caption.find('&');
    // A missing "&" or a trailing one gives 0. For example, "&Open" gives 'O' (79), and "a&&b"
    // gives '&'.
    if (amp == std::string_view::npos || amp + 1 >= caption.size())
        return 0;
    // The cast keeps a GBK byte above 0x7F positive (128..255) instead of sign-extending it.
    return static_cast<unsigned char>(caption[amp + 1]);
}

void registerMnemonic(platform::WindowHandle host, int controlId, std::string_view caption, bool removeWhenNone)
{
    const int character = mnemonicOf(caption);
    // A control without an id registers nothing. A 0 character is sent only when removal is asked
    // for, so creation never clears an entry.
    if (controlId == 0 || (character == 0 && !removeWhenNone))
        return;
    platform::sendMessage(host, SKIN_SET_MNEMONIC, static_cast<platform::WParam>(controlId), character);
}

Argb contrastingTextColour(const QImage& skinLayer, const RectF& box, Argb colour)
{
    const Argb base = isDarkBehind(skinLayer, box) ? kWhite : kBlack;
    // The top byte of `colour` is its alpha. For example, 0x80FF0000 over a dark skin gives white
    // with alpha 0x80.
    return withAlpha(base, static_cast<int>(colour >> 24));
}

bool skipsMouseLook(const ControlMessage& message, uint32_t lastLook, bool inert)
{
    // A paint message is never skipped, so a repaint always draws the look.
    if (message.message == platform::WM_PAINT)
        return false;
    if ((inert && message.present) || message.message == lastLook)
        return true;
    const SkinWindow* window = WindowTable::instance().windowAt(message.windowSlot);
    // While this control is the window's pressed one, a mouse move keeps the pressed look instead
    // of switching to hover.
    return message.message == platform::WM_MOUSEMOVE && window && window->isPressed()
        && window->pressedControl() == message.controlIndex;
}

// For example, from 153 the ticks present 204 and then 255; the next tick finds 255, resets fade
// to 0 and reports finished.
FadeStep nextFadeStep(int& fade)
{
    if (fade >= kFadeWhole) {
        fade = 0;
        return {true, 0};
    }
    fade += kFadeIncrement;
    return {false, std::min(fade, kFadeWhole)};
}

} // namespace toolkit
