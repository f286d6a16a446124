// Live marks: debounced requests on the UI thread, computations on workers, marks shown only
// for the newest change.
#include "app/shell/live_marks.h"

#include "app/shell/check_box_options.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_match_view.h"
#include "platform/application.h"
#include "platform/edit_box.h"
#include "platform/ui_thread.h"

#include <limits>

namespace shell {

namespace {

// Positions past what the view counts cannot be shown; they are clipped, not wrapped.
int viewPosition(std::int64_t position)
{
    return static_cast<int>(std::min<std::int64_t>(position, std::numeric_limits<int>::max()));
}

} // namespace

LiveMarks::LiveMarks(MainWindow& window, std::shared_ptr<MainWindowMatchView> source)
    : window_(window)
{
    const std::weak_ptr<int> alive = alive_;
    runner_ = std::make_unique<regex::MatchMarkRunner>(
        [source](regex::TestTextForm form) { return source->testText(form); },
        [this, alive](std::uint64_t ticket, regex::MatchMarks found) {
            // On the worker: the view's form of the marks, then over to the UI thread.
            auto marks = std::make_shared<platform::TextMarks>();
            marks->reserve(found.spans.size());
            for (const regex::MatchSpan& span : found.spans)
                marks->push_back({viewPosition(span.begin), viewPosition(span.end - span.begin)});
            platform::postToUiThread([this, alive, ticket, marks = std::move(marks)]() mutable {
                if (alive.lock())
                    show(ticket, std::move(marks));
            });
        });
}

LiveMarks::~LiveMarks()
{
    alive_.reset();
    runner_.reset();
}

void LiveMarks::inputChanged()
{
    const std::uint64_t generation = ++generation_;
    startedTicket_ = 0;
    waiting_ = true;
    runner_->cancel();
    const std::weak_ptr<int> alive = alive_;
    platform::postToUiThreadAfter(kSettleMs, [this, alive, generation] {
        if (alive.lock() && generation == generation_)
            startComputing(generation);
    });
}

void LiveMarks::patternOrOptionChanged()
{
    const std::pair<std::uint64_t, regex::TestTextForm> wanted{
        window_.controls().testTextView.changeCount(), regex::markTextForm(checkBoxOptions(window_.objects()))};
    if (readAhead_ != wanted) {
        readAhead_ = wanted;
        runner_->prepareText(wanted.second);
    }
    inputChanged();
}

void LiveMarks::startComputing(std::uint64_t generation)
{
    regex::MatchMarkRunner::Request request;
    request.pattern = window_.controls().patternEdit.text();
    request.options = checkBoxOptions(window_.objects());
    if (request.pattern.empty()) {
        window_.controls().testTextView.setMatchMarks(nullptr);
        waiting_ = false;
        return;
    }
    const std::uint64_t ticket = runner_->start(std::move(request));
    if (generation == generation_)
        startedTicket_ = ticket;
}

void LiveMarks::show(std::uint64_t ticket, std::shared_ptr<const platform::TextMarks> marks)
{
    // A change since this computation started has cancelled it; its marks would not fit.
    if (ticket != startedTicket_)
        return;
    window_.controls().testTextView.setMatchMarks(std::move(marks));
    waiting_ = false;
}

bool LiveMarks::pending() const
{
    return waiting_;
}

void LiveMarks::stop()
{
    ++generation_;
    startedTicket_ = 0;
    waiting_ = false;
    runner_->cancel();
}

void LiveMarks::stopAll()
{
    stop();
    runner_->stopAll(platform::pumpMessagesUntil);
}

} // namespace shell
