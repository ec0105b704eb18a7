#include "platform/files/ReplacingSave.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveBackups.h"
#include "platform/files/SavePaths.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

using posix::NativePath;

namespace {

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
QByteArray TempName(const QByteArray &stem)
{
    const QByteArray start =
        stem + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(RandomDigits, '0');
    return start + TempCheck(start) + '~';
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

bool SameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the hidden file `name` in the folder `folderFd` when no save holds it. The lock is held across
// the removal, and the name checked to be the file locked: a save that makes its hidden file and a
// clean-up that looks at it meanwhile never both go on.
void RemoveIfLeft(int folderFd, const char *name)
{
    int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A hidden file given the mode of a file its owner may write but not read.
    if (fd < 0 && errno == EACCES)
        fd = ::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat open, named;
    // A file system that takes no lock has none to show: the file is taken for left.
    if (posix::Lock(fd, LOCK_EX | LOCK_NB) != EWOULDBLOCK && ::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(open, named))
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

// Gives the new file at `to` the extended attributes of the file at `source` (access lists, labels); false
// when one of them cannot be given.
bool CopyAttributes(const QByteArray &source, int to)
{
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
bool GiveIdentity(int fd, const QByteArray &original, const struct stat &info)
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

} // namespace

std::optional<ReplacingSave> ReplacingSave::Open(const SavePath &target, const struct stat *existing,
                                                 const QString &backupFolder, FileError &error)
{
    const QByteArray folder = FolderOf(target.native);
    const QByteArray stem = NativePath(TempStem(NameOf(target.spelt)));
    // A new file is readable by nobody else until it has the old one's mode.
    const mode_t mode = existing ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = folder + '/' + TempName(stem);
        const int fd = posix::OpenNew(temp, O_RDWR, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = errno != ENOENT                          ? ErrorFromErrno(errno)
                    : FolderOf(target.spelt) == backupFolder ? FileError::NoBackupFolder
                                                             : FileError::NoFolder;
            return std::nullopt;
        }
        ReplacingSave save(target, temp, fd);
        int failure = 0;
        if (!save.Hold(failure)) {
            // A clean-up took the file first: another name is tried. A descriptor that could not be had
            // would be refused again.
            if (failure == 0)
                continue;
            error = ErrorFromErrno(failure);
            return std::nullopt;
        }
        if (existing && !GiveIdentity(fd, target.native, *existing)) {
            error = FileError::NoPermission;
            return std::nullopt;
        }
        error = FileError::None;
        return save;
    }
    error = FileError::Failed;
    return std::nullopt;
}

std::optional<ReplacingSave> ReplacingSave::OpenUnnamed(const SavePath &target, FileError &error)
{
    // Nobody else sees the file, so no clean-up can take it for one left, and it needs no lock.
    const int fd = posix::OpenUnnamed(FolderOf(target.native), 0666);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return std::nullopt;
    }
    ReplacingSave save(target, QByteArray(), fd);
    save.unnamed_ = true;
    save.held_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (save.held_ < 0) {
        error = ErrorFromErrno(errno);
        return std::nullopt;
    }
    error = FileError::None;
    return save;
}

ReplacingSave::ReplacingSave(const SavePath &target, const QByteArray &temp, int fd)
    : target_(target), temp_(temp), fd_(fd)
{
}

ReplacingSave::ReplacingSave(ReplacingSave &&other) noexcept
    : target_(std::move(other.target_)), temp_(std::exchange(other.temp_, QByteArray())),
      fd_(std::exchange(other.fd_, -1)), held_(std::exchange(other.held_, -1)), unnamed_(other.unnamed_)
{
}

ReplacingSave::~ReplacingSave()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Removed while it is still held.
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
    if (held_ >= 0)
        ::close(held_);
}

bool ReplacingSave::Hold(int &failure)
{
    held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (held_ < 0) {
        failure = errno;
        return false;
    }
    // A file system that takes no lock lets the save go on without it.
    if (posix::Lock(held_, LOCK_EX | LOCK_NB) == EWOULDBLOCK)
        return false;
    struct stat open, named;
    return ::fstat(held_, &open) == 0 && ::lstat(temp_.constData(), &named) == 0 && SameFile(open, named);
}

int ReplacingSave::Write(QByteArrayView bytes)
{
    return posix::WriteAll(fd_, bytes.constData(), bytes.size());
}

int ReplacingSave::WriteFrom(int in, qint64 size)
{
    return posix::CopyExactly(in, fd_, size);
}

FileError ReplacingSave::Finish(FileStamp &stamp)
{
    struct stat info;
    if (::fdatasync(fd_) != 0 || ::fstat(fd_, &info) != 0)
        return ErrorFromErrno(errno);
    stamp = posix::StampOfStat(info);
    const int closed = posix::Close(std::exchange(fd_, -1));
    return ErrorFromErrno(closed);
}

int ReplacingSave::TakePlace()
{
    if (unnamed_) {
        if (const int refusal = posix::NameUnnamed(held_, target_.native))
            return refusal;
    } else if (::rename(temp_.constData(), target_.native.constData()) != 0) {
        return errno;
    }
    temp_.clear();
    posix::SyncFolder(FolderOf(target_.native));
    return 0;
}

int ReplacingSave::Content()
{
    return ::lseek(held_, 0, SEEK_SET) == 0 ? held_ : -1;
}

void RemoveLeftTemps(const SavePath &target)
{
    // The names are read as they are, without a look at each entry that does not bear the mark: a folder
    // of many files costs little.
    const QByteArray stem = NativePath(TempStem(NameOf(target.spelt)));
    DIR *entries = ::opendir(FolderOf(target.native).constData());
    if (entries == nullptr)
        return;
    const int folderFd = ::dirfd(entries);
    while (const dirent *entry = ::readdir(entries))
        if (IsTempOf(entry->d_name, stem))
            RemoveIfLeft(folderFd, entry->d_name);
    ::closedir(entries);
}

} // namespace platform::files
