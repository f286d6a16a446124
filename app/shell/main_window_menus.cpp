// The main window's menus: the right-click menu of the test text and the keyword field, the
// result table's copy commands, the tray menu with the about box and the exit, and the skin
// menu, with the events that open them.
#include "app/shell/main_window.h"

#include "app/shell/menu_entries.h"
#include "app/shell/menu_tables.h"
#include "app/shell/skins.h"
#include "app/shell/table_text.h"
#include "assets/embedded_assets.h"
#include "platform/clipboard.h"
#include "platform/tray_icon.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

using text::gbk;

namespace shell {

namespace {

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
    controls_.testTextView.setOnRightButtonUp([this](QPoint) { OnTestTextRightUp(); });
    controls_.resultTable.setOnRightButtonDown(
        [this](QPoint client, QPoint) { OnResultRightDown(client.x(), client.y()); });
    platform::TrayIcon::of(window_).setOnEvent([this](platform::TrayEventType type) { OnTrayEvent(type); });
}

void MainWindow::OnTestTextRightUp()
{
    menuTarget_ = EditMenuTarget::TestText;
    runEditMenuItem(controls_.editMenu.popUp());
}

void MainWindow::OnKeywordRightUp()
{
    menuTarget_ = EditMenuTarget::KeywordField;
    runEditMenuItem(controls_.editMenu.popUp());
}

void MainWindow::runEditMenuItem(int item)
{
    const MenuEntry<EditCommand>* entry = chosenEntry(kEditMenu, item);
    if (!entry)
        return;
    if (menuTarget_ == EditMenuTarget::TestText) {
        const platform::RichEdit& text = controls_.testTextView;
        switch (entry->command) {
        case EditCommand::Cut: text.cut(); break;
        case EditCommand::Copy: text.copy(); break;
        case EditCommand::Paste: text.paste(); break;
        case EditCommand::Delete: text.deleteSelection(); break;
        case EditCommand::SelectAll: text.setSelectionLength(-1); break;
        }
    } else if (menuTarget_ == EditMenuTarget::KeywordField) {
        toolkit::SkinEdit& keyword = objects_.keywordEdit;
        switch (entry->command) {
        case EditCommand::Cut:
            platform::Clipboard::setText(keyword.text());
            keyword.text(std::string());
            break;
        case EditCommand::Copy: platform::Clipboard::setText(keyword.text()); break;
        case EditCommand::Paste:
            keyword.text(keyword.text() + platform::Clipboard::text().value_or(std::string()));
            break;
        case EditCommand::Delete: keyword.text(std::string()); break;
        case EditCommand::SelectAll: break; // the keyword field has no select-all here
        }
    }
}

void MainWindow::OnResultRightDown(int x, int y)
{
    const platform::ListView& table = controls_.resultTable;
    objects_.lastResultClick = {x, y, table.subItemHitTest({x, y})};
    const MenuEntry<ResultCommand>* entry = chosenEntry(kResultMenu, controls_.resultMenu.popUp());
    if (!entry)
        return;
    switch (entry->command) {
    case ResultCommand::CopyCell:
        platform::Clipboard::setText(
            table.itemText(objects_.lastResultClick.hit.row, objects_.lastResultClick.hit.column));
        break;
    case ResultCommand::CopyRow: platform::Clipboard::setText(tableRowText(table, table.selectedRow())); break;
    case ResultCommand::CopyAll: copyWholeTable(); break;
    }
}

void MainWindow::copyWholeTable()
{
    // The rows present now, each whole, even while a match run goes on adding rows; taking
    // them costs a pointer per few thousand rows, the text is built on the job's thread.
    const platform::ListViewSnapshot table = controls_.resultTable.snapshot();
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
        runTrayMenuItem(controls_.trayMenu.popUp());
    }
}

void MainWindow::OnCaptionButtonClick(platform::WindowHandle, int controlId, toolkit::SkinControl&,
                                      toolkit::ControlKind kind)
{
    if (kind != toolkit::ControlKind::CaptionButton)
        return;
    const std::optional<toolkit::CaptionButtonKind> type = objects_.mainSkin.captionButtonType(controlId);
    if (type == toolkit::CaptionButtonKind::Button256)
        runTrayMenuItem(controls_.trayMenu.popUp());
    else if (type == toolkit::CaptionButtonKind::Button64)
        runSkinMenuItem(controls_.skinMenu.popUp());
}

void MainWindow::runTrayMenuItem(int item)
{
    const MenuEntry<TrayCommand>* entry = chosenEntry(kTrayMenu, item);
    if (!entry)
        return;
    switch (entry->command) {
    case TrayCommand::ShowWindow: platform::showWindow(window_, platform::SW_RESTORE); break;
    case TrayCommand::Topmost: toggleTopmost(); break;
    case TrayCommand::About: ShowAboutBox(); break;
    case TrayCommand::Exit: ExitProgram(); break;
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
    if (const Skin* skin = chosenEntry(kSkins, item))
        objects_.mainSkin.setSkin(assets::imageBytes(skin->image), std::nullopt,
                                     toolkit::SkinTransition::FadeIn);
}

} // namespace shell
