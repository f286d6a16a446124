// The main window's menus: the right-click menu of the test text and the keyword field, the
// result table's copy commands, the tray menu with the about box and the exit, and the skin
// menu, with the events that open them.
#include "app/shell/main_window.h"

#include "app/shell/control_names.h"
#include "app/shell/table_text.h"
#include "assets/embedded_assets.h"
#include "platform/clipboard.h"
#include "platform/list_view.h"
#include "platform/popup_menu.h"
#include "platform/rich_edit.h"
#include "platform/tray_icon.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

using text::gbk;

namespace shell {

namespace {

// Item indexes as the menus list them, separators counted.
namespace editItem {
enum : int { Cut = 0, Copy = 2, Paste = 4, Delete = 6, SelectAll = 8 };
}
namespace resultItem {
enum : int { CopyCell = 0, CopyRow = 2, CopyAll = 4 };
}
namespace trayItem {
enum : int { ShowWindow = 0, Topmost = 2, About = 4, Exit = 6 };
}

// The skins in the order of the skin menu, every other item being a separator.
constexpr std::string_view kSkinFiles[] = {"main_skin.png",   "wood_skin.png",  "meteor_skin.png",
                                           "dazzle_skin.png", "glass_skin.png", "plain_skin.png"};

int popUp(platform::WindowHandle window, const std::string& menu)
{
    return platform::PopupMenu::named(window, menu).popUp();
}

// The about box's text; the version line ends in a lone LF.
std::string aboutText()
{
    return gbk(u"Quarvix \r\n"
               u"\r\n"
               u"一款为易语言编写的正则表达式测试工具，支持 RegEx 支持库\r\n"
               u"与 DeelxRegEx 支持库两种写法\r\n"
               u".\r\n"
               u"极其方便程序员调试表达式。\r\n"
               u"\r\n"
               u"支持一键生成\"易语言正则表达式代码。\r\n"
               u"\r\n"
               u"version\n"
               u"：v" QUARVIX_VERSION "\r\n"
               u"\r\n"
               u"\r\n");
}

} // namespace

void MainWindow::bindMenuEvents()
{
    ApplicationObjects& o = objects_;
    o.keywordEdit.bindEvent(platform::WM_RBUTTONUP, [this](const toolkit::ControlEvent&) { OnKeywordRightUp(); });
    o.mainSkin.setOnClick(
        [this](platform::WindowHandle window, int controlId, toolkit::SkinControl& control, toolkit::ControlKind kind) {
            OnCaptionButtonClick(window, controlId, control, kind);
        });
    platform::RichEdit::named(window_, names::testTextView).setOnRightButtonUp([this](QPoint) { OnTestTextRightUp(); });
    platform::ListView::named(window_, names::resultTable).setOnRightButtonDown([this](QPoint client, QPoint) {
        OnResultRightDown(client.x(), client.y());
    });
    platform::TrayIcon::of(window_).setOnEvent([this](platform::TrayEventType type) { OnTrayEvent(type); });
}

void MainWindow::OnTestTextRightUp()
{
    menuTarget_ = EditMenuTarget::TestText;
    runEditMenuItem(popUp(window_, names::editMenu));
}

void MainWindow::OnKeywordRightUp()
{
    menuTarget_ = EditMenuTarget::KeywordField;
    runEditMenuItem(popUp(window_, names::editMenu));
}

void MainWindow::runEditMenuItem(int item)
{
    if (item < 0)
        return;
    if (menuTarget_ == EditMenuTarget::TestText) {
        const platform::RichEdit text = platform::RichEdit::named(window_, names::testTextView);
        switch (item) {
        case editItem::Cut: text.cut(); break;
        case editItem::Copy: text.copy(); break;
        case editItem::Paste: text.paste(); break;
        case editItem::Delete: text.deleteSelection(); break;
        case editItem::SelectAll: text.setSelectionLength(-1); break;
        }
    } else if (menuTarget_ == EditMenuTarget::KeywordField) {
        toolkit::SkinEdit& keyword = objects_.keywordEdit;
        switch (item) {
        case editItem::Cut:
            platform::Clipboard::setText(keyword.text());
            keyword.text(std::string());
            break;
        case editItem::Copy: platform::Clipboard::setText(keyword.text()); break;
        case editItem::Paste: keyword.text(keyword.text() + platform::Clipboard::text().value_or(std::string())); break;
        case editItem::Delete: keyword.text(std::string()); break;
        case editItem::SelectAll: break; // the keyword field has no select-all here
        }
    }
}

void MainWindow::OnResultRightDown(int x, int y)
{
    const platform::ListView table = platform::ListView::named(window_, names::resultTable);
    objects_.lastResultClick = {x, y, table.subItemHitTest({x, y})};
    const int item = popUp(window_, names::resultMenu);
    if (item < 0)
        return;
    switch (item) {
    case resultItem::CopyCell:
        platform::Clipboard::setText(
            table.itemText(objects_.lastResultClick.hit.row, objects_.lastResultClick.hit.column));
        break;
    case resultItem::CopyRow: platform::Clipboard::setText(tableRowText(table, table.selectedRow())); break;
    case resultItem::CopyAll: copyWholeTable(); break;
    }
}

void MainWindow::copyWholeTable()
{
    // The rows present now, each whole, even while a match run goes on adding rows; taking
    // them costs a pointer per few thousand rows, the text is built on the job's thread.
    const platform::ListViewSnapshot table = platform::ListView::named(window_, names::resultTable).snapshot();
    // Only a later write to the clipboard, however it is made, supersedes this copy: the
    // text is put there only if the clipboard has not changed since the click.
    const std::uint64_t clipboardAtClick = platform::Clipboard::changeCount();
    jobs_.start([table, clipboardAtClick](std::stop_token stop) {
        const auto superseded = [&] {
            return stop.stop_requested() || platform::Clipboard::changeCount() != clipboardAtClick;
        };
        const std::optional<std::string> text = tableText(table, superseded);
        if (text && !stop.stop_requested())
            platform::Clipboard::setTextUnlessChangedSince(*text, clipboardAtClick);
    });
}

void MainWindow::OnTrayEvent(platform::TrayEventType type)
{
    if (type == platform::TrayEventType::LeftDoubleClick) {
        platform::setShowInTaskbar(window_, true);
        platform::showWindow(window_, platform::SW_RESTORE);
    } else if (type == platform::TrayEventType::ContextMenu) {
        runTrayMenuItem(popUp(window_, names::trayMenu));
    }
}

void MainWindow::OnCaptionButtonClick(platform::WindowHandle, int controlId, toolkit::SkinControl&,
                                      toolkit::ControlKind kind)
{
    if (kind != toolkit::ControlKind::CaptionButton)
        return;
    const std::optional<toolkit::CaptionButtonKind> type = objects_.mainSkin.captionButtonType(controlId);
    if (type == toolkit::CaptionButtonKind::Button256)
        runTrayMenuItem(popUp(window_, names::trayMenu));
    else if (type == toolkit::CaptionButtonKind::Button64)
        runSkinMenuItem(popUp(window_, names::skinMenu));
}

void MainWindow::runTrayMenuItem(int item)
{
    switch (item) {
    case trayItem::ShowWindow: platform::showWindow(window_, platform::SW_RESTORE); break;
    case trayItem::Topmost: toggleTopmost(); break;
    case trayItem::About: ShowAboutBox(); break;
    case trayItem::Exit: ExitProgram(); break;
    default: break;
    }
}

void MainWindow::toggleTopmost()
{
    // Only the stacking band changes; the window keeps its place and size.
    stacking_ = stacking_ == Stacking::Topmost ? Stacking::Normal : Stacking::Topmost;
    platform::setTopMost(window_, stacking_ == Stacking::Topmost);
}

void MainWindow::ShowAboutBox()
{
    toolkit::MessageBoxOptions about;
    about.title = gbk(u"关于信息");
    about.buttons = toolkit::MessageBoxButtons::Ok;
    about.icon = toolkit::MessageBoxIcon::Information;
    toolkit::ShowMessageBox(window_, aboutText(), about);
}

void MainWindow::runSkinMenuItem(int item)
{
    if (item < 0 || item % 2 != 0 || item / 2 >= static_cast<int>(std::size(kSkinFiles)))
        return;
    objects_.mainSkin.setSkin(assets::imageBytes(kSkinFiles[item / 2]), std::nullopt, toolkit::SkinTransition::FadeIn);
}

} // namespace shell
