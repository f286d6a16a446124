#include "check_box_options.h"

regex::RegexOptions checkBoxOptions(ApplicationObjects& objects)
{
    auto& boxes = objects.checkBoxes;
    regex::RegexOptions options;
    options.caseSensitive = boxes[checkBox::CaseSensitive].checked();
    options.multiLine = boxes[checkBox::MultiLine].checked();
    options.batch = boxes[checkBox::Batch].checked();
    options.newEngine = boxes[checkBox::NewEngine].checked();
    return options;
}
