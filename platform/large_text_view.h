// The text widget behind the rich edit: a Scintilla editor, made for texts of tens of
// megabytes (a flat buffer with a line index, styles as one byte per byte, only the lines on
// screen laid out). It holds the text as UTF-8 with LF line breaks and shows program text
// (GBK, CR LF) in positions counted in characters, as the rich edit counts them: a GBK
// double-byte character is one position and so is a line break.
//
// A line longer than a row (RowBreaks::kRowBytes) is shown in rows, each ended by a break
// that is on screen only: the text, its positions, its searches and what is copied from it
// know nothing of them (ScreenRows). The text crosses between the program's form and the
// editor's in the pieces of screen_text.h.
//
// Undo is bounded: a paste of more than kUndoablePasteChars characters is not kept for undo
// (and ends the history before it), and once the history holds more than kUndoHistoryBytes
// of inserted and deleted text it starts over. Setting the whole text is never kept.
#pragma once

#include "platform/detail/match_mark_layer.h"
#include "platform/detail/screen_rows.h"
#include "platform/rich_edit.h"
#include "platform/screen_document.h"
#include "platform/window_handle.h"

#include <Qsci/qsciscintilla.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LargeTextView : public QsciScintilla {
public:
    using PointHandler = std::function<void(QPoint screenPoint)>;

    static constexpr qsizetype kUndoablePasteChars = 1 << 20;
    static constexpr std::size_t kUndoHistoryBytes = std::size_t{32} << 20;

    // Past this size a box's text is shown unwrapped (see setEditBoxMode).
    static constexpr long kWrappedBoxBytes = 64 * 1024;

    explicit LargeTextView(QWidget* parent);

    // As a multi-line edit box: lines wrap at the view's width while the text is at most
    // kWrappedBoxBytes (wrapping lays out every line, which a longer text would make a
    // stall).
    void setEditBoxMode(bool on);
    bool inEditBoxMode() const { return editBoxMode_; }
    // Whether textChanged is sent after each change of the text. Off unless asked for: the
    // library's handling of the notices after a change takes time in proportion to the
    // text before the change (5 ms a key at the end of a megabyte).
    void setSendsTextChanged(bool on);

    // The whole text, as one step that is not kept for undo; the caret goes to the start with
    // nothing selected and the new text has no format of its own.
    void setProgramText(std::string_view gbk);
    std::string programText() const;
    // One shared, unchanging copy of the program text, read again only after a change.
    std::shared_ptr<const std::string> programTextSnapshot();
    std::shared_ptr<const std::u16string> programTextWideSnapshot();
    // A document of this view's kind to be filled on any thread (ScreenDocument::fill), and
    // showing one as the whole text, as setProgramText would: no undo, the caret at the start,
    // the read-only state kept.
    ScreenDocument newDocument();
    void showDocument(ScreenDocument document);
    // For reading a big text off this thread in slices: the copy made at the last call when
    // nothing changed since (null otherwise), the number of changes so far, the editor's
    // UTF-8 bytes from `from` onwards up to about `maxBytes` (ending on a character boundary;
    // returns where the next slice starts, -1 after the last), an upper bound of the program
    // text's size, and keeping a copy converted elsewhere if the text has not changed since
    // change `change`.
    // The same for the program text's UTF-16 form (what the new engine searches), which is
    // kept apart so that a run of that engine never holds the GBK copy as well.
    std::shared_ptr<const std::string> cachedSnapshot() const { return snapshot_; }
    std::shared_ptr<const std::u16string> cachedWideSnapshot() const { return wideSnapshot_; }
    std::uint64_t changeCount() const { return changes_; }
    long readUtf8(long from, long maxBytes, std::string& out) const;
    std::size_t programTextBound() const;
    void offerSnapshot(std::shared_ptr<const std::string> snapshot, std::uint64_t change);
    void offerSnapshot(std::shared_ptr<const std::u16string> snapshot, std::uint64_t change);
    bool isEmpty() const;
    int characterCount() const;

    // The first occurrence of `gbk` at or after position `from`, case-sensitive, within
    // one line; {-1, 0} when there is none.
    TextRange find(std::string_view gbk, int from) const;

    // The stored selection, as RichEdit describes it.
    void setStoredSelectionStart(int start);
    void setStoredSelectionLength(int length);
    int selectionStart() const;
    int selectionLength() const;

    // Applies `format` to the selection, or with nothing selected to what is typed next at
    // the caret. Formats are not part of the undo history.
    void applyFormat(const CharFormat& format);
    CharFormat formatAt(int position) const;
    void setControlFont(std::string_view familyGbk, int pointSize);

    void setOnRightButtonUp(PointHandler handler) { onRightButtonUp_ = std::move(handler); }
    // Match marks, as RichEdit describes them.
    void setMatchMarks(std::shared_ptr<const TextMarks> marks) { markLayer_->setMarks(std::move(marks)); }
    MarkLook markLookAt(int position) const { return markLayer_->lookAt(position); }
    // Called before every change of the text.
    void setOnTextChanging(std::function<void()> handler) { onTextChanging_ = std::move(handler); }
    void deleteSelection();
    // Pastes the clipboard's text over the selection, CR LF as one line break.
    void paste() override;

    // Byte offset in the editor's UTF-8 text of character position `position` (clamped to
    // the text), and the other way round.
    long bytesAt(int position) const { return rows_->bytesAt(position); }
    int positionOf(long bytes) const { return rows_->positionOf(bytes); }

protected:
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return SendScintilla(message, wParam, lParam);
    }
    // The style number that shows `format`, defined on first use.
    int styleFor(const CharFormat& format);
    void defineStyle(int style);
    void onModified(int position, int modificationType, const char* bytes, int length);
    void styleTypedText() const;
    void applyStoredSelection();
    void takeUserSelection();
    static bool needsOwnPaste(const QString& text);
    void replaceSelectionInRows(QString text, bool undoable);
    // Pastes `text` at a point of the viewport, as a paste with the caret there would.
    void pasteAt(QPoint point, const QString& text);
    // Whether the caret's line is shown whole in a text area `height` pixels high, the view
    // scrolled as it is now.
    bool caretLineShownWithin(int height) const;
    void updateWrap();
    void fitWrapToChange(int modificationType, long length);
    // What follows a whole new text: no undo, no format of its own, the caret at the start.
    void startOver();

    std::vector<CharFormat> styles_{CharFormat{}}; // by style number; 0 is the control's own
    int typingStyle_ = 0;
    long typingAt_ = -1;                // byte offset where typingStyle_ applies
    mutable long pendingStyleFrom_ = 0; // inserted in the typing style, not styled yet
    mutable long pendingStyleLength_ = 0;
    int storedStart_ = 0;
    int storedLength_ = 0;
    long appliedAnchor_ = 0; // the selection last set from the stored values, in bytes
    long appliedCaret_ = 0;
    std::unique_ptr<ScreenRows> rows_;
    // A hidden editor that readies new documents (see newDocument), made on first use.
    std::unique_ptr<QsciScintillaBase> documentMaker_;
    std::size_t undoBytes_ = 0;
    bool undoTrimPending_ = false;
    bool editBoxMode_ = false;
    bool wrapCheckPending_ = false;
    PointHandler onRightButtonUp_;
    std::function<void()> onTextChanging_;
    std::unique_ptr<MatchMarkLayer> markLayer_;
    void forgetSnapshots();
    void refreshMarks();

    std::shared_ptr<const std::string> snapshot_;        // null once the text changes
    std::shared_ptr<const std::u16string> wideSnapshot_; // the same
    std::uint64_t changes_ = 0;                          // text changes so far
};

} // namespace platform
