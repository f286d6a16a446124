// The match marks of the big-text view, drawn as editor indicators. Only the part of the text
// on screen carries indicators: each time the view scrolls or changes size, the marks that
// fall on the visible rows are found by binary search among the positions and filled in, and
// those filled before are cleared, so the cost follows the screen, not the number of marks.
#pragma once

#include "platform/rich_edit.h"

#include <memory>

namespace platform {

class LargeTextView;

class MatchMarkLayer {
public:
    explicit MatchMarkLayer(LargeTextView& view);

    void setMarks(std::shared_ptr<const TextMarks> marks);
    // Before the text changes: the positions no longer hold, so the marks go (their
    // indicators right after the change, when the editor allows it).
    void forget();
    // Brings the indicators in line with what is on screen; cheap when nothing moved.
    void refresh();
    MarkLook lookAt(int position) const;
    // An empty match at the very end of the text has no character for an indicator to point
    // at: the view draws its pointer after painting the text, past the last character.
    void paintEndPointer() const;

private:
    struct Shown {
        long firstLine = -1;
        long lines = 0;
        long xOffset = 0;
        int width = 0;
        const TextMarks* marks = nullptr;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    bool endHasEmptyMatch() const;
    void clearFilled();
    void fillLine(long line, int width);

    LargeTextView& view_;
    std::shared_ptr<const TextMarks> marks_;
    Shown shown_;
    long filledFrom_ = -1; // the byte range that holds indicators, -1 when none
    long filledTo_ = -1;
    bool clearPending_ = false;
    bool textChanged_ = false; // the text changed since indicators were filled
};

} // namespace platform
