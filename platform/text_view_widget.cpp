// Program text, stored selection and right-button reporting for multi-line text controls.
#include "platform/detail/text_view_widget.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_control.h"
#include "platform/detail/text_conversion.h"
#include "platform/window_system.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

TextViewWidget::TextViewWidget(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { takeUserSelection(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { takeUserSelection(); });
    watchDocument();
}

void TextViewWidget::watchDocument()
{
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        snapshot_.reset();
        ++changeCount_;
    });
}

void TextViewWidget::setPreparedText(PreparedText text)
{
    if (!text.isReady()) {
        setProgramText({});
        return;
    }
    QTextDocument* previous = document();
    const bool adoptedBefore = previous->parent() == this;
    QTextDocument* adopted = text.release();
    adopted->setParent(this);
    adopted->setDocumentLayout(new QPlainTextDocumentLayout(adopted));
    setDocument(adopted); // deletes the view's first document, which its editor owns
    if (adoptedBefore)
        delete previous;
    watchDocument();
    snapshot_.reset();
    ++changeCount_; // a new document is a change of the text, though it sends no signal
    storedStart_ = 0;
    storedLength_ = 0;
}

void TextViewWidget::setProgramText(std::string_view gbk)
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    // Emptied first, so the new text starts in the control's own format: the text view
    // would otherwise give all of it the format at the caret, such as a search mark.
    doc->clear();
    setPlainText(toScreenLines(gbk));
    doc->setUndoRedoEnabled(true);
    storedStart_ = 0;
    storedLength_ = 0;
}

std::string TextViewWidget::programText() const
{
    // Block by block, so that a text of many megabytes is never first copied whole into a
    // second string of its own. A block's text is raw: no-break spaces stay as they are.
    const QTextDocument* doc = document();
    std::string gbk;
    gbk.reserve(static_cast<std::size_t>(doc->characterCount()) + static_cast<std::size_t>(doc->blockCount()));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            gbk += "\r\n";
        gbk += fromScreenLines(block.text());
    }
    return gbk;
}

int TextViewWidget::readBlocks(int first, std::size_t maxBytes, std::string& out) const
{
    const QTextDocument* doc = document();
    QTextBlock block = doc->findBlockByNumber(first);
    std::size_t taken = 0;
    while (block.isValid() && taken < maxBytes) {
        if (block.blockNumber() != 0)
            out += "\r\n";
        const std::string line = fromScreenLines(block.text());
        out += line;
        taken += line.size() + 2;
        block = block.next();
    }
    return block.isValid() ? block.blockNumber() : -1;
}

void TextViewWidget::keepSnapshot(std::shared_ptr<const std::string> text, std::uint64_t readAtChange)
{
    if (readAtChange == changeCount_)
        snapshot_ = std::move(text);
}

std::shared_ptr<const std::string> TextViewWidget::programTextSnapshot()
{
    if (!snapshot_)
        snapshot_ = std::make_shared<const std::string>(programText());
    return snapshot_;
}

bool TextViewWidget::isEmpty() const
{
    return document()->isEmpty();
}

int TextViewWidget::characterCount() const
{
    return document()->characterCount() - 1; // without the document's closing paragraph mark
}

void TextViewWidget::setStoredSelectionStart(int start)
{
    storedStart_ = std::max(start, 0);
    applyStoredSelection();
}

void TextViewWidget::setStoredSelectionLength(int length)
{
    storedLength_ = std::max(length, -1);
    applyStoredSelection();
}

int TextViewWidget::selectionStart() const
{
    return textCursor().selectionStart();
}

int TextViewWidget::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextViewWidget::applyStoredSelection()
{
    const auto [from, to] = storedSelectionRange(storedStart_, storedLength_, characterCount());
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    applyingSelection_ = true;
    setTextCursor(cursor);
    applyingSelection_ = false;
}

void TextViewWidget::takeUserSelection()
{
    if (applyingSelection_)
        return;
    storedStart_ = selectionStart();
    storedLength_ = selectionLength();
}

void TextViewWidget::deleteSelection()
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

bool TextViewWidget::isWhollyIn(const QTextCharFormat& format) const
{
    return uniformFormat_ && uniformFormat_->revision == document()->revision() && uniformFormat_->format == format;
}

void TextViewWidget::noteWhollyIn(const QTextCharFormat& format)
{
    uniformFormat_ = UniformFormat{format, document()->revision()};
}

void TextViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    reportRightButtonUp(onRightButtonUp_, *event);
}

void TextViewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (onRightButtonUp_) {
        event->accept();
        return;
    }
    QPlainTextEdit::contextMenuEvent(event);
}

} // namespace platform
