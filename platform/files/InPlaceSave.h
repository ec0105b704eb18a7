#pragma once

#include "platform/files/FileError.h"
#include "platform/files/InPlaceBackup.h"
#include "platform/files/SavePaths.h"

#include <QByteArrayView>
#include <QString>

#include <ctime>
#include <optional>

struct stat;

namespace platform::files {

// A save that writes the new content into the file itself, where a new file would not be what the file is:
// another hard link shares it, its owner or group cannot be given to a new file, its folder takes no new
// file or lets none be renamed or removed, or it is a mount of its own. The old bytes go to a backup first
// (InPlaceBackup.h), which is removed once the new ones are complete and on the disk; a failed write puts
// them back, and a killed save leaves the backup and its record. The save holds a lock on the file itself
// while it runs, which the system drops with a killed process: a second save of the file is refused
// meanwhile (InUse). Internal to platform/files: SaveStream chooses the way.
class InPlaceSave {
public:
    // Opens `target` to take `size` bytes: makes sure, before any old byte is given up, that they can be
    // written (within this process's file-size limit, with the disk's room taken ahead), and copies the old
    // bytes to a backup in `backupFolder`, which is not there when `backupFolderThere` is false, and which
    // must let the backup be removed again (no append-only attribute). Nothing of the file changes yet.
    // Nothing, with the reason in `error`, when it cannot.
    static std::optional<InPlaceSave> Open(const SavePath &target, qint64 size, const QString &backupFolder,
                                           bool backupFolderThere, FileError &error);
    InPlaceSave(InPlaceSave &&other) noexcept;
    InPlaceSave &operator=(InPlaceSave &&) = delete;
    // Not committed: the file keeps its old content.
    ~InPlaceSave();

    const SavePath &Target() const { return target_; }
    // The file as it is now, with its identity: as it was found when the save opened it (or refreshed it),
    // unless something else has changed it since; the room taken ahead is the save's own and no change.
    FileStamp Now() const;
    // Takes the file again as it is now when another program has changed it since: its room ahead and its
    // backup are made anew, so that a failed write puts back what is there now. The reason of a failure.
    FileError Refresh();
    // Writes over the old bytes from the start; the error number of a failure, or 0.
    int Write(QByteArrayView bytes);
    // Writes the next `size` bytes of `in` the same way.
    int WriteFrom(int in, qint64 size);
    // Cuts the file where the writing ended, forces it to the disk and removes the backup; gives the stamp
    // of the file as written. On failure, the reason; the old content is then put back by Cancel.
    FileError Commit(FileStamp &stamp);
    // Gives the file back its old content: the backup's path when that could not be done, and the backup
    // then stays for the next start to report; else empty.
    QString Cancel();

private:
    InPlaceSave(const SavePath &target, int fd, int held, qint64 size, const QString &backupFolder);
    // Takes the room for the new content ahead and copies the old bytes to the backup, noting the file as it
    // was found first and as the save left it after.
    FileError Prepare(bool backupFolderThere);
    // Takes the room for `size_` bytes in the file ahead.
    FileError Reserve();

    SavePath target_;
    // Written through, and closed at the commit, so that a late write error is seen.
    int fd_ = -1;
    // The same open file, holding the lock to the save's end.
    int held_ = -1;
    qint64 size_ = 0;
    QString backupFolder_;
    std::optional<InPlaceBackup> backup_;
    // The file as it was found, and as the room taken ahead and the backup left it.
    FileStamp found_;
    FileStamp prepared_;
    // Whether a byte of the file may have been given up.
    bool started_ = false;
    bool reserved_ = false;
    // The file's access and modification times as it was found: a save dropped before the first byte is
    // written gives them back, so that taking room ahead does not pass for a change.
    struct timespec openedTimes_[2] = {};
};

} // namespace platform::files
