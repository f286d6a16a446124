// The notice box the views share.
#include "app/shell/information_box.h"

#include "toolkit/message_box.h"

namespace shell {

void ShowInformation(platform::WindowHandle owner, const std::string& text, const std::string& title)
{
    // Fields not set here keep the defaults of MessageBoxOptions.
    toolkit::MessageBoxOptions message;
    message.title = title;
    message.buttons = toolkit::MessageBoxButtons::Ok;
    message.icon = toolkit::MessageBoxIcon::Information;
    message.beep = false;
    // The answer is discarded, since the only button is OK.
    toolkit::ShowMessageBox(owner, text, message);
}

} // namespace shell
