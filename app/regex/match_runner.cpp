// Match runs on worker threads. Nothing here waits for the view's thread while holding a
// lock: writes travel in posted batches, and the table belongs to whichever run's ticket
// the view's thread last accepted.
#include "app/regex/match_runner.h"

#include "app/regex/match_run.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace regex {

namespace {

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
    Shared(std::shared_ptr<MatchRunView> runView, Pacing runPacing, WorkerThreads::Stopper runStopper)
        : view(std::move(runView))
        , pacing(runPacing)
        , stopper(std::move(runStopper))
    { }

    std::shared_ptr<MatchRunView> view;
    Pacing pacing;
    WorkerThreads::Stopper stopper;
    // The ticket (the run's worker id) whose batches the view's thread applies; it only
    // grows. Batches of an older ticket are dropped, and so are those of every ticket up to
    // `cancelledThrough`.
    std::atomic<WorkerThreads::Id> tableTicket{0};
    std::atomic<WorkerThreads::Id> cancelledThrough{0};
    // Runs whose last batch has not been applied or dropped yet.
    std::atomic<int> unsettledRuns{0};

    // On the view's thread, for a batch of run `ticket`: whether it may write. The first
    // batch of a newer run takes the table and stops every older run.
    bool claim(WorkerThreads::Id ticket)
    {
        if (ticket <= cancelledThrough)
            return false;
        WorkerThreads::Id held = tableTicket.load();
        while (ticket > held) {
            if (tableTicket.compare_exchange_weak(held, ticket)) {
                stopper.requestStopBefore(ticket);
                return true;
            }
        }
        return ticket == held;
    }

    // Drops every batch in flight, while runs started later still take the table as usual.
    void cancelThrough(WorkerThreads::Id last)
    {
        WorkerThreads::Id cancelled = cancelledThrough.load();
        while (cancelled < last && !cancelledThrough.compare_exchange_weak(cancelled, last)) { }
        stopper.requestStop();
    }
};

// The view as one run sees it: inputs pass straight through; writes are collected and
// handed over in batches; rows are paced.
class MatchRunner::RunView : public MatchRunView {
public:
    RunView(std::shared_ptr<Shared> shared, WorkerThreads::Id ticket, std::stop_source stop)
        : shared_(std::move(shared))
        , ticket_(ticket)
        , stopSource_(std::move(stop))
        , stop_(stopSource_.get_token())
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
        view().post([shared = shared_, ticket = ticket_, stop = stopSource_, batch]() mutable {
            if (!shared->claim(ticket))
                return;
            for (const TableUpdate& update : *batch) {
                if (!apply(*shared->view, update)) {
                    stop.request_stop(); // the table is gone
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
    WorkerThreads::Id ticket_;
    std::stop_source stopSource_;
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
    : shared_(std::make_shared<Shared>(std::move(view), pacing, workers_.stopper()))
{ }

MatchRunner::~MatchRunner()
{
    // A run still going is inside an engine call that does not look at its stop request
    // (one search attempt); it keeps the shared state alive, sees the request when the
    // call returns and ends without touching the view.
    cancel();
}

void MatchRunner::start()
{
    ++shared_->unsettledRuns;
    workers_.start([shared = shared_](WorkerThreads::Id ticket, std::stop_source stop) {
        {
            RunView view(shared, ticket, std::move(stop));
            RunMatch(view);
            view.flush();
        }
        // Queued behind the run's last batch: the run counts as going until the table shows
        // everything it wrote.
        shared->view->post([shared] { --shared->unsettledRuns; });
    });
}

bool MatchRunner::waitForRuns(int timeoutMs)
{
    return workers_.waitForAll(timeoutMs);
}

bool MatchRunner::stopAll(const WorkerThreads::Serve& serve)
{
    cancel();
    return workers_.stopAll(serve);
}

void MatchRunner::cancel()
{
    shared_->cancelThrough(workers_.lastId());
}

bool MatchRunner::isRunning() const
{
    return shared_->unsettledRuns > 0;
}

} // namespace regex
