// The system menu as a Qt pop-up menu whose actions post the window's system commands.
#include "platform/system_menu.h"

#include "platform/detail/window_registry.h"
#include "platform/messages.h"
#include "platform/ui_thread.h"
#include "platform/window_system.h"

#include <QMenu>
#include <QPointer>

#include <string>

namespace platform {

namespace {

// The system menu currently running, or null. QPointer clears itself if the menu object is
// destroyed. It is used to refuse a second menu and by closeSystemMenu to reach the open one.
QPointer<QMenu> openMenu;
// When non-empty, trackSystemMenu asks this function for a command instead of showing a menu. It
// is only read and written inside UI-thread calls.
SystemMenuResponder testResponder;

QString menuText(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

void setSystemMenuTestResponder(SystemMenuResponder responder)
{
    runOnUiThread([&] { testResponder = std::move(responder); });
}

void trackSystemMenu(WindowHandle window, QPoint screenPosition)
{
    runOnUiThread([&] {
        if (testResponder) {
            // Copied before the call, so a responder that replaces or clears testResponder while
            // running does not destroy the function being executed.
            const SystemMenuResponder responder = testResponder;
            if (const WParam chosen = responder(window, screenPosition); chosen != 0)
                postMessage(window, WM_COMMAND, chosen, 0);
            return;
        }
        WindowEntry* entry = WindowRegistry::instance().find(window);
        // Nothing is shown for an unknown window, a window without a widget, or while another
        // system menu is open, so at most one system menu is open at a time.
        if (!entry || !entry->widget || openMenu)
            return;
        const uint32_t style = entry->style;
        const bool maximized = entry->maximized;
        const bool minimized = entry->widget->isMinimized();
        const bool sizable = style & WS_THICKFRAME;

        QMenu menu(entry->widget);
        openMenu = &menu;
        WParam chosen = 0;
        auto add = [&](const char16_t* text, WParam command, bool enabled) {
            QAction* action = menu.addAction(menuText(text));
            action->setEnabled(enabled);
            // The slot only records the command in the local chosen. The reference stays valid
            // because exec below does not return until the menu is closed.
            QObject::connect(action, &QAction::triggered, [&chosen, command] { chosen = command; });
            return action;
        };
        // Enabling follows the window state. For a maximized window with WS_MINIMIZEBOX, only
        // restore, minimize and close are enabled. Move and size need a normal window, and size
        // also needs WS_THICKFRAME.
        add(u"还原(&R)", SC_RESTORE, maximized || minimized);
        add(u"移动(&M)", SC_MOVE, !maximized && !minimized);
        add(u"大小(&S)", SC_SIZE, sizable && !maximized && !minimized);
        add(u"最小化(&N)", SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
        add(u"最大化(&X)", SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
        menu.addSeparator();
        add(u"关闭(&C)\tAlt+F4", SC_CLOSE, true)->setFont([&] {
            QFont bold = menu.font();
            bold.setBold(true);
            return bold;
        }());
        // This runs a nested event loop until a choice is made or the menu is dismissed;
        // closeSystemMenu can end it from there.
        menu.exec(screenPosition);
        // Cleared once exec returns, so a later call can open a new menu.
        openMenu = nullptr;
        // The choice is sent only after the menu is gone, as a posted WM_COMMAND rather than a
        // direct call.
        if (chosen != 0)
            postMessage(window, WM_COMMAND, chosen, 0);
    });
}

bool closeSystemMenu()
{
    return callOnUiThread([] {
        if (!openMenu)
            return false;
        openMenu->close();
        return true;
    });
}

} // namespace platform
