// File names cross into the program as GBK text. A name that GBK cannot hold (a character
// outside it turns into "?") is remembered under the GBK text it was given as, so that the
// file the user chose can still be opened by that text.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The GBK text for a file name from the file system; remembers names that do not survive
// the trip. Callable from any thread.
std::string programFileName(const QString& path);

// The file system name for a GBK file name: the remembered one, else the decoded text.
QString nativeFileName(std::string_view gbk);

} // namespace platform
