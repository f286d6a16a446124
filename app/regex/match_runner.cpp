// Match runs on worker threads, kept from interleaving their updates by tickets.
#include "app/regex/match_runner.h"

#include "app/regex/match_run.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

namespace regex {

struct MatchRunner::Run {
    std::thread thread;
    std::atomic<bool> finished{false};
};

// The view as one run sees it: inputs pass straight through; each update first claims the
// table for this run's ticket and is refused once a newer run holds it.
class MatchRunner::RunView : public MatchRunView {
public:
    RunView(MatchRunner& runner, std::uint64_t ticket) : runner_(runner), ticket_(ticket) {}

    std::string pattern() override { return view().pattern(); }
    std::string testText() override { return view().testText(); }
    RegexOptions options() override { return view().options(); }
    void showInputMessage(const std::string& text) override { view().showInputMessage(text); }

    bool showResults() override { return update([&] { return view().showResults(); }); }
    bool clearTable() override { return update([&] { return view().clearTable(); }); }
    bool addColumn(const std::string& title, int width) override
    {
        return update([&] { return view().addColumn(title, width); });
    }
    bool addRow(const std::string& text, int image) override
    {
        return update([&] { return view().addRow(text, image); });
    }
    bool setCell(int row, int column, const std::string& text) override
    {
        return update([&] { return view().setCell(row, column, text); });
    }
    bool setStatus(const std::string& text) override
    {
        return update([&] { return view().setStatus(text); });
    }
    void pauseAfterRow() override { view().pauseAfterRow(); }

private:
    MatchRunView& view() { return *runner_.view_; }

    bool update(const std::function<bool()>& write)
    {
        std::lock_guard lock(runner_.updateMutex_);
        return runner_.claim(ticket_) && write();
    }

    MatchRunner& runner_;
    std::uint64_t ticket_;
};

MatchRunner::MatchRunner(std::shared_ptr<MatchRunView> view)
    : view_(std::move(view))
{
}

MatchRunner::~MatchRunner()
{
    {
        std::lock_guard lock(updateMutex_);
        activeTicket_ = std::numeric_limits<std::uint64_t>::max();
    }
    waitForRuns();
}

// Called with updateMutex_ held. Tickets only grow, so a run that lost the table never
// gets it back.
bool MatchRunner::claim(std::uint64_t ticket)
{
    if (ticket < activeTicket_)
        return false;
    activeTicket_ = ticket;
    return true;
}

void MatchRunner::start()
{
    std::lock_guard lock(runsMutex_);
    reapFinishedRuns();
    auto run = std::make_unique<Run>();
    Run& started = *run;
    const std::uint64_t ticket = ++lastTicket_;
    started.thread = std::thread([this, ticket, &started] {
        RunView view(*this, ticket);
        RunMatch(view);
        started.finished = true;
    });
    runs_.push_back(std::move(run));
}

void MatchRunner::waitForRuns()
{
    std::vector<std::unique_ptr<Run>> runs;
    {
        std::lock_guard lock(runsMutex_);
        runs.swap(runs_);
    }
    for (const std::unique_ptr<Run>& run : runs)
        if (run->thread.joinable())
            run->thread.join();
}

bool MatchRunner::isRunning()
{
    std::lock_guard lock(runsMutex_);
    return std::any_of(runs_.begin(), runs_.end(), [](const std::unique_ptr<Run>& run) { return !run->finished; });
}

void MatchRunner::reapFinishedRuns()
{
    std::erase_if(runs_, [](const std::unique_ptr<Run>& run) {
        if (!run->finished)
            return false;
        run->thread.join();
        return true;
    });
}

} // namespace regex
