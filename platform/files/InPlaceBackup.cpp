#include "platform/files/InPlaceBackup.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveBackups.h"
#include "platform/files/SavePaths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

using posix::NativePath;

namespace {

constexpr int MaxBackups = 1000;
// The old bytes are copied to the backup in slices of this size.
constexpr qint64 BackupSlice = qint64(8) << 20;

std::function<void(BackupStep)> &StepHook()
{
    static std::function<void(BackupStep)> hook;
    return hook;
}

void Reach(BackupStep step)
{
    if (const std::function<void(BackupStep)> &hook = StepHook())
        hook(step);
}

// The backup folder's own reason for a failure in it, so that the message names the folder and not the
// file: full, gone (and not to be made again), closed to writing, or any other failure there. A file too
// large for this process's limit is the file's, and too many files open the process's.
FileError BackupFolderError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileError::NoSpaceForBackup;
    case ENOENT:
    case ENOTDIR:
        return FileError::NoBackupFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::BackupFolderRefuses;
    case EFBIG:
        return FileError::TooLarge;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyOpenFiles;
    default:
        return FileError::BackupFailed;
    }
}

// Opens the file that takes the copy: one without a name where the folder has such files, else the partial
// copy. -1, with errno set, when neither opens.
int OpenCopy(const QString &folder, const QString &backup, bool &unnamed)
{
    const int fd = posix::OpenUnnamed(NativePath(folder), 0600);
    unnamed = fd >= 0;
    return unnamed ? fd : posix::OpenNew(NativePath(PartialBackupPath(backup)), O_RDWR, 0600);
}

// Gives the whole copy the backup's name; the error number of a failure, or 0.
int NameCopy(int fd, const QString &backup, bool unnamed)
{
    if (unnamed)
        return posix::NameUnnamed(fd, NativePath(backup));
    return ::rename(NativePath(PartialBackupPath(backup)).constData(), NativePath(backup).constData()) == 0 ? 0
                                                                                                          : errno;
}

// Copies all of `file` to `copy` a slice at a time; the bytes copied, or minus the error number of a failure.
qint64 CopySlices(int file, int copy)
{
    if (::lseek(file, 0, SEEK_SET) != 0)
        return -errno;
    bool kernelCopies = true;
    qint64 total = 0;
    while (true) {
        const qint64 copied = posix::CopySlice(file, copy, BackupSlice, kernelCopies);
        if (copied <= 0)
            return copied < 0 ? copied : total;
        total += copied;
        Reach(BackupStep::Copying);
    }
}

} // namespace

void SetBackupStepHook(std::function<void(BackupStep)> hook)
{
    StepHook() = std::move(hook);
}

std::optional<InPlaceBackup> InPlaceBackup::Make(int file, const QString &target, const QString &folder,
                                                 FileError &error)
{
    // The record first, on the disk before any of the old bytes is copied; then the copy, into a file
    // without a name (or, where there is none such, the partial copy) that takes the backup's name only
    // when it is whole and on the disk. A save killed before that leaves no backup that could pass for the
    // old content: only its record and partial copy, which the next start, or the next save of a file of
    // this name, removes (RemoveUnfinishedBackup) and whose number it takes again.
    std::optional<InPlaceBackup> backup;
    int failure = EEXIST;
    {
        const BackupFolderLock lock(folder);
        for (int number = 1; number <= MaxBackups && !backup; ++number) {
            const QString name = BackupPath(folder, NameOf(target), number);
            RemoveUnfinishedBackup(name);
            if (posix::Exists(name) || posix::Exists(BackupRecordPath(name)) || posix::Exists(PartialBackupPath(name)))
                continue;
            const int fd = posix::OpenNew(NativePath(BackupRecordPath(name)), O_WRONLY, 0600);
            if (fd >= 0) {
                // Locked while the folder's lock is held.
                posix::Lock(fd, LOCK_EX | LOCK_NB);
                backup.emplace(InPlaceBackup(name, fd));
            } else if (errno != EEXIST) {
                failure = errno;
                break;
            }
        }
    }
    if (backup)
        failure = backup->Copy(file, target);
    if (failure != 0) {
        // Not named: the name is nobody's. The record goes.
        if (backup)
            ::unlink(NativePath(BackupRecordPath(backup->path_)).constData());
        error = BackupFolderError(failure);
        return std::nullopt;
    }
    posix::SyncFolder(NativePath(folder));
    error = FileError::None;
    return backup;
}

InPlaceBackup::InPlaceBackup(const QString &path, int recordFd) : path_(path), recordFd_(recordFd) {}

InPlaceBackup::InPlaceBackup(InPlaceBackup &&other) noexcept
    : path_(std::move(other.path_)), recordFd_(std::exchange(other.recordFd_, -1)),
      copyFd_(std::exchange(other.copyFd_, -1)), size_(other.size_)
{
}

InPlaceBackup::~InPlaceBackup()
{
    if (copyFd_ >= 0)
        ::close(copyFd_);
    if (recordFd_ >= 0)
        ::close(recordFd_);
}

int InPlaceBackup::Copy(int file, const QString &target)
{
    const QByteArray text = BackupRecordText(Absolute(target));
    if (const int failure = posix::WriteAll(recordFd_, text.constData(), text.size()))
        return failure;
    if (::fdatasync(recordFd_) != 0)
        return errno;
    Reach(BackupStep::Recorded);
    bool unnamed = false;
    copyFd_ = OpenCopy(FolderOf(path_), path_, unnamed);
    if (copyFd_ < 0)
        return errno;
    const qint64 copied = CopySlices(file, copyFd_);
    int failure = copied < 0 ? int(-copied) : 0;
    if (failure == 0 && (::lseek(file, 0, SEEK_SET) != 0 || ::fdatasync(copyFd_) != 0))
        failure = errno;
    // The file is given up only for a backup that holds all of it.
    struct stat original;
    if (failure == 0 && (::fstat(file, &original) != 0 || original.st_size != copied))
        failure = EIO;
    if (failure == 0) {
        size_ = copied;
        Reach(BackupStep::Copied);
        failure = NameCopy(copyFd_, path_, unnamed);
    }
    if (failure != 0) {
        ::close(std::exchange(copyFd_, -1));
        if (!unnamed)
            ::unlink(NativePath(PartialBackupPath(path_)).constData());
    }
    return failure;
}

bool InPlaceBackup::PutBack(int file)
{
    // Emptied first: the blocks of the part-written new content make room for the old one.
    return ::ftruncate(file, 0) == 0 && ::lseek(file, 0, SEEK_SET) == 0 && ::lseek(copyFd_, 0, SEEK_SET) == 0 &&
           posix::CopyExactly(copyFd_, file, size_) == 0 && ::fdatasync(file) == 0;
}

void InPlaceBackup::Remove()
{
    // The backup before its record: a backup is never left without the record that names its file. The
    // record's lock goes last.
    ::unlink(NativePath(path_).constData());
    ::unlink(NativePath(BackupRecordPath(path_)).constData());
    if (recordFd_ >= 0)
        ::close(std::exchange(recordFd_, -1));
}

} // namespace platform::files
