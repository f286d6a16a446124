// Live marks: engine offsets turned into view positions, marks found as a match run finds
// them, empty and refused patterns, and stopping a computation that a newer one replaces.
#include "app/regex/match_mark_runner.h"
#include "app/regex/match_marks.h"
#include "app/regex/view_positions.h"
#include "tests/support/watchdog.h"
#include "text/gbk_literal.h"
#include "text/gbk_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using regex::MatchSpan;
using regex::RegexOptions;
using regex::ViewPositions;
using text::gbk;

namespace {

// Wraps the bytes in the GBK form of TestText, the form the standard engine searches and the one
// the marks tests use for both engines.
std::shared_ptr<const regex::TestText> gbkText(std::string text)
{
    return std::make_shared<const regex::TestText>(std::make_shared<const std::string>(std::move(text)));
}

// ---- Offsets to positions ----

struct PositionCase {
    const char* reason;
    std::string gbkText;
    MatchSpan bytes;    // standard engine offsets
    MatchSpan expected; // view positions
};

TEST(ViewPositions, GbkBytesBecomeCharacterPositions)
{
    const std::string zhong = gbk(u"中"); // two bytes
    const std::string emoji = gbk(u"😀"); // four bytes
    // Traced for "a" + zhong + "b" with bytes a=0, zhong=1..2, b=3 and positions a0 zhong1 b2: the
    // span (2, 4) starts on zhong's second byte, so its start widens back to position 1, and byte
    // 4 is position 3, giving (1, 3). In "ab\r\ncd", CR and LF share position 2, so byte 4 ('c')
    // is position 3.
    const std::vector<PositionCase> cases = {
        {"ASCII counts one per byte", "abcdef", {2, 4}, {2, 4}},
        {"a two-byte character is one position", "a" + zhong + "b", {3, 4}, {2, 3}},
        {"a whole two-byte character", "a" + zhong + "b", {1, 3}, {1, 2}},
        {"an end inside a character widens to its end", "a" + zhong + "b", {1, 2}, {1, 2}},
        {"a start inside a character widens to its start", "a" + zhong + "b", {2, 4}, {1, 3}},
        {"both ends inside one character", zhong, {1, 1}, {0, 0}},
        {"CR LF is one position", "ab\r\ncd", {4, 5}, {3, 4}},
        {"a match over CR LF", "ab\r\ncd", {1, 5}, {1, 4}},
        {"an end between CR and LF takes the whole break", "ab\r\ncd", {2, 3}, {2, 3}},
        {"a lone CR is one position", "a\rb", {2, 3}, {2, 3}},
        {"an empty match at the end", "ab" + zhong, {4, 4}, {3, 3}},
        {"a lead byte as the last byte counts one", "ab\x81", {2, 3}, {2, 3}},
        {"a group that did not take part", "abc", {-1, -1}, {-1, -1}},
        {"a four-byte character is one position", "a" + emoji + "b", {5, 6}, {2, 3}},
        {"an end inside a four-byte character widens to its end", "a" + emoji + "b", {1, 3}, {1, 2}},
    };
    for (const PositionCase& c : cases) {
        // A new ViewPositions for each case, so every spanOf call starts from the beginning of its
        // own text.
        ViewPositions positions{std::string_view(c.gbkText)};
        EXPECT_EQ(positions.spanOf(c.bytes), c.expected) << c.reason;
    }
}

TEST(ViewPositions, Utf16UnitsBecomeCharacterPositions)
{
    const std::u16string text = u"a\U0001F600b\r\nc中";
    // a=0, pair=1..2, b=3, CR LF=4..5, c=6, 中=7  ->  positions a0 pair1 b2 break3 c4 中5
    const std::vector<std::pair<MatchSpan, MatchSpan>> cases = {
        {{0, 1}, {0, 1}}, {{1, 3}, {1, 2}}, {{1, 2}, {1, 2}}, {{2, 3}, {1, 2}},
        {{3, 6}, {2, 4}}, {{6, 8}, {4, 6}}, {{8, 8}, {6, 6}},
    };
    for (const auto& [units, expected] : cases) {
        // Built inside the loop as in the GBK test, so each case's lookups do not follow those of
        // the case before.
        ViewPositions positions{std::u16string_view(text)};
        EXPECT_EQ(positions.spanOf(units), expected) << units.begin << ".." << units.end;
    }
}

TEST(ViewPositions, OffsetsOutOfOrderStartThePassOver)
{
    // Bytes: 中 0..1, 文 2..3, a 4, b 5, c 6; positions 0, 1, 2, 3, 4, end 5. startAt(2) comes after
    // startAt(6), so the pass must start over to find 文 at 1; endAt(3) lands on 文's second byte
    // and widens to its end, 2.
    const std::string text = gbk(u"中文abc");
    ViewPositions positions{std::string_view(text)};
    EXPECT_EQ(positions.startAt(6), 4);
    EXPECT_EQ(positions.startAt(2), 1);
    EXPECT_EQ(positions.endAt(3), 2);
    EXPECT_EQ(positions.startAt(100), 5); // past the end: the end
}

// ---- Marks found as a run finds them ----

struct MarkCase {
    const char* reason;
    std::string pattern;
    std::string text;
    bool newEngine;
    std::vector<MatchSpan> expected;
};

TEST(MatchMarks, CoverEveryMatchInViewPositions)
{
    const std::string zhongWen = gbk(u"中文");
    // The standard engine searches GBK bytes, so "." matches each byte of 中文 and each byte's mark
    // widens to its character, giving every span twice; the new engine matches whole characters,
    // giving each span once.
    const std::vector<MarkCase> cases = {
        {"neighbouring matches stay apart", "ab", "ababxab", false, {{0, 2}, {2, 4}, {5, 7}}},
        {"the same with the new engine", "ab", "ababxab", true, {{0, 2}, {2, 4}, {5, 7}}},
        {"an empty match is kept (the loop stops after it)", "x*", "xa", true, {{0, 1}, {1, 1}}},
        {"a byte of a two-byte character marks the whole character",
         ".",
         zhongWen,
         false,
         {{0, 1}, {0, 1}, {1, 2}, {1, 2}}},
        {"the new engine sees characters", ".", zhongWen, true, {{0, 1}, {1, 2}}},
        {"line breaks are one position", "^c", "ab\r\ncd\r\ncc", true, {{3, 4}, {6, 7}}},
        {"the standard engine in multi-line mode", "^c", "ab\r\ncd", false, {{3, 4}}},
        {"case folds when not case-sensitive", "A", "aA", false, {{0, 1}, {1, 2}}},
        {"text after a NUL is not searched", "b", std::string("ab\0b", 4), false, {{1, 2}}},
    };
    for (const MarkCase& c : cases) {
        // Only newEngine is set; the "aA" row finds both letters, so these default options match
        // without regard to case, and the "^c" row finds the c after CR LF with the standard
        // engine.
        const regex::MatchMarks marks = regex::findMatchMarks(c.pattern, *gbkText(c.text),
                                                              RegexOptions{.newEngine = c.newEngine});
        EXPECT_FALSE(marks.patternRefused) << c.reason;
        EXPECT_EQ(marks.outcome, regex::SearchOutcome::Completed) << c.reason;
        EXPECT_EQ(marks.spans, c.expected) << c.reason;
    }
}

TEST(MatchMarks, FollowTheCaseOption)
{
    RegexOptions options{.caseSensitive = true, .newEngine = false};
    // With caseSensitive set, only the capital at position 1 matches, and both engines must agree.
    EXPECT_EQ(regex::findMatchMarks("A", *gbkText("aA"), options).spans, (std::vector<MatchSpan>{{1, 2}}));
    options.newEngine = true;
    EXPECT_EQ(regex::findMatchMarks("A", *gbkText("aA"), options).spans, (std::vector<MatchSpan>{{1, 2}}));
}

TEST(MatchMarks, EmptyOrRefusedPatternHasNoMarks)
{
    for (bool newEngine : {false, true}) {
        // An empty pattern gives no marks without being refused, while "a(" is refused by both
        // engines and also gives no marks.
        const regex::MatchMarks empty = regex::findMatchMarks("", *gbkText("abc"),
                                                              RegexOptions{.newEngine = newEngine});
        EXPECT_TRUE(empty.spans.empty());
        EXPECT_FALSE(empty.patternRefused);
        const regex::MatchMarks refused = regex::findMatchMarks("a(", *gbkText("a(a"),
                                                                RegexOptions{.newEngine = newEngine});
        EXPECT_TRUE(refused.spans.empty());
        EXPECT_TRUE(refused.patternRefused);
    }
}

TEST(MatchMarks, StoppedSearchEndsCancelled)
{
    // Each of the 100000 characters would be a match; the stop is requested before the search
    // begins, so it must end Cancelled and short of the full count, but it need not be empty.
    const auto text = gbkText(std::string(100000, 'a'));
    for (bool newEngine : {false, true}) {
        std::stop_source stop;
        stop.request_stop();
        const regex::MatchMarks marks = regex::findMatchMarks("a", *text, RegexOptions{.newEngine = newEngine},
                                                              stop.get_token());
        EXPECT_EQ(marks.outcome, regex::SearchOutcome::Cancelled);
        EXPECT_LT(marks.spans.size(), 100000u);
    }
}

// ---- The runner ----

// Delivered marks by ticket, waited for with a limit.
struct Deliveries {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::uint64_t, regex::MatchMarks>> received;

    void add(std::uint64_t ticket, regex::MatchMarks marks)
    {
        std::lock_guard lock(mutex);
        received.emplace_back(ticket, std::move(marks));
        changed.notify_all();
    }
    // Returns the predicate's last result, false after 20 seconds, so a missing delivery fails an
    // assertion instead of hanging the test.
    bool waitFor(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return received.size() >= count; });
    }
};

// A text source whose first read waits until the test opens the gate; it records the form
// and the thread of every read.
struct GatedSource {
    explicit GatedSource(std::shared_ptr<const regex::TestText> given)
        : text(std::move(given))
    { }

    regex::MatchMarkRunner::TextSource source()
    {
        // The lambda captures this, so the GatedSource must outlive every runner it feeds; the
        // tests close the runner's scope before reading reads.
        return [this](regex::TestTextForm form) {
            std::unique_lock lock(mutex);
            reads.emplace_back(form, std::this_thread::get_id());
            changed.notify_all();
            // Only the first read waits at the gate; later reads return at once. If the gate is
            // never opened, the wait gives up after 20 seconds and the read goes on anyway.
            if (reads.size() == 1)
                changed.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
            return text;
        };
    }
    void openGate()
    {
        {
            std::lock_guard lock(mutex);
            // Set under the lock so a waiter's predicate cannot miss it; the notify follows once
            // the lock is released.
            open = true;
        }
        changed.notify_all();
    }
    bool waitForReads(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return reads.size() >= count; });
    }

    const std::shared_ptr<const regex::TestText> text;
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::vector<std::pair<regex::TestTextForm, std::thread::id>> reads;
};

// Waits, with a limit, until the runner's computations have all ended.
bool ended(const regex::MatchMarkRunner& runner)
{
    // Polls at most 4000 times, 5 ms apart, about 20 seconds in all.
    for (int i = 0; i < 4000 && runner.isRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !runner.isRunning();
}

TEST(MatchMarkRunner, NewerRequestStopsTheOlderOne)
{
    Watchdog watchdog("mark runner", std::chrono::seconds(60));
    Deliveries deliveries;
    // The first request's text read waits until the second request has been made; by then
    // it has been told to stop, and its marks must never arrive.
    GatedSource gate(gbkText(std::string(2'000'000, 'a')));
    {
        regex::MatchMarkRunner runner(gate.source(), [&](std::uint64_t ticket, regex::MatchMarks marks) {
            deliveries.add(ticket, std::move(marks));
        });
        // Tickets grow from one start to the next, so a delivery can be matched to its request.
        const std::uint64_t first = runner.start({"a", RegexOptions{.newEngine = true}});
        const std::uint64_t second = runner.start({"aa", RegexOptions{.newEngine = true}});
        EXPECT_GT(second, first);
        // Opened only after the second start, so by the time the first read returns, its request
        // has already been superseded.
        gate.openGate();
        ASSERT_TRUE(deliveries.waitFor(1));
        EXPECT_TRUE(ended(runner));
    }
    // Checked after the runner's scope has closed, so no late delivery from the first request can
    // still arrive and be missed.
    ASSERT_EQ(deliveries.received.size(), 1u);
    EXPECT_EQ(deliveries.received[0].first, 2u);
    // 2,000,000 a's searched with "aa" give 1,000,000 matches without overlap, so this count also
    // shows the marks came from the second pattern, not "a".
    EXPECT_EQ(deliveries.received[0].second.spans.size(), 1'000'000u);
}

// Reading ahead asks the source for the form given, on a worker, and delivers no marks; the
// request that follows at once does not stop the reading.
TEST(MatchMarkRunner, ReadingAheadAsksForTheTextOnAWorkerAndDeliversNothing)
{
    Watchdog watchdog("mark read-ahead", std::chrono::seconds(60));
    Deliveries deliveries;
    GatedSource gate(gbkText("aaa"));
    {
        regex::MatchMarkRunner runner(gate.source(), [&](std::uint64_t ticket, regex::MatchMarks marks) {
            deliveries.add(ticket, std::move(marks));
        });
        // Asks for the UTF-16 form ahead of any request; the request then follows at once with the
        // standard engine.
        runner.prepareText(regex::TestTextForm::Utf16);
        const std::uint64_t ticket = runner.start({"a", RegexOptions{.newEngine = false}});
        // The first read is the one that blocks at the gate, so waiting for it shows a worker has
        // reached the source before the gate opens.
        ASSERT_TRUE(gate.waitForReads(1));
        gate.openGate();
        ASSERT_TRUE(deliveries.waitFor(1));
        EXPECT_EQ(deliveries.received[0].first, ticket) << "only the request delivers";
        EXPECT_TRUE(ended(runner));
    }
    // Two reads: one for the read-ahead and one for the request, and the read-ahead is the one
    // asking for UTF-16.
    ASSERT_EQ(gate.reads.size(), 2u);
    const auto ahead = std::find_if(gate.reads.begin(), gate.reads.end(),
                                    [](const auto& read) { return read.first == regex::TestTextForm::Utf16; });
    ASSERT_NE(ahead, gate.reads.end()) << "the text was read ahead although the request came at once";
    // The read-ahead ran on a thread other than the test's own.
    EXPECT_NE(ahead->second, std::this_thread::get_id());
    EXPECT_EQ(deliveries.received.size(), 1u);
}

TEST(MatchMarkRunner, CancelStopsASearchUnderWay)
{
    Watchdog watchdog("mark cancel", std::chrono::seconds(60));
    Deliveries deliveries;
    std::atomic<bool> reading{false};
    // Long enough that the search is still going when cancel comes.
    const auto bigText = gbkText(std::string(30'000'000, 'a'));
    regex::MatchMarkRunner runner(
        [&](regex::TestTextForm) {
            // Set when the runner asks for the text, so the test knows the computation is under
            // way before it cancels.
            reading = true;
            return bigText;
        },
        [&](std::uint64_t ticket, regex::MatchMarks marks) { deliveries.add(ticket, std::move(marks)); });
    runner.start({"a", RegexOptions{.newEngine = false}});
    // Busy-waits in 1 ms steps until the worker has reached the source; the Watchdog bounds the
    // test if it never does.
    while (!reading)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runner.cancel();
    EXPECT_TRUE(ended(runner));
    // A cancelled computation delivers nothing, not even a partial or Cancelled result.
    EXPECT_TRUE(deliveries.received.empty());
}

} // namespace
