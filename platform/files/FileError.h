#pragma once

#include <QString>
#include <QtGlobal>

// What the file calls report: why an access failed, and the mark by which a file's content is known again.
namespace platform::files {

enum class FileError {
    None,
    Missing,             // no such file; a reader also counts a folder, FIFO, device or socket as missing
    NotRegular,          // a writer found a folder, FIFO, device or socket where the file should be
    NoFolder,            // the folder that is to hold the file does not exist
    NoPermission,        // the file, its folder or the file system refuses the access
    NoSpace,             // the disk, or the user's share of it, is full
    NoSpaceForBackup,    // the folder that takes a save's backup of the old content is full
    NoBackupFolder,      // that folder is gone and cannot be made again, or a file stands in its place
    BackupFolderRefuses, // that folder takes no file: it is read-only, or closed to this user
    BackupFailed,        // the backup failed in that folder for another reason: an input or output error
    BackupFolderAppendOnly, // that folder has the append-only attribute: no backup made there could be removed
    Immutable,           // the file has the immutable attribute: nothing may change it
    AppendOnly,          // the file has the append-only attribute: it may only grow at its end
    InUse,               // another save (another copy of the program) writes the file at this moment
    NameTooLong,         // a name on the path, or the whole path, is longer than the file system takes
    TooManyLinks,        // the path's symbolic links go round in a circle or run too deep
    TooManyOpenFiles,    // this process, or the whole system, has as many files open as it may
    TooLarge,            // the file would outgrow what the file system or this process may write, or is
                         // larger than its reader takes
    UnsafeLink,          // the path goes through a symbolic link that another user may have put in a shared
                         // folder (one anybody may write in, with the sticky bit, as /tmp): a save never
                         // follows it
    Failed,              // any other failure of the system: an input or output error
};

// The reason that the system's error number `error` gives.
FileError ErrorFromErrno(int error);

// A file's size and modification time as the program last read or wrote them, and the file itself (its
// device and inode): a file whose stamp differs now has been changed by someone else since, or another file
// has taken its name, or the name's link leads elsewhere. Unknown (size -1) for a file that is not there.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool known() const { return size >= 0; }
    bool operator==(const FileStamp &) const = default;
    bool SameFile(const FileStamp &other) const { return device == other.device && inode == other.inode; }
};

// The stamp of the regular file at `path` (a symbolic link is followed); unknown for anything else.
FileStamp StampOf(const QString &path);

// Where the symbolic links of `path` lead: the file they name at last, or empty when `path` goes through no
// link (or its links cannot be followed).
QString LinkTargetOf(const QString &path);

// A symbolic link that a save refused to follow, and where it leads.
struct RefusedLink {
    QString link;
    QString target;
};

} // namespace platform::files
