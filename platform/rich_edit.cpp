// The rich edit over the large text view: find, stored selection and character formats.
#include "rich_edit.h"

#include "control_widgets.h"
#include "large_text_view.h"
#include "ui_thread.h"

namespace platform {

RichEdit RichEdit::named(WindowHandle parent, std::string_view name)
{
    return RichEdit(findControl<LargeTextView>(parent, name));
}

RichEdit RichEdit::create(WindowHandle parent, std::string_view name, const QRect& geometry, const RichEditOptions& options)
{
    return RichEdit(createLargeTextView(parent, std::string(name), geometry, options.text, options.readOnly, options.visible));
}

void RichEdit::setText(std::string_view gbk) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setProgramText(gbk); });
}

std::string RichEdit::text() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.programText(); });
}

// The user-interface thread only copies the editor's bytes; the conversion of a text of
// megabytes runs on the calling thread, and its result is offered back to the view for the
// next reader, which the view keeps if the text has not changed meanwhile.
std::shared_ptr<const std::string> RichEdit::textSnapshot() const
{
    if (isUiThread())
        return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.programTextSnapshot(); });
    struct Taken {
        bool exists = false;
        std::shared_ptr<const std::string> ready;
        std::string utf8;
        std::uint64_t change = 0;
    };
    Taken taken = withControlOr<LargeTextView>(handle_, Taken{}, [](LargeTextView& view) {
        Taken t{true, view.cachedSnapshot(), {}, view.changeCount()};
        if (!t.ready)
            t.utf8 = view.utf8Text();
        return t;
    });
    if (!taken.exists)
        return nullptr;
    if (taken.ready)
        return taken.ready;
    auto snapshot = std::make_shared<const std::string>(LargeTextView::programTextOf(taken.utf8));
    postToUiThread([handle = handle_, snapshot, change = taken.change] {
        withControlOr<LargeTextView>(handle, false, [&](LargeTextView& view) {
            view.offerSnapshot(snapshot, change);
            return true;
        });
    });
    return snapshot;
}

bool RichEdit::isEmpty() const
{
    return withControlOr<LargeTextView>(handle_, true, [](LargeTextView& view) { return view.isEmpty(); });
}

int RichEdit::characterCount() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.characterCount(); });
}

int RichEdit::find(std::string_view gbk, int from) const
{
    return findRange(gbk, from).start;
}

TextRange RichEdit::findRange(std::string_view gbk, int from) const
{
    return withControlOr<LargeTextView>(handle_, TextRange{}, [&](LargeTextView& view) { return view.find(gbk, from); });
}

void RichEdit::setSelectionStart(int start) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setStoredSelectionStart(start); });
}

void RichEdit::setSelectionLength(int length) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setStoredSelectionLength(length); });
}

int RichEdit::selectionStart() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.selectionStart(); });
}

int RichEdit::selectionLength() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.selectionLength(); });
}

void RichEdit::setSelectionFormat(const CharFormat& format) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.applyFormat(format); });
}

CharFormat RichEdit::formatAt(int position) const
{
    return withControl<LargeTextView>(handle_, [&](LargeTextView& view) { return view.formatAt(position); });
}

void RichEdit::setFont(std::string_view familyGbk, int pointSize) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setControlFont(familyGbk, pointSize); });
}

void RichEdit::cut() const
{
    withControl<LargeTextView>(handle_, [](LargeTextView& view) { view.cut(); });
}

void RichEdit::copy() const
{
    withControl<LargeTextView>(handle_, [](LargeTextView& view) { view.copy(); });
}

void RichEdit::paste() const
{
    withControl<LargeTextView>(handle_, [](LargeTextView& view) { view.paste(); });
}

void RichEdit::deleteSelection() const
{
    withControl<LargeTextView>(handle_, [](LargeTextView& view) { view.deleteSelection(); });
}

void RichEdit::setOnRightButtonUp(PointHandler handler) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setOnRightButtonUp(std::move(handler)); });
}

void RichEdit::setReadOnly(bool readOnly) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setReadOnly(readOnly); });
}

bool RichEdit::isReadOnly() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.isReadOnly(); });
}

} // namespace platform
