#pragma once

#include "platform/files/FileError.h"
#include "platform/files/SavePaths.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct stat;

namespace platform::files {

// A save that writes the new content into a hidden file beside the file, renamed over it at the end: a
// failure or a kill at any moment leaves the old file as it was. Mode, owner, group and extended attributes
// are carried over. The save holds a lock on its hidden file from the moment it is made to its end, so
// that the clean-up of another save of the file (another copy of the program) never takes it for one that
// a killed save left. Internal to platform/files: SaveStream chooses the way.
class ReplacingSave {
public:
    // Makes the hidden file for `target`: one still to be made when `existing` is null, else the file that
    // `existing` describes, whose identity the hidden file takes. A missing folder is `backupFolder` itself
    // when the target is in it. Nothing, with the reason in `error`, when the hidden file cannot be made or
    // given the identity.
    static std::optional<ReplacingSave> Open(const SavePath &target, const struct stat *existing,
                                             const QString &backupFolder, FileError &error);
    // Makes a file without a name for `target`, a file still to be made in a folder that lets no file in it
    // be renamed or removed (append-only), where a hidden file could neither take the target's name nor go:
    // it takes the name at the end, unless a file has taken it meanwhile (EEXIST), and goes with the save
    // otherwise. Nothing, with the reason in `error`, when it cannot be made.
    static std::optional<ReplacingSave> OpenUnnamed(const SavePath &target, FileError &error);
    ReplacingSave(ReplacingSave &&other) noexcept;
    ReplacingSave &operator=(ReplacingSave &&) = delete;
    // Removes the hidden file unless it has taken the target's place.
    ~ReplacingSave();

    const SavePath &Target() const { return target_; }
    // The error number of a failure, or 0.
    int Write(QByteArrayView bytes);
    // Writes the next `size` bytes of `in` the same way.
    int WriteFrom(int in, qint64 size);
    // Makes what was written whole and on the disk, and gives its stamp; the reason of a failure.
    FileError Finish(FileStamp &stamp);
    // Renames the finished hidden file over the target, or names the file without a name; the error number
    // of a refusal, or 0.
    int TakePlace();
    // The finished hidden file, open for reading from its start, or -1: the whole new content, for a save
    // that writes it another way when the rename is refused.
    int Content();

private:
    ReplacingSave(const SavePath &target, const QByteArray &temp, int fd);
    // Takes the lock on the hidden file and makes sure that no clean-up removed it before; false when one
    // did, or holds it to remove it, and false with the error number in `failure` when the descriptor
    // that holds the lock cannot be had.
    bool Hold(int &failure);

    SavePath target_;
    // The hidden file, until it has taken the target's place; empty for a file without a name.
    QByteArray temp_;
    // Written through, and closed when finished, so that a late write error is seen before the rename.
    int fd_ = -1;
    // The same open file, holding its lock to the end (and a file without a name there to be named).
    int held_ = -1;
    bool unnamed_ = false;
};

// Removes the hidden files that earlier replacing saves of `target`, killed part way, left beside it, and
// nothing else: a hidden file whose save still runs, in this copy of the program or another, is held.
void RemoveLeftTemps(const SavePath &target);

} // namespace platform::files
