// Match runs on worker threads. Nothing here waits for the view's thread while holding a
// lock: writes travel in posted batches, and the table belongs to whichever run's ticket
// the view's thread last accepted.
#include "app/regex/match_runner.h"

#include "app/regex/match_run.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace regex {

namespace {

std::atomic<int> abandonedRunCount{0};

// One write of a run, kept until its batch is handed over. Consecutive rows travel as one
// update so that the view can insert them in one step.
struct TableUpdate {
    enum class Kind { ShowResults, ClearTable, AddColumn, AddRows, SetStatus };
    Kind kind;
    std::string text;
    int width = 0;
    std::vector<ResultRow> rows;
};

bool apply(MatchRunView& view, const TableUpdate& update)
{
    switch (update.kind) {
    case TableUpdate::Kind::ShowResults: return view.showResults();
    case TableUpdate::Kind::ClearTable: return view.clearTable();
    case TableUpdate::Kind::AddColumn: return view.addColumn(update.text, update.width);
    case TableUpdate::Kind::AddRows: return view.addRows(update.rows);
    case TableUpdate::Kind::SetStatus: return view.setStatus(update.text);
    }
    return false;
}

} // namespace

struct MatchRunner::Shared {
    struct Run {
        std::uint64_t ticket = 0;
        std::stop_source stop;
        std::thread thread;
        std::atomic<bool> finished{false}; // the thread has ended and may be joined
        std::atomic<bool> settled{false};  // and its last batch has been applied or dropped
    };

    std::shared_ptr<MatchRunView> view;
    Pacing pacing;
    // The ticket whose batches the view's thread applies; it only grows. Batches of an
    // older ticket are dropped.
    std::atomic<std::uint64_t> tableTicket{0};
    // Guards the two below; held only for bookkeeping, never across a wait.
    mutable std::mutex mutex;
    std::uint64_t lastTicket = 0;
    std::vector<std::shared_ptr<Run>> runs;

    // On the view's thread, for a batch of run `ticket`: whether it may write. The first
    // batch of a newer run takes the table and stops every older run.
    bool claim(std::uint64_t ticket)
    {
        std::uint64_t held = tableTicket.load();
        while (ticket > held) {
            if (tableTicket.compare_exchange_weak(held, ticket)) {
                stopRunsBefore(ticket);
                return true;
            }
        }
        return ticket == held;
    }

    void stopRunsBefore(std::uint64_t ticket)
    {
        std::lock_guard lock(mutex);
        for (const std::shared_ptr<Run>& run : runs)
            if (run->ticket < ticket)
                run->stop.request_stop();
    }

    void cancelAll()
    {
        std::lock_guard lock(mutex);
        // A ticket no run holds: every batch now in flight is dropped, while runs started
        // later still take the table as usual.
        const std::uint64_t none = ++lastTicket;
        std::uint64_t held = tableTicket.load();
        while (held < none && !tableTicket.compare_exchange_weak(held, none)) { }
        for (const std::shared_ptr<Run>& run : runs)
            run->stop.request_stop();
    }

    // What reap does with a run that has not ended: keep it listed, or let it end on its own.
    enum class Unended { Keep, Abandon };

    // Joins runs that have ended and whose writes are all through; abandoning the unended,
    // every run whose thread has ended, leaving those still going to end on their own.
    void reap(Unended unended)
    {
        std::vector<std::shared_ptr<Run>> ended;
        {
            std::lock_guard lock(mutex);
            std::erase_if(runs, [&](const std::shared_ptr<Run>& run) {
                if (!(run->finished && run->settled) && unended == Unended::Keep)
                    return false;
                ended.push_back(run);
                return true;
            });
        }
        for (const std::shared_ptr<Run>& run : ended) {
            if (run->finished) {
                run->thread.join();
            } else {
                run->thread.detach(); // it holds what it uses; see ~MatchRunner
                ++abandonedRunCount;
            }
        }
    }
};

// The view as one run sees it: inputs pass straight through; writes are collected and
// handed over in batches; rows are paced.
class MatchRunner::RunView : public MatchRunView {
public:
    RunView(std::shared_ptr<Shared> shared, std::shared_ptr<Shared::Run> run)
        : shared_(std::move(shared))
        , run_(std::move(run))
        , stop_(run_->stop.get_token())
    { }

    std::string pattern() override { return stopped() ? std::string() : view().pattern(); }
    bool testTextIsEmpty() override { return stopped() || view().testTextIsEmpty(); }
    std::shared_ptr<const TestText> testText(TestTextForm form) override
    {
        return stopped() ? nullptr : view().testText(form);
    }
    RegexOptions options() override { return view().options(); }
    void showInputMessage(const std::string& text) override
    {
        if (!stopped())
            view().showInputMessage(text);
    }

    bool showResults() override { return queue({TableUpdate::Kind::ShowResults, {}, 0, {}}); }
    bool clearTable() override { return queue({TableUpdate::Kind::ClearTable, {}, 0, {}}); }
    bool addColumn(const std::string& title, int width) override
    {
        return queue({TableUpdate::Kind::AddColumn, title, width, {}});
    }
    bool addRow(const ResultRow& row) override
    {
        if (stopped())
            return false;
        if (pending_.empty() || pending_.back().kind != TableUpdate::Kind::AddRows)
            pending_.push_back({TableUpdate::Kind::AddRows, {}, 0, {}});
        pending_.back().rows.push_back(row);
        return true;
    }
    bool setStatus(const std::string& text) override { return queue({TableUpdate::Kind::SetStatus, text, 0, {}}); }

    // Rows keep their pace by a running deadline, so the small overshoot of each sleep
    // does not add up over a long table; a batch goes over once it spans a frame.
    void pauseAfterRow() override
    {
        const auto now = Clock::now();
        if (!paced_) {
            paced_ = true;
            nextRowDue_ = now;
        }
        nextRowDue_ = std::max(nextRowDue_ + shared_->pacing.rowPace, now - kMostCatchUp);
        if (now + shared_->pacing.rowPace - batchStarted_ >= shared_->pacing.batchSpan)
            flush();
        std::this_thread::sleep_until(nextRowDue_);
    }

    void searchStarted(std::shared_ptr<const SearchProgress> progress) override
    {
        // What the user should see before a long search (the tab, the cleared table) goes
        // over first.
        flush();
        if (!stopped())
            view().searchStarted(std::move(progress));
    }
    void searchFinished() override { view().searchFinished(); }

    std::stop_token stopToken() const override { return stop_; }

    void flush()
    {
        batchStarted_ = Clock::now();
        if (pending_.empty())
            return;
        if (stopped()) {
            pending_.clear();
            return;
        }
        auto batch = std::make_shared<std::vector<TableUpdate>>(std::move(pending_));
        pending_.clear();
        view().post([shared = shared_, run = run_, batch] {
            if (!shared->claim(run->ticket))
                return;
            for (const TableUpdate& update : *batch) {
                if (!apply(*shared->view, update)) {
                    run->stop.request_stop(); // the table is gone
                    return;
                }
            }
        });
    }

private:
    using Clock = std::chrono::steady_clock;
    // A run held up (by a busy machine) catches up at most this much at full speed.
    static constexpr std::chrono::milliseconds kMostCatchUp{50};

    MatchRunView& view() { return *shared_->view; }
    bool stopped() const { return stop_.stop_requested(); }

    bool queue(TableUpdate update)
    {
        if (stopped())
            return false;
        pending_.push_back(std::move(update));
        return true;
    }

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Shared::Run> run_;
    std::stop_token stop_;
    std::vector<TableUpdate> pending_;
    Clock::time_point batchStarted_ = Clock::now();
    Clock::time_point nextRowDue_;
    bool paced_ = false;
};

MatchRunner::MatchRunner(std::shared_ptr<MatchRunView> view)
    : MatchRunner(std::move(view), Pacing{})
{ }

MatchRunner::MatchRunner(std::shared_ptr<MatchRunView> view, Pacing pacing)
    : shared_(std::make_shared<Shared>())
{
    shared_->view = std::move(view);
    shared_->pacing = pacing;
}

MatchRunner::~MatchRunner()
{
    // A run still going is inside an engine call that does not look at its stop request
    // (one search attempt); it keeps the shared state alive, sees the request when the
    // call returns and ends without touching the view.
    cancel();
    shared_->reap(Shared::Unended::Abandon);
}

void MatchRunner::start()
{
    shared_->reap(Shared::Unended::Keep);
    auto run = std::make_shared<Shared::Run>();
    // Listed and given its thread under one lock, so reap never sees a run without one.
    std::lock_guard lock(shared_->mutex);
    run->ticket = ++shared_->lastTicket;
    shared_->runs.push_back(run);
    run->thread = std::thread([shared = shared_, run] {
        {
            RunView view(shared, run);
            RunMatch(view);
            view.flush();
        }
        // Queued behind the run's last batch: the run counts as going until the table shows
        // everything it wrote.
        shared->view->post([run] { run->settled = true; });
        run->finished = true;
    });
}

void MatchRunner::waitForRuns()
{
    std::vector<std::shared_ptr<Shared::Run>> runs;
    {
        std::lock_guard lock(shared_->mutex);
        runs = shared_->runs;
    }
    for (const std::shared_ptr<Shared::Run>& run : runs)
        while (!run->settled)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    shared_->reap(Shared::Unended::Keep);
}

void MatchRunner::cancel()
{
    shared_->cancelAll();
}

bool MatchRunner::isRunning() const
{
    return runningCount() > 0;
}

int MatchRunner::runningCount() const
{
    std::lock_guard lock(shared_->mutex);
    return static_cast<int>(std::count_if(shared_->runs.begin(), shared_->runs.end(),
                                          [](const std::shared_ptr<Shared::Run>& run) { return !run->settled; }));
}

int MatchRunner::abandonedRuns()
{
    return abandonedRunCount;
}

} // namespace regex
