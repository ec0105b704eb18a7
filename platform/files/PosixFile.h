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

// The calls below take a path in the system's own bytes (NativePath).

// Creates the file at `path`, which must not exist yet; `access` O_WRONLY or O_RDWR. -1, with errno set,
// when it cannot.
int OpenNew(const QByteArray &path, int access, mode_t mode);
// Creates a file without a name in `folder`, open for reading and writing, that NameUnnamed can name later;
// closed unnamed, it goes. -1, with errno set, when it cannot (EOPNOTSUPP: the folder's file system has no
// such files, or the system cannot name them without /proc).
int OpenUnnamed(const QByteArray &folder, mode_t mode);
// Gives the file without a name open as `fd` the name `path`, where no file is; the error number of a
// failure (EEXIST: a file is there), or 0.
int NameUnnamed(int fd, const QByteArray &path);

// What the append-only and immutable attributes (chattr +a, +i) let be done to a file or folder: anything,
// only adding (to a folder: new entries, none removed or renamed), or nothing.
enum class Attribute { None, AppendOnly, Immutable };
// The attribute of the file or folder at `path` (a symbolic link is followed); None where the system
// cannot tell.
Attribute AttributeOf(const QByteArray &path);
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
void SyncFolder(const QByteArray &folder);

} // namespace platform::files::posix
