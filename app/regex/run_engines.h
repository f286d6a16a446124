// The engines of a match run, made ready from the run's pattern and options. The match run
// and the live marks both start their engines here, so the marks find what a run finds.
#pragma once

#include "app/regex/new_regex.h"
#include "app/regex/regex_options.h"
#include "app/regex/standard_regex.h"

#include <string_view>

namespace regex {

// Compiles `pattern` with the search mode the options ask for; false when the engine
// refuses the pattern (its error() says why).
bool prepareStandardEngine(StandardRegex& engine, std::string_view pattern, const RegexOptions& options);
bool prepareNewEngine(NewRegex& engine, std::string_view pattern, const RegexOptions& options);

} // namespace regex
