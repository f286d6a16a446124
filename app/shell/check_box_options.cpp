/*
 * Reads the four check boxes into a new RegexOptions on each call, so the caller holds a snapshot
 * that later clicks leave alone.
 */
#include "app/shell/check_box_options.h"

namespace shell {

regex::RegexOptions checkBoxOptions(ApplicationObjects& objects)
{
    regex::RegexOptions options;
    options.caseSensitive = objects.caseSensitiveCheckBox.checked();
    options.multiLine = objects.multiLineCheckBox.checked();
    options.batch = objects.batchCheckBox.checked();
    options.newEngine = objects.newEngineCheckBox.checked();
    return options;
}

} // namespace shell
