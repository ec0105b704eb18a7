#pragma once

#include "platform/files/FileError.h"
#include "platform/files/InPlaceSave.h"
#include "platform/files/ReplacingSave.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// Writing a file's new content as it comes, slice by slice, so that it is never held whole, without ever
// losing both the old content and the new.
namespace platform::files {

// How the new bytes take the old ones' place: into a new file renamed over the old one (ReplacingSave.h),
// or into the file itself, its old bytes kept in a backup meanwhile (InPlaceSave.h).
enum class SaveWay { Replace, InPlace };

// What a save expects the file at its path to be at the moment it gives the file's old content up, and
// whom it asks when the path leads to something else then. A look made earlier (before a question, a
// dialog, any event loop) is stale by then: another program may have written the file meanwhile.
struct SaveGuard {
    // The file as the caller last knew it; unknown when no file was there.
    FileStamp expected;
    // Asked with the stamp of the file that the path leads to now, whether to write over it: true to
    // write. It may run an event loop (a question to the user): the file is looked at again once it
    // returns, and a file changed while it ran is asked about anew. A file that has gone is not asked
    // about: nothing of it is lost.
    std::function<bool(const FileStamp &found)> approve;
};

// How a save ended.
struct SaveEnd {
    FileError error = FileError::None;
    // The guard's question was answered No: nothing was written.
    bool declined = false;
    // The stamp of the file as written.
    FileStamp stamp;
    // Where the old content stays when a failed write in place could not put it back; else empty.
    QString keptBackup;
    // The link that an UnsafeLink failure refused to follow.
    RefusedLink refusedLink;
};

struct OpenedSave;

// A save on its way, in the way chosen as it opened. Symbolic links are followed: their target is written
// and the links stay, except a link in a shared folder that may be another user's (UnsafeLink). A stream may
// be used on any thread, by one at a time. One that goes without a commit is cancelled: the file keeps its
// old content.
//
//     OpenedSave opened = SaveStream::Open(path, size, backups);
//     if (!opened.stream) return opened.error;
//     opened.stream->Write(a);
//     opened.stream->Write(b);
//     return std::move(*opened.stream).Commit().error;
class SaveStream {
public:
    // Chooses the way for the file at `path` and gets ready to write its new content, `size` bytes long:
    // in place when the file has another hard link, is a mount of its own, cannot be replaced by a new
    // file that is what it is, or is in a folder that lets no file in it be renamed or removed (the
    // append-only or immutable attribute), where a new file is made without a name and named at the end.
    // A file with either attribute itself is refused. Nothing of the file changes yet. `backupFolder`
    // takes the in-place way's backup (named after the file); empty: the system's temporary folder. It is
    // made again when it has gone. With a `guard`, the file is looked at once more at the last moment
    // before its old content is given up: in place before the first byte is written over, else before the
    // new file is renamed over.
    static OpenedSave Open(const QString &path, qint64 size, const QString &backupFolder = QString(),
                           std::optional<SaveGuard> guard = std::nullopt);

    SaveStream(SaveStream &&) noexcept = default;
    SaveStream &operator=(SaveStream &&) = delete;

    SaveWay Way() const { return std::holds_alternative<InPlaceSave>(way_) ? SaveWay::InPlace : SaveWay::Replace; }
    // Gets ready for the first byte: in place, the file's old content is given up from here, so the guard
    // looks at the file now (and, when the path has come to lead to another file, the stream starts again
    // there, which may change its way). The first Write calls it when the caller has not. False when
    // writing cannot go on: the guard's question was answered No, or a failure (Error()).
    bool Begin();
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
    using Writer = std::variant<ReplacingSave, InPlaceSave>;

    SaveStream(Writer way, const QString &path, qint64 size, std::optional<SaveGuard> guard, const QString &backupFolder,
               bool backupFolderThere);
    // Writes the next `size` bytes of `in`.
    void WriteFrom(int in, qint64 size);
    // Asks the guard about `found`; the answer, which a Yes makes the file expected from now on.
    bool Approve(const FileStamp &found);
    // Ends a replacing save: renamed over the file, or written in place where the rename is refused.
    SaveEnd Replace(ReplacingSave &save);
    // Ends a replacing save whose finished content is to go elsewhere: to where the path leads now, or in
    // place of the target when the rename was refused.
    SaveEnd Rewrite(ReplacingSave &save, qint64 size, std::optional<InPlaceSave> inPlace);

    Writer way_;
    // The path as the caller gave it, its links to be followed again at the last moment.
    QString path_;
    qint64 size_;
    std::optional<SaveGuard> guard_;
    FileError error_ = FileError::None;
    RefusedLink refusedLink_;
    bool begun_ = false;
    bool declined_ = false;
    // Where an in-place save keeps its backup, and whether that folder is there.
    QString backupFolder_;
    bool backupFolderThere_;
};

// A save as it opened: its stream, or the reason why there is none.
struct OpenedSave {
    std::optional<SaveStream> stream;
    FileError error = FileError::None;
    // The link that an UnsafeLink failure refused to follow.
    RefusedLink refusedLink;
};

} // namespace platform::files
