// The tabs of the work area's tab strip "高级选择夹1", each by its index in the strip, and
// their captions as the window description gives them.
#pragma once

#include "platform/tab_strip.h"

#include <optional>
#include <string_view>

namespace shell {

enum class WorkTab : int { SyntaxHint, TestText, Results, ReplaceResult, GeneratedCode };

struct WorkTabCaption {
    WorkTab tab;
    std::u16string_view caption;
};

// In the order of the strip.
inline constexpr WorkTabCaption kWorkTabs[] = {
    {WorkTab::SyntaxHint, u"语法提示"},    {WorkTab::TestText, u"欲测试文本"},    {WorkTab::Results, u"匹配结果"},
    {WorkTab::ReplaceResult, u"替换结果"}, {WorkTab::GeneratedCode, u"生成代码"},
};

// Selects `tab` (the strip raises its tab-changed event). Callable from any thread.
void selectWorkTab(const platform::TabStrip& tabs, WorkTab tab);
// The current tab; nothing when the strip has no current tab.
std::optional<WorkTab> currentWorkTab(const platform::TabStrip& tabs);

} // namespace shell
