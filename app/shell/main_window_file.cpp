// Opening a test-text file: the file dialog, then reading and decoding on a thread of its
// own, so that a file of tens of megabytes leaves the window answering; the text goes into
// the test-text view on the UI thread. A file that cannot be read, or is too large, keeps
// the user's text and is named in a message box with the reason.
#include "app/shell/main_window.h"

#include "app/shell/test_text_decoding.h"
#include "platform/file_drop.h"
#include "platform/ui_thread.h"
#include "platform/whole_file.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <algorithm>
#include <deque>
#include <vector>

using text::gbk;

namespace shell {

namespace {

// The test text view holds at most this much; a larger file is refused.
constexpr std::size_t kMaxTestFileBytes = std::size_t{64} << 20;
// A load taking longer than this shows the busy cursor and a note in the status line.
constexpr int kLoadNoticeDelayMs = 200;
// The size of each piece of a loaded text that goes into the view in one turn of the UI thread.
constexpr std::size_t kLoadPieceBytes = std::size_t{1} << 20;

// The start of the status line while commands wait for a load.
const std::string& waitingNotice()
{
    static const std::string notice = gbk(u"提示：文件还在载入");
    return notice;
}

std::string reasonOf(const platform::FileBytes& file)
{
    using platform::FileReadError;
    switch (file.error) {
    case FileReadError::None: break;
    case FileReadError::NotFound: return gbk(u"文件不存在，或已被移走。");
    case FileReadError::NoPermission: return gbk(u"没有读取这个文件的权限。");
    case FileReadError::IsDirectory: return gbk(u"这是一个文件夹，不是文件。");
    case FileReadError::NotRegularFile: return gbk(u"这不是普通文件（是设备、管道或套接字）。");
    case FileReadError::TooLarge:
        return gbk(u"文件大小超过 64 MB 的上限（") + std::to_string(file.size) + gbk(u" 字节），没有载入。");
    case FileReadError::Other: return gbk(u"读取出错：") + file.detail;
    }
    return {};
}

} // namespace

struct MainWindow::LoadedFile {
    std::uint64_t generation = 0;
    std::string path;         // GBK
    platform::FileBytes file; // its bytes are gone once decoded
    // At least the size of the text in the view's form: a GBK double-byte character takes
    // at most three bytes there.
    std::size_t viewBytes = 0;
};

// A piece of a loaded text, already in the view's own form.
struct MainWindow::LoadedPiece {
    std::uint64_t generation = 0;
    std::string prepared;
    std::size_t doneBytes = 0; // of the decoded text, up to the end of this piece
    std::size_t textBytes = 0;
    bool last = false;
    std::size_t replaced = 0; // characters GBK cannot hold, on the last piece
};

void MainWindow::OpenTestFile()
{
    const std::optional<std::string> path = controls_.openFileDialog.open();
    if (path)
        loadTestText(*path);
}

void MainWindow::acceptDroppedFiles()
{
    const std::weak_ptr<int> alive = alive_;
    const auto load = [this, alive](const std::string& gbkPath) {
        if (alive.lock())
            loadTestText(gbkPath);
    };
    platform::acceptFileDrops(window_, load);
    platform::acceptFileDrops(controls_.testTextView.handle(), load);
}

void MainWindow::loadTestText(const std::string& gbkPath)
{
    const std::uint64_t generation = ++loadGeneration_;
    ++loadsPending_;
    const std::weak_ptr<int> alive = alive_;
    // A load that takes a moment says so until it has ended (or a newer one started).
    platform::postToUiThreadAfter(kLoadNoticeDelayMs, [this, alive, generation] {
        if (!alive.lock() || loadsPending_ == 0 || generation != loadGeneration_ || loadNoticeShown_)
            return;
        loadNoticeShown_ = true;
        statusBeforeLoad_ = objects_.statusLine().text();
        objects_.statusLine().text(gbk(u"提示：正在读取文件……"));
        platform::beginBusyCursor();
    });
    jobs_.start([this, alive, generation, gbkPath](std::stop_token stop) {
        auto loaded = std::make_shared<LoadedFile>();
        loaded->generation = generation;
        loaded->path = gbkPath;
        loaded->file = platform::readFileBytes(gbkPath, kMaxTestFileBytes);
        if (stop.stop_requested())
            return;
        const auto post = [this, alive](auto step) {
            platform::postToUiThread([this, alive, step = std::move(step)] {
                if (alive.lock())
                    step();
            });
        };
        if (loaded->file.error != platform::FileReadError::None) {
            post([this, loaded] { finishLoad(*loaded); });
            return;
        }
        DecodedTestText decoded = decodeTestText(std::move(loaded->file.bytes));
        const auto high = std::count_if(decoded.text.begin(), decoded.text.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        loaded->viewBytes = decoded.text.size() + static_cast<std::size_t>(high) / 2;
        // The text is converted for the view here, in pieces that end after a line break;
        // the decoded text is gone before the view starts to fill, and each piece once it is
        // in, so the text is held about twice at any time besides the view's own.
        const std::string_view text = decoded.text;
        auto pieces = std::make_shared<LoadedPieces>();
        std::size_t from = 0;
        do {
            if (stop.stop_requested())
                return;
            std::size_t end = std::min(text.size(), from + kLoadPieceBytes);
            if (end < text.size()) {
                const std::size_t lineEnd = text.find('\n', end);
                end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
            }
            LoadedPiece& piece = pieces->emplace_back();
            piece.generation = generation;
            piece.prepared = platform::RichEdit::prepareText(text.substr(from, end - from));
            piece.doneBytes = end;
            piece.textBytes = text.size();
            piece.last = end == text.size();
            piece.replaced = decoded.replaced;
            from = end;
        } while (from < text.size());
        std::string().swap(decoded.text);
        post([this, loaded] { finishLoad(*loaded); });
        post([this, pieces] { insertLoadedPieces(pieces); });
    });
}

void MainWindow::finishLoad(LoadedFile& loaded)
{
    if (loaded.file.error == platform::FileReadError::None && loaded.generation != loadGeneration_)
        return; // a newer load replaces this one; its pieces are dropped and its last ends it
    if (loaded.file.error != platform::FileReadError::None) {
        // What waited for the file would read the old text instead: it does not start.
        const bool dropped = !afterLoad_.empty();
        afterLoad_.clear();
        endLoad();
        if (dropped)
            objects_.statusLine().text(gbk(u"提示：文件没有载入，等它载入的操作已取消。"));
        toolkit::MessageBoxOptions box;
        box.title = gbk(u"打开文件");
        box.icon = toolkit::MessageBoxIcon::Warning;
        toolkit::ShowMessageBox(window_, gbk(u"无法打开文件：\r\n") + loaded.path + "\r\n" + reasonOf(loaded.file),
                                box);
        return;
    }
    showWorkTab(WorkTab::TestText);
    // The text goes in piece by piece, the window answering between the pieces; meanwhile
    // the user cannot type into it.
    const platform::RichEdit& view = controls_.testTextView;
    textGeneration_ = loaded.generation;
    view.setText({});
    view.setReadOnly(true);
    // Room for the whole text, so that the view does not move it as it grows.
    view.reservePrepared(loaded.viewBytes);
}

// Inserts the first of `pieces`, and the rest in later turns of the UI thread, each after
// the input that arrived meanwhile: posted all at once, they would be delivered in one pass
// before any input is read, and the window would not answer until the whole text is in.
void MainWindow::insertLoadedPieces(std::shared_ptr<LoadedPieces> pieces)
{
    insertLoadedPiece(pieces->front());
    pieces->pop_front();
    if (pieces->empty())
        return;
    const std::weak_ptr<int> alive = alive_;
    platform::postToUiThread([this, alive, pieces = std::move(pieces)]() mutable {
        if (alive.lock())
            insertLoadedPieces(std::move(pieces));
    });
}

// Pieces of a load that a newer one replaced are dropped; the last piece of every load ends it.
void MainWindow::insertLoadedPiece(const LoadedPiece& piece)
{
    const bool going = piece.generation == textGeneration_;
    const platform::RichEdit& view = controls_.testTextView;
    if (going)
        view.appendPrepared(piece.prepared);
    if (!piece.last) {
        if (going && loadNoticeShown_)
            objects_.statusLine().text(gbk(u"提示：正在载入文件…… ")
                                       + std::to_string(piece.doneBytes * 100 / piece.textBytes) + "%"
                                       + afterLoadNote());
        return;
    }
    if (going)
        view.setReadOnly(false);
    endLoad();
    if (going)
        showReplacedNotice(piece.replaced);
}

// Says how many characters of the loaded file became "?". A notice of an earlier file that
// still stands goes, giving back the status it covered: it no longer tells the truth.
void MainWindow::showReplacedNotice(std::size_t replaced)
{
    if (!replacedNotice_.empty() && objects_.statusLine().text() == replacedNotice_)
        objects_.statusLine().text(statusBeforeNotice_);
    replacedNotice_.clear();
    if (replaced == 0)
        return;
    statusBeforeNotice_ = objects_.statusLine().text();
    replacedNotice_ = gbk(u"提示：文件中有 ") + std::to_string(replaced)
        + gbk(u" 处无法解码的内容，已换成 \"?\"。");
    objects_.statusLine().text(replacedNotice_);
}

void MainWindow::endLoad()
{
    --loadsPending_;
    if (loadNoticeShown_ && loadsPending_ == 0) {
        loadNoticeShown_ = false;
        platform::endBusyCursor();
        objects_.statusLine().text(statusBeforeLoad_);
    }
    if (loadsPending_ == 0 && !afterLoad_.empty()) {
        // In a turn of their own, after whatever the end of the load still shows.
        const std::weak_ptr<int> alive = alive_;
        platform::postToUiThread([this, alive] {
            if (alive.lock())
                runCommandsAfterLoad();
        });
    }
}

bool MainWindow::waitsForLoad(TextCommand command)
{
    if (loadsPending_ == 0)
        return false;
    if (std::find(afterLoad_.begin(), afterLoad_.end(), command) == afterLoad_.end())
        afterLoad_.push_back(command);
    const std::string current = objects_.statusLine().text();
    if (!current.starts_with(waitingNotice()))
        statusBeforeWaiting_ = current;
    objects_.statusLine().text(waitingNotice() + afterLoadNote());
    return true;
}

// What waits for the load, as the status line adds it: "，载入完成后开始匹配、搜索。".
std::string MainWindow::afterLoadNote() const
{
    if (afterLoad_.empty())
        return {};
    std::u16string note = u"，载入完成后开始";
    for (std::size_t i = 0; i < afterLoad_.size(); ++i) {
        if (i > 0)
            note += u"、";
        switch (afterLoad_[i]) {
        case TextCommand::Match: note += u"匹配"; break;
        case TextCommand::Replace: note += u"替换"; break;
        case TextCommand::Search: note += u"搜索"; break;
        }
    }
    return gbk(note + u"。");
}

void MainWindow::runCommandsAfterLoad()
{
    if (loadsPending_ > 0)
        return; // a newer load started meanwhile; its end runs them
    std::vector<TextCommand> commands;
    commands.swap(afterLoad_);
    if (objects_.statusLine().text().starts_with(waitingNotice()))
        objects_.statusLine().text(statusBeforeWaiting_);
    for (const TextCommand command : commands) {
        switch (command) {
        case TextCommand::Match: StartMatchRun(); break;
        case TextCommand::Replace: StartReplaceRun(); break;
        case TextCommand::Search: SearchKeyword(); break;
        }
    }
}

} // namespace shell
