// Dropped files are caught by an event filter on the widget (and on the viewport of a
// scrolling widget, which is where Qt delivers drops for those), so the widget's own drop
// handling, for instance inserting dropped text, never sees a file drag.
#include "platform/file_drop.h"

#include "platform/detail/window_registry.h"
#include "platform/file_names.h"
#include "platform/ui_thread.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace platform {

namespace {

// The first local file a drag carries.
std::optional<QString> firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    }
    return std::nullopt;
}

class FileDropFilter : public QObject {
public:
    FileDropFilter(QObject* parent, FileDropHandler handler)
        : QObject(parent)
        , handler_(std::move(handler))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!firstLocalFile(drag->mimeData()))
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> file = firstLocalFile(drop->mimeData());
            if (!file)
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The handler may open a message box; the drag source should not wait for it.
            const FileDropHandler handler = handler_;
            const std::string name = programFileName(*file);
            postToUiThread([handler, name] { handler(name); });
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    FileDropHandler handler_;
};

} // namespace

void acceptFileDrops(WindowHandle target, FileDropHandler handler)
{
    runOnUiThread([&] {
        WindowEntry* entry = WindowRegistry::instance().find(target);
        QWidget* widget = entry ? entry->widget.data() : nullptr;
        if (!widget)
            return;
        auto* filter = new FileDropFilter(widget, std::move(handler)); // owned by the widget
        widget->setAcceptDrops(true);
        widget->installEventFilter(filter);
        if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget)) {
            scrolling->viewport()->setAcceptDrops(true);
            scrolling->viewport()->installEventFilter(filter);
        }
    });
}

} // namespace platform
