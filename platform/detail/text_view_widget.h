// The multi-line text widget behind the multi-line edit boxes and the rich edit: program
// text in and out as GBK with CR LF line breaks, a selection set by start and length, and
// the right-button release reported to the program.
#pragma once

#include "platform/prepared_text.h"
#include "platform/window_handle.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextViewWidget : public QPlainTextEdit {
public:
    using PointHandler = std::function<void(QPoint screenPoint)>;

    explicit TextViewWidget(QWidget* parent);

    // Replaces the whole text as one step that is not kept for undo, so that a text of
    // several megabytes costs one pass and no undo copy. Resets the selection to 0, 0. The
    // new text carries no character format of its own, whatever the old one carried.
    void setProgramText(std::string_view gbk);
    // The same for a text prepared off this thread: the prepared document becomes the
    // view's. An empty one clears the view.
    void setPreparedText(PreparedText text);
    std::string programText() const;
    // The program text as one shared, unchanging copy: read from the document only when it
    // has changed since the last call, so several readers of an unchanged text share it.
    std::shared_ptr<const std::string> programTextSnapshot();
    // For reading a big text in slices between which the UI thread serves other work: the
    // kept snapshot (null when the text changed since), a count of changes to the text,
    // the program text of blocks `first` onwards up to about `maxBytes` (CR LF before every
    // block but the very first; returns the next block, -1 after the last), and keeping a
    // text read that way as the snapshot if nothing changed meanwhile.
    std::shared_ptr<const std::string> keptSnapshot() const { return snapshot_; }
    std::uint64_t changeCount() const { return changeCount_; }
    int readBlocks(int first, std::size_t maxBytes, std::string& out) const;
    void keepSnapshot(std::shared_ptr<const std::string> text, std::uint64_t readAtChange);
    bool isEmpty() const;
    int characterCount() const; // positions run from 0 to characterCount()

    // The stored selection: setting either value selects from the stored start over the
    // stored length. A start below 0 becomes 0; a length below -1 becomes -1, and -1
    // selects the whole text. Values past the end stop at the end. A selection the user
    // makes becomes the stored one.
    void setStoredSelectionStart(int start);
    void setStoredSelectionLength(int length);
    int selectionStart() const;
    int selectionLength() const;

    // Set: the program pops its own menu on a right-button release, so the built-in
    // context menu stays away. Empty: the built-in menu is offered.
    void setOnRightButtonUp(PointHandler handler) { onRightButtonUp_ = std::move(handler); }

    // Delete the selection (what WM_CLEAR does); cut, copy and paste are QPlainTextEdit's.
    void deleteSelection();

    // Whether the whole text was given `format` and has not changed since (every change,
    // undo included, raises the document's revision); and the note that it just was.
    bool isWhollyIn(const QTextCharFormat& format) const;
    void noteWhollyIn(const QTextCharFormat& format);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void watchDocument();
    void applyStoredSelection();
    void takeUserSelection();

    struct UniformFormat {
        QTextCharFormat format;
        int revision;
    };
    std::optional<UniformFormat> uniformFormat_;
    int storedStart_ = 0;
    int storedLength_ = 0;
    bool applyingSelection_ = false;
    PointHandler onRightButtonUp_;
    std::shared_ptr<const std::string> snapshot_; // null once the document changes
    std::uint64_t changeCount_ = 0;
};

} // namespace platform
