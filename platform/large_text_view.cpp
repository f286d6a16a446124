// Program text, character positions, formats as styles and bounded undo over Scintilla.
#include "platform/large_text_view.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/editor_loader.h"
#include "platform/detail/screen_text.h"
#include "platform/detail/text_control.h"
#include "platform/detail/text_conversion.h"
#include "platform/window_system.h"
#include "text/gbk_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr long kBeforeChangeNotices = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
constexpr long kAfterChangeNotices = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;

// Scintilla's font and colour settings take UTF-8 names and 0x00BBGGRR colours.
QByteArray utf8Name(const QString& name)
{
    return name.toUtf8();
}

// Turns the CR LF pairs and lone CRs of `size` bytes at `bytes` into LF, the editor's line
// break, in place; returns the bytes kept.
std::size_t keepLineFeeds(char* bytes, std::size_t size)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            continue;
        bytes[kept++] = bytes[i] == '\r' ? '\n' : bytes[i];
    }
    return kept;
}

} // namespace

LargeTextView::LargeTextView(QWidget* parent)
    : QsciScintilla(parent)
    , rows_(std::make_unique<ScreenRows>(*this))
{
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    send(SCI_SETPASTECONVERTENDINGS, 1);
    send(SCI_SETSCROLLWIDTH, 1);
    send(SCI_SETSCROLLWIDTHTRACKING, 1);
    send(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    // Character positions from byte offsets in time proportional to one line, not the text.
    send(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    // Only the notices before a change: the library's handling of the notices after one
    // counts the characters from the start of the text up to the change, which makes each
    // keystroke near the end of 50 MB take a third of a second. (A view asked to send
    // textChanged takes that cost; see setSendsTextChanged.)
    send(SCI_SETMODEVENTMASK, kBeforeChangeNotices);
    QsciScintilla::setFont(font());
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* bytes, int length, int, int, int, int, int, int) {
                onModified(position, type, bytes, length);
            });
    connect(this, &QsciScintilla::selectionChanged, this, [this] { takeUserSelection(); });
    // The marks follow the screen: filled in as soon as the view scrolls, before it paints.
    markLayer_ = std::make_unique<MatchMarkLayer>(*this);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { refreshMarks(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshMarks(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshMarks(); });
}

void LargeTextView::setEditBoxMode(bool on)
{
    editBoxMode_ = on;
    updateWrap();
}

void LargeTextView::setSendsTextChanged(bool on)
{
    send(SCI_SETMODEVENTMASK, on ? kBeforeChangeNotices | kAfterChangeNotices : kBeforeChangeNotices);
}

void LargeTextView::updateWrap()
{
    const WrapMode wanted = editBoxMode_ && send(SCI_GETLENGTH) <= kWrappedBoxBytes ? WrapWord : WrapNone;
    if (wrapMode() != wanted)
        setWrapMode(wanted);
}

// Wrapping goes off before the text grows past its limit: inserting into wrapped lines lays
// them out, which for a megabyte takes the better part of a second. It comes back once a
// deletion that brings the text under the limit is done.
void LargeTextView::fitWrapToChange(int modificationType, long length)
{
    const long now = send(SCI_GETLENGTH);
    if (modificationType & SC_MOD_BEFOREINSERT) {
        if (now + length > kWrappedBoxBytes && wrapMode() != WrapNone)
            setWrapMode(WrapNone);
    } else if (wrapMode() == WrapNone && now - length <= kWrappedBoxBytes && !wrapCheckPending_) {
        wrapCheckPending_ = true;
        QTimer::singleShot(0, this, [this] {
            wrapCheckPending_ = false;
            updateWrap();
        });
    }
}

// Told before the change: the text typed in the typing format is styled once it is in.
void LargeTextView::onModified(int position, int type, const char* bytes, int length)
{
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    forgetSnapshots();
    if (editBoxMode_)
        fitWrapToChange(type, length);
    if (type & SC_MOD_BEFOREINSERT)
        rows_->inserting(position, bytes, length);
    else
        rows_->deleting(position, length);
    if ((type & SC_MOD_BEFOREINSERT) && typingStyle_ != 0 && position == typingAt_) {
        if (pendingStyleLength_ == 0)
            pendingStyleFrom_ = position;
        pendingStyleLength_ += length;
        typingAt_ = position + length;
        QTimer::singleShot(0, this, [this] { styleTypedText(); });
    }
    if (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO))
        return;
    undoBytes_ += static_cast<std::size_t>(length);
    if (undoBytes_ > kUndoHistoryBytes && !undoTrimPending_) {
        // The history cannot be changed while Scintilla reports a change; right after it can.
        undoTrimPending_ = true;
        QTimer::singleShot(0, this, [this] {
            undoTrimPending_ = false;
            send(SCI_EMPTYUNDOBUFFER);
            undoBytes_ = 0;
        });
    }
}

// Styling is not an edit, and not kept for undo.
void LargeTextView::styleTypedText() const
{
    if (pendingStyleLength_ == 0)
        return;
    const long length = send(SCI_GETLENGTH);
    const long from = std::min(pendingStyleFrom_, length);
    const long count = std::min(pendingStyleLength_, length - from);
    pendingStyleLength_ = 0;
    if (count <= 0)
        return;
    send(SCI_STARTSTYLING, static_cast<unsigned long>(from));
    send(SCI_SETSTYLING, static_cast<unsigned long>(count), typingStyle_);
}

void LargeTextView::setProgramText(std::string_view gbk)
{
    // Kept up to date piece by piece the character index costs more than the text; built
    // once afterwards it is one pass.
    send(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    // Programmatic, so also into a read-only view.
    const bool readOnly = isReadOnly();
    send(SCI_SETREADONLY, 0);
    send(SCI_SETUNDOCOLLECTION, 0);
    send(SCI_CLEARALL);
    send(SCI_ALLOCATE, static_cast<unsigned long>(gbk.size() + gbk.size() / 4 + 1));
    std::size_t column = 0;
    std::string piece;
    for (std::size_t from = 0; from < gbk.size();) {
        const std::size_t end = pieceEnd(gbk, from, PieceEncoding::ProgramText);
        piece.clear();
        appendScreenTextOf(gbk.substr(from, end - from), piece);
        rows_->append(piece, column);
        from = end;
    }
    send(SCI_EMPTYUNDOBUFFER);
    send(SCI_SETUNDOCOLLECTION, 1);
    if (readOnly)
        send(SCI_SETREADONLY, 1);
    send(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    startOver();
}

void LargeTextView::startOver()
{
    updateWrap();
    undoBytes_ = 0;
    typingStyle_ = 0;
    typingAt_ = -1;
    pendingStyleLength_ = 0;
    forgetSnapshots();
    storedStart_ = 0;
    storedLength_ = 0;
    applyStoredSelection();
}

ScreenDocument LargeTextView::newDocument()
{
    if (!documentMaker_)
        documentMaker_ = std::make_unique<QsciScintillaBase>();
    QsciScintillaBase& maker = *documentMaker_;
    // No room taken here: the editor takes it on the filling thread, for the whole text at once.
    auto* loader = reinterpret_cast<EditorLoader*>(maker.SendScintilla(SCI_CREATELOADER, 0UL, 0L));
    if (!loader)
        return {};
    // The settings a document keeps for itself, as this view has them, and the character
    // index, which the editor then keeps up as the text goes in: built when the document is
    // shown, it would be a pass over the whole text on this thread.
    void* document = loader->ConvertToDocument(); // the same object; the loader stays usable
    maker.SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    maker.SendScintilla(SCI_SETCODEPAGE, static_cast<unsigned long>(send(SCI_GETCODEPAGE)));
    maker.SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(send(SCI_GETEOLMODE)));
    maker.SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF32));
    maker.SendScintilla(SCI_SETDOCPOINTER, 0UL, 0L); // back to an empty document of its own
    return ScreenDocument(loader);
}

void LargeTextView::showDocument(ScreenDocument document)
{
    void* shown = document.release();
    if (!shown)
        return;
    // Undo collection and the read-only state belong to the document: the new one gets
    // the view's.
    const bool readOnly = isReadOnly();
    send(SCI_SETDOCPOINTER, 0, reinterpret_cast<long>(shown));
    send(SCI_RELEASEDOCUMENT, 0, reinterpret_cast<long>(shown)); // the view's is the reference left
    send(SCI_SETUNDOCOLLECTION, 1);
    send(SCI_EMPTYUNDOBUFFER);
    send(SCI_SETREADONLY, readOnly ? 1 : 0);
    rows_->documentReplaced();
    startOver();
}

long LargeTextView::readUtf8(long from, long maxBytes, std::string& out) const
{
    const long length = send(SCI_GETLENGTH);
    from = std::clamp(from, 0L, length);
    long end = std::min(length, from + std::max(maxBytes, 4L));
    // Not within a character: move back over continuation bytes.
    while (end < length && end > from
           && (static_cast<unsigned char>(send(SCI_GETCHARAT, static_cast<unsigned long>(end))) & 0xC0) == 0x80)
        --end;
    out.resize(static_cast<std::size_t>(end - from) + 1); // room for the terminating zero
    if (end > from)
        SendScintilla(SCI_GETTEXTRANGE, from, end, out.data());
    out.resize(static_cast<std::size_t>(end - from));
    return end < length ? end : -1;
}

// A character takes at most 4/3 of its UTF-8 bytes in the program text (four bytes for
// some of UTF-8's three, never more than UTF-8 otherwise); each LF becomes two bytes.
std::size_t LargeTextView::programTextBound() const
{
    const auto length = static_cast<std::size_t>(send(SCI_GETLENGTH));
    return length + length / 3 + 1 + static_cast<std::size_t>(send(SCI_GETLINECOUNT) - 1);
}

void LargeTextView::offerSnapshot(std::shared_ptr<const std::string> snapshot, std::uint64_t change)
{
    if (change == changes_ && !snapshot_)
        snapshot_ = std::move(snapshot);
}

void LargeTextView::offerSnapshot(std::shared_ptr<const std::u16string> snapshot, std::uint64_t change)
{
    if (change == changes_ && !wideSnapshot_)
        wideSnapshot_ = std::move(snapshot);
}

void LargeTextView::refreshMarks()
{
    if (markLayer_)
        markLayer_->refresh();
}

void LargeTextView::forgetSnapshots()
{
    snapshot_.reset();
    wideSnapshot_.reset();
    ++changes_;
    if (markLayer_)
        markLayer_->forget();
    if (onTextChanging_)
        onTextChanging_();
}

std::string LargeTextView::programText() const
{
    const long length = send(SCI_GETLENGTH);
    if (length <= 0)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER));
    return programTextOf(std::string_view(bytes, static_cast<std::size_t>(length)));
}

std::shared_ptr<const std::u16string> LargeTextView::programTextWideSnapshot()
{
    if (!wideSnapshot_) {
        std::u16string wide;
        const long length = send(SCI_GETLENGTH);
        if (length > 0)
            appendProgramTextOf(std::string_view(reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER)),
                                                 static_cast<std::size_t>(length)),
                                wide);
        wideSnapshot_ = std::make_shared<const std::u16string>(std::move(wide));
    }
    return wideSnapshot_;
}

std::shared_ptr<const std::string> LargeTextView::programTextSnapshot()
{
    if (!snapshot_)
        snapshot_ = std::make_shared<const std::string>(programText());
    return snapshot_;
}

bool LargeTextView::isEmpty() const
{
    return send(SCI_GETLENGTH) == 0;
}

int LargeTextView::characterCount() const
{
    return positionOf(send(SCI_GETLENGTH));
}

TextRange LargeTextView::find(std::string_view gbk, int from) const
{
    if (gbk.empty() || from > characterCount())
        return {};
    const QString needle = toScreenLines(gbk);
    if (needle.contains(u'\n'))
        return {}; // an occurrence never spans a line break
    const QByteArray utf8 = needle.toUtf8();
    auto* self = const_cast<LargeTextView*>(this); // the search target is the editor's state, not the text
    const long start = bytesAt(std::max(from, 0));
    self->send(SCI_SETSEARCHFLAGS, SCFIND_MATCHCASE);
    self->send(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), send(SCI_GETLENGTH));
    long found = self->send(SCI_SEARCHINTARGET, static_cast<unsigned long>(utf8.size()),
                            reinterpret_cast<long>(utf8.constData()));
    const long across = rows_->findAcrossBreaks(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), start, found);
    if (across >= 0)
        found = across;
    if (found < 0)
        return {};
    // Positions count characters: a surrogate pair is one.
    const auto characters = std::count_if(needle.begin(), needle.end(),
                                          [](QChar unit) { return !unit.isLowSurrogate(); });
    return TextRange{positionOf(found), static_cast<int>(characters)};
}

void LargeTextView::setStoredSelectionStart(int start)
{
    takeUserSelection();
    storedStart_ = std::max(start, 0);
    applyStoredSelection();
}

void LargeTextView::setStoredSelectionLength(int length)
{
    takeUserSelection();
    storedLength_ = std::max(length, -1);
    applyStoredSelection();
}

int LargeTextView::selectionStart() const
{
    return positionOf(send(SCI_GETSELECTIONSTART));
}

int LargeTextView::selectionLength() const
{
    return positionOf(send(SCI_GETSELECTIONEND)) - selectionStart();
}

void LargeTextView::applyStoredSelection()
{
    const auto [from, to] = storedSelectionRange(storedStart_, storedLength_, characterCount());
    appliedAnchor_ = bytesAt(from);
    appliedCaret_ = bytesAt(to);
    send(SCI_SETSEL, static_cast<unsigned long>(appliedAnchor_), appliedCaret_);
}

// A selection other than the one last applied is the user's, and becomes the stored one.
// Called before each change of the stored values too, since Scintilla reports selection
// changes only when it next updates the screen.
void LargeTextView::takeUserSelection()
{
    const long anchor = send(SCI_GETANCHOR);
    const long caret = send(SCI_GETCURRENTPOS);
    if (anchor == appliedAnchor_ && caret == appliedCaret_)
        return;
    appliedAnchor_ = anchor;
    appliedCaret_ = caret;
    storedStart_ = selectionStart();
    storedLength_ = selectionLength();
}

int LargeTextView::styleFor(const CharFormat& format)
{
    const auto known = std::find(styles_.begin(), styles_.end(), format);
    if (known != styles_.end())
        return static_cast<int>(known - styles_.begin());
    int style = static_cast<int>(styles_.size());
    if (style == STYLE_DEFAULT) {
        // Scintilla's own styles (32..39) are skipped.
        styles_.resize(STYLE_LASTPREDEFINED + 1);
        style = STYLE_LASTPREDEFINED + 1;
    }
    if (style > 255)
        return 0; // no style left: the control's own look
    styles_.push_back(format);
    defineStyle(style);
    return style;
}

void LargeTextView::defineStyle(int style)
{
    const CharFormat& format = styles_[static_cast<std::size_t>(style)];
    const QFont base = font();
    const QByteArray family = utf8Name(format.fontName.empty() ? base.family() : toQString(format.fontName));
    const int points = format.pointSize > 0 ? format.pointSize : base.pointSize();
    const auto s = static_cast<unsigned long>(style);
    send(SCI_STYLESETFONT, s, reinterpret_cast<long>(family.constData()));
    send(SCI_STYLESETSIZEFRACTIONAL, s, points * SC_FONT_SIZE_MULTIPLIER);
    send(SCI_STYLESETWEIGHT, s, format.bold ? SC_WEIGHT_BOLD : SC_WEIGHT_NORMAL);
    send(SCI_STYLESETITALIC, s, format.italic);
    send(SCI_STYLESETUNDERLINE, s, format.underline);
    send(SCI_STYLESETFORE, s,
         format.colour ? static_cast<long>(*format.colour) : send(SCI_STYLEGETFORE, STYLE_DEFAULT));
    send(SCI_STYLESETBACK, s, send(SCI_STYLEGETBACK, STYLE_DEFAULT));
}

void LargeTextView::applyFormat(const CharFormat& format)
{
    styleTypedText();
    const int style = styleFor(format);
    const long from = send(SCI_GETSELECTIONSTART);
    const long to = send(SCI_GETSELECTIONEND);
    if (from == to) {
        typingStyle_ = style;
        typingAt_ = from;
        return;
    }
    send(SCI_STARTSTYLING, static_cast<unsigned long>(from));
    send(SCI_SETSTYLING, static_cast<unsigned long>(to - from), style);
}

CharFormat LargeTextView::formatAt(int position) const
{
    styleTypedText();
    if (position < 0 || position >= characterCount())
        return {};
    const auto style = static_cast<std::size_t>(send(SCI_GETSTYLEAT, static_cast<unsigned long>(bytesAt(position))));
    return style < styles_.size() ? styles_[style] : CharFormat{};
}

void LargeTextView::setControlFont(std::string_view familyGbk, int pointSize)
{
    QFont changed = font();
    if (!familyGbk.empty())
        changed.setFamilies({toQString(familyGbk)});
    if (pointSize > 0)
        changed.setPointSize(pointSize);
    QWidget::setFont(changed);
    QsciScintilla::setFont(changed); // the default style, which style 0 is
    for (int style = 1; style < static_cast<int>(styles_.size()); ++style)
        if (style < STYLE_DEFAULT || style > STYLE_LASTPREDEFINED)
            defineStyle(style);
}

void LargeTextView::deleteSelection()
{
    if (!isReadOnly())
        removeSelectedText();
}

void LargeTextView::paste()
{
    if (isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text();
    if (!needsOwnPaste(text)) {
        QsciScintilla::paste();
        styleTypedText();
        return;
    }
    const bool undoable = text.size() <= kUndoablePasteChars;
    replaceSelectionInRows(std::move(text), undoable);
}

// Whether `text` goes in by our own way rather than Scintilla's: when it is too big to keep
// for undo, or when a line of it may need more than one row.
bool LargeTextView::needsOwnPaste(const QString& text)
{
    if (text.size() > kUndoablePasteChars)
        return true;
    // A character takes at most three bytes of UTF-8 (a surrogate pair, four for two).
    constexpr qsizetype kLongLine = static_cast<qsizetype>(RowBreaks::kRowBytes / 3);
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        lineLength = c == u'\n' || c == u'\r' ? 0 : lineLength + 1;
        if (lineLength > kLongLine)
            return true;
    }
    return false;
}

// Pastes `text` over the selection with its long lines cut into rows, as one step of the
// undo history or, for a text of megabytes, with no history at all: that would keep the
// replaced text and the pasted one, and a user pasting over a big text again and again
// would pile them up.
void LargeTextView::replaceSelectionInRows(QString text, bool undoable)
{
    // A text that is this paste's alone (another program's) becomes UTF-8 whole and goes
    // before the editor grows by it: the two together would be the peak of a paste of tens
    // of megabytes. A text the clipboard still shares (copied in this program) stays, and
    // crosses in pieces, so that no third whole copy exists.
    QByteArray whole;
    if (text.isDetached()) {
        whole = std::exchange(text, QString()).toUtf8();
        // Line breaks as the editor keeps them, in place: the pieces are then slices of it,
        // with no copy of their own beside the text and the editor.
        whole.resize(static_cast<qsizetype>(keepLineFeeds(whole.data(), static_cast<std::size_t>(whole.size()))));
    }
    const std::string_view utf8(whole.constData(), static_cast<std::size_t>(whole.size()));
    const QStringView units(text); // read only: a non-const QString would copy itself to be read
    const std::size_t total = whole.isNull() ? utf8Length(units) : utf8.size();
    const qsizetype pieceChars = std::max<qsizetype>(kSmallestTextPiece, units.size() / qsizetype{kTextPieces});
    std::size_t fromByte = 0;
    qsizetype fromChar = 0;
    std::string converted;
    // The next piece, with the editor's line breaks; false at the end.
    const auto nextPiece = [&](std::string_view& piece) {
        if (!whole.isNull()) {
            if (fromByte >= utf8.size())
                return false;
            const std::size_t end = pieceEnd(utf8, fromByte, PieceEncoding::Utf8);
            piece = utf8.substr(fromByte, end - fromByte);
            fromByte = end;
            return true;
        }
        if (fromChar >= units.size())
            return false;
        // A CR LF pair stays in one piece.
        qsizetype end = std::min(units.size(), fromChar + pieceChars);
        if (end < units.size() && units[end - 1].isHighSurrogate())
            ++end;
        if (end < units.size() && units[end - 1] == u'\r' && units[end] == u'\n')
            ++end;
        const QByteArray bytes = units.mid(fromChar, end - fromChar).toUtf8();
        converted.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        converted.resize(keepLineFeeds(converted.data(), converted.size()));
        piece = converted;
        fromChar = end;
        return true;
    };

    if (undoable) {
        send(SCI_BEGINUNDOACTION);
    } else {
        send(SCI_EMPTYUNDOBUFFER);
        send(SCI_SETUNDOCOLLECTION, 0);
        send(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    }
    removeSelectedText();
    const long at = send(SCI_GETCURRENTPOS);
    // What the text needs (line breaks only shrink it) and room for its row breaks, one per
    // row of a long line. The editor keeps a style byte beside each byte, so room to spare
    // costs twice; too little costs more, as the editor then moves everything it holds into a
    // buffer a sixth larger.
    send(SCI_ALLOCATE, static_cast<unsigned long>(send(SCI_GETLENGTH)) + total + total / 1024 + 64);
    long insertAt = at;
    std::size_t column = rows_->columnAt(at);
    std::string_view piece;
    while (nextPiece(piece))
        insertAt += rows_->insert(insertAt, piece, column);
    // Gone before the character index is built: that and the pasted copy are not needed
    // together.
    whole = QByteArray();
    converted = std::string();
    if (undoable) {
        send(SCI_ENDUNDOACTION);
    } else {
        send(SCI_SETUNDOCOLLECTION, 1);
        send(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
        undoBytes_ = 0;
    }
    send(SCI_GOTOPOS, static_cast<unsigned long>(insertAt));
    styleTypedText();
}

void LargeTextView::keyPressEvent(QKeyEvent* event)
{
    // Scintilla pastes by itself on these keys; ours bounds the undo history.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    const bool hasRows = rows_->hasBreaks();
    if (hasRows)
        rows_->prepareKey(event->key());
    const long caretBefore = send(SCI_GETCURRENTPOS);
    QsciScintilla::keyPressEvent(event);
    // Both sides of a row break are the same place in the text: a step left or right that
    // only crossed a break goes on by one more character.
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    const long caret = send(SCI_GETCURRENTPOS);
    if (hasRows && sideways && caret != caretBefore && positionOf(caret) == positionOf(caretBefore))
        QsciScintilla::keyPressEvent(event);
    styleTypedText();
}

// The horizontal scroll bar comes when a line wider than the view is first drawn, which is
// after the edit that brought the line and after the editor has scrolled the caret into
// view; the bar then takes the bottom of the view. A caret line that was shown before the
// view lost height is scrolled back into view, so that what is typed next is seen.
void LargeTextView::resizeEvent(QResizeEvent* event)
{
    const int oldHeight = event->oldSize().height();
    QsciScintilla::resizeEvent(event);
    refreshMarks();
    const int newHeight = event->size().height();
    if (oldHeight > newHeight && caretLineShownWithin(oldHeight) && !caretLineShownWithin(newHeight))
        send(SCI_SCROLLCARET);
}

void LargeTextView::paintEvent(QPaintEvent* event)
{
    QsciScintilla::paintEvent(event);
    markLayer_->paintEndPointer();
}

bool LargeTextView::caretLineShownWithin(int height) const
{
    const long caret = send(SCI_GETCURRENTPOS);
    const long top = send(SCI_POINTYFROMPOSITION, 0, caret);
    const long lineHeight = send(SCI_TEXTHEIGHT, static_cast<unsigned long>(send(SCI_LINEFROMPOSITION, caret)));
    return top >= 0 && top + lineHeight <= height;
}

// What leaves the view (copying, cutting, dragging) leaves without the row breaks; what
// comes in (dropping, pasting the selection) has its line breaks as the editor keeps them.
QMimeData* LargeTextView::toMimeData(const QByteArray& text, bool rectangular) const
{
    QByteArray withoutBreaks = text;
    withoutBreaks.removeIf([](char byte) { return byte == RowBreaks::kBreak; });
    return QsciScintilla::toMimeData(withoutBreaks, rectangular);
}

QByteArray LargeTextView::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

void LargeTextView::inputMethodEvent(QInputMethodEvent* event)
{
    QsciScintilla::inputMethodEvent(event);
    styleTypedText();
}

void LargeTextView::mousePressEvent(QMouseEvent* event)
{
    // The right button only focuses the view: Scintilla would move the caret to the point.
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // The middle button pastes the selection of the X11 desktop at the point. Scintilla does
    // that by itself, but with no rows and with the whole paste kept for undo.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        const QString text = clipboard->text(QClipboard::Selection);
        if (needsOwnPaste(text)) {
            pasteAt(event->position().toPoint(), text);
            event->accept();
            return;
        }
    }
    QsciScintilla::mousePressEvent(event);
}

// Text dragged in from elsewhere goes in as a paste does. A drag within the view is left to
// Scintilla, which moves the text.
void LargeTextView::dropEvent(QDropEvent* event)
{
    if (event->source() != this && event->mimeData()->hasText() && !isReadOnly()) {
        const QString text = event->mimeData()->text();
        if (needsOwnPaste(text)) {
            pasteAt(event->position().toPoint(), text);
            event->acceptProposedAction();
            QDragLeaveEvent leave; // the drag is over: Scintilla takes down its drop caret
            QsciScintilla::dragLeaveEvent(&leave);
            return;
        }
    }
    QsciScintilla::dropEvent(event);
}

void LargeTextView::pasteAt(QPoint point, const QString& text)
{
    send(SCI_SETEMPTYSELECTION,
         static_cast<unsigned long>(send(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y())));
    replaceSelectionInRows(text, text.size() <= kUndoablePasteChars);
}

void LargeTextView::mouseReleaseEvent(QMouseEvent* event)
{
    QsciScintilla::mouseReleaseEvent(event);
    reportRightButtonUp(onRightButtonUp_, *event);
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (onRightButtonUp_)
        return;
    // The editor's own menu, without the editor's handling of the event, which first moves
    // the caret to the pointer: the menu's commands work on the selection as it stands.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu)
        return;
    // Scintilla's menu has the same words as the menu of Qt's own text fields; they are
    // given in the language Qt's texts are in.
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            action->setText(QCoreApplication::translate("QWidgetTextControl", action->text().toUtf8().constData()));
    menu->exec(event->globalPos());
}

} // namespace platform
