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

std::optional<InPlaceSave> InPlaceSave::Open(const SavePath &target, qint64 size, const QString &backupFolder,
                                             bool backupFolderThere, FileError &error)
{
    // Read as well as written through the one descriptor: the backup is copied from the very file that
    // is then emptied, whatever is renamed meanwhile.
    int fd;
    do
        fd = ::open(target.native.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    // A second descriptor of the same open file holds the lock to the save's end: the first is closed at
    // the commit, to see a late write error, and a failed close puts the old content back under the lock.
    const int held = error == FileError::None ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (error == FileError::None && held < 0)
        error = ErrorFromErrno(errno);
    if (error != FileError::None) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on, a save that goes gives back what it took.
    InPlaceSave save(target, fd, held, size, backupFolder);
    error = save.Prepare(backupFolderThere);
    if (error != FileError::None)
        return std::nullopt;
    return save;
}

InPlaceSave::InPlaceSave(const SavePath &target, int fd, int held, qint64 size, const QString &backupFolder)
    : target_(target), fd_(fd), held_(held), size_(size), backupFolder_(backupFolder)
{
}

InPlaceSave::InPlaceSave(InPlaceSave &&other) noexcept
    : target_(std::move(other.target_)), fd_(std::exchange(other.fd_, -1)), held_(std::exchange(other.held_, -1)),
      size_(other.size_),
      backupFolder_(std::move(other.backupFolder_)), backup_(std::move(other.backup_)), found_(other.found_),
      prepared_(other.prepared_), started_(other.started_), reserved_(other.reserved_),
      openedTimes_{other.openedTimes_[0], other.openedTimes_[1]}
{
    other.backup_.reset();
}

InPlaceSave::~InPlaceSave()
{
    if (held_ >= 0)
        Cancel();
}

FileError InPlaceSave::Prepare(bool backupFolderThere)
{
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        return ErrorFromErrno(errno);
    found_ = prepared_ = posix::StampOfStat(info);
    openedTimes_[0] = info.st_atim;
    openedTimes_[1] = info.st_mtim;
    // A folder with the append-only attribute would take the backup and keep it for good, one more at
    // every save.
    FileError error = !backupFolderThere ? FileError::NoBackupFolder
                      : posix::AttributeOf(NativePath(backupFolder_)) == posix::Attribute::AppendOnly
                          ? FileError::BackupFolderAppendOnly
                          : Reserve();
    if (error != FileError::None)
        return error;
    if (::fstat(fd_, &info) != 0)
        return ErrorFromErrno(errno);
    prepared_ = posix::StampOfStat(info);
    if (backup_) {
        backup_->Remove();
        backup_.reset();
    }
    std::optional<InPlaceBackup> backup = InPlaceBackup::Make(fd_, target_.spelt, backupFolder_, error);
    if (!backup)
        return error;
    // A change made while the backup was copied shows in Now(): the save asks about it before it writes.
    backup_.emplace(std::move(*backup));
    return FileError::None;
}

FileStamp InPlaceSave::Now() const
{
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        return {};
    const FileStamp now = posix::StampOfStat(info);
    return now == prepared_ ? found_ : now;
}

FileError InPlaceSave::Refresh()
{
    // Unchanged since it was taken, the file is what the backup holds.
    struct stat info;
    if (::fstat(fd_, &info) == 0 && posix::StampOfStat(info) == prepared_)
        return FileError::None;
    // The backup folder was there for the first backup: one gone since is named by the new one's failure.
    return Prepare(true);
}

FileError InPlaceSave::Reserve()
{
    const qint64 size = size_;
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
    ::close(std::exchange(held_, -1));
    return FileError::None;
}

QString InPlaceSave::Cancel()
{
    QString kept;
    if (!started_) {
        // Cut to the size it has: the blocks taken ahead past its end go back to the disk. The content
        // is as it was, and so are the times: those the save found, or those of another program's change
        // since, which must pass for a change still.
        struct stat info;
        if (reserved_ && fd_ >= 0 && ::fstat(fd_, &info) == 0) {
            const struct timespec changed[2] = {info.st_atim, info.st_mtim};
            const bool unchanged = posix::StampOfStat(info) == prepared_;
            ::ftruncate(fd_, info.st_size);
            ::futimens(fd_, unchanged ? openedTimes_ : changed);
        }
        if (backup_)
            backup_->Remove();
    } else if (backup_) {
        // Through the descriptor that holds the lock, open still when the first failed to close.
        if (backup_->PutBack(held_))
            backup_->Remove();
        else
            kept = backup_->Path();
    }
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    ::close(std::exchange(held_, -1));
    backup_.reset();
    return kept;
}

} // namespace platform::files
