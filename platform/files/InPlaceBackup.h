#pragma once

#include "platform/files/FileError.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform::files {

// The moments of the making of an in-place save's backup: its record on the disk, each slice of the old
// bytes copied, and the whole copy on the disk before it takes the backup's name. The file itself is not
// touched yet.
enum class BackupStep { Recorded, Copying, Copied };
// While a hook is set, each step is told to it as it is reached, so that a test can stop a save there as
// a kill at that moment would.
void SetBackupStepHook(std::function<void(BackupStep)> hook);

// The old bytes of a file that is written in place, copied to the backup folder before any of them is
// given up, with the record that names the file (SaveBackups.h). The record is locked from its making to
// the end of the save (with the process at the latest), so that no look for what killed saves left takes
// it for one of theirs. Internal to platform/files.
class InPlaceBackup {
public:
    // Copies all that the open file `file` (the file at `target`) holds to a new backup in `folder`, whole
    // and on the disk, with its record. Nothing, with the reason in `error`, when it cannot: a failure in
    // the folder names the folder.
    static std::optional<InPlaceBackup> Make(int file, const QString &target, const QString &folder,
                                             FileError &error);
    InPlaceBackup(InPlaceBackup &&other) noexcept;
    InPlaceBackup &operator=(InPlaceBackup &&) = delete;
    // Lets go of the backup and its record as they are: one that was not removed stays for the next start
    // to report.
    ~InPlaceBackup();

    const QString &Path() const { return path_; }
    // Writes the old bytes back over the open file `file`, emptied first, and forces them to the disk;
    // false when they could not all be written (a backup that has lost bytes meanwhile is never put back
    // as whole).
    bool PutBack(int file);
    // Removes the backup, then its record, while the record is still locked: no start takes a complete
    // save's backup for one left behind.
    void Remove();

private:
    InPlaceBackup(const QString &path, int recordFd);
    // Writes the record and copies the file to the backup, named once it is whole; the error number of a
    // failure, which leaves the backup's name untaken, or 0.
    int Copy(int file, const QString &target);

    QString path_;
    int recordFd_ = -1;
    // The copy, open to be read back.
    int copyFd_ = -1;
    // The bytes the copy holds: all of the file's as the copy was made.
    qint64 size_ = 0;
};

} // namespace platform::files
