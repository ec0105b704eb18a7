#include "platform/files/PosixFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::files {

FileError ErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return FileError::None;
    case ENOENT:
        return FileError::Missing;
    case ENOTDIR:
        return FileError::NoFolder;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return FileError::NotRegular;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileError::NoSpace;
    case EFBIG:
        return FileError::TooLarge;
    case ENAMETOOLONG:
        return FileError::NameTooLong;
    case ELOOP:
        return FileError::TooManyLinks;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyOpenFiles;
    default:
        return FileError::Failed;
    }
}

FileStamp StampOf(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(posix::NativePath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return posix::StampOfStat(info);
}

namespace posix {

namespace {

// The name under /proc by which a file without a name is given its name.
QByteArray ProcName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether the system names the open file `fd` under /proc: a system without /proc mounted cannot.
bool NamedByProc(int fd)
{
    struct stat named, open;
    return ::stat(ProcName(fd).constData(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

} // namespace

QByteArray NativePath(const QString &path)
{
    return QFile::encodeName(path);
}

FileStamp StampOfStat(const struct stat &info)
{
    return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            quint64(info.st_dev), quint64(info.st_ino)};
}

bool IsRegularEntry(const QString &path)
{
    struct stat info;
    return ::lstat(NativePath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const QString &path)
{
    struct stat info;
    return ::lstat(NativePath(path).constData(), &info) == 0;
}

int OpenRegularForReading(const QString &path, FileError &error, struct stat *info)
{
    struct stat local;
    struct stat &status = info ? *info : local;
    const QByteArray native = NativePath(path);
    if (path.isEmpty() || ::stat(native.constData(), &status) != 0) {
        // A folder on the way that may not be searched hides the file: that is a denial, not an absence.
        error = !path.isEmpty() && errno == EACCES ? FileError::NoPermission : FileError::Missing;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = FileError::Missing;
        return -1;
    }
    // Not blocking, so that a FIFO put in the file's place since the test above cannot hold the open; the
    // test is made again on what was opened.
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = FileError::Missing;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    error = FileError::None;
    return fd;
}

int OpenNew(const QByteArray &path, int access, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.constData(), access | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenUnnamed(const QByteArray &folder, mode_t mode)
{
    int fd;
    do
        fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    // A system that knows no O_TMPFILE takes it for O_DIRECTORY and refuses a folder opened for writing.
    if (fd < 0 && errno == EISDIR)
        errno = EOPNOTSUPP;
    if (fd >= 0 && !NamedByProc(fd)) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
}

int NameUnnamed(int fd, const QByteArray &path)
{
    const int named = ::linkat(AT_FDCWD, ProcName(fd).constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW);
    return named == 0 ? 0 : errno;
}

Attribute AttributeOf(const QByteArray &path)
{
    struct statx info;
    if (::statx(AT_FDCWD, path.constData(), AT_STATX_SYNC_AS_STAT, 0, &info) != 0)
        return Attribute::None;
    const quint64 shown = info.stx_attributes & info.stx_attributes_mask;
    return shown & STATX_ATTR_IMMUTABLE ? Attribute::Immutable
           : shown & STATX_ATTR_APPEND  ? Attribute::AppendOnly
                                        : Attribute::None;
}

int Lock(int fd, int operation)
{
    int locked;
    do
        locked = ::flock(fd, operation);
    while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
}

int WriteAll(int fd, const char *data, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size_t(size - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        written += n;
    }
    return 0;
}

qint64 CopySlice(int in, int out, qint64 most, bool &kernelCopies)
{
    // The kernel copies the bytes itself, without a trip through this process's memory (or shares them,
    // where the file system can); where it cannot, a plain read and write loop does it.
    while (kernelCopies) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(most), 0);
        if (copied > 0)
            return copied;
        if (copied < 0 && errno == EINTR)
            continue;
        // A full disk or an input error is the copy's failure; the others say only that the kernel
        // cannot copy between these two files. Some file systems answer 0 where they cannot copy: the
        // end of `in` is taken only from a plain read.
        if (copied < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EIO))
            return -errno;
        kernelCopies = false;
    }
    QByteArray buffer(qMin<qint64>(most, 1 << 20), Qt::Uninitialized);
    qint64 total = 0;
    while (total < most) {
        const size_t wanted = size_t(qMin<qint64>(buffer.size(), most - total));
        const ssize_t read = ::read(in, buffer.data(), wanted);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -errno;
        if (read == 0)
            break;
        if (const int error = WriteAll(out, buffer.constData(), read))
            return -error;
        total += read;
    }
    return total;
}

int CopyExactly(int in, int out, qint64 size)
{
    bool kernelCopies = true;
    for (qint64 left = size; left > 0;) {
        const qint64 copied = CopySlice(in, out, qMin<qint64>(left, qint64(1) << 30), kernelCopies);
        if (copied < 0)
            return int(-copied);
        if (copied == 0)
            return EIO;
        left -= copied;
    }
    return 0;
}

int Close(int fd)
{
    // Linux releases the descriptor even when close reports an interruption: it is never closed twice.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

void SyncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace posix
} // namespace platform::files
