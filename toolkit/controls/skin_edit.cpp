// The edit: layout of the text with its character boundaries, painting, the caret and its
// blinking, mouse selection, editing keys and the clipboard.
#include "toolkit/controls/skin_edit.h"

#include "platform/clipboard.h"
#include "platform/window_system.h"
#include "text/gbk_text.h"
#include "toolkit/clip_guard.h"
#include "toolkit/skin_window.h"
#include "toolkit/text_conversion.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace toolkit {

using namespace platform;

namespace {

constexpr float kTextInset = 2.0f;
constexpr Argb kCaretColour = toArgb(0x000000, 255);
// A line without a width limit: the text is laid out on one line, however long.
constexpr qreal kUnlimitedLine = 1.0e7;
// Up to this many positions are found on one layout of the whole text; a longer text is
// measured in runs of kRunLength positions.
constexpr std::size_t kExactPositions = 2048;
constexpr std::size_t kRunLength = 64;

// `text` laid out on one line without wrapping, as the edit draws it.
std::unique_ptr<QTextLayout> layOutLine(const QString& text, const QFont& font)
{
    auto laidOut = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    laidOut->setTextOption(option);
    laidOut->beginLayout();
    QTextLine line = laidOut->createLine();
    line.setLineWidth(kUnlimitedLine);
    laidOut->endLayout();
    return laidOut;
}

// The x of every one of `positions` (ascending offsets into `text`, the first 0) on one line.
// Finding one x walks the line from its start, so asking one layout for every position of a
// long text (a large paste) would cost the square of its length: such a text is laid out in
// short runs, each starting where the one before ends. A run ends after a blank where one is
// near, as fonts hardly ever kern a pair with a blank; a kerned pair split between two runs
// would shift the positions after it by its kerning.
std::vector<float> positionsOnLine(const QString& text, const QFont& font, const std::vector<int>& positions)
{
    std::vector<float> xs(positions.size(), 0.0f);
    if (positions.size() <= kExactPositions) {
        const std::unique_ptr<QTextLayout> whole = layOutLine(text, font);
        const QTextLine line = whole->lineAt(0);
        for (std::size_t i = 0; i < positions.size(); ++i)
            xs[i] = static_cast<float>(line.cursorToX(positions[i]));
        return xs;
    }
    const std::size_t end = positions.size() - 1;
    const auto followsBlank = [&](std::size_t i) { return positions[i] > 0 && text[positions[i] - 1] == u' '; };
    qreal origin = 0;
    for (std::size_t first = 0, last = 0; first < end; first = last) {
        last = std::min(end, first + kRunLength);
        for (std::size_t extra = 0; extra < kRunLength && last < end && !followsBlank(last); ++extra)
            ++last;
        const int from = positions[first];
        const std::unique_ptr<QTextLayout> run = layOutLine(text.mid(from, positions[last] - from), font);
        const QTextLine line = run->lineAt(0);
        for (std::size_t i = first; i <= last; ++i)
            xs[i] = static_cast<float>(origin + line.cursorToX(positions[i] - from));
        origin += line.cursorToX(positions[last] - from);
    }
    return xs;
}

} // namespace

SkinEdit::~SkinEdit()
{
    // Stops the blink timer while the class can still see its WM_DESTROY.
    destroy();
}

int SkinEdit::create(WindowHandle host, std::string_view text, const RectF& bounds, const SkinEditOptions& options)
{
    return onUiThread([&] {
        look_ = options;
        font_ = chooseFont(options.font);
        format_.create();
        format_.setFlags(StringFormatFlag::NoWrap | StringFormatFlag::MeasureTrailingSpaces);
        format_.setAlignment(StringAlignment::Near);
        format_.setTrimming(StringTrimming::None);
        format_.setHotkeyPrefix(HotkeyPrefix::None);
        model_.setInputMode(options.inputMode);
        model_.setText(text);
        textArea_ = inflated(bounds, -kTextInset);
        scroll_ = 0;
        const int id = registerControl({.host = host,
                                        .bounds = bounds,
                                        .kind = ControlKind::Edit,
                                        .visible = options.visible,
                                        .focusable = true,
                                        .cursor = CursorShape::IBeam});
        if (id == 0)
            return 0;
        layout();
        scrollCaretIntoView();
        if (options.visible)
            redraw();
        return id;
    });
}

std::string SkinEdit::text(std::optional<std::string> value)
{
    return onUiThread([&] {
        if (value) {
            model_.setText(*value);
            scroll_ = 0;
            layout();
            scrollCaretIntoView();
            redraw();
        }
        return model_.text();
    });
}

std::string SkinEdit::selectedText() const
{
    return onUiThread([&] { return model_.selectedText(); });
}

void SkinEdit::setTextColor(Argb colour)
{
    onUiThread([&] {
        look_.textColor = colour;
        redraw();
    });
}

EditInputMode SkinEdit::inputMode(std::optional<EditInputMode> value)
{
    return onUiThread([&] {
        if (value) {
            model_.setInputMode(*value);
            // The mask and the text differ in width: the boundaries follow what is shown.
            layout();
            scrollCaretIntoView();
        }
        return model_.inputMode();
    });
}

int SkinEdit::maximumLength(std::optional<int> value)
{
    return onUiThread([&] {
        if (value)
            model_.setMaximumLength(*value);
        return model_.maximumLength();
    });
}

void SkinEdit::setPaintHook(PaintHook hook)
{
    onUiThread([&] { paintHook_ = std::move(hook); });
}

// Layout ---------------------------------------------------------------------------------

void SkinEdit::layout()
{
    textArea_ = inflated(SkinControl::bounds(), -kTextInset);
    const std::string shown = model_.displayText(look_.passwordMask);
    boundaries_.assign(1, 0.0f);
    extentWidth_ = 0;
    lineHeight_ = font_ ? static_cast<float>(QFontMetricsF(*font_).height()) : 0.0f;
    if (font_ && !shown.empty()) {
        // Where each character of the program text starts in the shown UTF-16 text.
        const std::vector<std::size_t> starts = model_.characterStarts();
        std::vector<int> wideStarts(starts.size(), 0);
        const int maskWidth = static_cast<int>(toWideText(look_.passwordMask).size());
        for (std::size_t i = 1; i < starts.size(); ++i) {
            const std::size_t bytes = starts[i] - starts[i - 1];
            const int wide = model_.inputMode() == EditInputMode::Password
                ? static_cast<int>(bytes) * maskWidth
                : static_cast<int>(
                    text::gbkToUtf16(std::string_view(model_.text()).substr(starts[i - 1], bytes)).size());
            wideStarts[i] = wideStarts[i - 1] + wide;
        }
        const std::u16string wideText = toWideText(shown);
        for (int& start : wideStarts)
            start = std::min(start, static_cast<int>(wideText.size()));
        boundaries_ = positionsOnLine(QString::fromStdU16String(wideText), *font_, wideStarts);
        const std::optional<RectF> extent = measureText(shown, font_, RectF{}, &format_);
        if (extent) {
            lineHeight_ = extent->height;
            extentWidth_ = std::max(extent->width, boundaries_.back());
        }
    }
    caretY_ = textArea_.y + (textArea_.height - lineHeight_ + 1) / 2;
}

float SkinEdit::offsetOf(int index) const
{
    const int last = static_cast<int>(boundaries_.size()) - 1;
    return boundaries_[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

int SkinEdit::indexAt(float windowX) const
{
    const float x = windowX - textArea_.x - scroll_;
    const auto after = std::lower_bound(boundaries_.begin(), boundaries_.end(), x);
    if (after == boundaries_.begin())
        return 0;
    if (after == boundaries_.end())
        return static_cast<int>(boundaries_.size()) - 1;
    const auto before = after - 1;
    // The nearer boundary: past the middle of a character the caret goes after it.
    return static_cast<int>((x - *before <= *after - x ? before : after) - boundaries_.begin());
}

void SkinEdit::scrollCaretIntoView()
{
    // The caret's column must stay inside the text area.
    const float room = textArea_.width - 1;
    if (extentWidth_ <= room) {
        scroll_ = 0;
    } else {
        const float x = offsetOf(model_.caret()) + scroll_;
        if (x > room)
            scroll_ -= x - room;
        if (x < 0)
            scroll_ -= x;
        scroll_ = std::clamp(scroll_, room - extentWidth_, 0.0f);
    }
    caretX_ = textArea_.x + scroll_ + offsetOf(model_.caret());
}

void SkinEdit::afterEdit(Edit edit, float oldExtentWidth)
{
    layout();
    // Deleting from scrolled text keeps its right end where it was, as far as it can.
    if (edit == Edit::Delete && scroll_ < 0)
        scroll_ += oldExtentWidth - extentWidth_;
    scrollCaretIntoView();
    repaintWithCaret();
}

// Painting --------------------------------------------------------------------------------

void SkinEdit::repaintWithCaret()
{
    redraw();
    if (hasFocus() && blinkRunning_) {
        // Typing or moving the caret shows it at once and restarts the blink from there.
        blinkCount_ = 1;
        drawCaret(true);
    }
}

MessageResult SkinEdit::onPaintMessage(const ControlMessage& message)
{
    if (const PaintLook look = message.paintLook(); look == PaintLook::CurrentState || look == PaintLook::FocusGone) {
        PaintScope scope(*this, message);
        if (!scope.isValid())
            return 0;
        QPainter& painter = scope.painter();
        const RectF bounds = scope.rect();
        textArea_ = inflated(bounds, -kTextInset);
        caretY_ = textArea_.y + (textArea_.height - lineHeight_ + 1) / 2;
        caretX_ = textArea_.x + scroll_ + offsetOf(model_.caret());
        if (look_.background != 0)
            fillRect(painter, bounds, look_.background);
        if (look_.border != BorderStyle::None)
            drawBorder(painter, bounds, look_.border);
        if (paintHook_)
            paintHook_(painter, message.windowSlot, message.controlIndex);
        {
            ClipGuard clip(painter, textArea_);
            if (model_.hasSelection()) {
                const float from = offsetOf(model_.selectionStart());
                const float to = offsetOf(model_.selectionStart() + model_.selectionLength());
                fillRect(painter, RectF{textArea_.x + scroll_ + from, caretY_ - 2, to - from, lineHeight_ + 3},
                         kSelectionColour);
            }
            drawTextWithFormat(painter, RectF{textArea_.x + scroll_, caretY_, 0, 0},
                               model_.displayText(look_.passwordMask), font_, look_.textColor, format_);
        }
        scope.finish(Presentation::AtOnce);
        // A direct paint covered the caret on the screen.
        if (message.present)
            caretOnScreen_ = false;
    }
    if (!message.present)
        return 0; // part of a larger repaint: the caret comes back with the next blink
    if (message.paintLook() == PaintLook::FocusGone) {
        stopBlinking();
    } else if (hasFocus() && !inert()) {
        if (!blinkRunning_)
            startBlinking();
        else if (message.present && blinkCount_ % 2 == 1)
            drawCaret(true);
    }
    return 0;
}

bool SkinEdit::isDragging(const ControlMessage& message) const
{
    const SkinWindow* window = hostWindow();
    return window && window->isPressed() && window->pressedControl() == message.controlIndex;
}

void SkinEdit::startBlinking()
{
    blinkRunning_ = true;
    blinkCount_ = 1;
    drawCaret(true);
    startTimer(kBlinkIntervalMs);
}

void SkinEdit::stopBlinking()
{
    killTimer();
    if (caretOnScreen_)
        drawCaret(false);
    blinkRunning_ = false;
    blinkCount_ = 0;
}

void SkinEdit::drawCaret(bool visible)
{
    SkinWindow* window = hostWindow();
    if (!window || window->paintingSuspended() || !isRegistered())
        return;
    const int x = static_cast<int>(std::floor(caretX_));
    const int top = static_cast<int>(std::floor(caretY_));
    const QRect column = QRect(x, top, 1, static_cast<int>(lineHeight_) + 1).intersected(pixelsCovered(textArea_));
    caretOnScreen_ = visible && !column.isEmpty();
    if (column.isEmpty())
        return;
    if (!visible) {
        window->presentArea(column, 255);
        return;
    }
    // The caret is never part of the back buffer: it is drawn there only for the moment
    // it takes to bring the column to the screen.
    const QImage saved = window->backBuffer().copy(column);
    {
        SkinWindow::BackBufferPainter painter(*window);
        painter->save();
        painter->setClipRect(column);
        const float bottom = static_cast<float>(top) + lineHeight_ - (window->isLayered() ? 2.0f : 0.0f);
        drawLine(*painter, kCaretColour, static_cast<float>(x), static_cast<float>(top), static_cast<float>(x), bottom);
        painter->restore();
    }
    window->presentArea(column, 255);
    {
        SkinWindow::BackBufferPainter painter(*window);
        painter->save();
        painter->setClipping(false);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(column.topLeft(), saved);
        painter->restore();
    }
}

// Messages --------------------------------------------------------------------------------

MessageResult SkinEdit::onMessage(const ControlMessage& message)
{
    switch (message.message) {
    case WM_DESTROY: onDestroy(); return 0;
    case WM_CHAR: return onChar(message);
    case WM_TIMER: return onTimer();
    case WM_PAINT: return onPaintMessage(message);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return inert() ? 0 : onMouse(message);
    default: return 0;
    }
}

void SkinEdit::onDestroy()
{
    killTimer();
    blinkRunning_ = false;
    caretOnScreen_ = false;
    blinkCount_ = 0;
    doubleClick_ = false;
    // The text goes with the control; created again, it shows what create is given.
    model_.setText("");
    scroll_ = 0;
    layout();
}

// The caret left on the screen goes with the repaint or presentation that follows.
void SkinEdit::onTimerStopped()
{
    blinkRunning_ = false;
    caretOnScreen_ = false;
    blinkCount_ = 0;
}

MessageResult SkinEdit::onTimer()
{
    if (!hasFocus() || inert()) {
        stopBlinking();
        return 0;
    }
    ++blinkCount_;
    blinkRunning_ = true;
    drawCaret(blinkCount_ % 2 == 1);
    return 0;
}

MessageResult SkinEdit::onMouse(const ControlMessage& message)
{
    const float x = static_cast<float>(mouseX(message.lParam));
    switch (message.message) {
    case WM_LBUTTONDOWN:
        doubleClick_ = false;
        model_.moveCaret(indexAt(x), CaretMove::Collapse);
        scrollCaretIntoView();
        redraw();
        stopBlinking();
        startBlinking();
        break;
    case WM_MOUSEMOVE:
        if (!isDragging(message))
            break;
        model_.moveCaret(indexAt(x), CaretMove::Extend);
        scrollCaretIntoView();
        repaintWithCaret();
        break;
    case WM_LBUTTONDBLCLK: doubleClick_ = true; break;
    case WM_LBUTTONUP:
        // A double click selects the whole text, not a word.
        if (doubleClick_)
            model_.selectAll();
        else
            model_.moveCaret(indexAt(x), CaretMove::Extend);
        doubleClick_ = false;
        scrollCaretIntoView();
        repaintWithCaret();
        break;
    default: break;
    }
    return 0;
}

MessageResult SkinEdit::onChar(const ControlMessage& message)
{
    if (message.lParam == static_cast<LParam>(SYNTHETIC_MARK))
        onEditingKey(message.wParam);
    else if (message.wParam <= 0xFF)
        onTypedByte(static_cast<unsigned char>(message.wParam));
    return 0;
}

void SkinEdit::onEditingKey(WParam key)
{
    const CaretMove move = isKeyDown(VK_SHIFT) ? CaretMove::Extend : CaretMove::Collapse;
    const EditInputMode mode = model_.inputMode();
    const float oldWidth = extentWidth_;
    switch (key) {
    case VK_END: model_.moveCaret(model_.characterCount(), move); break;
    case VK_HOME: model_.moveCaret(0, move); break;
    case VK_LEFT: model_.moveCaret(model_.caret() - 1, move); break;
    case VK_RIGHT: model_.moveCaret(model_.caret() + 1, move); break;
    case 'A': model_.selectAll(); break;
    case VK_DELETE:
        if (model_.deleteBack() == EditOutcome::Changed)
            afterEdit(Edit::Delete, oldWidth);
        return;
    case 'C':
        if (mode != EditInputMode::Password && model_.hasSelection())
            Clipboard::setText(model_.selectedText());
        return;
    case 'X':
        if (mode == EditInputMode::ReadOnly || mode == EditInputMode::Password || !model_.hasSelection())
            return;
        Clipboard::setText(model_.selectedText());
        if (model_.deleteBack() == EditOutcome::Changed)
            afterEdit(Edit::Delete, oldWidth);
        return;
    case 'V':
        // Every byte of the clipboard text is typed: line breaks and other control
        // characters drop out, two-byte characters pair up, the mode filters the rest.
        if (mode != EditInputMode::ReadOnly && model_.typeBytes(Clipboard::text().value_or("")) == EditOutcome::Changed)
            afterEdit(Edit::Insert, oldWidth);
        return;
    default: return;
    }
    scrollCaretIntoView();
    repaintWithCaret();
}

void SkinEdit::onTypedByte(unsigned char byte)
{
    const float oldWidth = extentWidth_;
    if (model_.typeByte(byte) == EditOutcome::Changed)
        afterEdit(byte == 8 ? Edit::Delete : Edit::Insert, oldWidth);
}

} // namespace toolkit
