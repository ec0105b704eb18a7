#pragma once

#include "platform/files/FileError.h"

#include <QByteArrayView>
#include <QString>

#include <ctime>
#include <functional>

struct stat;

// Writing a file's new content as it comes, slice by slice, so that it is never held whole, without ever
// losing both the old content and the new.
namespace platform::files {

// How the new bytes take the old ones' place.
enum class SaveWay {
    // Into a new file beside the old one, renamed over it at the end: a failure or a kill at any moment
    // leaves the old file as it was. Mode, owner, group and extended attributes are carried over.
    Replace,
    // Into the file itself, where a new file would not be what the file is: another hard link shares it,
    // its owner or group cannot be given to a new file, or its folder takes no new file. The old bytes go
    // to a backup first (see SaveBackups.h), which is removed once the new ones are complete and on the
    // disk; a failed write puts them back, and a killed save leaves the backup and its record. The save
    // holds a lock on the file itself and on the backup's record while it runs, which the system drops
    // with a killed process: a second save of the file is refused meanwhile (InUse), and the start of
    // another copy passes the backup by (LeftBackups).
    InPlace,
};

// The moments of an in-place save's backup: its record on the disk, each slice of the old bytes copied,
// and the whole copy on the disk before it takes the backup's name. The file itself is not touched yet.
enum class BackupStep { Recorded, Copying, Copied };
// While a hook is set, each step is told to it as it is reached, so that a test can stop a save there as
// a kill at that moment would.
void SetBackupStepHook(std::function<void(BackupStep)> hook);

// A symbolic link is followed: its target is written and the link stays. A stream may be used on any
// thread, by one at a time: the open writes its preview copy on its reader thread.
//
//     SaveStream stream(path, backups);
//     if (stream.Open(size) == FileError::None) { stream.Write(a); stream.Write(b); error = stream.Commit(); }
class SaveStream {
public:
    // `backupFolder` takes the in-place way's backup (named after the file); empty: the system's
    // temporary folder. It is made again when it has gone.
    explicit SaveStream(const QString &path, const QString &backupFolder = QString());
    // A stream neither committed nor cancelled is cancelled.
    ~SaveStream();
    SaveStream(const SaveStream &) = delete;
    SaveStream &operator=(const SaveStream &) = delete;

    // Chooses the way and gets ready to write the new content, `size` bytes long. In place, it makes sure
    // before any old byte is given up that they can be written (within this process's file-size limit,
    // with the disk's room taken ahead), and copies the old bytes to the backup, whole and on the disk.
    // Nothing of the file changes yet, in either way.
    FileError Open(qint64 size);
    SaveWay Way() const { return way_; }
    // In place, the bytes go over the old ones from the start; what is left of the old ones past the new
    // end goes at Commit.
    void Write(QByteArrayView bytes);
    // The reason of the first failure so far.
    FileError Error() const { return error_; }
    // Makes the bytes written the file's content, on the disk; on failure the old content stays (put
    // back from the backup in place) and the reason of the first failure is returned.
    FileError Commit();
    // Drops what was written: the file keeps its old content.
    void Cancel();

    // The stamp of the file as written, after a successful Commit.
    FileStamp Stamp() const { return stamp_; }
    // The backup of the in-place way while the save runs; empty otherwise.
    QString BackupPath() const { return backupPath_; }

private:
    FileError OpenForReplace(bool exists, const struct stat &info);
    FileError OpenInPlace(qint64 size);
    // Takes the room for `size` bytes in the file, which is written in place.
    FileError Reserve(qint64 size);
    // Makes the record of the backup `backup`, locked, and takes its name; false, with errno set, when it
    // cannot.
    bool MakeRecord(const QString &backup);
    // Writes the record's text and forces it to the disk; the error number of a failure, or 0.
    int WriteRecord();
    // Copies the old bytes from the open file to a new backup with its record.
    FileError MakeBackup();
    // Opens the file that takes the copy: one without a name where the folder has such files and the
    // system can name them later, else the partial copy; false, with errno set, when neither opens.
    bool OpenBackupCopy(bool &unnamed);
    // Gives the whole copy the backup's name.
    int NameBackupCopy(bool unnamed);
    // Removes the backup, then its record.
    void RemoveBackup();
    bool RestoreFromBackup();

    QString path_;
    QString backupFolder_;
    // Whether the backup folder is there: it is made again at the open when it has gone.
    bool backupFolderThere_ = false;
    // The file that is written: the path with its links followed.
    QString target_;
    QString tempPath_;
    QString backupPath_;
    QString recordPath_;
    SaveWay way_ = SaveWay::Replace;
    int fd_ = -1;
    int backupFd_ = -1;
    int recordFd_ = -1;
    bool started_ = false;
    bool reserved_ = false;
    // In place, the file's access and modification times as it was opened: a save dropped before the
    // first byte is written gives them back, so that taking room ahead does not pass for a change.
    struct timespec openedTimes_[2] = {};
    bool finished_ = false;
    FileError error_ = FileError::None;
    FileStamp stamp_;
};

} // namespace platform::files
