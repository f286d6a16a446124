// Edit boxes: a line edit for one line, the shared text view for several.
#include "platform/edit_box.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_control.h"
#include "platform/detail/text_conversion.h"
#include "platform/detail/text_view_widget.h"

#include <QLineEdit>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace platform {

namespace {

bool isEditBoxWidget(QWidget* widget)
{
    return dynamic_cast<TextViewWidget*>(widget) || dynamic_cast<QLineEdit*>(widget);
}

} // namespace

EditBox EditBox::named(WindowHandle parent, std::string_view name)
{
    return EditBox(callOnUiThread([&] {
        const WindowHandle control = WindowRegistry::instance().findChild(parent, std::string(name));
        return isEditBoxWidget(controlWidget<QWidget>(control)) ? control : WindowHandle{};
    }));
}

EditBox EditBox::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                        const EditBoxOptions& options)
{
    if (options.multiLine)
        return EditBox(createTextControl<TextViewWidget>(parent, std::string(name), geometry, options.text,
                                                         options.readOnly, options.visible));
    return EditBox(callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        if (!host)
            return WindowHandle{};
        auto* line = new QLineEdit(host); // owned by its parent widget
        line->setGeometry(geometry);
        line->setReadOnly(options.readOnly);
        line->setText(toQString(options.text));
        line->setVisible(options.visible);
        return registerControl(line, parent, std::string(name));
    }));
}

void EditBox::setText(std::string_view gbk) const
{
    runOnUiThread([&] {
        if (auto* view = controlWidget<TextViewWidget>(handle_))
            view->setProgramText(gbk);
        else if (auto* line = controlWidget<QLineEdit>(handle_))
            line->setText(toQString(gbk));
    });
}

PreparedText EditBox::prepareText(std::string_view gbk) const
{
    struct Look {
        QFont font;
        QTextOption option;
    };
    const std::optional<Look> look = callOnUiThread([&]() -> std::optional<Look> {
        if (auto* view = controlWidget<TextViewWidget>(handle_))
            return Look{view->document()->defaultFont(), view->document()->defaultTextOption()};
        if (auto* line = controlWidget<QLineEdit>(handle_))
            return Look{line->font(), QTextOption()};
        return std::nullopt;
    });
    if (!look)
        return {};
    return PreparedText::make(gbk, look->font, look->option);
}

void EditBox::setText(PreparedText text) const
{
    runOnUiThread([&] {
        if (auto* view = controlWidget<TextViewWidget>(handle_)) {
            view->setPreparedText(std::move(text));
        } else if (auto* line = controlWidget<QLineEdit>(handle_)) {
            const std::unique_ptr<QTextDocument> document(text.release());
            line->setText(document ? document->toPlainText() : QString());
        }
    });
}

std::string EditBox::text() const
{
    return callOnUiThread([&] {
        if (auto* view = controlWidget<TextViewWidget>(handle_))
            return view->programText();
        if (auto* line = controlWidget<QLineEdit>(handle_))
            return toGbk(line->text());
        return std::string{};
    });
}

// QPlainTextEdit and QLineEdit are siblings, so read-only goes to whichever this box is.
void EditBox::setReadOnly(bool readOnly) const
{
    runOnUiThread([&] {
        if (auto* view = controlWidget<TextViewWidget>(handle_))
            view->setReadOnly(readOnly);
        else if (auto* line = controlWidget<QLineEdit>(handle_))
            line->setReadOnly(readOnly);
    });
}

bool EditBox::isReadOnly() const
{
    return callOnUiThread([&] {
        if (auto* view = controlWidget<TextViewWidget>(handle_))
            return view->isReadOnly();
        if (auto* line = controlWidget<QLineEdit>(handle_))
            return line->isReadOnly();
        return false;
    });
}

void EditBox::setOnTextChanged(std::function<void()> handler) const
{
    callOnUiThread([&] {
        auto* widget = controlWidget<QWidget>(handle_);
        if (!widget)
            return;
        // The connection lives in a relay object of its own, so that a new handler replaces
        // the old one instead of adding to it.
        static const char* const kRelayName = "textChangedRelay";
        delete widget->findChild<QObject*>(kRelayName, Qt::FindDirectChildrenOnly);
        if (!handler)
            return;
        auto* relay = new QObject(widget); // owned by the widget
        relay->setObjectName(kRelayName);
        auto call = [handler = std::move(handler)] { handler(); };
        if (auto* lineEdit = dynamic_cast<QLineEdit*>(widget))
            QObject::connect(lineEdit, &QLineEdit::textChanged, relay, call);
        else if (auto* textView = dynamic_cast<TextViewWidget*>(widget))
            QObject::connect(textView, &QPlainTextEdit::textChanged, relay, call);
    });
}

} // namespace platform
