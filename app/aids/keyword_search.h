// The keyword search in the test text: each click finds the next occurrence of the keyword,
// selects it and marks it bold in red; the status line counts the hits. Past the last
// occurrence the search starts over and every mark goes; typing into the keyword field
// starts it over as well.
#pragma once

#include "platform/rich_edit.h"

#include <functional>
#include <string>

namespace aids {

class KeywordSearch {
public:
    using KeywordSource = std::function<std::string()>;         // the keyword field's text (GBK)
    using StatusSink = std::function<void(const std::string&)>; // sets the whole status line

    KeywordSearch(platform::RichEdit testText, KeywordSource keyword, StatusSink showStatus);

    // Click of "搜 索": the next occurrence from `searchPos` on, or the start over.
    void SearchKeyword();
    // A character typed into the keyword field: start over and remove every mark. The
    // status line stays as it is.
    void ResetKeywordSearch();
    // Selects `length` positions from `start` (below 0: from 0) and marks them.
    void MarkHit(int start, int length);

    int searchPos() const { return searchPos_; }
    int searchHits() const { return searchHits_; }

    // The mark: bold, colour 0x2222DD; and the format every mark is reset to: regular,
    // automatic colour. Both 9 points, in the font the test text shows.
    const platform::CharFormat& hitFormat() const { return hitFormat_; }
    platform::CharFormat plainFormat() const;

private:
    void startOver();

    platform::RichEdit testText_;
    KeywordSource keyword_;
    StatusSink showStatus_;
    int searchPos_ = 0;  // where the next search starts (a position of the test text)
    int searchHits_ = 0; // occurrences found since the search last started over
    platform::CharFormat hitFormat_;
};

// The family the search formats name: "宋体" through the program's font chain, so that on
// a system without it the marks keep the font the rest of the program falls back to.
std::string searchFontFamily();
inline constexpr int kSearchFontPoints = 9;

} // namespace aids
