#pragma once

#include "platform/files/FileError.h"

#include <QByteArray>
#include <QString>

// Where the file that a save writes stands. Internal to platform/files.
namespace platform::files {

// A save's path as the file layer takes it at its door: spelt as the program spells it, for what is said
// and recorded, and in the system's own bytes, turned once, for every call on the save's way.
struct SavePath {
    SavePath() = default;
    explicit SavePath(const QString &path);

    QString spelt;
    QByteArray native;
};

// The folder of `path` as it is spelt, or of its bytes: "." for a bare name.
template <typename Path>
Path FolderOf(const Path &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? Path(".") : slash == 0 ? Path("/") : path.left(slash);
}
QString NameOf(const QString &path);
// The absolute spelling of `path`, as a backup's record names its file.
QString Absolute(const QString &path);

// The file that `path` stands for once the symbolic links on its way are followed, as the system follows
// them, spelt without links; a missing target is a file still to be made.
struct FollowedPath {
    QString target;
    // The error number of a link that cannot be followed, or 0.
    int error = 0;
    // Whether a link was followed on the way.
    bool throughLink = false;
    // The link refused, when `guardShared` refused one (error is then EPERM).
    RefusedLink refused;
};
// With `guardShared`, a link is followed as the system's guard for shared folders (protected_symlinks)
// follows it, whether or not that guard is on: a link in a folder that anybody may write in and that has
// the sticky bit (as /tmp) is followed only when it belongs to this user or to the folder's owner. Anybody
// else may have put it there in place of a file of theirs, to lead a save into a file of this user's.
FollowedPath FollowLinks(const QString &path, bool guardShared);

// Whether the file at `path` is a mount of its own (one file bind-mounted over another, as containers mount
// /etc/hosts): no other file can take its place. False where the system cannot tell.
bool IsMountRoot(const QByteArray &path);

} // namespace platform::files
