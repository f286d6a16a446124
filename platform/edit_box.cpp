// Edit boxes: a line edit for one line, the big-text view in its edit-box mode for several.
#include "platform/edit_box.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_control.h"
#include "platform/detail/text_conversion.h"
#include "platform/large_text_view.h"

#include <QLineEdit>

namespace platform {

namespace {

// A text view counts as an edit box only while it is in edit-box mode, so a view of the same kind
// used otherwise is not found as one; a line edit always counts, and a missing widget fails both
// casts and counts as none.
bool isEditBoxWidget(QWidget* widget)
{
    if (auto* view = dynamic_cast<LargeTextView*>(widget))
        return view->inEditBoxMode();
    return dynamic_cast<QLineEdit*>(widget) != nullptr;
}

} // namespace

EditBox EditBox::named(WindowHandle parent, std::string_view name)
{
    return EditBox(callOnUiThread([&] {
        // The lookup and the kind check run together on the UI thread, so a child that has this
        // name but is not an edit box gives a null handle.
        const WindowHandle control = WindowRegistry::instance().findChild(parent, std::string(name));
        return isEditBoxWidget(controlWidget<QWidget>(control)) ? control : WindowHandle{};
    }));
}

EditBox EditBox::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                        const EditBoxOptions& options)
{
    if (options.multiLine) {
        // A multi-line box is the big-text view, created with its text, read-only state and
        // visibility, and then put into edit-box mode in a second UI-thread step.
        const WindowHandle box = createTextControl<LargeTextView>(parent, std::string(name), geometry, options.text,
                                                                  options.readOnly, options.visible);
        runOnUiThread([&] {
            if (auto* view = controlWidget<LargeTextView>(box))
                view->setEditBoxMode(true);
        });
        return EditBox(box);
    }
    return EditBox(callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        if (!host)
            return WindowHandle{};
        auto* line = new QLineEdit(host); // owned by its parent widget
        line->setGeometry(geometry);
        line->setReadOnly(options.readOnly);
        // The line edit's text goes through the plain GBK decoding, with no line-break conversion.
        line->setText(toQString(options.text));
        line->setVisible(options.visible);
        return registerControl(line, parent, std::string(name));
    }));
}

void EditBox::setText(std::string_view gbk) const
{
    runOnUiThread([&] {
        // The view is tried before the line edit; a handle that names neither is left alone.
        if (auto* view = controlWidget<LargeTextView>(handle_))
            view->setProgramText(gbk);
        else if (auto* line = controlWidget<QLineEdit>(handle_))
            line->setText(toQString(gbk));
    });
}

std::string EditBox::text() const
{
    return callOnUiThread([&] {
        if (auto* view = controlWidget<LargeTextView>(handle_))
            return view->programText();
        if (auto* line = controlWidget<QLineEdit>(handle_))
            return toGbk(line->text());
        // Reached when the handle names neither kind of box.
        return std::string{};
    });
}

// The two kinds of box share no base with read-only, so it goes to whichever this box is.
void EditBox::setReadOnly(bool readOnly) const
{
    runOnUiThread([&] {
        if (auto* view = controlWidget<LargeTextView>(handle_))
            view->setReadOnly(readOnly);
        else if (auto* line = controlWidget<QLineEdit>(handle_))
            line->setReadOnly(readOnly);
    });
}

bool EditBox::isReadOnly() const
{
    return callOnUiThread([&] {
        if (auto* view = controlWidget<LargeTextView>(handle_))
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
        // Deleting the old relay also ends its connection, which is how a new handler replaces the
        // old one; when there is no relay, the lookup gives null and the delete does nothing.
        delete widget->findChild<QObject*>(kRelayName, Qt::FindDirectChildrenOnly);
        if (auto* textView = dynamic_cast<LargeTextView*>(widget))
            textView->setSendsTextChanged(bool(handler));
        if (!handler)
            return;
        auto* relay = new QObject(widget); // owned by the widget
        relay->setObjectName(kRelayName);
        // The handler is moved into the call, and the relay is the receiving object of the
        // connection, so the handler lives exactly as long as the relay.
        auto call = [handler = std::move(handler)] { handler(); };
        if (auto* lineEdit = dynamic_cast<QLineEdit*>(widget))
            QObject::connect(lineEdit, &QLineEdit::textChanged, relay, call);
        else if (auto* textView = dynamic_cast<LargeTextView*>(widget))
            QObject::connect(textView, &QsciScintilla::textChanged, relay, call);
    });
}

} // namespace platform
