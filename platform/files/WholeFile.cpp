#include "platform/files/WholeFile.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveStream.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

bool IsFile(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(posix::NativePath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(posix::NativePath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileError ReadAccess(const QString &path)
{
    FileError error;
    const int fd = posix::OpenRegularForReading(path, error);
    if (fd >= 0)
        ::close(fd);
    return error;
}

namespace {

// Closes the file descriptor however the block that holds it ends.
struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
};

// Reads the regular file at `path` to its end, or until `maxSize` + 1 bytes are in, so that the caller can
// tell a file larger than the limit. One that is larger already when it is opened is refused unread
// (TooLarge) unless `readLarger`. A file that grows meanwhile is read on, up to the limit.
ReadResult ReadOneOver(const QString &path, qint64 maxSize, bool readLarger)
{
    ReadResult result;
    struct stat info;
    const int fd = posix::OpenRegularForReading(path, result.error, &info);
    if (fd < 0)
        return result;
    const Closer closer{fd};
    if (info.st_size > maxSize && !readLarger) {
        result.error = FileError::TooLarge;
        return result;
    }
    const qint64 most = maxSize < std::numeric_limits<qint64>::max() ? maxSize + 1 : maxSize;
    QByteArray &bytes = result.bytes;
    // Sized for the file as it was opened, so that one that keeps its size is read into one buffer.
    bytes.resize(qsizetype(std::min<qint64>(info.st_size + 1, most)));
    qsizetype filled = 0;
    while (filled < most) {
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, most)));
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            result.error = ErrorFromErrno(errno);
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return result;
}

} // namespace

ReadResult ReadWhole(const QString &path, qint64 maxSize)
{
    ReadResult result = ReadOneOver(path, maxSize, false);
    if (result.bytes.size() > maxSize) {
        result.bytes.clear();
        result.error = FileError::TooLarge;
    }
    return result;
}

ReadResult ReadLeadingLines(const QString &path, qint64 maxSize)
{
    ReadResult result = ReadOneOver(path, maxSize, true);
    QByteArray &bytes = result.bytes;
    if (bytes.size() > maxSize) {
        qsizetype end = qsizetype(maxSize);
        while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
            --end;
        bytes.truncate(end);
    }
    return result;
}

FileError ReadSlices(const QString &path, qint64 sliceSize, const std::function<void(QByteArrayView)> &take,
                     FileStamp *stamp)
{
    FileError error;
    struct stat info;
    const int fd = posix::OpenRegularForReading(path, error, &info);
    if (fd < 0)
        return error;
    // Closed however the read ends: `take` may throw.
    const Closer closer{fd};
    if (stamp)
        *stamp = posix::StampOfStat(info);
    QByteArray buffer(sliceSize, Qt::Uninitialized);
    while (true) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(sliceSize));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n == 0 ? FileError::None : ErrorFromErrno(errno);
            break;
        }
        take(QByteArrayView(buffer.constData(), n));
    }
    return error;
}

bool ReplaceWhole(const QString &path, QByteArrayView bytes)
{
    // Flushed before the commit, which takes the new file as it is even when its buffered bytes failed to
    // go to the disk, and would put an empty file in the old one's place.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.constData(), bytes.size()) == bytes.size() &&
           file.flush() && file.commit();
}

FileError WriteWhole(const QString &path, QByteArrayView bytes, const QString &backupFolder)
{
    OpenedSave opened = SaveStream::Open(path, bytes.size(), backupFolder);
    if (!opened.stream)
        return opened.error;
    opened.stream->Write(bytes);
    return std::move(*opened.stream).Commit().error;
}

} // namespace platform::files
