// A line of hundreds of thousands of characters is measured whole by the editor each time it
// is drawn or changed, which takes seconds. The big-text view therefore shows a long line in
// rows of about kRowBytes bytes, each row ended by a CR that is not part of the text: the
// editor holds every line break as an LF, so a CR in it can mean nothing else.
//
// RowBreaks cuts text into such rows and keeps the byte offsets of the breaks in order,
// following them through every insertion and deletion the editor reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RowBreaks {
public:
    static constexpr std::size_t kRowBytes = 4096;
    static constexpr char kBreak = '\r';

    // `utf8` with a break before each character that would start a row past kRowBytes bytes,
    // counting `column` bytes of the row before the text; `column` becomes the row's length
    // at the text's end. A break never ends the text and never comes before an LF. Returns
    // false, leaving `out` as it is, when the text needs no break.
    static bool cutIntoRows(std::string_view utf8, std::size_t& column, std::string& out);

    // Before `length` bytes (`bytes`, or null when unknown) go in at byte offset `at`.
    void inserting(long at, const char* bytes, long length);
    // Before the bytes [at, at + length) go.
    void deleting(long at, long length);
    // Finds every break of the editor's text anew (after an insertion of unknown bytes).
    void rescan(std::string_view text);
    // The editor's text was replaced without a report: the breaks are found anew when next asked.
    void forget()
    {
        offsets_.clear();
        stale_ = true;
    }
    bool isStale() const { return stale_; }

    bool empty() const { return offsets_.empty(); }
    std::size_t size() const { return offsets_.size(); }
    long operator[](std::size_t index) const { return offsets_[index]; }
    // How many breaks lie before byte offset `bytes`.
    std::size_t countBefore(long bytes) const;
    // The first break at or after byte offset `bytes`, or size() when there is none.
    std::size_t firstFrom(long bytes) const { return countBefore(bytes); }

private:
    std::vector<long> offsets_;
    bool stale_ = false;
};

} // namespace platform
