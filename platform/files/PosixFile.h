#pragma once

#include "platform/files/FileError.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The system calls under the file layer, each retried when a signal interrupts it. Internal to
// platform/files.
namespace platform::files::posix {

QByteArray NativePath(const QString &path);
FileStamp StampOfStat(const struct stat &info);

// Whether the entry at `path` is a regular file itself (a symbolic link is not followed).
bool IsRegularEntry(const QString &path);
// Whether anything is at `path`, a dangling symbolic link too.
bool Exists(const QString &path);

// Opens the regular file at `path` for reading; -1 with the reason in `error` otherwise. Anything but a
// regular file counts as missing and is never opened: opening a FIFO would wait for a writer.
int OpenRegularForReading(const QString &path, FileError &error, struct stat *info = nullptr);

// Creates the file at `path`, which must not exist yet; `access` O_WRONLY or O_RDWR. -1, with errno set,
// when it cannot.
int OpenNew(const QString &path, int access, mode_t mode);
// Takes the lock `operation` (LOCK_EX or LOCK_SH, with LOCK_NB) on the file; the error number of a
// refusal (EWOULDBLOCK: another holds it; ENOLCK and the like: the file system takes no lock), or 0.
int Lock(int fd, int operation);
// Writes all `size` bytes; the error number of the failure, or 0.
int WriteAll(int fd, const char *data, qint64 size);
// Copies at most `most` bytes of what is left of `in` to `out`: the number copied, 0 at the end of `in`,
// or minus the error number of a failure. `kernelCopies` starts true and turns false once the kernel
// cannot copy between these two files itself; pass the same one for every slice of a copy.
qint64 CopySlice(int in, int out, qint64 most, bool &kernelCopies);
// Copies the next `size` bytes of `in` to `out`; the error number of the failure, or 0. A copy that meets
// the end of `in` before (a file that shrank meanwhile) is a failure (EIO): it is never taken for whole.
int CopyExactly(int in, int out, qint64 size);
// Closes `fd`; the error number of a failed close (a late write error), or 0.
int Close(int fd);
// Forces a folder's entries (a new name, a rename) to the disk; failures are left to the file system.
void SyncFolder(const QString &folder);

} // namespace platform::files::posix
