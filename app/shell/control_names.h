// The names of the main window's standard controls and menus, by which every part of the
// program addresses them (GBK, as the window description holds them).
#pragma once

#include "text/gbk_literal.h"

#include <string>

namespace names {

inline const std::string syntaxTree = gbk(u"树型框1");
inline const std::string patternEdit = gbk(u"编辑框_正则表达式");
inline const std::string workTabs = gbk(u"高级选择夹1");
inline const std::string syntaxHintView = gbk(u"编辑框_语法提示");
inline const std::string replaceResultView = gbk(u"编辑框_替换结果");
inline const std::string resultTable = gbk(u"超级列表框1");
inline const std::string generatedCodeView = gbk(u"编辑框_生成代码");
inline const std::string testTextView = gbk(u"超级编辑框_测试文本");
inline const std::string openFileDialog = gbk(u"通用对话框1");

inline const std::string editMenu = gbk(u"右键菜单");
inline const std::string trayMenu = gbk(u"托盘菜单");
inline const std::string resultMenu = gbk(u"列表框菜单");
inline const std::string skinMenu = gbk(u"皮肤菜单");

} // namespace names
