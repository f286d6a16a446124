// The status line during a long search: from one second after a match or replace run's
// search began until it ends, "提示：正在搜索……" with the share of the text covered, so the
// user knows the run is still at work. The run's own status replaces it when the run ends.
#pragma once

#include "app/regex/search_progress.h"
#include "toolkit/controls/skin_label.h"

#include <memory>

namespace shell {

// Callable from any thread. `alive` is the window's: once it has expired nothing is shown.
void showSearchingWhileRunning(std::weak_ptr<int> alive, toolkit::SkinLabel& statusLine,
                               std::shared_ptr<const regex::SearchProgress> progress);

} // namespace shell
