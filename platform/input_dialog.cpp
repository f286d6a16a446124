// The input dialog over QInputDialog.
#include "platform/input_dialog.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/test_responder.h"
#include "platform/detail/text_conversion.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

namespace platform {

namespace {

TestResponder<std::optional<std::string>(const InputRequest&)>& responder()
{
    static TestResponder<std::optional<std::string>(const InputRequest&)> instance;
    return instance;
}

std::optional<std::string> askUser(QWidget* owner, const InputRequest& request)
{
    // On the heap under a guard: the owner may be destroyed while the dialog runs.
    QPointer<QInputDialog> dialog = new QInputDialog(owner);
    dialog->setWindowTitle(toQString(request.title));
    dialog->setLabelText(toScreenLines(request.prompt));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(toQString(request.initialText));
    // In the program's language, as every other text of it is.
    dialog->setOkButtonText(QStringLiteral("确定"));
    dialog->setCancelButtonText(QStringLiteral("取消"));
    const int result = dialog->exec();
    if (!dialog)
        return std::nullopt;
    // The dialog had the keyboard: it goes back to the owner, as it does on the platform the
    // program was made for, also where no window manager hands the focus on.
    const QWidget* active = QApplication::activeWindow();
    if (owner && owner->window()->isVisible() && (!active || active == dialog))
        owner->window()->activateWindow();
    std::optional<std::string> text;
    if (result == QDialog::Accepted)
        text = toGbk(dialog->textValue());
    dialog->deleteLater();
    return text;
}

} // namespace

std::optional<std::string> InputDialog::ask(WindowHandle owner, const InputRequest& request)
{
    std::optional<std::string> text;
    runOnUiThread([&] {
        if (const auto answer = responder().get())
            text = answer(request);
        else
            text = askUser(hostWidget(owner), request);
    });
    return text;
}

void InputDialog::setTestResponder(Responder answer)
{
    responder().set(std::move(answer));
}

} // namespace platform
