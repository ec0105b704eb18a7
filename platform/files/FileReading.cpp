#include "platform/files/FileReading.h"

#include "platform/files/PosixFile.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

FileReading::FileReading(const QString &path) : path_(path)
{
    fd_ = posix::OpenRegularForReading(path, error_, &opened_);
}

FileReading::~FileReading()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileStamp FileReading::stamp() const
{
    return fd_ >= 0 ? posix::StampOfStat(opened_) : FileStamp();
}

FileError FileReading::ReadSlices(qint64 sliceSize, const std::function<void(QByteArrayView)> &take) const
{
    if (fd_ < 0)
        return error_;
    QByteArray buffer(sliceSize, Qt::Uninitialized);
    // Read by place, so that passes on other threads, sharing the descriptor, never move each other on.
    for (qint64 at = 0; at < size();) {
        const ssize_t n = ::pread(fd_, buffer.data(), size_t(std::min(sliceSize, size() - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ErrorFromErrno(errno);
        if (n == 0) {
            cut_ = true;
            break;
        }
        take(QByteArrayView(buffer.constData(), n));
        at += n;
    }
    return FileError::None;
}

FileChange FileReading::Change() const
{
    if (fd_ < 0)
        return {};
    struct stat named;
    if (::stat(posix::NativePath(path_).constData(), &named) != 0 || named.st_dev != opened_.st_dev ||
        named.st_ino != opened_.st_ino)
        return {FileChange::Replaced, size(), 0};
    struct stat now;
    if (::fstat(fd_, &now) != 0)
        return {FileChange::Changed, size(), size()};
    // A file whose size the system does not keep up to date (on a network, say) shows its growth here.
    char beyond;
    ssize_t more;
    do
        more = ::pread(fd_, &beyond, 1, size());
    while (more < 0 && errno == EINTR);
    const auto sameTime = [](const timespec &a, const timespec &b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    // The change time catches a write whose modification time was set back after it.
    if (cut_ || more > 0 || now.st_size != opened_.st_size || !sameTime(now.st_mtim, opened_.st_mtim) ||
        !sameTime(now.st_ctim, opened_.st_ctim))
        return {FileChange::Changed, size(), qint64(now.st_size)};
    return {};
}

} // namespace platform::files
