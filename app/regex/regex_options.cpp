// Flag word of the new engine as the match run and the snippet generator derive it.
#include "app/regex/regex_options.h"

namespace regex {

NewRegexFlags newEngineFlags(const RegexOptions& options)
{
    NewRegexFlags flags = NewRegexFlag::DotAll | NewRegexFlag::MultiLine;
    if (!options.caseSensitive)
        flags |= NewRegexFlag::SearchAnchor;
    // Already in the base value: the multi-line check box changes nothing in the word.
    if (options.multiLine)
        flags |= NewRegexFlag::MultiLine;
    return flags;
}

} // namespace regex
