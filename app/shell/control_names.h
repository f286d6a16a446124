// The names of the main window's standard controls and menus, by which every part of the
// program addresses them (GBK, as the window description holds them).
#pragma once

#include "text/gbk_literal.h"

#include <string>

namespace shell {

namespace names {

inline const std::string syntaxTree = text::gbk(u"树型框1");
inline const std::string patternEdit = text::gbk(u"编辑框_正则表达式");
inline const std::string workTabs = text::gbk(u"高级选择夹1");
inline const std::string syntaxHintView = text::gbk(u"编辑框_语法提示");
inline const std::string replaceResultView = text::gbk(u"编辑框_替换结果");
inline const std::string resultTable = text::gbk(u"超级列表框1");
inline const std::string generatedCodeView = text::gbk(u"编辑框_生成代码");
inline const std::string testTextView = text::gbk(u"超级编辑框_测试文本");
inline const std::string openFileDialog = text::gbk(u"通用对话框1");

inline const std::string editMenu = text::gbk(u"右键菜单");
inline const std::string trayMenu = text::gbk(u"托盘菜单");
inline const std::string resultMenu = text::gbk(u"列表框菜单");
inline const std::string skinMenu = text::gbk(u"皮肤菜单");

} // namespace names

} // namespace shell
