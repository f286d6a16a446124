// Opening a test-text file: the file dialog, then reading and decoding on a thread of its
// own, so that a file of tens of megabytes leaves the window answering; the text goes into
// the test-text view on the UI thread. A file that cannot be read, or is too large, keeps
// the user's text and is named in a message box with the reason.
#include "main_window.h"

#include "control_names.h"
#include "test_text_decoding.h"

#include "platform/open_file_dialog.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/ui_thread.h"
#include "platform/whole_file.h"
#include "platform/window_system.h"
#include "toolkit/message_box.h"

#include "gbk_literal.h"

namespace {

// The test text view holds at most this much; a larger file is refused.
constexpr std::size_t kMaxTestFileBytes = std::size_t{64} << 20;
// A load taking longer than this shows the busy cursor and a note in the status line.
constexpr int kLoadNoticeDelayMs = 200;
constexpr int kTestTextTab = 1;
// The size of each piece of a loaded text that goes into the view in one turn of the UI thread.
constexpr std::size_t kLoadPieceBytes = 256 * 1024;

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
    std::string path; // GBK
    platform::FileBytes file; // its bytes are gone once decoded
    DecodedTestText decoded;
};

void MainWindow::OpenTestFile()
{
    const std::optional<std::string> path = platform::OpenFileDialog::named(window_, names::openFileDialog).open();
    if (path)
        loadTestText(*path);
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
        if (loaded->file.error == platform::FileReadError::None)
            loaded->decoded = decodeTestText(std::move(loaded->file.bytes));
        if (stop.stop_requested())
            return;
        platform::postToUiThread([this, alive, loaded] {
            if (alive.lock())
                finishLoad(*loaded);
        });
    });
}

void MainWindow::finishLoad(LoadedFile& loaded)
{
    const bool latest = loaded.generation == loadGeneration_;
    if (loaded.file.error != platform::FileReadError::None || !latest) {
        endLoad();
        if (loaded.file.error == platform::FileReadError::None)
            return; // a newer load replaces this one
        toolkit::MessageBoxOptions box;
        box.title = gbk(u"打开文件");
        box.icon = toolkit::IconWarning;
        toolkit::ShowMessageBox(window_, gbk(u"无法打开文件：\r\n") + loaded.path + "\r\n" + reasonOf(loaded.file), box);
        return;
    }
    platform::TabStrip::named(window_, names::workTabs).setCurrentIndex(kTestTextTab);
    ShowTabView();
    // The text goes in piece by piece, the window answering between the pieces; meanwhile
    // the user cannot type into it.
    const platform::RichEdit view = platform::RichEdit::named(window_, names::testTextView);
    textGeneration_ = loaded.generation;
    view.setText({});
    view.setReadOnly(true);
    insertLoadedText(std::make_shared<const std::string>(std::move(loaded.decoded.text)), 0, loaded.generation,
                     loaded.decoded.replaced);
}

void MainWindow::insertLoadedText(std::shared_ptr<const std::string> text, std::size_t from, std::uint64_t generation,
                                  std::size_t replaced)
{
    const platform::RichEdit view = platform::RichEdit::named(window_, names::testTextView);
    if (generation != textGeneration_) {
        endLoad(); // a newer text is going in instead
        return;
    }
    // Pieces end after a line break, so that no CR LF is split.
    std::size_t end = std::min(text->size(), from + kLoadPieceBytes);
    if (end < text->size()) {
        const std::size_t lineEnd = text->find('\n', end);
        end = lineEnd == std::string::npos ? text->size() : lineEnd + 1;
    }
    view.appendText(std::string_view(*text).substr(from, end - from));
    if (end < text->size()) {
        if (loadNoticeShown_)
            objects_.statusLine().text(gbk(u"提示：正在载入文件…… ") + std::to_string(end * 100 / text->size()) + "%");
        const std::weak_ptr<int> alive = alive_;
        platform::postToUiThread([this, alive, text, end, generation, replaced] {
            if (alive.lock())
                insertLoadedText(text, end, generation, replaced);
        });
        return;
    }
    view.setReadOnly(false);
    endLoad();
    if (replaced > 0)
        objects_.statusLine().text(gbk(u"提示：文件中有 ") + std::to_string(replaced) +
                                   gbk(u" 个字符无法用 GBK 表示，已换成 \"?\"。"));
}

void MainWindow::endLoad()
{
    --loadsPending_;
    if (loadNoticeShown_ && loadsPending_ == 0) {
        loadNoticeShown_ = false;
        platform::endBusyCursor();
        objects_.statusLine().text(statusBeforeLoad_);
    }
}
