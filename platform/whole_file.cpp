// Whole-file reading with Qt's file access, so that file names are those of the file
// dialog.
#include "whole_file.h"

#include "file_names.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace platform {

std::optional<std::string> readWholeFile(std::string_view gbkPath)
{
    const QString path = nativeFileName(gbkPath);
    if (path.isEmpty() || QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const void* zero = std::memchr(bytes.constData(), 0, static_cast<size_t>(bytes.size()));
    const size_t length = zero ? static_cast<const char*>(zero) - bytes.constData() : static_cast<size_t>(bytes.size());
    return std::string(bytes.constData(), length);
}

} // namespace platform
