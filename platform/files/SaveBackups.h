#pragma once

#include <QString>

// The names a save gives the files it leaves in the program's tmp/, the record that says whose old content
// a backup keeps, and the locks that tell a running save's files from those a killed save left. A save
// killed part way leaves them behind; the next start finds its backups by these names and puts the old
// content back where the record says.
namespace platform::files {

// The longest name the file systems take, in bytes.
constexpr qsizetype MaxNameBytes = 255;

// The longest start of `name` whose UTF-8 takes at most `maxBytes` bytes; a character is never cut.
QString CutName(const QString &name, qsizetype maxBytes);

// The file named after `fileName` in `folder` that ends with `suffix`: `<stem><suffix>` for `number` 1, else
// `<stem>.<number><suffix>`, the stem the name cut so that the file's name takes at most 250 bytes and a
// record's beside it, with up to five more, at most 255.
QString NumberedPath(const QString &folder, const QString &fileName, int number, const QString &suffix);

// The backup of the file named `fileName` in `folder`: its NumberedPath with ".bak".
QString BackupPath(const QString &folder, const QString &fileName, int number);

// The record beside a backup: its name with ".path".
QString BackupRecordPath(const QString &backupPath);

// The copy that becomes the backup once it is whole, where the folder takes no file without a name: the
// backup's name with ".part".
QString PartialBackupPath(const QString &backupPath);

// What a record holds: the file's absolute path in UTF-8, ending with a line end.
QByteArray BackupRecordText(const QString &filePath);

// The absolute path that the record at `recordPath` names: all of it before its last byte, a line end,
// so that any name the file system takes (a line end in it too) is kept. Empty when it is not a record:
// not a regular file, too long, not UTF-8, or not one absolute path ending with a line end.
QString ReadBackupRecord(const QString &recordPath);

// Whether a running save holds the file at `path`: a save holds a lock on its record from the moment
// the record is made to the moment it is removed, and the system lets go of it with a killed process.
// A file that cannot be locked for another reason than that (a file system without locks) is not held.
bool IsHeld(const QString &path);

// Held while a save picks its backup's name and makes its record, and while the program removes what
// killed saves left in the backup folder: a record just made, not yet locked, is never taken for one
// that a killed save left. Where the folder takes no lock, or another holder keeps it too long, both go
// on without it.
class BackupFolderLock {
public:
    explicit BackupFolderLock(const QString &folder);
    ~BackupFolderLock();
    BackupFolderLock(const BackupFolderLock &) = delete;
    BackupFolderLock &operator=(const BackupFolderLock &) = delete;

private:
    int fd_ = -1;
};

// Removes what a save left under the backup name `backupPath` when it was killed while its backup was
// not named yet (or no more): a record that no save holds and that has no backup beside it, and the
// partial copy. Nothing of the user's is in them: until the backup is named the file is not touched, and
// once it is removed the file is complete. A named backup and a held record stay. Whether anything was
// removed; to be called under the BackupFolderLock.
bool RemoveUnfinishedBackup(const QString &backupPath);

} // namespace platform::files
