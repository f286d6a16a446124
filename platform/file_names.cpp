// The table of file names that GBK could not hold.
#include "platform/file_names.h"

#include "platform/detail/text_conversion.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

// Guards the table below, because programFileName may be called from any thread.
std::mutex namesMutex;

// The transparent comparator lets nativeFileName look up a string_view without building a string.
std::map<std::string, QString, std::less<>>& lossyNames()
{
    static std::map<std::string, QString, std::less<>> names;
    return names;
}

} // namespace

std::string programFileName(const QString& path)
{
    std::string gbk = toGbk(path);
    // A name is lossy when decoding its GBK text does not give the path back; a later lossy path
    // with the same GBK text replaces the remembered one.
    if (toQString(gbk) != path) {
        std::lock_guard lock(namesMutex);
        lossyNames()[gbk] = path;
    }
    return gbk;
}

QString nativeFileName(std::string_view gbk)
{
    {
        std::lock_guard lock(namesMutex);
        const auto it = lossyNames().find(gbk);
        if (it != lossyNames().end())
            return it->second;
    }
    return toQString(gbk);
}

} // namespace platform
