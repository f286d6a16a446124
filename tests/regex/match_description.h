// Test helpers for the regex engines: a match list written as short strings, with the
// invariants every result must keep checked on the way.
#pragma once

#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace regex::testing {

// Checks that every group of every match lies in a text of `length` units and that an
// unmatched group is (-1, -1), so it cannot pass for an empty one.
template <class List>
void expectSpansValid(const List& matches, std::int64_t length)
{
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const auto match = matches[i];
        EXPECT_TRUE(match.whole().matched()) << "match " << i << " has no whole-match span";
        for (int k = 0; k <= match.groupCount(); ++k) {
            const MatchSpan span = match.group(k);
            if (!span.matched()) {
                EXPECT_EQ(span, MatchSpan{}) << "match " << i << " group " << k;
                continue;
            }
            EXPECT_LE(0, span.begin) << "match " << i << " group " << k;
            EXPECT_LE(span.begin, span.end) << "match " << i << " group " << k;
            EXPECT_LE(span.end, length) << "match " << i << " group " << k;
        }
    }
}

// One match as "<begin>:<whole text>|<group 1>|<group 2>...", an unmatched group as "~".
inline std::vector<std::string> describe(const StandardRegex& regex, const StandardMatchList& matches,
                                         std::string_view text)
{
    expectSpansValid(matches, static_cast<std::int64_t>(text.size()));
    std::vector<std::string> rows;
    for (const StandardMatch match : matches) {
        std::string row = std::to_string(match.whole().begin) + ":" + regex.matchText(match, text);
        for (int k = 1; k <= match.groupCount(); ++k)
            row += match.group(k).matched() ? "|" + regex.submatchText(match, text, k) : std::string("|~");
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> describe(const NewRegex& regex, const NewMatchList& matches)
{
    expectSpansValid(matches, static_cast<std::int64_t>(regex.text().size()));
    std::vector<std::string> rows;
    for (const NewMatch match : matches) {
        std::string row = std::to_string(match.whole().begin) + ":" + regex.matchText(match);
        for (int k = 1; k <= regex.groupCount(match); ++k)
            row += match.group(k).matched() ? "|" + regex.groupText(match, k) : std::string("|~");
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

} // namespace regex::testing
