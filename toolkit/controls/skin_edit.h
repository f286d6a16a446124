// SkinEdit: the single-line text field drawn on a skinned window: GBK text with horizontal
// scrolling, a caret blinking every 500 ms while focused, selection by mouse and keyboard,
// clipboard cut, copy and paste, input modes and a maximum length. The text and its rules
// live in EditTextModel; this class lays the text out, paints it and turns the window's
// messages into edits.
#pragma once

#include "toolkit/controls/control_support.h"
#include "toolkit/controls/edit_text_model.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/drawing.h"
#include "toolkit/skin_string_format.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct SkinEditOptions {
    EditInputMode inputMode = EditInputMode::Normal;
    std::string passwordMask = "*"; // GBK; shown once per byte of the text in password mode
    Argb textColor = 0xE6000000;    // toArgb(0, 230)
    Argb background = 0xA0FFFFFF;   // toArgb(0xFFFFFF, 160); 0 none
    FontRequest font;
    Argb border = BorderStyle::Sunken; // 0 none, 1..4 a border style, another value an outline colour
    bool visible = true;
};

class SkinEdit : public SkinControl {
public:
    // Called after background and border are drawn, before the text.
    using PaintHook = std::function<void(QPainter& painter, int windowSlot, int controlIndex)>;

    static constexpr int kBlinkIntervalMs = 500;
    static constexpr Argb kSelectionColour = 0x9B0088FF; // toArgb(0xFF8800, 155)

    SkinEdit() = default;
    ~SkinEdit() override;

    int create(platform::WindowHandle host, std::string_view text, const RectF& bounds,
               const SkinEditOptions& options = {});

    // Setting stores the text cut to the maximum length (never inside a two-byte
    // character), clears the selection, scrolls to the start and repaints.
    std::string text(std::optional<std::string> value = std::nullopt);
    std::string selectedText() const;
    void setTextColor(Argb colour);
    // Setting it does not repaint.
    EditInputMode inputMode(std::optional<EditInputMode> value = std::nullopt);
    // In bytes, 0 for no limit. Setting it does not cut the current text.
    int maximumLength(std::optional<int> value = std::nullopt);
    void setPaintHook(PaintHook hook);

protected:
    platform::MessageResult onMessage(const ControlMessage& message) override;
    void onTimerStopped() override;

private:
    enum class Edit { Insert, Delete };

    // Messages.
    platform::MessageResult onPaintMessage(const ControlMessage& message);
    platform::MessageResult onMouse(const ControlMessage& message);
    platform::MessageResult onTimer();
    platform::MessageResult onChar(const ControlMessage& message);
    void onEditingKey(platform::WParam key);
    void onTypedByte(unsigned char byte);
    void onDestroy();

    // Layout and painting.
    void layout();
    float offsetOf(int index) const;  // x of a character boundary from the text's start
    int indexAt(float windowX) const; // the character boundary nearest to a window x
    void scrollCaretIntoView();
    // Repaints the field and, while it blinks, shows the caret at once.
    void repaintWithCaret();
    void afterEdit(Edit edit, float oldExtentWidth);
    void startBlinking();
    void stopBlinking();
    void drawCaret(bool visible);
    bool isDragging(const ControlMessage& message) const;

    EditTextModel model_;
    std::optional<QFont> font_;
    SkinStringFormat format_;
    SkinEditOptions look_;
    PaintHook paintHook_;

    RectF textArea_;
    float extentWidth_ = 0;
    float lineHeight_ = 0;
    float caretY_ = 0;
    float caretX_ = 0;
    float scroll_ = 0;
    std::vector<float> boundaries_; // x of every character boundary, from the text's start

    int blinkCount_ = 0;
    bool blinkRunning_ = false;
    bool caretOnScreen_ = false;
    bool doubleClick_ = false;
};

} // namespace toolkit
