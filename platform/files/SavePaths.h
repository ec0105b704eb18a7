#pragma once

#include "platform/files/FileError.h"

#include <QString>

// Where the file that a save writes stands. Internal to platform/files.
namespace platform::files {

// The folder of `path` as it is spelt: "." for a bare name.
QString FolderOf(const QString &path);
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
bool IsMountRoot(const QString &path);

} // namespace platform::files
