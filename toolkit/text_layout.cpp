// Text layout: hotkey prefixes, paragraphs, wrapping (QTextLayout finds the break points),
// line limits, trimming with ellipses, then alignment. Widths come from QFontMetricsF so
// that measuring and drawing agree to the pixel.
#include "toolkit/text_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// A line may overhang the box bottom by this much and still count as whole; it absorbs the
// truncation of a measured height to whole pixels.
constexpr qreal kWholeLineTolerance = 1.0;
// U+2026, a single horizontal ellipsis character, is what every ellipsis trimming appends.
const QChar kEllipsis(0x2026);

// Text with the source index of every character and the characters to underline.
struct MappedText {
    QString text;
    // Holds, per character, the index in the given UTF-16 text, or −1 for an inserted ellipsis;
    // all three vectors always have the same length.
    std::vector<int> sourceIndex;
    std::vector<bool> underline;

    void append(QChar c, int source, bool underlined)
    {
        text.append(c);
        sourceIndex.push_back(source);
        underline.push_back(underlined);
    }
    // start + length must stay within size(): QString::mid clamps, but the vector ranges do not.
    MappedText mid(int start, int length) const
    {
        MappedText part;
        part.text = text.mid(start, length);
        part.sourceIndex.assign(sourceIndex.begin() + start, sourceIndex.begin() + start + length);
        part.underline.assign(underline.begin() + start, underline.begin() + start + length);
        return part;
    }
    void appendPart(const MappedText& other)
    {
        text.append(other.text);
        sourceIndex.insert(sourceIndex.end(), other.sourceIndex.begin(), other.sourceIndex.end());
        underline.insert(underline.end(), other.underline.begin(), other.underline.end());
    }
    int size() const { return static_cast<int>(text.size()); }
};

// "&x" gives x, underlined only in Show mode; "&&" gives one literal "&" that is never underlined;
// with None every character is kept. The kept character takes the index after the "&", so "&File"
// in Show mode gives "File" with indexes 1 to 4 and "F" underlined.
MappedText resolveHotkeyPrefixes(std::u16string_view source, HotkeyPrefix mode)
{
    MappedText result;
    const int length = static_cast<int>(source.size());
    for (int i = 0; i < length; ++i) {
        const QChar c(source[static_cast<std::size_t>(i)]);
        if (mode == HotkeyPrefix::None || c != QLatin1Char('&')) {
            result.append(c, i, false);
            continue;
        }
        if (i + 1 >= length)
            break; // a lone "&" at the end prefixes nothing
        const QChar next(source[static_cast<std::size_t>(i) + 1]);
        result.append(next, i + 1, next != QLatin1Char('&') && mode == HotkeyPrefix::Show);
        ++i;
    }
    return result;
}

// CR, LF and CRLF each end a paragraph. The loop runs one past the end, so the last paragraph is
// always pushed: "a\r\nb" gives "a" and "b", "a\n" gives "a" and an empty paragraph, and an empty
// text gives one empty paragraph.
std::vector<MappedText> splitParagraphs(const MappedText& text)
{
    std::vector<MappedText> paragraphs;
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.text[i] != QLatin1Char('\r') && text.text[i] != QLatin1Char('\n'))
            continue;
        paragraphs.push_back(text.mid(start, i - start));
        if (i + 1 < text.size() && text.text[i] == QLatin1Char('\r') && text.text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return paragraphs;
}

// One line of a paragraph: characters [start, start + length).
struct PendingLine {
    // Points into the caller's paragraph vector, which must not change or go away while the line
    // is in use.
    const MappedText* paragraph = nullptr;
    int start = 0;
    int length = 0;

    MappedText text() const { return paragraph->mid(start, length); }
    // The line with everything after it in its paragraph.
    MappedText throughParagraphEnd() const { return paragraph->mid(start, paragraph->size() - start); }
    bool endsParagraph() const { return start + length >= paragraph->size(); }
};

// Without wrapping, and for an empty paragraph, the whole paragraph is one line, so a blank
// paragraph still takes up a line's height. Otherwise QTextLayout breaks at word boundaries, or
// inside a word too long for the width; only each line's start and length are kept.
std::vector<PendingLine> breakParagraph(const MappedText& paragraph, const QFont& font, qreal width, bool wrap)
{
    std::vector<PendingLine> lines;
    if (!wrap || paragraph.size() == 0) {
        lines.push_back({&paragraph, 0, paragraph.size()});
        return lines;
    }
    QTextLayout layout(paragraph.text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back({&paragraph, line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}

qreal advance(const QFontMetricsF& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text);
}

// Trailing blanks are left out unless they are counted, so "ab  " measures as "ab".
qreal measuredWidth(const QFontMetricsF& metrics, const QString& text, bool countTrailingBlanks)
{
    if (countTrailingBlanks)
        return advance(metrics, text);
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return advance(metrics, text.left(end));
}

// The longest prefix length k (0..limit) for which fits(k) holds; fits is monotonic.
template <typename Fits>
int longestFitting(int limit, Fits fits)
{
    // fits(0) is never called: with limit 5 and fits true up to 3, middle 3 sets low to 3, then
    // middle 4 sets high to 3, and 3 is returned. Rounding the middle up makes every step shrink
    // the range.
    int low = 0;
    int high = limit;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Moves a cut back to just after the last blank before it, for word trimming; 0 if none.
int wordBoundaryAtOrBefore(const QString& text, int cut)
{
    // A cut at or past the end is kept. For "hello world" with cut 8, the scan stops at 6, where
    // text[5] is a blank, keeping "hello ".
    if (cut >= text.size())
        return cut;
    for (int k = cut; k > 0; --k)
        if (text[k].isSpace() || text[k - 1].isSpace())
            return k;
    return 0;
}

MappedText trimToWidth(const MappedText& line, qreal width, StringTrimming trimming, const QFontMetricsF& metrics)
{
    // With no trimming, an overlong line is returned whole and overflows the box.
    if (trimming == StringTrimming::None)
        return line;
    const bool ellipsis = trimming == StringTrimming::EllipsisCharacter || trimming == StringTrimming::EllipsisWord
        || trimming == StringTrimming::EllipsisPath;
    const QString tail = ellipsis ? QString(kEllipsis) : QString();

    if (trimming == StringTrimming::EllipsisPath) {
        // Keep as much of the end as of the start, dropping characters from the middle.
        auto withMiddleDropped = [&](int keep) {
            // The odd character goes to the front: keep 5 keeps three leading and two trailing
            // characters, as in "abc…yz".
            const int front = (keep + 1) / 2;
            const int back = keep - front;
            MappedText candidate = line.mid(0, front);
            candidate.append(kEllipsis, -1, false);
            candidate.appendPart(line.mid(line.size() - back, back));
            return candidate;
        };
        auto fits = [&](int keep) { return advance(metrics, withMiddleDropped(keep).text) <= width; };
        // An empty line, or a box too narrow even for the ellipsis alone, gives an empty line; the
        // limit of size() − 1 always drops at least one character.
        if (line.size() == 0 || !fits(0))
            return {};
        return withMiddleDropped(longestFitting(line.size() - 1, fits));
    }

    // Finds the longest prefix that fits together with the ellipsis, or on its own for plain
    // trimming.
    int cut = longestFitting(line.size(), [&](int k) { return advance(metrics, line.text.left(k) + tail) <= width; });
    if (trimming == StringTrimming::Word || trimming == StringTrimming::EllipsisWord) {
        const int atWord = wordBoundaryAtOrBefore(line.text, cut);
        if (atWord > 0)
            cut = atWord;
    }
    if (ellipsis && advance(metrics, tail) > width)
        return {};
    MappedText trimmed = line.mid(0, cut);
    if (ellipsis) {
        // Blanks before the ellipsis are dropped, so "hello " becomes "hello…".
        while (trimmed.size() > 0 && trimmed.text.back().isSpace())
            trimmed = trimmed.mid(0, trimmed.size() - 1);
        trimmed.append(kEllipsis, -1, false);
    }
    return trimmed;
}

qreal alignedOffset(StringAlignment alignment, qreal boxLength, qreal contentLength)
{
    // With no limit (box length 0) the text is aligned on the box's start line.
    switch (alignment) {
    // In a box of 100 with content of 40, Center gives 30 and Far gives 60; content wider than the
    // box gives negative offsets.
    case StringAlignment::Center: return (boxLength - contentLength) / 2;
    case StringAlignment::Far: return boxLength - contentLength;
    default: return 0;
    }
}

} // namespace

TextLayout::TextLayout(std::u16string_view text, const QFont& font, QSizeF box, const SkinStringFormat& givenFormat)
    : font_(font)
{
    // A format that was never created is laid out as the generic default.
    const SkinStringFormat format = givenFormat.isCreated() ? givenFormat : SkinStringFormat::genericDefault();
    const QFontMetricsF metrics(font);
    lineHeight_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
    const qreal boxWidth = std::max<qreal>(box.width(), 0);
    const qreal boxHeight = std::max<qreal>(box.height(), 0);
    const bool countTrailingBlanks = format.hasFlag(StringFormatFlag::MeasureTrailingSpaces);
    // Wrapping needs a width limit; clipping needs both a width and a height limit.
    const bool wrap = !format.hasFlag(StringFormatFlag::NoWrap) && boxWidth > 0;
    clipsToBox_ = !format.hasFlag(StringFormatFlag::NoClip) && boxWidth > 0 && boxHeight > 0;
    if (text.empty())
        return;

    const std::vector<MappedText> paragraphs = splitParagraphs(resolveHotkeyPrefixes(text, format.hotkeyPrefix()));
    std::vector<PendingLine> pending;
    for (const MappedText& paragraph : paragraphs)
        for (const PendingLine& line : breakParagraph(paragraph, font, boxWidth, wrap))
            pending.push_back(line);

    // Vertical limit: whole lines only with LineLimit, else every line that starts inside.
    std::size_t kept = pending.size();
    if (boxHeight > 0 && lineHeight_ > 0) {
        // With box height 40 and line height 15, LineLimit gives room 26 and 2 lines, since a
        // third line would end at 45; without it the room is just under 40, giving 3 lines that
        // start at 0, 15 and 30.
        const qreal room = format.hasFlag(StringFormatFlag::LineLimit) ? boxHeight + kWholeLineTolerance - lineHeight_
                                                                       : boxHeight - 1e-6;
        // Negative room, meaning a box shorter than one line less the tolerance, keeps no line at
        // all.
        const qreal fitting = room < 0 ? 0 : std::floor(room / lineHeight_) + 1;
        kept = std::min(kept, static_cast<std::size_t>(fitting));
    }
    const bool cutShort = kept < pending.size();
    pending.resize(kept);
    std::vector<MappedText> lineTexts;
    for (const PendingLine& line : pending)
        lineTexts.push_back(line.text());
    // This applies only when lines were dropped and the last kept line's paragraph goes on past
    // it; when only later paragraphs were cut, the last line stays as it is.
    if (cutShort && !pending.empty() && boxWidth > 0 && format.trimming() != StringTrimming::None
        && !pending.back().endsParagraph()) {
        // The last line shown stands for everything after it in its paragraph.
        lineTexts.back() = trimToWidth(pending.back().throughParagraphEnd(), boxWidth, format.trimming(), metrics);
    }

    const qreal totalHeight = lineHeight_ * static_cast<qreal>(lineTexts.size());
    const qreal top = alignedOffset(format.lineAlignment(), boxHeight, totalHeight);
    StringAlignment alignment = format.alignment();
    // Right-to-left only swaps Near and Far; the characters are not reordered.
    if (format.hasFlag(StringFormatFlag::DirectionRightToLeft) && alignment != StringAlignment::Center)
        alignment = alignment == StringAlignment::Near ? StringAlignment::Far : StringAlignment::Near;

    qreal y = top;
    for (MappedText& lineText : lineTexts) {
        // Wrapped lines come from QTextLayout at the box width; an unwrapped line wider than the
        // box is trimmed on its own.
        if (!wrap && boxWidth > 0 && measuredWidth(metrics, lineText.text, countTrailingBlanks) > boxWidth)
            lineText = trimToWidth(lineText, boxWidth, format.trimming(), metrics);
        TextLine line;
        line.width = measuredWidth(metrics, lineText.text, countTrailingBlanks);
        line.origin = QPointF(alignedOffset(alignment, boxWidth, line.width), y);
        for (int i = 0; i < lineText.size(); ++i)
            if (lineText.underline[static_cast<std::size_t>(i)])
                line.underlined.push_back(i);
        line.text = std::move(lineText.text);
        line.sourceIndex = std::move(lineText.sourceIndex);
        // The bounds start from the first line box and grow to hold each later one, each box being
        // the full line height tall.
        bounds_ = bounds_.isNull() ? QRectF(line.origin, QSizeF(line.width, lineHeight_))
                                   : bounds_.united(QRectF(line.origin, QSizeF(line.width, lineHeight_)));
        lines_.push_back(std::move(line));
        y += lineHeight_;
    }
}

// In each line, the first and last shown characters whose source index lies in the range give a
// box, measured from the advances of the text before them; ellipsis characters (−1) never match,
// and the boxes of all lines are united. With "&File", the range (1, 1) finds "F" at index 0 of
// its line.
QRectF TextLayout::characterRangeBounds(int first, int count) const
{
    const QFontMetricsF metrics(font_);
    QRectF result;
    for (const TextLine& line : lines_) {
        int begin = -1;
        int end = -1;
        for (int i = 0; i < static_cast<int>(line.sourceIndex.size()); ++i) {
            const int source = line.sourceIndex[static_cast<std::size_t>(i)];
            if (source >= first && source < first + count) {
                if (begin < 0)
                    begin = i;
                end = i + 1;
            }
        }
        if (begin < 0)
            continue;
        const qreal left = line.origin.x() + advance(metrics, line.text.left(begin));
        const qreal right = line.origin.x() + advance(metrics, line.text.left(end));
        const QRectF box(left, line.origin.y(), right - left, lineHeight_);
        result = result.isNull() ? box : result.united(box);
    }
    return result;
}

} // namespace toolkit
