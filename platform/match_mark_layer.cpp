// Match marks as editor indicators over the visible rows only.
#include "platform/detail/match_mark_layer.h"

#include "platform/large_text_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Indicator numbers of our own (the editor leaves 8 and up to its users).
constexpr int kEvenIndicator = 20;
constexpr int kOddIndicator = 21;
constexpr int kEmptyIndicator = 22;
// Light backgrounds that keep the text readable, 0x00BBGGRR: a pale yellow and a pale blue.
constexpr long kEvenColour = 0x60E8FF;
constexpr long kOddColour = 0xFFC890;
constexpr long kEmptyColour = 0x2020D0; // a strong red pointer
constexpr int kFillAlpha = 140;

} // namespace

MatchMarkLayer::MatchMarkLayer(LargeTextView& view)
    : view_(view)
{
    const auto send = [&](unsigned int message, unsigned long wParam, long lParam) {
        view_.SendScintilla(message, wParam, lParam);
    };
    for (const auto& [indicator, colour] :
         {std::pair{kEvenIndicator, kEvenColour}, std::pair{kOddIndicator, kOddColour}}) {
        send(QsciScintillaBase::SCI_INDICSETSTYLE, indicator, QsciScintillaBase::INDIC_FULLBOX);
        send(QsciScintillaBase::SCI_INDICSETFORE, indicator, colour);
        send(QsciScintillaBase::SCI_INDICSETALPHA, indicator, kFillAlpha);
        send(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, indicator, kFillAlpha);
        send(QsciScintillaBase::SCI_INDICSETUNDER, indicator, 1);
    }
    send(QsciScintillaBase::SCI_INDICSETSTYLE, kEmptyIndicator, QsciScintillaBase::INDIC_POINT);
    send(QsciScintillaBase::SCI_INDICSETFORE, kEmptyIndicator, kEmptyColour);
}

void MatchMarkLayer::setMarks(std::shared_ptr<const TextMarks> marks)
{
    const bool endPointerBefore = endHasEmptyMatch();
    marks_ = marks && !marks->empty() ? std::move(marks) : nullptr;
    shown_ = {};
    refresh();
    if (endPointerBefore || endHasEmptyMatch())
        view_.viewport()->update(); // the indicators repaint themselves, the end pointer not
}

void MatchMarkLayer::forget()
{
    if (!marks_ && filledFrom_ < 0)
        return;
    marks_.reset();
    shown_ = {};
    textChanged_ = true;
    if (clearPending_)
        return;
    // The editor must not be changed while it reports a change; right after, it may.
    clearPending_ = true;
    QTimer::singleShot(0, &view_, [this] {
        clearPending_ = false;
        refresh();
    });
}

void MatchMarkLayer::clearFilled()
{
    if (filledFrom_ < 0 && !textChanged_)
        return;
    const long length = view_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // After a change of the text the filled range has moved with it: then the whole text is
    // cleared, which is cheap too, as only one screen's marks are there.
    const long from = textChanged_ ? 0 : std::min(filledFrom_, length);
    const long to = textChanged_ ? length : std::min(filledTo_, length);
    for (const int indicator : {kEvenIndicator, kOddIndicator, kEmptyIndicator}) {
        view_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
        view_.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, to - from);
    }
    filledFrom_ = -1;
    filledTo_ = -1;
    textChanged_ = false;
}

void MatchMarkLayer::refresh()
{
    if (clearPending_)
        return;
    const long firstLine = view_.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                               view_.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    const Shown shown{firstLine, view_.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1,
                      view_.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), view_.viewport()->width(), marks_.get()};
    if (shown == shown_)
        return;
    shown_ = shown;
    clearFilled();
    if (!marks_)
        return;
    const long lineCount = view_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long lastLine = std::min(firstLine + shown.lines, lineCount - 1);
    for (long line = firstLine; line <= lastLine; ++line)
        fillLine(line, shown.width);
}

// Fills the indicators of the marks that show on `line`, within the columns on screen.
void MatchMarkLayer::fillLine(long line, int width)
{
    using Base = QsciScintillaBase;
    const long length = view_.SendScintilla(Base::SCI_GETLENGTH);
    const long lineStart = view_.SendScintilla(Base::SCI_POSITIONFROMLINE, line);
    const long lineEnd = view_.SendScintilla(Base::SCI_GETLINEENDPOSITION, line);
    // A row of a long line ends with a break that is no character; a real line ends with
    // one (LF), which a mark over the line break covers.
    const bool endsInRowBreak = lineEnd < length
        && static_cast<char>(view_.SendScintilla(Base::SCI_GETCHARAT, lineEnd)) == RowBreaks::kBreak;
    const long y = view_.SendScintilla(Base::SCI_POINTYFROMPOSITION, 0, lineStart) + 1;
    const long visibleStart = std::clamp(view_.SendScintilla(Base::SCI_POSITIONFROMPOINT, 0, y), lineStart, lineEnd);
    const long visibleEnd = std::clamp(view_.SendScintilla(Base::SCI_POSITIONFROMPOINT, width, y), visibleStart,
                                       lineEnd);
    const int from = view_.positionOf(visibleStart);
    const int lineEndPosition = view_.positionOf(lineEnd);
    const int to = std::min(view_.positionOf(visibleEnd) + 1, endsInRowBreak ? lineEndPosition : lineEndPosition + 1);
    const TextMarks& marks = *marks_;
    // Ends grow with starts: the first mark that reaches into the visible part.
    auto mark = std::lower_bound(marks.begin(), marks.end(), from, [](const TextRange& range, int position) {
        return range.start + std::max(range.length, 0) < position
            || (range.length > 0 && range.start + range.length == position);
    });
    // Walks forward from the visible start, one character per position, so that each mark
    // costs the distance from the one before.
    long cursorBytes = visibleStart;
    int cursorPosition = from;
    const auto bytesOf = [&](int position) {
        if (position > lineEndPosition)
            return std::min(lineEnd + 1, length); // past the line break
        if (position > cursorPosition) {
            cursorBytes = view_.SendScintilla(Base::SCI_POSITIONRELATIVE, cursorBytes, position - cursorPosition);
            cursorPosition = position;
        }
        return cursorBytes;
    };
    for (; mark != marks.end() && mark->start < to; ++mark) {
        const int index = static_cast<int>(mark - marks.begin());
        if (mark->length <= 0) {
            if (mark->start < from)
                continue;
            const long at = bytesOf(mark->start);
            if (at >= length)
                continue; // an empty match at the very end has no character to point at
            view_.SendScintilla(Base::SCI_SETINDICATORCURRENT, kEmptyIndicator);
            view_.SendScintilla(Base::SCI_INDICATORFILLRANGE, at, 1);
            filledFrom_ = filledFrom_ < 0 ? at : std::min(filledFrom_, at);
            filledTo_ = std::max(filledTo_, at + 1);
            continue;
        }
        const int begin = std::max(mark->start, from);
        const int end = std::min(mark->start + mark->length, to);
        if (begin >= end)
            continue;
        const long beginBytes = bytesOf(begin);
        const long endBytes = bytesOf(end);
        if (endBytes <= beginBytes)
            continue;
        view_.SendScintilla(Base::SCI_SETINDICATORCURRENT, index % 2 == 0 ? kEvenIndicator : kOddIndicator);
        view_.SendScintilla(Base::SCI_INDICATORFILLRANGE, beginBytes, endBytes - beginBytes);
        filledFrom_ = filledFrom_ < 0 ? beginBytes : std::min(filledFrom_, beginBytes);
        filledTo_ = std::max(filledTo_, endBytes);
    }
}

bool MatchMarkLayer::endHasEmptyMatch() const
{
    // Marks are in order of their starts; an empty match at the end can only come last.
    return marks_ && marks_->back().length <= 0 && marks_->back().start == view_.characterCount();
}

void MatchMarkLayer::paintEndPointer() const
{
    if (!endHasEmptyMatch())
        return;
    using Base = QsciScintillaBase;
    const long end = view_.SendScintilla(Base::SCI_GETLENGTH);
    const long line = view_.SendScintilla(Base::SCI_LINEFROMPOSITION, end);
    const int x = static_cast<int>(view_.SendScintilla(Base::SCI_POINTXFROMPOSITION, 0, end));
    const int bottom = static_cast<int>(view_.SendScintilla(Base::SCI_POINTYFROMPOSITION, 0, end)
                                        + view_.SendScintilla(Base::SCI_TEXTHEIGHT, line))
        - 1;
    if (x < 0 || x > view_.viewport()->width() || bottom < 0 || bottom - 3 > view_.viewport()->height())
        return; // off screen
    // The shape and colour of the editor's pointer for the other empty matches.
    const QColor colour(kEmptyColour & 0xFF, (kEmptyColour >> 8) & 0xFF, (kEmptyColour >> 16) & 0xFF);
    const QPoint pointer[] = {{x, bottom - 3}, {x - 3, bottom}, {x + 3, bottom}};
    QPainter painter(view_.viewport());
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(pointer, 3);
}

MarkLook MatchMarkLayer::lookAt(int position) const
{
    if (position == view_.characterCount() && endHasEmptyMatch())
        return MarkLook::EmptyMatch;
    const long bytes = view_.bytesAt(position);
    const long on = view_.SendScintilla(QsciScintillaBase::SCI_INDICATORALLONFOR, bytes);
    if (on & (1L << kEmptyIndicator))
        return MarkLook::EmptyMatch;
    if (on & (1L << kEvenIndicator))
        return MarkLook::Even;
    if (on & (1L << kOddIndicator))
        return MarkLook::Odd;
    return MarkLook::None;
}

} // namespace platform
