// The rich edit over the large text view: find, stored selection and character formats.
#include "platform/rich_edit.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/screen_text.h"
#include "platform/detail/text_control.h"
#include "platform/large_text_view.h"
#include "platform/ui_thread.h"

#include <condition_variable>
#include <mutex>

namespace platform {

RichEdit RichEdit::named(WindowHandle parent, std::string_view name)
{
    return RichEdit(findControl<LargeTextView>(parent, name));
}

RichEdit RichEdit::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                          const RichEditOptions& options)
{
    return RichEdit(createTextControl<LargeTextView>(parent, std::string(name), geometry, options.text,
                                                     options.readOnly, options.visible));
}

void RichEdit::setText(std::string_view gbk) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setProgramText(gbk); });
}

ScreenDocument RichEdit::newDocument() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.newDocument(); });
}

void RichEdit::showDocument(ScreenDocument document) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.showDocument(std::move(document)); });
}

std::string RichEdit::text() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.programText(); });
}

namespace {

// The user-interface thread only copies the editor's bytes; the conversion of a text of
// megabytes runs on the calling thread, and its result is offered back to the view for the
// next reader, which the view keeps if the text has not changed meanwhile. `Text` is the
// program text's GBK form (std::string) or its UTF-16 form (std::u16string).
template <typename Text>
std::shared_ptr<const Text> readSnapshot(WindowHandle handle,
                                         std::shared_ptr<const Text> (LargeTextView::*cached)() const,
                                         std::shared_ptr<const Text> (LargeTextView::*onUiThread)())
{
    if (isUiThread())
        return withControl<LargeTextView>(handle, [&](LargeTextView& view) { return (view.*onUiThread)(); });
    // Off the UI thread a big text is read in slices of about a megabyte of the editor's
    // UTF-8, one UI-thread step each (a copy of the bytes), so the window keeps answering
    // while it is read; the slices are converted here, and a change of the text in between
    // starts the reading over.
    constexpr long kSliceBytes = 1L << 20;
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
        std::shared_ptr<const Text> kept;
        std::uint64_t readAtChange = 0;
        std::size_t bound = 0;
        bool gone = true;
        runOnUiThread([&] {
            if (LargeTextView* view = controlWidget<LargeTextView>(handle)) {
                gone = false;
                kept = (view->*cached)();
                readAtChange = view->changeCount();
                bound = view->programTextBound();
            }
        });
        if (gone)
            return nullptr;
        if (kept)
            return kept;
        // Room for the most the text can take; the part never written is never touched, so
        // it costs address space, not memory.
        Text text;
        text.reserve(bound);
        std::string slice;
        long next = 0;
        bool changed = false;
        while (next >= 0 && !changed && !gone) {
            gone = true;
            runOnUiThread([&] {
                LargeTextView* view = controlWidget<LargeTextView>(handle);
                if (!view)
                    return;
                gone = false;
                changed = view->changeCount() != readAtChange;
                if (!changed)
                    next = view->readUtf8(next, kSliceBytes, slice);
            });
            if (!gone && !changed)
                appendProgramTextOf(slice, text);
        }
        if (gone)
            return nullptr;
        if (changed)
            continue;
        auto snapshot = std::make_shared<const Text>(std::move(text));
        runOnUiThread([&] {
            if (LargeTextView* view = controlWidget<LargeTextView>(handle))
                view->offerSnapshot(snapshot, readAtChange);
        });
        return snapshot;
    }
}

} // namespace

std::shared_ptr<const std::string> RichEdit::textSnapshot() const
{
    return readSnapshot<std::string>(handle_, &LargeTextView::cachedSnapshot, &LargeTextView::programTextSnapshot);
}

std::shared_ptr<const std::u16string> RichEdit::wideTextSnapshot() const
{
    return readSnapshot<std::u16string>(handle_, &LargeTextView::cachedWideSnapshot,
                                        &LargeTextView::programTextWideSnapshot);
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
    return withControlOr<LargeTextView>(handle_, TextRange{},
                                        [&](LargeTextView& view) { return view.find(gbk, from); });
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

void RichEdit::setMatchMarks(std::shared_ptr<const TextMarks> marks) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setMatchMarks(std::move(marks)); });
}

MarkLook RichEdit::markLookAt(int position) const
{
    return withControl<LargeTextView>(handle_, [&](LargeTextView& view) { return view.markLookAt(position); });
}

void RichEdit::setOnTextChanging(std::function<void()> handler) const
{
    withControl<LargeTextView>(handle_, [&](LargeTextView& view) { view.setOnTextChanging(std::move(handler)); });
}

std::uint64_t RichEdit::changeCount() const
{
    return withControl<LargeTextView>(handle_, [](LargeTextView& view) { return view.changeCount(); });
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
