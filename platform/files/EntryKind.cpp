/*
 * Asks stat, which follows symbolic links, what a path names and sorts the mode into an EntryKind;
 * an empty path counts as ENOENT without a call, and any failure gives Missing.
 */
#include "platform/files/EntryKind.h"

#include "platform/files/PosixFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform::files {

EntryKind KindOf(const QString &path, FileError *refusal)
{
    struct stat info;
    const int failure = path.isEmpty() ? ENOENT : ::stat(posix::NativePath(path).constData(), &info) == 0 ? 0 : errno;
    if (refusal)
        *refusal = failure == ENOENT || failure == ENOTDIR ? FileError::Missing : ErrorFromErrno(failure);
    if (failure != 0)
        return EntryKind::Missing;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    if (S_ISFIFO(info.st_mode))
        return EntryKind::Fifo;
    if (S_ISSOCK(info.st_mode))
        return EntryKind::Socket;
    // Every other mode, a character or block device among them, falls through to Device.
    return EntryKind::Device;
}

} // namespace platform::files
