/*
 * Clears what killed in-place saves left half made, lists the whole backups they left, and writes
 * one back over its file. Each backup "x.bak" is paired with its record through BackupRecordPath.
 * The listing skips any backup whose record IsHeld reports, and putting back goes through
 * SaveStream, as any save does.
 */
#include "platform/files/LeftBackups.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SaveBackups.h"
#include "platform/files/SaveStream.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <unistd.h>

namespace platform::files {
namespace {

constexpr qint64 PutBackSlice = 1 << 20;

} // namespace

int RemoveUnfinishedBackups(const QString &folder)
{
    const QDir dir(folder);
    const BackupFolderLock lock(folder);
    QSet<QString> backups;
    // ".path" and ".part" both have five characters, so "a.bak.path" and "a.bak.part" both become
    // "a.bak", which the set holds only once.
    for (const QString &name : dir.entryList({QStringLiteral("*.bak.path"), QStringLiteral("*.bak.part")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        backups.insert(dir.absoluteFilePath(name.chopped(5)));
    // Counts each distinct name for which RemoveUnfinishedBackup reports true.
    return int(std::ranges::count_if(backups, RemoveUnfinishedBackup));
}

QList<LeftBackup> FindLeftBackups(const QString &folder)
{
    QList<LeftBackup> left;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.bak")}, QDir::Files | QDir::Hidden | QDir::System,
                                            QDir::Name);
    for (const QString &name : names) {
        const QString backup = dir.absoluteFilePath(name);
        const QString record = BackupRecordPath(backup);
        if (!posix::IsRegularEntry(backup) || IsHeld(record))
            continue;
        // A backup whose record is missing or not a regular entry is still listed, with an empty
        // file.
        left.append({backup, posix::IsRegularEntry(record) ? ReadBackupRecord(record) : QString()});
    }
    return left;
}

FileError PutBack(const LeftBackup &left, const QString &backupFolder)
{
    if (left.file.isEmpty())
        return FileError::Missing;
    // The size is only the room to take ahead; max keeps it from going below 0.
    OpenedSave opened = SaveStream::Open(left.file, std::max<qint64>(0, StampOf(left.backup).size), backupFolder);
    if (!opened.stream)
        return opened.error;
    // Put back only whole: a backup that shrinks while it is read leaves the file as it was.
    FileStamp read;
    qint64 taken = 0;
    const FileError reading = ReadSlices(
        left.backup, PutBackSlice,
        [&](QByteArrayView slice) {
            opened.stream->Write(slice);
            taken += slice.size();
        },
        &read);
    // The count of bytes written must equal the size ReadSlices reports; on a mismatch the
    // function returns before Commit.
    if (reading != FileError::None || taken != read.size)
        return FileError::Failed;
    if (const FileError error = std::move(*opened.stream).Commit().error; error != FileError::None)
        return error;
    // As a completed save leaves them: the backup first, then its record.
    ::unlink(posix::NativePath(left.backup).constData());
    ::unlink(posix::NativePath(BackupRecordPath(left.backup)).constData());
    return FileError::None;
}

} // namespace platform::files
