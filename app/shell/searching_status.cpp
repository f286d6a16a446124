// The searching status, refreshed on the UI thread while the search goes on.
#include "app/shell/searching_status.h"

#include "platform/ui_thread.h"
#include "text/gbk_literal.h"

#include <string>

using text::gbk;

namespace shell {

namespace {

constexpr int kFirstShowMs = 1000;
constexpr int kRefreshMs = 250;

std::string searchingText(const regex::SearchProgress& progress)
{
    std::string status = gbk(u"提示：正在搜索……");
    if (const auto percent = progress.percent())
        status += " " + std::to_string(*percent) + "%";
    return status;
}

// On the UI thread. The run finishes its progress before it writes its own status, and that
// write is carried out on this thread too: a progress still unfinished here is shown before
// the run's status, never after it.
void refresh(std::weak_ptr<int> alive, toolkit::SkinLabel* statusLine,
             std::shared_ptr<const regex::SearchProgress> progress)
{
    if (alive.expired() || progress->finished())
        return;
    statusLine->text(searchingText(*progress));
    platform::postToUiThreadAfter(kRefreshMs, [alive, statusLine, progress] { refresh(alive, statusLine, progress); });
}

} // namespace

void showSearchingWhileRunning(std::weak_ptr<int> alive, toolkit::SkinLabel& statusLine,
                               std::shared_ptr<const regex::SearchProgress> progress)
{
    platform::postToUiThreadAfter(kFirstShowMs,
                                  [alive = std::move(alive), statusLine = &statusLine, progress = std::move(progress)] {
                                      refresh(alive, statusLine, progress);
                                  });
}

} // namespace shell
