// The open-file dialog. Its description lives in a hidden placeholder widget on its window,
// so it is found by name and goes away with the window like the controls; the Qt dialog
// itself exists only while it is shown.
#include "platform/open_file_dialog.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/name_only_icon_provider.h"
#include "platform/detail/test_responder.h"
#include "platform/detail/text_conversion.h"
#include "platform/file_names.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace platform {

namespace {

class FileDialogPlaceholder : public QWidget {
public:
    FileDialogPlaceholder(QWidget* parent, std::string title, QStringList nameFilters)
        : QWidget(parent)
        , title_(std::move(title))
        , nameFilters_(std::move(nameFilters))
    {
        hide();
    }

    FileDialogRequest request() const { return {title_, nameFilters_}; }

private:
    std::string title_;
    QStringList nameFilters_;
};

TestResponder<std::optional<QString>(const FileDialogRequest&)>& responder()
{
    static TestResponder<std::optional<QString>(const FileDialogRequest&)> instance;
    return instance;
}

QString& lastDirectory() // the next dialog opens where the last one was left
{
    static QString directory;
    return directory;
}

std::optional<QString> askUser(QWidget* owner, const FileDialogRequest& request)
{
    // Outlives the dialog, whose file list asks it from a thread of its own until the
    // dialog is gone.
    NameOnlyIconProvider icons;
    // On the heap under a guard: the owner may be destroyed while the dialog runs.
    QPointer<QFileDialog> dialog = new QFileDialog(owner, toQString(request.title), lastDirectory());
    // Qt's own dialog everywhere, so that the list never reads a file to learn its type.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&icons);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    const int result = dialog->exec();
    if (!dialog)
        return std::nullopt;
    const std::unique_ptr<QFileDialog> closed(dialog.data()); // gone before the icons it uses
    std::optional<QString> chosen;
    if (result == QDialog::Accepted && !closed->selectedFiles().isEmpty()) {
        chosen = closed->selectedFiles().front();
        lastDirectory() = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

} // namespace

OpenFileDialog OpenFileDialog::create(WindowHandle window, std::string_view name, std::string_view title,
                                      std::string_view filter)
{
    return OpenFileDialog(callOnUiThread([&] {
        QWidget* host = hostWidget(window);
        if (!host)
            return WindowHandle{};
        auto* placeholder = new FileDialogPlaceholder(host, std::string(title), nameFiltersOf(filter));
        return registerControl(placeholder, window, std::string(name));
    }));
}

OpenFileDialog OpenFileDialog::named(WindowHandle window, std::string_view name)
{
    return OpenFileDialog(findControl<FileDialogPlaceholder>(window, name));
}

std::optional<std::string> OpenFileDialog::open() const
{
    return withControl<FileDialogPlaceholder>(handle_, [](FileDialogPlaceholder& placeholder) {
        const FileDialogRequest request = placeholder.request();
        const auto answer = responder().get();
        const std::optional<QString> chosen = answer ? answer(request) : askUser(placeholder.parentWidget(), request);
        return chosen && !chosen->isEmpty() ? std::optional(programFileName(*chosen)) : std::nullopt;
    });
}

QStringList OpenFileDialog::nameFiltersOf(std::string_view filter)
{
    QStringList filters;
    if (filter.empty())
        return filters;
    const QStringList parts = toQString(filter).split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString& piece : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
                const QString pattern = piece.trimmed();
                if (!pattern.isEmpty())
                    patterns << (pattern == u"*.*" ? QStringLiteral("*") : pattern);
            }
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*"); // a name without patterns shows every file
        const QString name = parts[i].trimmed().isEmpty() ? patterns.join(u' ') : parts[i];
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return filters;
}

void OpenFileDialog::setTestResponder(Responder answer)
{
    responder().set(std::move(answer));
}

} // namespace platform
