// One element of a new-engine search: UTF-16 code-unit spans counted from the start of the
// text. Its texts are read through the NewRegex that produced it (NewRegex::matchText).
#pragma once

#include "app/regex/match_groups.h"

namespace regex {

class NewMatch : public MatchGroups {
public:
    using MatchGroups::MatchGroups;

    // The highest group number the pattern defines (its capture count).
    int maxGroup() const { return groupCount(); }
};

} // namespace regex
