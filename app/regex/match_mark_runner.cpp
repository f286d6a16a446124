// Live-mark computations on worker threads, each stopped by the next request.
#include "app/regex/match_mark_runner.h"

namespace regex {

namespace {

void compute(const MatchMarkRunner::Request& request, const MatchMarkRunner::TextSource& source,
             const MatchMarkRunner::Delivery& delivery, WorkerThreads::Id ticket, const std::stop_token& stop)
{
    std::shared_ptr<const TestText> text;
    if (!request.pattern.empty() && !stop.stop_requested())
        text = source(markTextForm(request.options));
    if (stop.stop_requested())
        return;
    MatchMarks marks;
    if (text)
        marks = findMatchMarks(request.pattern, *text, request.options, stop);
    if (marks.outcome == SearchOutcome::Cancelled || stop.stop_requested())
        return;
    delivery(ticket, std::move(marks));
}

} // namespace

MatchMarkRunner::MatchMarkRunner(TextSource source, Delivery delivery)
    : source_(std::make_shared<const TextSource>(std::move(source)))
    , delivery_(std::make_shared<const Delivery>(std::move(delivery)))
{ }

MatchMarkRunner::~MatchMarkRunner() = default;

std::uint64_t MatchMarkRunner::start(Request request)
{
    workers_.requestStop();
    return workers_.start([source = source_, delivery = delivery_,
                           request = std::move(request)](WorkerThreads::Id ticket, std::stop_source stop) {
        compute(request, *source, *delivery, ticket, stop.get_token());
    });
}

void MatchMarkRunner::prepareText(TestTextForm form)
{
    // No stop check: the request that follows at once stops every worker, and the text it
    // needs is the one read here. Reading ends when the window or the UI thread has gone.
    workers_.start([source = source_, form](WorkerThreads::Id, std::stop_source) { (*source)(form); });
}

void MatchMarkRunner::cancel()
{
    workers_.requestStop();
}

bool MatchMarkRunner::stopAll(const WorkerThreads::Serve& serve)
{
    return workers_.stopAll(serve);
}

std::uint64_t MatchMarkRunner::lastTicket() const
{
    return workers_.lastId();
}

bool MatchMarkRunner::isRunning() const
{
    return workers_.running();
}

} // namespace regex
