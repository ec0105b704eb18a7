#pragma once

#include <QString>

// Where the file that a save writes stands. Internal to platform/files.
namespace platform::files {

// The folder of `path` as it is spelt: "." for a bare name.
QString FolderOf(const QString &path);
QString NameOf(const QString &path);
// The absolute spelling of `path`, as a backup's record names its file.
QString Absolute(const QString &path);

// The file that `path` stands for once its symbolic links are followed; a missing target is a file still to
// be made. `error` is the error number of a link that cannot be followed, or 0.
QString FollowLinks(const QString &path, int &error);

// Whether the file at `path` is a mount of its own (one file bind-mounted over another, as containers mount
// /etc/hosts): no other file can take its place. False where the system cannot tell.
bool IsMountRoot(const QString &path);

} // namespace platform::files
