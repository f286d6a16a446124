// The options as the four check boxes hold them at this moment.
#pragma once

#include "application_objects.h"

#include "app/regex/regex_options.h"

regex::RegexOptions checkBoxOptions(ApplicationObjects& objects);
