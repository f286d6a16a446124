// Whole-file reading through the system's file calls. The file is opened without waiting
// (a pipe or a device would otherwise block or never end) and checked to be a regular file
// before a byte is read.
#include "platform/whole_file.h"

#include "platform/detail/text_conversion.h"
#include "platform/file_names.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    { }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileBytes failure(FileReadError error, int systemError = 0)
{
    FileBytes result;
    result.error = error;
    if (error == FileReadError::Other && systemError != 0)
        result.detail = toGbk(QString::fromLocal8Bit(std::strerror(systemError)));
    return result;
}

FileBytes failureOfErrno(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR: return failure(FileReadError::NotFound);
    case EACCES:
    case EPERM: return failure(FileReadError::NoPermission);
    case EISDIR: return failure(FileReadError::IsDirectory);
    default: return failure(FileReadError::Other, systemError);
    }
}

} // namespace

FileBytes readFileBytes(std::string_view gbkPath, std::size_t maxBytes)
{
    const QByteArray path = QFile::encodeName(nativeFileName(gbkPath));
    if (path.isEmpty())
        return failure(FileReadError::NotFound);
    const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return failureOfErrno(errno);
    struct stat status { };
    if (::fstat(file.get(), &status) != 0)
        return failureOfErrno(errno);
    if (S_ISDIR(status.st_mode))
        return failure(FileReadError::IsDirectory);
    if (!S_ISREG(status.st_mode))
        return failure(FileReadError::NotRegularFile);
    FileBytes result;
    result.size = static_cast<std::size_t>(status.st_size);
    if (result.size > maxBytes) {
        result.error = FileReadError::TooLarge;
        return result;
    }
    // One byte more than the limit allows tells a file that grew while being read.
    const std::size_t room = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
    std::string& bytes = result.bytes;
    bytes.resize(std::min<std::size_t>(result.size, room));
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= room)
                break;
            // Most often the end of the file: asked with a small buffer, so that a full
            // string is neither copied into a larger one nor left with room it does not use.
            char probe[4096];
            const ssize_t more = ::read(file.get(), probe, sizeof probe);
            if (more < 0) {
                if (errno == EINTR)
                    continue;
                return failureOfErrno(errno);
            }
            if (more == 0)
                break;
            bytes.resize(
                std::min(room, std::max<std::size_t>({bytes.size() * 2, got + static_cast<std::size_t>(more), 4096})));
            const std::size_t kept = std::min(static_cast<std::size_t>(more), bytes.size() - got);
            std::copy_n(probe, kept, bytes.data() + got);
            got += kept;
            continue;
        }
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failureOfErrno(errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (got > maxBytes) {
        result.bytes.clear();
        result.size = got;
        result.error = FileReadError::TooLarge;
    }
    return result;
}

std::optional<std::string> readWholeFile(std::string_view gbkPath)
{
    FileBytes file = readFileBytes(gbkPath);
    if (file.error != FileReadError::None)
        return std::nullopt;
    const std::size_t zero = file.bytes.find('\0');
    if (zero != std::string::npos)
        file.bytes.resize(zero);
    return std::move(file.bytes);
}

} // namespace platform
