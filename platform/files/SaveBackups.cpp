#include "platform/files/SaveBackups.h"

#include "platform/files/PosixFile.h"
#include "platform/files/WholeFile.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// Room for a record's ending (".path", ".doc") after the longest name.
constexpr qsizetype MaxNumberedNameBytes = MaxNameBytes - 5;
// A path the system takes is at most 4096 bytes; the line end comes after.
constexpr qint64 MaxRecordBytes = 4097;
// How long the backup folder's lock is waited for: its holders keep it for a few system calls.
constexpr int FolderLockWaitMs = 2000;

} // namespace

QString CutName(const QString &name, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype at = 0;
    while (at < name.size()) {
        const char32_t c = name.at(at).isHighSurrogate() && at + 1 < name.size() && name.at(at + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(name.at(at), name.at(at + 1))
                               : char32_t(name.at(at).unicode());
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        at += c >= 0x10000 ? 2 : 1;
    }
    return name.left(at);
}

QString NumberedPath(const QString &folder, const QString &fileName, int number, const QString &suffix)
{
    const QString ending = (number == 1 ? QString() : u'.' + QString::number(number)) + suffix;
    return folder + u'/' + CutName(fileName, MaxNumberedNameBytes - ending.toUtf8().size()) + ending;
}

QString BackupPath(const QString &folder, const QString &fileName, int number)
{
    return NumberedPath(folder, fileName, number, QStringLiteral(".bak"));
}

QString BackupRecordPath(const QString &backupPath)
{
    return backupPath + QStringLiteral(".path");
}

QString PartialBackupPath(const QString &backupPath)
{
    return backupPath + QStringLiteral(".part");
}

QByteArray BackupRecordText(const QString &filePath)
{
    return filePath.toUtf8() + '\n';
}

QString ReadBackupRecord(const QString &recordPath)
{
    const ReadResult read = ReadWhole(recordPath, MaxRecordBytes);
    if (!read.ok() || !read.bytes.startsWith('/') || !read.bytes.endsWith('\n') || read.bytes.contains('\0'))
        return {};
    const QByteArray path = read.bytes.chopped(1);
    const QString text = QString::fromUtf8(path);
    return text.toUtf8() == path ? text : QString();
}

bool IsHeld(const QString &path)
{
    int fd;
    do
        fd = ::open(posix::NativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    int locked;
    do
        locked = ::flock(fd, LOCK_SH | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    const bool held = locked != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

BackupFolderLock::BackupFolderLock(const QString &folder)
{
    fd_ = ::open(posix::NativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    const QDeadlineTimer deadline(FolderLockWaitMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        QThread::msleep(2);
    }
}

BackupFolderLock::~BackupFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RemoveUnfinishedBackup(const QString &backupPath)
{
    const QString record = BackupRecordPath(backupPath);
    const QString partial = PartialBackupPath(backupPath);
    const bool recorded = posix::IsRegularEntry(record);
    if (recorded && (IsHeld(record) || posix::Exists(backupPath)))
        return false;
    // The partial copy first: a kill between the two leaves the record, which the next look removes. A
    // partial copy without a record is no running save's: a save makes its record before it.
    const bool partialRemoved = posix::IsRegularEntry(partial) && ::unlink(posix::NativePath(partial).constData()) == 0;
    const bool recordRemoved = recorded && ::unlink(posix::NativePath(record).constData()) == 0;
    return partialRemoved || recordRemoved;
}

} // namespace platform::files
