// Icons and type names for the file dialog's list, taken from the names of the files alone.
// Qt's own provider reads a file's first bytes to guess its type, and a read of some files
// (/proc/kmsg, a file on a hung network mount) never returns; the dialog would then wait for
// it when it closes, and the window with it.
#pragma once

#include <QFileIconProvider>

namespace platform {

class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace platform
