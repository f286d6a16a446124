// A text made ready for a multi-line text view by the thread that makes it. Converting a
// text of megabytes and splitting it into the view's lines is the costly part of showing
// it; done on a worker, putting the result into the view (EditBox::setText) holds the
// user-interface thread only for the view's own update.
#pragma once

#include <string_view>

class QFont;
class QTextDocument;
class QTextOption;

namespace platform {

class PreparedText {
public:
    PreparedText() = default;
    // A text that was never shown is released on the user-interface thread, which owns it.
    ~PreparedText();
    PreparedText(PreparedText&& other) noexcept;
    PreparedText& operator=(PreparedText&& other) noexcept;
    PreparedText(const PreparedText&) = delete;
    PreparedText& operator=(const PreparedText&) = delete;

    // Builds the view's document for `gbk` (CR LF line breaks) on the calling thread, with
    // the font and text options of the view it is meant for, and hands it to the
    // user-interface thread.
    static PreparedText make(std::string_view gbk, const QFont& font, const QTextOption& option);

    bool isReady() const { return document_ != nullptr; }
    // The document it holds, to look at without taking it.
    const QTextDocument* document() const { return document_; }
    // For the view that shows it, on the user-interface thread: the document, now the
    // caller's. It has no document layout yet; the view gives it its own.
    QTextDocument* release();

private:
    QTextDocument* document_ = nullptr;
};

} // namespace platform
