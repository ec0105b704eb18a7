#pragma once

#include "platform/files/FileError.h"
#include "platform/files/InPlaceSave.h"
#include "platform/files/ReplacingSave.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

// Writing a file's new content as it comes, slice by slice, so that it is never held whole, without ever
// losing both the old content and the new.
namespace platform::files {

// How the new bytes take the old ones' place: into a new file renamed over the old one (ReplacingSave.h),
// or into the file itself, its old bytes kept in a backup meanwhile (InPlaceSave.h).
enum class SaveWay { Replace, InPlace };

// How a save ended.
struct SaveEnd {
    FileError error = FileError::None;
    // The stamp of the file as written.
    FileStamp stamp;
    // Where the old content stays when a failed write in place could not put it back; else empty.
    QString keptBackup;
};

struct OpenedSave;

// A save on its way, in the way chosen as it opened. A symbolic link is followed: its target is written and
// the link stays. A stream may be used on any thread, by one at a time (a document's open writes its
// preview copy on its reader thread). One that goes without a commit is cancelled: the file keeps its old
// content.
//
//     OpenedSave opened = SaveStream::Open(path, size, backups);
//     if (!opened.stream) return opened.error;
//     opened.stream->Write(a);
//     opened.stream->Write(b);
//     return std::move(*opened.stream).Commit().error;
class SaveStream {
public:
    // Chooses the way for the file at `path` and gets ready to write its new content, `size` bytes long:
    // in place when the file has another hard link, is a mount of its own, or cannot be replaced by a new
    // file that is what it is. Nothing of the file changes yet. `backupFolder` takes the in-place way's
    // backup (named after the file); empty: the system's temporary folder. It is made again when it has
    // gone.
    static OpenedSave Open(const QString &path, qint64 size, const QString &backupFolder = QString());

    SaveStream(SaveStream &&) noexcept = default;
    SaveStream &operator=(SaveStream &&) = delete;

    SaveWay Way() const { return std::holds_alternative<InPlaceSave>(way_) ? SaveWay::InPlace : SaveWay::Replace; }
    // In place, the bytes go over the old ones from the start; what is left of the old ones past the new
    // end goes at the commit.
    void Write(QByteArrayView bytes);
    // The reason of the first failure so far.
    FileError Error() const { return error_; }
    // Makes the bytes written the file's content, on the disk, and ends the stream; on failure the old
    // content stays (put back from the backup in place). A rename that the system refuses for a reason
    // that writing in place avoids (the file is a mount of its own, the new file was removed meanwhile)
    // writes the complete new content in place instead.
    SaveEnd Commit() &&;

private:
    SaveStream(std::variant<ReplacingSave, InPlaceSave> way, const QString &backupFolder, bool backupFolderThere);
    // Ends a replacing save: renamed over the file, or written in place where the rename is refused.
    SaveEnd Replace(ReplacingSave &save);

    std::variant<ReplacingSave, InPlaceSave> way_;
    FileError error_ = FileError::None;
    // Where a replacing save that ends in place keeps its backup, and whether that folder is there.
    QString backupFolder_;
    bool backupFolderThere_;
};

// A save as it opened: its stream, or the reason why there is none.
struct OpenedSave {
    std::optional<SaveStream> stream;
    FileError error = FileError::None;
};

} // namespace platform::files
