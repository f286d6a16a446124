// Opening a test-text file: the file dialog, then reading, decoding and filling a document
// for the test-text view on a thread of its own, so that a file of tens of megabytes leaves
// the window answering; the view then shows the document in one short turn of the UI
// thread. A file that cannot be read, or is too large, keeps the user's text and is named in
// a message box with the reason.
#include "app/shell/main_window.h"

#include "app/shell/test_text_decoding.h"
#include "platform/file_drop.h"
#include "platform/ui_thread.h"
#include "platform/whole_file.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <algorithm>
#include <vector>

using text::gbk;

namespace shell {

namespace {

// The test text view holds at most this much; a larger file is refused.
constexpr std::size_t kMaxTestFileBytes = std::size_t{64} << 20;
// A load taking longer than this shows the busy cursor and a note in the status line.
constexpr int kLoadNoticeDelayMs = 200;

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
    std::string path;                  // GBK
    platform::FileBytes file;          // its bytes are gone once decoded
    platform::ScreenDocument document; // the decoded text, ready for the view
    std::size_t replaced = 0;          // characters GBK cannot hold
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
    const platform::RichEdit view = controls_.testTextView;
    jobs_.start([this, alive, generation, gbkPath, view](std::stop_token stop) {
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
        loaded->replaced = decoded.replaced;
        // The decoded text goes into a document of the view's here; it is freed once converted.
        loaded->document = view.newDocument();
        if (loaded->document.isNull() || stop.stop_requested())
            return; // the window is going
        if (!loaded->document.fill(std::move(decoded.text))) {
            loaded->document = {};
            loaded->file.error = platform::FileReadError::Other;
            loaded->file.detail = gbk(u"内存不足，无法容纳这个文件的文本。");
        }
        if (stop.stop_requested())
            return;
        post([this, loaded] { finishLoad(*loaded); });
    });
}

void MainWindow::finishLoad(LoadedFile& loaded)
{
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
    // A newer load replaces this one: its text is dropped, but it ends all the same.
    const bool current = loaded.generation == loadGeneration_;
    if (current) {
        showWorkTab(WorkTab::TestText);
        controls_.testTextView.showDocument(std::move(loaded.document));
    }
    endLoad();
    if (current)
        showReplacedNotice(loaded.replaced);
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
