// The caption button: its glyph table, its looks and its window commands.
#include "toolkit/controls/skin_caption_button.h"

#include "platform/window_system.h"
#include "toolkit/skin_window.h"
#include "toolkit/toolkit_runtime.h"

#include <QPainter>

namespace toolkit {

using namespace platform;

namespace {

// glyphX scans these rows for the one whose kind matches and whose maximized flag equals its
// restore test, then picks the column for the look.
struct GlyphRow {
    CaptionButtonKind kind;
    bool maximized; // for the maximise button: the restore glyphs
    int normal, hover, pressed;
};

// Columns of each button's glyphs in the strip.
constexpr GlyphRow kGlyphs[] = {
    {CaptionButtonKind::Close, false, 0, 40, 80},         {CaptionButtonKind::Maximize, false, 120, 149, 178},
    {CaptionButtonKind::Maximize, true, 207, 236, 265},   {CaptionButtonKind::Minimize, false, 294, 323, 352},
    {CaptionButtonKind::Button32, false, 381, 410, 439},  {CaptionButtonKind::Button64, false, 468, 497, 526},
    {CaptionButtonKind::Button128, false, 555, 584, 613}, {CaptionButtonKind::Button256, false, 642, 671, 700},
};

// These fix every glyph's source rectangle in the strip. glyphSource takes x from kGlyphs and the
// width from the kind: Close in the hover look has x = 40, so its source is QRect(40, 2, 39, 19).
constexpr int kGlyphTop = 2;
constexpr int kGlyphHeight = 19;
constexpr int kCloseGlyphWidth = 39;
constexpr int kGlyphWidth = 28;
// paintLook returns one of these as the fade start of the look it drew: the pressed look gets the
// higher value, normal and hover the lower.
constexpr int kIdleFadeStart = 102;
constexpr int kPressedFadeStart = 153;

} // namespace

int SkinCaptionButton::glyphX(CaptionButtonKind buttonKind, bool windowMaximized, Look look)
{
    // Only the maximise button depends on the window state. Every other kind is looked up with
    // maximized false, so Close is found whatever windowMaximized says.
    const bool restore = buttonKind == CaptionButtonKind::Maximize && windowMaximized;
    for (const GlyphRow& row : kGlyphs) {
        if (row.kind != buttonKind || row.maximized != restore)
            continue;
        switch (look) {
        case Look::Normal: return row.normal;
        case Look::Hover: return row.hover;
        case Look::Pressed: return row.pressed;
        }
    }
    // A kind with no row gives -1, which glyphSource turns into an empty rectangle, so paintLook
    // draws nothing.
    return -1;
}

QRect SkinCaptionButton::glyphSource(CaptionButtonKind buttonKind, bool windowMaximized, Look look)
{
    const int x = glyphX(buttonKind, windowMaximized, look);
    if (x < 0)
        return {};
    return QRect(x, kGlyphTop, buttonKind == CaptionButtonKind::Close ? kCloseGlyphWidth : kGlyphWidth, kGlyphHeight);
}

int SkinCaptionButton::create(WindowHandle host, const RectF& bounds, CaptionButtonKind buttonKind, bool visible)
{
    return onUiThread([&] {
        // kind_ is stored before registration, so the redraw below and any later paint draw this
        // kind's glyph.
        kind_ = buttonKind;
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::CaptionButton,
                                        .visible = visible,
                                        .focusable = true});
        // Only a registered, visible button is painted at once; a failed registration returns 0
        // unpainted.
        if (id != 0 && visible)
            redraw();
        return id;
    });
}

CaptionButtonKind SkinCaptionButton::buttonKind() const
{
    return onUiThread([&] { return kind_; });
}

MessageResult SkinCaptionButton::onMessage(const ControlMessage& message)
{
    const bool mouseOrClick = message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONDOWN
        || message.message == WM_LBUTTONUP || message.message == TOOLKIT_CLICK;
    // Every message counts as the last one but the timer's and those an inert button ignores.
    const bool counts = message.message != WM_TIMER && !(mouseOrClick && inert());
    // lastMessage_ changes only after the base has handled the message, so anything that reads it
    // during that handling still sees the previous message.
    const MessageResult result = FadingControl::onMessage(message);
    if (counts)
        lastMessage_ = message.message;
    return result;
}

bool SkinCaptionButton::skipsLook(const ControlMessage& message)
{
    switch (message.message) {
    case WM_PAINT: return false;
    // Two button-downs in a row with nothing counted in between keep the pressed glyph already
    // drawn. Timer ticks are never counted, so a running fade does not end this.
    case WM_LBUTTONDOWN: return inert() || lastMessage_ == WM_LBUTTONDOWN;
    default: return inert();
    }
}

int SkinCaptionButton::paintLook(PaintScope& paint, const ControlMessage& message)
{
    // Any message other than a paint or a button-down, such as a mouse move or a click, selects
    // the hover glyph.
    const Look look = message.message == WM_PAINT ? Look::Normal
        : message.message == WM_LBUTTONDOWN       ? Look::Pressed
                                                  : Look::Hover;
    const SkinImage& strip = captionGlyphStrip();
    const QRect source = glyphSource(kind_, isMaximized(message.host), look);
    // With an empty strip, or no row for this kind, nothing is drawn over the area.
    if (!strip.isEmpty() && source.isValid())
        paint.painter().drawImage(paint.rect().toQRectF(), strip.image(), QRectF(source));
    return look == Look::Pressed ? kPressedFadeStart : kIdleFadeStart;
}

MessageResult SkinCaptionButton::onClick(const ControlMessage& message)
{
    // An inert button ignores the click completely, whatever its kind.
    if (inert())
        return 0;
    switch (kind_) {
    case CaptionButtonKind::Close: postMessage(message.host, WM_CLOSE); break;
    case CaptionButtonKind::Maximize:
        // The command follows the window state at click time: a maximised window is restored, any
        // other is maximised.
        postMessage(message.host, WM_SYSCOMMAND, isMaximized(message.host) ? SC_RESTORE : SC_MAXIMIZE);
        break;
    case CaptionButtonKind::Minimize:
        // An already minimised window is not sent another minimise.
        if (!isMinimized(message.host))
            postMessage(message.host, WM_SYSCOMMAND, SC_MINIMIZE);
        break;
    default: break; // the application reacts through its click event
    }
    return 0;
}

} // namespace toolkit
