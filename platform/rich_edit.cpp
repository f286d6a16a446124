// The rich edit over the shared text view: find, stored selection and character formats.
#include "rich_edit.h"

#include "control_widgets.h"
#include "text_conversion.h"
#include "text_view_widget.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

QTextCharFormat qtFormatOf(const CharFormat& format)
{
    QTextCharFormat qt;
    if (!format.fontName.empty())
        qt.setFontFamilies({toQString(format.fontName)});
    if (format.pointSize > 0)
        qt.setFontPointSize(format.pointSize);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    qt.setFontUnderline(format.underline);
    qt.setFontStrikeOut(format.strikeOut);
    if (format.colour) {
        const uint32_t c = *format.colour;
        qt.setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    return qt;
}

CharFormat formatOf(const QTextCharFormat& qt)
{
    CharFormat format;
    const QStringList families = qt.fontFamilies().toStringList();
    if (!families.isEmpty())
        format.fontName = toGbk(families.front());
    format.pointSize = static_cast<int>(qt.fontPointSize());
    format.bold = qt.fontWeight() >= QFont::Bold;
    format.italic = qt.fontItalic();
    format.underline = qt.fontUnderline();
    format.strikeOut = qt.fontStrikeOut();
    if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush) {
        const QColor c = qt.foreground().color();
        format.colour = static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
                        | (static_cast<uint32_t>(c.blue()) << 16);
    }
    return format;
}

// Gives [from, to) the format `format`, leaving alone every run that already has it: on a
// text of megabytes with a few marks only the marks change, and only they are kept for
// undo (the document keeps one undo record per run it formats, wanted or not). The runs
// are collected first, since formatting splits and merges the runs being walked; one edit
// block, so the view lays out the changed span once.
void applyFormat(QTextDocument& document, int from, int to, const QTextCharFormat& format)
{
    std::vector<std::pair<int, int>> runs;
    // The document numbers its distinct formats; each is compared with `format` once.
    std::vector<signed char> sameAsFormat; // by format index: -1 not compared yet, 0 no, 1 yes
    const auto hasFormat = [&](const QTextFragment& fragment) {
        const int index = fragment.charFormatIndex();
        if (index < 0)
            return false;
        if (static_cast<std::size_t>(index) >= sameAsFormat.size())
            sameAsFormat.resize(index + 1, -1);
        if (sameAsFormat[index] < 0)
            sameAsFormat[index] = fragment.charFormat() == format ? 1 : 0;
        return sameAsFormat[index] == 1;
    };
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end || hasFormat(fragment))
                continue;
            if (!runs.empty() && runs.back().second == start)
                runs.back().second = end;
            else
                runs.emplace_back(start, end);
        }
    }
    if (runs.empty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [start, end] : runs) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

RichEdit RichEdit::named(WindowHandle parent, std::string_view name)
{
    return RichEdit(findControl<TextViewWidget>(parent, name));
}

RichEdit RichEdit::create(WindowHandle parent, std::string_view name, const QRect& geometry, const RichEditOptions& options)
{
    return RichEdit(createTextView(parent, std::string(name), geometry, options.text, options.readOnly, options.visible));
}

void RichEdit::setText(std::string_view gbk) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.setProgramText(gbk); });
}

void RichEdit::appendText(std::string_view gbk) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.appendProgramText(gbk); });
}

std::string RichEdit::text() const
{
    return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.programText(); });
}

std::shared_ptr<const std::string> RichEdit::textSnapshot() const
{
    if (isUiThread())
        return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.programTextSnapshot(); });
    // Off the UI thread a big text is read in slices of about a megabyte, one UI-thread
    // step each, so the window keeps answering while it is read; a change of the text in
    // between starts the reading over.
    constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    // One worker reads at a time; the others wait for it (no lock is held meanwhile) and
    // then share what it kept, so a storm of runs reads a big text once.
    struct ReadTurn {
        std::mutex mutex;
        std::condition_variable done;
        bool reading = false;
    };
    static ReadTurn turn;
    {
        std::unique_lock lock(turn.mutex);
        turn.done.wait(lock, [] { return !turn.reading; });
        turn.reading = true;
    }
    struct TurnEnd {
        ~TurnEnd()
        {
            {
                std::lock_guard lock(turn.mutex);
                turn.reading = false;
            }
            turn.done.notify_all();
        }
    } turnEnd;
    for (;;) {
        std::shared_ptr<const std::string> kept;
        std::uint64_t readAtChange = 0;
        bool gone = true;
        std::vector<std::string> slices;
        int next = 0;
        runOnUiThread([&] {
            if (TextViewWidget* view = controlWidget<TextViewWidget>(handle_)) {
                gone = false;
                kept = view->keptSnapshot();
                readAtChange = view->changeCount();
            }
        });
        if (gone)
            return nullptr;
        if (kept)
            return kept;
        bool changed = false;
        while (next >= 0 && !changed && !gone) {
            std::string slice;
            gone = true;
            runOnUiThread([&] {
                TextViewWidget* view = controlWidget<TextViewWidget>(handle_);
                if (!view)
                    return;
                gone = false;
                changed = view->changeCount() != readAtChange;
                if (!changed)
                    next = view->readBlocks(next, kSliceBytes, slice);
            });
            slices.push_back(std::move(slice));
        }
        if (gone)
            return nullptr;
        if (changed)
            continue;
        // One string of the exact size, so the text costs its own bytes and no slack.
        std::size_t size = 0;
        for (const std::string& slice : slices)
            size += slice.size();
        std::string whole;
        whole.reserve(size);
        for (std::string& slice : slices) {
            whole += slice;
            std::string().swap(slice);
        }
        auto text = std::make_shared<const std::string>(std::move(whole));
        runOnUiThread([&] {
            if (TextViewWidget* view = controlWidget<TextViewWidget>(handle_))
                view->keepSnapshot(text, readAtChange);
        });
        return text;
    }
}

bool RichEdit::isEmpty() const
{
    return withControlOr<TextViewWidget>(handle_, true, [](TextViewWidget& view) { return view.isEmpty(); });
}

int RichEdit::characterCount() const
{
    return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.characterCount(); });
}

int RichEdit::find(std::string_view gbk, int from) const
{
    return findRange(gbk, from).start;
}

TextRange RichEdit::findRange(std::string_view gbk, int from) const
{
    return withControlOr<TextViewWidget>(handle_, TextRange{}, [&](TextViewWidget& view) {
        if (gbk.empty() || from > view.characterCount())
            return TextRange{};
        const QTextCursor found = view.document()->find(toScreenLines(gbk), std::max(from, 0),
                                                        QTextDocument::FindCaseSensitively);
        if (found.isNull())
            return TextRange{};
        return TextRange{found.selectionStart(), found.selectionEnd() - found.selectionStart()};
    });
}

void RichEdit::setSelectionStart(int start) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.setStoredSelectionStart(start); });
}

void RichEdit::setSelectionLength(int length) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.setStoredSelectionLength(length); });
}

int RichEdit::selectionStart() const
{
    return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.selectionStart(); });
}

int RichEdit::selectionLength() const
{
    return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.selectionLength(); });
}

void RichEdit::setSelectionFormat(const CharFormat& format) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) {
        const QTextCursor cursor = view.textCursor();
        if (cursor.hasSelection()) {
            const QTextCharFormat qtFormat = qtFormatOf(format);
            const bool wholeText = cursor.selectionStart() == 0 && cursor.selectionEnd() == view.characterCount();
            // The same format over the same unchanged text again (as each character typed
            // into the search's keyword field asks) has nothing to walk.
            if (wholeText && view.isWhollyIn(qtFormat))
                return;
            applyFormat(*view.document(), cursor.selectionStart(), cursor.selectionEnd(), qtFormat);
            if (wholeText)
                view.noteWhollyIn(qtFormat);
        } else {
            view.setCurrentCharFormat(qtFormatOf(format));
        }
    });
}

CharFormat RichEdit::formatAt(int position) const
{
    return withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) {
        if (position < 0 || position >= view.characterCount())
            return CharFormat{};
        const QTextBlock block = view.document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(position))
                return formatOf(fragment.charFormat());
        }
        return formatOf(block.charFormat()); // the line break at the end of the block
    });
}

void RichEdit::setFont(std::string_view familyGbk, int pointSize) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) {
        QFont font = view.font();
        if (!familyGbk.empty())
            font.setFamilies({toQString(familyGbk)});
        if (pointSize > 0)
            font.setPointSize(pointSize);
        view.setFont(font);
    });
}

void RichEdit::cut() const
{
    withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { view.cut(); });
}

void RichEdit::copy() const
{
    withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { view.copy(); });
}

void RichEdit::paste() const
{
    withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { view.paste(); });
}

void RichEdit::deleteSelection() const
{
    withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { view.deleteSelection(); });
}

void RichEdit::setOnRightButtonUp(PointHandler handler) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.setOnRightButtonUp(std::move(handler)); });
}

void RichEdit::setReadOnly(bool readOnly) const
{
    withControl<TextViewWidget>(handle_, [&](TextViewWidget& view) { view.setReadOnly(readOnly); });
}

bool RichEdit::isReadOnly() const
{
    return withControl<TextViewWidget>(handle_, [](TextViewWidget& view) { return view.isReadOnly(); });
}

} // namespace platform
