// One element of a standard-engine search: byte spans counted from the first byte of the
// searched text.
#pragma once

#include "app/regex/match_groups.h"

namespace regex {

class StandardMatch : public MatchGroups {
public:
    using MatchGroups::MatchGroups;
};

} // namespace regex
