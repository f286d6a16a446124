// The options as the four check boxes hold them at this moment.
#pragma once

#include "app/regex/regex_options.h"
#include "app/shell/application_objects.h"

namespace shell {

regex::RegexOptions checkBoxOptions(ApplicationObjects& objects);

} // namespace shell
