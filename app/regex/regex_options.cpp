// Flag word of the new engine as the match run and the snippet generator derive it.
#include "app/regex/regex_options.h"

namespace regex {

int newEngineFlags(const RegexOptions& options)
{
    int flags = kDotAll | kMultiLine;
    if (!options.caseSensitive)
        flags |= kSearchAnchor;
    if (options.multiLine)
        flags |= kMultiLine;
    return flags;
}

} // namespace regex
