// The check box: the shared glyph strip, toggling, painting and fade.
#include "toolkit/controls/skin_check_box.h"

#include "assets/embedded_assets.h"

namespace toolkit {

using namespace platform;

namespace {

// Each glyph is a 17-pixel square, and CheckGlyph values are x offsets in the strip, so the
// checked hot glyph is read from QRect(51, 0, 17, 17).
constexpr int kGlyphSize = 17;
constexpr int kFadeStart = 204;

// A function-local static, built on first use and shared by every check box in the process.
SkinImage& sharedStrip()
{
    static SkinImage strip;
    return strip;
}

} // namespace

const SkinImage& SkinCheckBox::glyphStrip()
{
    return sharedStrip();
}

RectF SkinCheckBox::glyphBox(const RectF& bounds, TextAlignment alignment)
{
    // Alignment values below 3 pin the glyph 2 pixels below the top. Any other value centres it on
    // a height of 18: bounds y = 10 and height 30 give y = 10 + (30 - 18) / 2 = 16.
    const float y = static_cast<int>(alignment) < 3 ? bounds.y + 2 : bounds.y + (bounds.height - 18) / 2;
    return RectF{bounds.x + 2, y, kGlyphSize, kGlyphSize};
}

RectF SkinCheckBox::captionBox(const RectF& bounds)
{
    // The caption starts 20 pixels in, past the glyph: bounds (0, 0, 100, 24) give (20, 2, 78,
    // 18.5).
    return RectF{bounds.x + 20, bounds.y + 2, bounds.width - 22, bounds.height - 5.5f};
}

int SkinCheckBox::create(WindowHandle host, std::string_view caption, const RectF& bounds,
                         const SkinCheckBoxOptions& options)
{
    return onUiThread([&] {
        // Loaded once for the whole process, on the UI thread like every paint that reads it.
        if (sharedStrip().isEmpty())
            sharedStrip().loadFromBytes(assets::imageBytes("check_box_glyphs.png"));
        // All the options are kept as look_, so setTextColor later changes look_.textColor in
        // place.
        look_ = options;
        font_ = chooseFont(options.font);
        checked_ = options.checked;
        return registerCaptioned({.host = host,
                                  .bounds = bounds,
                                  .kind = ControlKind::CheckBox,
                                  .visible = options.visible,
                                  .focusable = true},
                                 caption);
    });
}

bool SkinCheckBox::checked(std::optional<bool> value)
{
    return onUiThread([&] {
        // Only a change repaints; passing the current value just returns it.
        if (value && *value != checked_) {
            checked_ = *value;
            redraw();
        }
        return checked_;
    });
}

void SkinCheckBox::setTextColor(Argb colour)
{
    onUiThread([&] {
        look_.textColor = colour;
        redraw();
    });
}

MessageResult SkinCheckBox::onClick(const ControlMessage& message)
{
    if (inert())
        return 0;
    // The state flips before the repaint, and before deliver runs the handler bound to the click.
    checked_ = !checked_;
    // Shown at once in the hot look, whatever look was drawn last and although the window
    // still holds the box pressed while it delivers the click.
    ControlMessage hot = message;
    // paintLook picks the hot glyph for any message but WM_PAINT, so a mouse move without
    // coordinates is enough; present = true makes it a direct paint.
    hot.message = WM_MOUSEMOVE;
    hot.wParam = 0;
    hot.lParam = 0;
    hot.present = true;
    return paintFading(hot);
}

int SkinCheckBox::paintLook(PaintScope& paint, const ControlMessage& message)
{
    QPainter& painter = paint.painter();
    const RectF bounds = paint.rect();
    if (look_.background != 0)
        fillRect(painter, bounds, look_.background);
    const bool hot = message.message != WM_PAINT;
    const CheckGlyph glyph = checked_ ? (hot ? CheckGlyph::CheckedHot : CheckGlyph::Checked)
                                      : (hot ? CheckGlyph::UncheckedHot : CheckGlyph::Unchecked);
    const SkinImage& strip = glyphStrip();
    // Without a loaded strip, only the background, caption and border are drawn.
    if (!strip.isEmpty()) {
        const RectF box = glyphBox(bounds, look_.alignment);
        painter.drawImage(QRectF(box.x, box.y, kGlyphSize, kGlyphSize), strip.image(),
                          QRectF(static_cast<int>(glyph), 0, kGlyphSize, kGlyphSize));
    }
    TextOptions options;
    options.alignment = look_.alignment;
    options.trimming = StringTrimming::None;
    options.hotkeyPrefix = HotkeyPrefix::Show;
    options.formatFlags = 0; // the caption may wrap
    options.effect = look_.effect;
    drawText(painter, captionBox(bounds), captionText(), font_, look_.textColor, options);
    // The border is drawn last, over the glyph and caption.
    if (look_.border != BorderStyle::None)
        drawBorder(painter, bounds, look_.border);
    // Every look of the box returns the same fade start.
    return kFadeStart;
}

} // namespace toolkit
