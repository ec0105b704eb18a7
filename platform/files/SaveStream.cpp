#include "platform/files/SaveStream.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveBackups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::files {

using posix::NativePath;

namespace {

// As many links in a row as the system itself follows.
constexpr int MaxLinks = 40;

QString FolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The file that `path` stands for once its symbolic links are followed; a missing target is a file still to
// be made. `error` is the error number of a link that cannot be followed, or 0.
QString FollowLinks(const QString &path, int &error)
{
    QString target = path;
    for (int depth = 0; depth <= MaxLinks; ++depth) {
        struct stat info;
        if (::lstat(NativePath(target).constData(), &info) != 0) {
            error = errno == ENOENT ? 0 : errno;
            return target;
        }
        if (!S_ISLNK(info.st_mode)) {
            error = 0;
            return target;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(NativePath(target).constData(), link.data(), size_t(link.size()));
        if (length < 0) {
            error = errno;
            return target;
        }
        const QString next = QFile::decodeName(link.left(length));
        target = next.startsWith(u'/') ? next : FolderOf(target) + u'/' + next;
    }
    error = ELOOP;
    return target;
}

// The hidden file a replacing save writes beside the file: "." + the name (cut to fit) + "." + 16 random
// hex digits + 8 more that check them + "~". The check, made from the name and the random digits, is the
// mark that tells a file that a killed save of the file left from any file of the user's, whatever its
// name.
constexpr qsizetype RandomDigits = 16;
constexpr qsizetype CheckDigits = 8;
constexpr qsizetype TempTailBytes = 2 + RandomDigits + CheckDigits + 1;

QString TempStem(const QString &name)
{
    return u'.' + CutName(name, MaxNameBytes - TempTailBytes) + u'.';
}

QByteArray TempCheck(QByteArrayView stemAndRandom)
{
    return QCryptographicHash::hash(stemAndRandom, QCryptographicHash::Sha256).first(CheckDigits / 2).toHex();
}

// A new name for the hidden file of a save whose temporary names start with `stem`.
QString TempName(const QString &stem)
{
    const QByteArray start =
        NativePath(stem) +
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(RandomDigits, '0');
    return QFile::decodeName(start + TempCheck(start) + '~');
}

// Whether `entry` is a hidden file of a save of the file whose temporary names start with `stem`.
bool IsTempOf(QByteArrayView entry, QByteArrayView stem)
{
    if (entry.size() != stem.size() + RandomDigits + CheckDigits + 1 || !entry.startsWith(stem) ||
        !entry.endsWith('~'))
        return false;
    for (const char c : entry.sliced(stem.size(), RandomDigits + CheckDigits))
        if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f'))
            return false;
    return TempCheck(entry.first(stem.size() + RandomDigits)) == entry.sliced(stem.size() + RandomDigits, CheckDigits);
}

// Removes the hidden files that earlier replacing saves of `target`, killed part way, left beside it, and
// nothing else. The names are read as they are, without a look at each entry that does not bear the
// mark: a folder of many files costs little.
void RemoveLeftTemps(const QString &target)
{
    const QString folder = FolderOf(target);
    const QByteArray stem = NativePath(TempStem(NameOf(target)));
    DIR *entries = ::opendir(NativePath(folder).constData());
    if (entries == nullptr)
        return;
    const int folderFd = ::dirfd(entries);
    while (const dirent *entry = ::readdir(entries)) {
        struct stat info;
        if (IsTempOf(entry->d_name, stem) && ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(entries);
}

// The absolute spelling of `path`, as a backup's record names its file.
QString Absolute(const QString &path)
{
    return path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
}

// The backup folder's own reason for a failure in it: a full folder is not the file's disk, and a folder
// that is gone (and could not be made again) is not the file's.
FileError BackupFolderError(int error)
{
    return error == ENOSPC || error == EDQUOT    ? FileError::NoSpaceForBackup
           : error == ENOENT || error == ENOTDIR ? FileError::NoBackupFolder
                                                 : ErrorFromErrno(error);
}

// Gives the new file at `to` the extended attributes of `from` (access lists, labels); false when one of
// them cannot be given.
bool CopyAttributes(const QString &from, int to)
{
    const QByteArray source = NativePath(from);
    ssize_t size = ::listxattr(source.constData(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray names(size, Qt::Uninitialized);
    size = ::listxattr(source.constData(), names.data(), size_t(names.size()));
    if (size < 0)
        return false;
    for (qsizetype at = 0; at < size;) {
        const char *name = names.constData() + at;
        at += qsizetype(std::strlen(name)) + 1;
        const ssize_t length = ::getxattr(source.constData(), name, nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(length, Qt::Uninitialized);
        if (::getxattr(source.constData(), name, value.data(), size_t(value.size())) != length ||
            ::fsetxattr(to, name, value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

// Makes `fd`, a new file, what the file described by `info` is: owner, group, mode and extended attributes.
bool GiveIdentity(int fd, const QString &original, const struct stat &info)
{
    struct stat mine;
    if (::fstat(fd, &mine) != 0)
        return false;
    if (mine.st_uid != info.st_uid || mine.st_gid != info.st_gid) {
        const uid_t owner = mine.st_uid != info.st_uid ? info.st_uid : uid_t(-1);
        const gid_t group = mine.st_gid != info.st_gid ? info.st_gid : gid_t(-1);
        if (::fchown(fd, owner, group) != 0)
            return false;
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return ::fchmod(fd, info.st_mode & 07777) == 0 && CopyAttributes(original, fd);
}

// Creates the file at `path`, which must not exist yet; `access` O_WRONLY or O_RDWR.
int OpenNew(const QString &path, int access, mode_t mode)
{
    int fd;
    do
        fd = ::open(NativePath(path).constData(), access | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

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

// The name under /proc by which an unnamed file is given its name.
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

// Takes the lock on a file written in place; false only when another save holds it. A file system that
// takes no lock lets the save go on without it.
bool LockFile(int fd)
{
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0 || errno != EWOULDBLOCK;
}

} // namespace

void SetBackupStepHook(std::function<void(BackupStep)> hook)
{
    StepHook() = std::move(hook);
}

SaveStream::SaveStream(const QString &path, const QString &backupFolder)
    : path_(path), backupFolder_(backupFolder.isEmpty() ? QDir::tempPath() : backupFolder)
{
    if (backupFolder_.size() > 1 && backupFolder_.endsWith(u'/'))
        backupFolder_.chop(1);
}

SaveStream::~SaveStream()
{
    if (!finished_)
        Cancel();
}

FileError SaveStream::Open(qint64 size)
{
    if (path_.isEmpty())
        return error_ = FileError::NoFolder;
    // The backup folder is the program's own: one that has gone is made again. Whether it is there
    // matters only to a save that needs it, which then names it.
    backupFolderThere_ = ::mkdir(NativePath(backupFolder_).constData(), 0777) == 0 || errno == EEXIST;
    int linkError = 0;
    target_ = FollowLinks(path_, linkError);
    if (linkError != 0)
        return error_ = ErrorFromErrno(linkError);
    struct stat info {};
    if (::stat(NativePath(target_).constData(), &info) != 0) {
        if (errno != ENOENT)
            return error_ = ErrorFromErrno(errno);
        return error_ = OpenForReplace(false, info);
    }
    if (!S_ISREG(info.st_mode))
        return error_ = FileError::NotRegular;
    // A file that refuses this user is refused as the system's own write would refuse it, also when its
    // folder would take a new file in its place.
    if (::faccessat(AT_FDCWD, NativePath(target_).constData(), W_OK, AT_EACCESS) != 0)
        return error_ = ErrorFromErrno(errno);
    if (info.st_nlink == 1 && OpenForReplace(true, info) == FileError::None)
        return error_ = FileError::None;
    return error_ = OpenInPlace(size);
}

FileError SaveStream::OpenForReplace(bool exists, const struct stat &info)
{
    const QString folder = FolderOf(target_);
    const QString stem = TempStem(NameOf(target_));
    // A new file is readable by nobody else until it has the old one's mode.
    const mode_t mode = exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = folder + u'/' + TempName(stem);
        const int fd = OpenNew(temp, O_WRONLY, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return errno != ENOENT ? ErrorFromErrno(errno)
                   : folder == backupFolder_ ? FileError::NoBackupFolder
                                              : FileError::NoFolder;
        if (exists && !GiveIdentity(fd, target_, info)) {
            ::close(fd);
            ::unlink(NativePath(temp).constData());
            return FileError::NoPermission;
        }
        way_ = SaveWay::Replace;
        fd_ = fd;
        tempPath_ = temp;
        return FileError::None;
    }
    return FileError::Failed;
}

FileError SaveStream::OpenInPlace(qint64 size)
{
    // Read as well as written through the one descriptor: the backup is copied from the very file that
    // is then emptied, whatever is renamed meanwhile.
    int fd;
    do
        fd = ::open(NativePath(target_).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return ErrorFromErrno(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileError::NotRegular;
    }
    // One save at a time writes the file, to the end of its run: two at once (two copies of the program)
    // would leave the bytes of both. Taken before the backup, which would copy the other's half-written
    // bytes.
    if (!LockFile(fd)) {
        ::close(fd);
        return FileError::InUse;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    way_ = SaveWay::InPlace;
    fd_ = fd;
    openedTimes_[0] = info.st_atim;
    openedTimes_[1] = info.st_mtim;
    FileError error = backupFolderThere_ ? Reserve(size) : FileError::NoBackupFolder;
    if (error == FileError::None)
        error = MakeBackup();
    if (error != FileError::None)
        Cancel();
    return error;
}

FileError SaveStream::Reserve(qint64 size)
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

bool SaveStream::MakeRecord(const QString &backup)
{
    const QString record = BackupRecordPath(backup);
    const int fd = OpenNew(record, O_WRONLY, 0600);
    if (fd < 0)
        return false;
    // Locked while the folder's lock is held, and until the save ends (with the process at the latest):
    // no look for what killed saves left takes this record for one of theirs.
    ::flock(fd, LOCK_EX | LOCK_NB);
    recordFd_ = fd;
    recordPath_ = record;
    backupPath_ = backup;
    return true;
}

int SaveStream::WriteRecord()
{
    const QByteArray text = BackupRecordText(Absolute(target_));
    if (const int failure = posix::WriteAll(recordFd_, text.constData(), text.size()))
        return failure;
    return ::fdatasync(recordFd_) == 0 ? 0 : errno;
}

void SaveStream::RemoveBackup()
{
    // The backup before its record: a backup is never left without the record that names its file. The
    // record's lock goes last.
    if (!backupPath_.isEmpty())
        ::unlink(NativePath(backupPath_).constData());
    if (!recordPath_.isEmpty())
        ::unlink(NativePath(recordPath_).constData());
    if (recordFd_ >= 0)
        ::close(recordFd_);
    recordFd_ = -1;
    backupPath_.clear();
    recordPath_.clear();
}

bool SaveStream::OpenBackupCopy(bool &unnamed)
{
    int fd = ::open(NativePath(backupFolder_).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 && !NamedByProc(fd)) {
        ::close(fd);
        fd = -1;
    }
    unnamed = fd >= 0;
    if (!unnamed)
        fd = OpenNew(PartialBackupPath(backupPath_), O_RDWR, 0600);
    backupFd_ = fd;
    return fd >= 0;
}

int SaveStream::NameBackupCopy(bool unnamed)
{
    const QByteArray backup = NativePath(backupPath_);
    if (unnamed)
        return ::linkat(AT_FDCWD, ProcName(backupFd_).constData(), AT_FDCWD, backup.constData(), AT_SYMLINK_FOLLOW) == 0
                   ? 0
                   : errno;
    return ::rename(NativePath(PartialBackupPath(backupPath_)).constData(), backup.constData()) == 0 ? 0 : errno;
}

FileError SaveStream::MakeBackup()
{
    // The record first, on the disk before any of the old bytes is copied; then the copy, into a file
    // without a name (or, where there is none such, the partial copy) that takes the backup's name only
    // when it is whole and on the disk. A save killed before that leaves no backup that could pass for the
    // old content: only its record and partial copy, which the next start, or the next save of a file of
    // this name, removes (RemoveUnfinishedBackup) and whose number it takes again.
    int failure = EEXIST;
    {
        const BackupFolderLock lock(backupFolder_);
        for (int number = 1; number <= MaxBackups && backupPath_.isEmpty(); ++number) {
            const QString name = files::BackupPath(backupFolder_, NameOf(target_), number);
            RemoveUnfinishedBackup(name);
            if (posix::Exists(name) || posix::Exists(BackupRecordPath(name)) || posix::Exists(PartialBackupPath(name)))
                continue;
            if (!MakeRecord(name) && errno != EEXIST) {
                failure = errno;
                break;
            }
        }
    }
    if (backupPath_.isEmpty())
        return BackupFolderError(failure);
    failure = WriteRecord();
    if (failure == 0)
        Reach(BackupStep::Recorded);
    bool unnamed = false;
    if (failure == 0 && !OpenBackupCopy(unnamed))
        failure = errno;
    if (failure == 0 && ::lseek(fd_, 0, SEEK_SET) != 0)
        failure = errno;
    bool kernelCopies = true;
    while (failure == 0) {
        const qint64 copied = posix::CopySlice(fd_, backupFd_, BackupSlice, kernelCopies);
        if (copied <= 0) {
            failure = int(-copied);
            break;
        }
        Reach(BackupStep::Copying);
    }
    if (failure == 0 && ::lseek(fd_, 0, SEEK_SET) != 0)
        failure = errno;
    if (failure == 0 && ::fdatasync(backupFd_) != 0)
        failure = errno;
    // The file is given up only for a backup that holds all of it.
    struct stat original, copy;
    if (failure == 0 && (::fstat(fd_, &original) != 0 || ::fstat(backupFd_, &copy) != 0 ||
                         original.st_size != copy.st_size))
        failure = EIO;
    if (failure == 0) {
        Reach(BackupStep::Copied);
        failure = NameBackupCopy(unnamed);
    }
    if (failure != 0) {
        if (backupFd_ >= 0) {
            ::close(backupFd_);
            if (!unnamed)
                ::unlink(NativePath(PartialBackupPath(backupPath_)).constData());
        }
        backupFd_ = -1;
        // Not named: the name is nobody's. The record goes.
        backupPath_.clear();
        RemoveBackup();
        return BackupFolderError(failure);
    }
    posix::SyncFolder(backupFolder_);
    return FileError::None;
}

void SaveStream::Write(QByteArrayView bytes)
{
    if (error_ != FileError::None || finished_ || fd_ < 0)
        return;
    // In place, the new bytes go over the old from the start, into the blocks the file has (and those
    // reserved ahead); the old bytes past the new end go when the save is committed.
    started_ = started_ || way_ == SaveWay::InPlace;
    if (const int failure = posix::WriteAll(fd_, bytes.constData(), bytes.size()))
        error_ = ErrorFromErrno(failure);
}

FileError SaveStream::Commit()
{
    if (finished_)
        return error_;
    if (fd_ < 0) {
        finished_ = true;
        return error_ != FileError::None ? error_ : FileError::Failed;
    }
    if (error_ == FileError::None && way_ == SaveWay::InPlace) {
        started_ = true;
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd_, end) != 0)
            error_ = ErrorFromErrno(errno);
    }
    if (error_ == FileError::None && ::fdatasync(fd_) != 0)
        error_ = ErrorFromErrno(errno);
    struct stat info;
    if (error_ == FileError::None && ::fstat(fd_, &info) == 0)
        stamp_ = posix::StampOfStat(info);
    if (error_ == FileError::None) {
        const int failure = posix::Close(fd_);
        fd_ = -1;
        error_ = ErrorFromErrno(failure);
    }
    if (error_ == FileError::None && way_ == SaveWay::Replace &&
        ::rename(NativePath(tempPath_).constData(), NativePath(target_).constData()) != 0)
        error_ = ErrorFromErrno(errno);
    if (error_ != FileError::None) {
        const FileError error = error_;
        Cancel();
        return error;
    }
    finished_ = true;
    if (way_ == SaveWay::Replace) {
        tempPath_.clear();
        posix::SyncFolder(FolderOf(target_));
    } else {
        // Removed while its record is still locked: no start takes a complete save's backup for one left
        // behind.
        RemoveBackup();
        ::close(backupFd_);
        backupFd_ = -1;
    }
    RemoveLeftTemps(target_);
    return FileError::None;
}

void SaveStream::Cancel()
{
    if (finished_)
        return;
    finished_ = true;
    if (way_ == SaveWay::Replace) {
        if (fd_ >= 0)
            ::close(fd_);
        if (!tempPath_.isEmpty())
            ::unlink(NativePath(tempPath_).constData());
        tempPath_.clear();
    } else if (!started_) {
        // Cut to the size it has: the blocks taken ahead past its end go back to the disk. The content
        // is as it was, and so are the times.
        struct stat info;
        if (reserved_ && fd_ >= 0 && ::fstat(fd_, &info) == 0) {
            ::ftruncate(fd_, info.st_size);
            ::futimens(fd_, openedTimes_);
        }
        RemoveBackup();
    } else if (RestoreFromBackup()) {
        RemoveBackup();
    }
    if (fd_ >= 0 && way_ == SaveWay::InPlace)
        ::close(fd_);
    fd_ = -1;
    if (backupFd_ >= 0)
        ::close(backupFd_);
    backupFd_ = -1;
    // A backup that could not be put back stays, with its record, for the next start to report.
    if (recordFd_ >= 0)
        ::close(recordFd_);
    recordFd_ = -1;
}

bool SaveStream::RestoreFromBackup()
{
    const int out = fd_ >= 0 ? fd_ : ::open(NativePath(target_).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return false;
    // Emptied first: the blocks of the part-written new content make room for the old one.
    const bool restored = ::ftruncate(out, 0) == 0 && ::lseek(out, 0, SEEK_SET) == 0 &&
                          ::lseek(backupFd_, 0, SEEK_SET) == 0 && posix::CopyRest(backupFd_, out) == 0 &&
                          ::fdatasync(out) == 0;
    if (out != fd_)
        ::close(out);
    return restored;
}

} // namespace platform::files
