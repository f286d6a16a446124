// The clipboard over QClipboard, always used on the UI thread.
#include "clipboard.h"

#include "text_conversion.h"
#include "ui_thread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

bool Clipboard::setText(std::string_view gbk)
{
    return callOnUiThread([&] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        const QString text = toQString(gbk);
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
