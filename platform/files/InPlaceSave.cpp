#include "platform/files/InPlaceSave.h"

#include "platform/files/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

using posix::NativePath;

std::optional<InPlaceSave> InPlaceSave::Open(const QString &target, qint64 size, const QString &backupFolder,
                                             bool backupFolderThere, FileError &error)
{
    // Read as well as written through the one descriptor: the backup is copied from the very file that
    // is then emptied, whatever is renamed meanwhile.
    int fd;
    do
        fd = ::open(NativePath(target).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return std::nullopt;
    }
    struct stat info;
    error = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ? FileError::NotRegular
            // One save at a time writes the file, to the end of its run: two at once (two copies of the
            // program) would leave the bytes of both. Taken before the backup, which would copy the
            // other's half-written bytes. A file system that takes no lock lets the save go on without it.
            : posix::Lock(fd, LOCK_EX | LOCK_NB) == EWOULDBLOCK ? FileError::InUse
                                                                : FileError::None;
    if (error != FileError::None) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on, a save that goes gives back what it took.
    InPlaceSave save(target, fd, info);
    error = backupFolderThere ? save.Reserve(size) : FileError::NoBackupFolder;
    if (error != FileError::None)
        return std::nullopt;
    std::optional<InPlaceBackup> backup = InPlaceBackup::Make(fd, target, backupFolder, error);
    if (!backup)
        return std::nullopt;
    save.backup_.emplace(std::move(*backup));
    return save;
}

InPlaceSave::InPlaceSave(const QString &target, int fd, const struct stat &info)
    : target_(target), fd_(fd), openedTimes_{info.st_atim, info.st_mtim}
{
}

InPlaceSave::InPlaceSave(InPlaceSave &&other) noexcept
    : target_(std::move(other.target_)), fd_(std::exchange(other.fd_, -1)), backup_(std::move(other.backup_)),
      started_(other.started_), reserved_(other.reserved_), openedTimes_{other.openedTimes_[0], other.openedTimes_[1]}
{
    other.backup_.reset();
}

InPlaceSave::~InPlaceSave()
{
    if (fd_ >= 0 || backup_)
        Cancel();
}

FileError InPlaceSave::Reserve(qint64 size)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
        return FileError::TooLarge;
    // Blocks beyond the end are taken without changing the content or the size; a file system that
    // cannot take them ahead is left to fail, if it must, while writing.
    reserved_ = size > 0;
    if (reserved_ && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return ErrorFromErrno(errno);
    return FileError::None;
}

int InPlaceSave::Write(QByteArrayView bytes)
{
    // Into the blocks the file has (and those taken ahead); the old bytes past the new end go at the commit.
    started_ = true;
    return posix::WriteAll(fd_, bytes.constData(), bytes.size());
}

int InPlaceSave::WriteFrom(int in, qint64 size)
{
    started_ = true;
    return posix::CopyExactly(in, fd_, size);
}

FileError InPlaceSave::Commit(FileStamp &stamp)
{
    started_ = true;
    struct stat info;
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fd_, end) != 0 || ::fdatasync(fd_) != 0 || ::fstat(fd_, &info) != 0)
        return ErrorFromErrno(errno);
    stamp = posix::StampOfStat(info);
    if (const int failure = posix::Close(std::exchange(fd_, -1)))
        return ErrorFromErrno(failure);
    backup_->Remove();
    backup_.reset();
    return FileError::None;
}

QString InPlaceSave::Cancel()
{
    QString kept;
    if (!started_) {
        // Cut to the size it has: the blocks taken ahead past its end go back to the disk. The content
        // is as it was, and so are the times.
        struct stat info;
        if (reserved_ && fd_ >= 0 && ::fstat(fd_, &info) == 0) {
            ::ftruncate(fd_, info.st_size);
            ::futimens(fd_, openedTimes_);
        }
        if (backup_)
            backup_->Remove();
    } else if (backup_) {
        // A file whose descriptor failed to close is opened again.
        const int out = fd_ >= 0 ? fd_ : ::open(NativePath(target_).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (out >= 0 && backup_->PutBack(out))
            backup_->Remove();
        else
            kept = backup_->Path();
        if (out >= 0 && out != fd_)
            ::close(out);
    }
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    backup_.reset();
    return kept;
}

} // namespace platform::files
