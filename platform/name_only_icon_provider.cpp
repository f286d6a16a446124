// The file dialog's icons and type names from file names alone: no file is opened.
#include "platform/detail/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace platform {

// What a file is comes from the directory listing (QFileInfo caches it): a folder, a link
// or a file, each with its style icon.
QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    // Qt reads only regular files; a drive, a folder, a link or a pipe it names itself.
    if (info.isRoot() || !info.isFile())
        return QFileIconProvider::type(info);
    // A bare name, so the database matches its patterns and never reaches the file itself.
    static const QMimeDatabase database;
    const QMimeType mime = database.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

} // namespace platform
