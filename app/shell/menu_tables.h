// The entries of the main window's pop-up menus, in the order they show, each with the
// command it stands for. The window description makes the menus from these tables and the
// handlers look the chosen entry up in them; the skin menu's table is in skins.h.
#pragma once

#include <string_view>

namespace shell {

template <typename Command>
struct MenuEntry {
    Command command;
    std::u16string_view caption;
};

// "右键菜单", on the test text and the keyword field.
enum class EditCommand { Cut, Copy, Paste, Delete, SelectAll };
inline constexpr MenuEntry<EditCommand> kEditMenu[] = {
    {EditCommand::Cut, u"剪贴"},    {EditCommand::Copy, u"复制"},      {EditCommand::Paste, u"粘贴"},
    {EditCommand::Delete, u"删除"}, {EditCommand::SelectAll, u"全选"},
};

// "托盘菜单", from the tray icon and the caption button.
enum class TrayCommand { ShowWindow, Topmost, About, Exit };
inline constexpr MenuEntry<TrayCommand> kTrayMenu[] = {
    {TrayCommand::ShowWindow, u"显示主界面"},
    {TrayCommand::Topmost, u"主窗口置顶"},
    {TrayCommand::About, u"关于"},
    {TrayCommand::Exit, u"退出"},
};

// "列表框菜单", on the result table; the first two captions end in a blank.
enum class ResultCommand { CopyCell, CopyRow, CopyAll };
inline constexpr MenuEntry<ResultCommand> kResultMenu[] = {
    {ResultCommand::CopyCell, u"复制单条 "},
    {ResultCommand::CopyRow, u"复制整行 "},
    {ResultCommand::CopyAll, u"复制全部"},
};

} // namespace shell
