#pragma once

#include "platform/files/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <limits>

// Whole-file access. Only regular files are read: a FIFO, a device or a socket counts as missing, so that
// a reader never waits on one or reads one without end.
namespace platform::files {

struct ReadResult {
    QByteArray bytes;
    FileError error = FileError::None;
    bool ok() const { return error == FileError::None; }
};

// Whether `path` names a regular file (a symbolic link is followed).
bool IsFile(const QString &path);
bool IsFolder(const QString &path);

// None when the regular file opens for reading, else why not (Missing also for a folder, FIFO, device or
// socket); the content is not examined.
FileError ReadAccess(const QString &path);

// The whole file; one of more than `maxSize` bytes is not read (TooLarge), so that a reader of small files
// is never given a huge one whole.
ReadResult ReadWhole(const QString &path, qint64 maxSize = std::numeric_limits<qint64>::max());

// The file's lines that fit in `maxSize` bytes: the whole file when it is no larger, else its bytes up to
// the last line end (LF or CR) within the limit, and the rest is left out; so that no line is read in part
// and no character of a multi-byte text is split. A larger file whose first line does not end within the
// limit gives no bytes. At most `maxSize` + 1 bytes are ever read.
ReadResult ReadLeadingLines(const QString &path, qint64 maxSize);

// Reads the whole file a slice of at most `sliceSize` bytes at a time, handing each to `take` in turn, so
// that a large file is never held whole. The slice is valid only during the call: one buffer serves every
// slice. `stamp`, when given, receives the stamp of the file as it was opened for this read. May run on any
// thread; what `take` throws ends the read and passes on, the file closed.
FileError ReadSlices(const QString &path, qint64 sliceSize, const std::function<void(QByteArrayView)> &take,
                     FileStamp *stamp = nullptr);

// Replaces the file at `path` with `bytes` at once, a new file renamed over it (QSaveFile), for a small file
// of the program's own: a reader finds the old content or the new, never a part. False when a byte could
// not be written (a full disk), which leaves the old file as it was.
bool ReplaceWhole(const QString &path, QByteArrayView bytes);

// Writes `bytes` as the whole file the way every save does (SaveStream, with `backupFolder` for the backup
// of a file written in place): the file keeps what it is, and a failure at any point leaves its old content.
FileError WriteWhole(const QString &path, QByteArrayView bytes, const QString &backupFolder = QString());

} // namespace platform::files
