// Building a text view's document off the user-interface thread. QTextDocument is
// reentrant; the document moves to the user-interface thread before anyone there sees it.
// Nothing here may lay text out: a font engine made by this thread dies with it (FreeType
// data is kept per thread), so a layout shaped here would crash the view later. Hence no
// document layout yet (the plain-text one measures a single-line text as soon as it has
// it), and line layout objects that are made but never shaped.
#include "platform/prepared_text.h"

#include "platform/detail/text_conversion.h"
#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <utility>

namespace platform {

PreparedText::~PreparedText()
{
    if (!document_)
        return;
    if (QThread::currentThread() == document_->thread())
        delete document_;
    else
        postToUiThread([document = document_] { delete document; });
}

PreparedText::PreparedText(PreparedText&& other) noexcept
    : document_(std::exchange(other.document_, nullptr))
{ }

PreparedText& PreparedText::operator=(PreparedText&& other) noexcept
{
    if (this != &other) {
        PreparedText discarded(std::move(*this));
        document_ = std::exchange(other.document_, nullptr);
    }
    return *this;
}

PreparedText PreparedText::make(std::string_view gbk, const QFont& font, const QTextOption& option)
{
    PreparedText prepared;
    auto* document = new QTextDocument; // owned by `prepared` until a view adopts it
    prepared.document_ = document;
    document->setDefaultFont(font);
    document->setDefaultTextOption(option);
    // One step without undo, as for a text set on the user-interface thread.
    document->setUndoRedoEnabled(false);
    document->setPlainText(toScreenLines(gbk));
    document->setUndoRedoEnabled(true);
    // Each line's layout object is made here, empty: otherwise the view makes them all (a
    // million for a million lines) on the user-interface thread when it adopts the document.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.layout();
    if (const QCoreApplication* app = QCoreApplication::instance())
        document->moveToThread(app->thread());
    return prepared;
}

QTextDocument* PreparedText::release()
{
    return std::exchange(document_, nullptr);
}

} // namespace platform
