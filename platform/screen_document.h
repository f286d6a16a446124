// A text for a big-text view, put into an editor document of its own away from the
// user-interface thread: the conversion to the editor's form and the editor's taking room
// for tens of megabytes (fresh memory, which costs far more than the copy) happen on the
// thread that has the text, and the view then shows the finished document in one short step.
// Made by RichEdit::newDocument, shown by RichEdit::showDocument; dropped unshown, it is freed.
#pragma once

#include <string>

class ILoader;

namespace platform {

using EditorLoader = ::ILoader;

class ScreenDocument {
public:
    ScreenDocument() = default;
    ScreenDocument(const ScreenDocument&) = delete;
    ScreenDocument& operator=(const ScreenDocument&) = delete;
    ScreenDocument(ScreenDocument&& other) noexcept;
    ScreenDocument& operator=(ScreenDocument&& other) noexcept;
    ~ScreenDocument();

    // Puts program text (GBK, CR LF) in, in the editor's form with long lines in rows, on the
    // calling thread; once, before the document is shown. `gbk` is taken and freed once it is
    // converted, so that a text of tens of megabytes is never held in three forms at once.
    // False when there is no document or the editor had no room for the text.
    bool fill(std::string gbk);

    bool isNull() const { return loader_ == nullptr; }

private:
    friend class LargeTextView;
    explicit ScreenDocument(EditorLoader* loader)
        : loader_(loader)
    { }
    // The editor's document with the reference this object held; null when there is none.
    void* release();

    EditorLoader* loader_ = nullptr;
};

} // namespace platform
