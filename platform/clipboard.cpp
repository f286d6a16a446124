// The clipboard over QClipboard, always used on the UI thread.
#include "platform/clipboard.h"

#include "platform/detail/text_conversion.h"
#include "platform/ui_thread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

bool Clipboard::setText(std::string_view gbk)
{
    // Decoded on the calling thread: a worker that copies megabytes keeps the UI thread
    // free for all but handing the finished text over.
    const QString text = toQString(gbk);
    return callOnUiThread([&] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return clipboard->text() == text;
    });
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
