// The replace run behind "正则替换 ": asks for a replacement text, replaces every match of the
// pattern in the whole test text with the standard engine (case-sensitive, single-line,
// whatever the check boxes say) and shows the result on the tab "替换结果".
//
// Runs may overlap (two clicks give two dialogs, and each confirmed dialog replaces on its
// own thread). The view still ends up showing one replacement, the last one confirmed: the
// ticket is taken in the step in which the dialog's answer arrives, and each run writes
// the tab, its result and its status in one step that it gives up once a newer ticket
// exists.
#pragma once

#include "app/regex/replace_run_view.h"
#include "app/regex/replace_tickets.h"

#include <stop_token>
#include <string>

namespace regex {

// The input check of a click, on the user-interface thread: an empty pattern or test text
// is reported in the box, and false means no run starts.
bool CheckReplaceInput(ReplaceRunView& view);

// The run's thread: the dialog, then, when confirmed, RunReplace on what the pattern edit
// and the test text hold at that moment. Nothing changes, not even the tab, when the dialog
// is cancelled, and no dialog is shown once the tickets are cancelled.
void AskReplacement(ReplaceRunView& view, ReplaceTickets& tickets);

// Compiles `pattern`, replaces and shows the outcome, unless `ticket` (from
// ReplaceTickets::take) has been stopped by then. A rejected pattern: the status
// "提示：正则表达式错误!" with the engine's reason, as a match run gives it, and the box;
// the view keeps its text. An engine that gives up
// (backtracking or memory limit): a status saying that it stopped and replaced nothing; the
// view keeps its text, so no part-replaced text is ever shown.
void RunReplace(ReplaceRunView& view, std::stop_token ticket, const std::string& pattern, const std::string& text,
                const std::string& replacement);

} // namespace regex
