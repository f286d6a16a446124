// The flat match list: indexing, iteration and reversal keep each match's groups together.
#include "app/regex/match_list.h"

#include "app/regex/new_match.h"

#include <gtest/gtest.h>

namespace regex {
namespace {

TEST(MatchList, HoldsGroupsPerMatchAndReversesWholeMatches)
{
    MatchList<NewMatch> list(1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.groupCount(), 1);
    // The list was built for one group, so each appended array holds two spans: the whole match
    // first, then group 1.
    const MatchSpan first[] = {{0, 2}, {0, 1}};
    const MatchSpan second[] = {{3, 3}, {}};
    list.append(first);
    list.append(second);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].whole(), (MatchSpan{3, 3}));
    EXPECT_FALSE(list[1].group(1).matched());
    EXPECT_EQ(list[0].maxGroup(), 1);
    // maxGroup is 1, so index 2 lies past the end and -1 before the start; both read as the
    // default unmatched span rather than failing.
    EXPECT_EQ(list[0].group(2), MatchSpan{}) << "out of range reads as unmatched";
    EXPECT_EQ(list[0].group(-1), MatchSpan{});

    // Reversal moves each match as a unit: the empty match at 3 comes first and still carries its
    // own unmatched group, and the (0, 1) group ends up last with its match.
    list.reverseOrder();
    EXPECT_EQ(list.front().whole(), (MatchSpan{3, 3}));
    EXPECT_EQ(list.front().group(1), MatchSpan{});
    EXPECT_EQ(list.back().group(1), (MatchSpan{0, 1}));

    int seen = 0;
    for (const NewMatch match : list)
        seen += match.whole().matched() ? 1 : 0;
    EXPECT_EQ(seen, 2);
}

TEST(MatchList, SpanLengthAndMatchedState)
{
    EXPECT_FALSE(MatchSpan{}.matched());
    EXPECT_EQ(MatchSpan{}.length(), 0);
    // A span is matched by having a position, not by its length: (4, 4) takes part with length 0,
    // while the default span has length 0 and is unmatched.
    EXPECT_TRUE((MatchSpan{4, 4}.matched())) << "empty but taking part";
    EXPECT_EQ((MatchSpan{2, 5}.length()), 3);
}

} // namespace
} // namespace regex
