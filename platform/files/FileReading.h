#pragma once

#include "platform/files/FileError.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>

#include <sys/stat.h>

// One reading of a file that another program may change meanwhile: the file is opened once, every pass
// over it reads that same file and no more of it than it held when it was opened, and at the end the
// reading tells whether the file changed while it was read, so that a part is never taken for the whole.
namespace platform::files {

// How the file differs from what it was when it was opened.
struct FileChange {
    enum Kind {
        None,
        // Written meanwhile: grown, cut or rewritten.
        Changed,
        // The path names another file now, or none.
        Replaced,
    };
    Kind kind = None;
    // Its size when it was opened, and now (for Changed).
    qint64 sizeBefore = 0;
    qint64 sizeAfter = 0;
};

class FileReading {
public:
    // Opens the regular file at `path`; error() says why it did not.
    explicit FileReading(const QString &path);
    ~FileReading();
    FileReading(const FileReading &) = delete;
    FileReading &operator=(const FileReading &) = delete;

    FileError error() const { return error_; }
    // What every pass reads: the file's size, and its stamp, as it was opened.
    qint64 size() const { return qint64(opened_.st_size); }
    FileStamp stamp() const;

    // Reads the file from its start a slice of at most `sliceSize` bytes at a time, handing each to `take`
    // in turn, up to size(): never a byte that the file gained since. One that ends before (cut
    // meanwhile) ends the pass there without a failure: Change() tells it. The slice is valid only during
    // the call. Passes may run on any threads, several at once; what `take` throws ends the pass and
    // passes on.
    FileError ReadSlices(qint64 sliceSize, const std::function<void(QByteArrayView)> &take) const;

    // How the file differs now from what it was when it was opened: its size or times (a pass that met
    // its end early, or a byte beyond the size it had, counts too), or the file that the path names.
    FileChange Change() const;

private:
    QString path_;
    int fd_ = -1;
    FileError error_ = FileError::None;
    struct stat opened_ = {};
    // A pass met the end of the file before size().
    mutable std::atomic<bool> cut_ = false;
};

} // namespace platform::files
