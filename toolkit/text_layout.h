// TextLayout: where each line of a text goes inside a box, for a font and a string format.
// measureText, drawText and the character-range measurement all read the same layout, so
// what is measured is what is drawn.
#pragma once

#include "toolkit/skin_string_format.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <string_view>
#include <vector>

namespace toolkit {

struct TextLine {
    QString text;                 // as drawn: prefixes resolved, trimmed, with any ellipsis
    std::vector<int> sourceIndex; // per character of `text`: index in the given text, −1 for an ellipsis
    std::vector<int> underlined;  // indexes into `text` of hotkey characters to underline
    QPointF origin;               // top-left of the line box, relative to the layout box
    qreal width = 0;              // advance width (trailing blanks only when they are measured)
};

class TextLayout {
public:
    // A box side of 0 means no limit in that direction. Positions are relative to the box's
    // top-left corner.
    TextLayout(std::u16string_view text, const QFont& font, QSizeF box, const SkinStringFormat& format);

    const std::vector<TextLine>& lines() const { return lines_; }
    qreal lineHeight() const { return lineHeight_; }
    qreal ascent() const { return ascent_; }
    // The box around every line; an empty rectangle at the origin for an empty text.
    QRectF bounds() const { return bounds_; }
    // True when drawing must be clipped to the box.
    bool clipsToBox() const { return clipsToBox_; }
    // The box around the characters [first, first + count) of the given text that are shown;
    // empty when none of them is shown.
    QRectF characterRangeBounds(int first, int count) const;

private:
    std::vector<TextLine> lines_;
    QFont font_;
    qreal lineHeight_ = 0;
    qreal ascent_ = 0;
    QRectF bounds_;
    bool clipsToBox_ = false;
};

} // namespace toolkit
