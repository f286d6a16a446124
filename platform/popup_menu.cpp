// Pop-up menus as hidden QMenu children of their window.
#include "platform/popup_menu.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/test_responder.h"
#include "platform/detail/text_conversion.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace platform {

namespace {

// Item text that becomes a separator line instead of an action; it still takes a place in items_,
// so the indices of the items after it are unchanged.
constexpr std::string_view kSeparator = "-";

class PopupMenuWidget : public QMenu {
public:
    PopupMenuWidget(QWidget* parent, std::string name, std::vector<std::string> items)
        : QMenu(parent)
        , name_(std::move(name))
        , items_(std::move(items))
    {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == kSeparator) {
                addSeparator();
                continue;
            }
            QAction* action = addAction(toQString(items_[i]));
            // Each action keeps its index in items_, separators counted: for {"Open", "-",
            // "Quit"}, choosing Quit yields 2.
            action->setData(static_cast<int>(i));
        }
    }

    // The name and full item list, as handed to a test responder.
    MenuRequest request() const { return {name_, items_}; }
    const std::vector<std::string>& items() const { return items_; }

    // An index that names a real item, else -1.
    int checked(int index) const
    {
        // Used on both responder answers and action data: for {"Open", "-", "Quit"}, an answer of
        // 1 names the separator and gives -1, as does 3 or -5.
        const bool valid = index >= 0 && index < static_cast<int>(items_.size()) && items_[index] != kSeparator;
        return valid ? index : -1;
    }

private:
    std::string name_;
    std::vector<std::string> items_;
};

TestResponder<int(const MenuRequest&)>& responder()
{
    // A function-local static, so every menu in the process shares one responder, made on first
    // use.
    static TestResponder<int(const MenuRequest&)> instance;
    return instance;
}

} // namespace

PopupMenu PopupMenu::create(WindowHandle window, std::string_view name, const std::vector<std::string>& items)
{
    return PopupMenu(callOnUiThread([&] {
        QWidget* host = hostWidget(window);
        // A window without a host widget yields an empty handle, so the returned PopupMenu tests
        // false.
        if (!host)
            return WindowHandle{};
        auto* menu = new PopupMenuWidget(host, std::string(name), items); // owned by its window's widget
        return registerControl(menu, window, std::string(name));
    }));
}

PopupMenu PopupMenu::named(WindowHandle window, std::string_view name)
{
    return PopupMenu(findControl<PopupMenuWidget>(window, name));
}

std::vector<std::string> PopupMenu::items() const
{
    return withControl<PopupMenuWidget>(handle_, [](PopupMenuWidget& menu) { return menu.items(); });
}

int PopupMenu::popUp() const
{
    return withControlOr<PopupMenuWidget>(handle_, -1, [](PopupMenuWidget& menu) {
        // While a responder is set, the menu is never shown; its answer passes through checked()
        // like a real choice.
        if (const Responder answer = responder().get())
            return menu.checked(answer(menu.request()));
        // A menu with no entries is not shown at all.
        if (menu.isEmpty())
            return -1;
        // The nested loop may destroy the menu's window; then nothing was chosen.
        const QPointer<PopupMenuWidget> alive(&menu);
        const QAction* chosen = menu.exec(QCursor::pos());
        return alive && chosen ? menu.checked(chosen->data().toInt()) : -1;
    });
}

void PopupMenu::setTestResponder(Responder answer)
{
    responder().set(std::move(answer));
}

} // namespace platform
