// The one lifecycle of every worker thread: the match runs, the replace runs, the live marks
// and the main window's background jobs. A worker starts with an id that grows with every
// start and a stop source of its own. Told to stop, its work returns at its next check. At
// shutdown the owner serves what the workers may be waiting for (the UI thread) until they
// have ended, for kStopGraceMs at most, and joins them; a worker still going after that is
// left to end on its own. That is safe because a worker's work owns what it uses (through its
// captures) and, once told to stop, touches nothing of its owner; the program then ends
// without running static destructors (see leftBehind()).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace regex {

class WorkerThreads {
public:
    using Id = std::uint64_t;
    // The work of one worker. Through its stop source it can also stop itself (when what it
    // writes to has gone).
    using Work = std::function<void(Id id, std::stop_source stop)>;
    // Serves what the workers may wait for until `ended` holds or `timeoutMs` has passed, and
    // returns whether it held; platform::pumpMessagesUntil is the one the program uses.
    using Serve = std::function<bool(const std::function<bool()>& ended, int timeoutMs)>;

    // How long shutdown serves workers that were told to stop. Every worker checks for that
    // at each match or each piece of its work, so only one engine attempt, one text
    // preparation or one file read can outlast it.
    static constexpr int kStopGraceMs = 1000;

    // Tells workers to stop, from any thread, also after their owner has gone: for work
    // handed to another thread (a batch of results that takes over the table).
    class Stopper {
    public:
        void requestStop() const;
        // Every worker started before `id`.
        void requestStopBefore(Id id) const;

    private:
        friend class WorkerThreads;
        struct State;
        explicit Stopper(std::shared_ptr<State> state);
        std::shared_ptr<State> state_;
    };

    WorkerThreads();
    // Tells every worker to stop, joins those that have ended and leaves the others, without
    // waiting: serve them first with stopAll where they may be waiting for this thread.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `work` on a new thread and returns its id; joins the workers that have ended.
    Id start(Work work);
    // Tells every worker to stop and returns at once.
    void requestStop();
    Stopper stopper() const;
    // The id of the last worker started (0 before the first).
    Id lastId() const;
    // Whether a worker has not ended yet.
    bool running() const;

    // Waits until every worker has ended and joins them; false when `timeoutMs` passed first
    // (the workers go on). It serves nothing: only where the workers wait for nothing on the
    // calling thread.
    bool waitForAll(int timeoutMs);
    // Tells every worker to stop, serves until all have ended or kStopGraceMs has passed,
    // joins those that have ended and leaves the others. True when none was left.
    bool stopAll(const Serve& serve);

    // How many workers of this process have been left to end on their own.
    static int leftBehind();

private:
    using State = Stopper::State;
    // Joins the workers that have ended and keeps or leaves the others; true when none was
    // left.
    enum class Unended { Keep, Leave };
    bool release(Unended unended);

    std::shared_ptr<State> state_;
};

} // namespace regex
