// Engine set-up shared by the match run and the live marks.
#include "app/regex/run_engines.h"

namespace regex {

bool prepareStandardEngine(StandardRegex& engine, std::string_view pattern, const RegexOptions& options)
{
    return engine.create(pattern, {.caseSensitive = options.caseSensitive, .multiLine = options.multiLine});
}

bool prepareNewEngine(NewRegex& engine, std::string_view pattern, const RegexOptions& options)
{
    return engine.create(pattern, newEngineFlags(options));
}

} // namespace regex
