// The clipboard over QClipboard, always used on the UI thread. Changes are counted from
// QClipboard's change signal, which Qt sends for every write of this program, whatever
// widget made it, and for the writes of other programs.
#include "platform/clipboard.h"

#include "platform/detail/text_conversion.h"
#include "platform/ui_thread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <atomic>

namespace platform {

namespace {

std::atomic<std::uint64_t> clipboardChanges{0};

// On the UI thread: counts the changes of the clipboard (not of the X11 selection, which
// merely selecting text changes) from now on. Watches the clipboard of the application that
// runs now, also when an earlier one has gone.
void watchClipboard()
{
    static QPointer<QClipboard> watched;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || watched == clipboard)
        return;
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++clipboardChanges;
    });
    watched = clipboard;
}

bool putOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

} // namespace

bool Clipboard::setText(std::string_view gbk)
{
    // Decoded on the calling thread: a worker that copies megabytes keeps the UI thread
    // free for all but handing the finished text over.
    const QString text = toQString(gbk);
    return callOnUiThread([&] { return putOnClipboard(text); });
}

bool Clipboard::setTextUnlessChangedSince(std::string_view gbk, std::uint64_t count)
{
    const QString text = toQString(gbk);
    return callOnUiThread([&] {
        watchClipboard();
        return clipboardChanges.load() == count && putOnClipboard(text);
    });
}

std::uint64_t Clipboard::changeCount()
{
    if (isUiThread())
        watchClipboard();
    return clipboardChanges.load();
}

std::optional<std::string> Clipboard::text()
{
    return callOnUiThread([]() -> std::optional<std::string> {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data || !data->hasText())
            return std::nullopt;
        return withCrLfLineBreaks(toGbk(data->text()));
    });
}

} // namespace platform
