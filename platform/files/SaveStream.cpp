#include "platform/files/SaveStream.h"

#include "platform/files/PosixFile.h"
#include "platform/files/SavePaths.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

using posix::NativePath;

namespace {

OpenedSave Refused(FileError error, const RefusedLink &link = {})
{
    return {std::nullopt, error, link};
}

// Whether writing in place avoids what made the system refuse to rename the new file over the old one:
// the file is a mount of its own (EBUSY) or on another mount than its folder (EXDEV), another program
// removed the new file meanwhile (ENOENT) or made a file under the name that a file without a name was to
// take (EEXIST), or the folder lets no new file take the file's place (EPERM, EACCES: a folder given the
// append-only attribute since the save chose its way, a security module).
bool InPlaceAvoids(int refusal)
{
    return refusal == EBUSY || refusal == EXDEV || refusal == ENOENT || refusal == EEXIST || refusal == EPERM ||
           refusal == EACCES;
}

// Where a save's path leads at one moment: the file its links name, taken in the system's bytes once
// for all the calls that follow, and what is there.
struct Reached {
    SavePath target;
    // Whether a file is there, and what it is then.
    bool there = false;
    struct stat info {};
    FileError error = FileError::None;
    RefusedLink refusedLink;

    FileStamp found() const { return there ? posix::StampOfStat(info) : FileStamp(); }
};

Reached Reach(const QString &path)
{
    const FollowedPath followed = FollowLinks(path, true);
    Reached reached;
    reached.target = SavePath(followed.target);
    if (followed.error != 0) {
        reached.error = followed.refused.link.isEmpty() ? ErrorFromErrno(followed.error) : FileError::UnsafeLink;
        reached.refusedLink = followed.refused;
        return reached;
    }
    if (::stat(reached.target.native.constData(), &reached.info) != 0) {
        if (errno != ENOENT)
            reached.error = ErrorFromErrno(errno);
        return reached;
    }
    reached.there = true;
    if (!S_ISREG(reached.info.st_mode))
        reached.error = FileError::NotRegular;
    return reached;
}

// Chooses the way for the file `reached` leads to, as SaveStream::Open says.
std::optional<std::variant<ReplacingSave, InPlaceSave>> OpenWay(const Reached &reached, qint64 size,
                                                                const QString &backups, bool backupsThere,
                                                                FileError &error)
{
    const SavePath &target = reached.target;
    // A folder with the append-only or immutable attribute lets no file in it be renamed or removed: a
    // hidden file made there beside the file could neither take its place nor go again.
    const bool folderKeeps = posix::AttributeOf(FolderOf(target.native)) != posix::Attribute::None;
    if (!reached.there) {
        std::optional<ReplacingSave> save = folderKeeps ? ReplacingSave::OpenUnnamed(target, error)
                                                        : ReplacingSave::Open(target, nullptr, backups, error);
        if (save)
            return std::move(*save);
        return std::nullopt;
    }
    // A file that nothing may write over from its start is refused before anything is made, with the
    // attribute that keeps it.
    switch (posix::AttributeOf(target.native)) {
    case posix::Attribute::Immutable:
        error = FileError::Immutable;
        return std::nullopt;
    case posix::Attribute::AppendOnly:
        error = FileError::AppendOnly;
        return std::nullopt;
    case posix::Attribute::None:
        break;
    }
    // A file that refuses this user is refused as the system's own write would refuse it, also when its
    // folder would take a new file in its place.
    if (::faccessat(AT_FDCWD, target.native.constData(), W_OK, AT_EACCESS) != 0) {
        error = ErrorFromErrno(errno);
        return std::nullopt;
    }
    if (!folderKeeps && reached.info.st_nlink == 1 && !IsMountRoot(target.native)) {
        if (std::optional<ReplacingSave> save = ReplacingSave::Open(target, &reached.info, backups, error))
            return std::move(*save);
    }
    if (std::optional<InPlaceSave> save = InPlaceSave::Open(target, size, backups, backupsThere, error))
        return std::move(*save);
    return std::nullopt;
}

// Commits a save in place, or gives the file back its old content after `failure`.
SaveEnd EndInPlace(InPlaceSave &save, FileError failure)
{
    SaveEnd end;
    end.error = failure != FileError::None ? failure : save.Commit(end.stamp);
    if (end.error != FileError::None)
        end.keptBackup = save.Cancel();
    return end;
}

SaveEnd Failure(FileError error, const RefusedLink &link = {})
{
    SaveEnd end;
    end.error = error;
    end.refusedLink = link;
    return end;
}

SaveEnd Declined()
{
    SaveEnd end;
    end.declined = true;
    return end;
}

} // namespace

OpenedSave SaveStream::Open(const QString &path, qint64 size, const QString &backupFolder,
                            std::optional<SaveGuard> guard)
{
    if (path.isEmpty())
        return Refused(FileError::NoFolder);
    QString backups = backupFolder.isEmpty() ? QDir::tempPath() : backupFolder;
    if (backups.size() > 1 && backups.endsWith(u'/'))
        backups.chop(1);
    // The backup folder is the program's own: one that has gone is made again. Whether it is there
    // matters only to a save that needs it, which then names it.
    const bool backupsThere = ::mkdir(NativePath(backups).constData(), 0777) == 0 || errno == EEXIST;
    const Reached reached = Reach(path);
    if (reached.error != FileError::None)
        return Refused(reached.error, reached.refusedLink);
    FileError error = FileError::None;
    std::optional<Writer> way = OpenWay(reached, size, backups, backupsThere, error);
    if (!way)
        return Refused(error);
    return {SaveStream(std::move(*way), path, size, std::move(guard), backups, backupsThere), FileError::None, {}};
}

SaveStream::SaveStream(Writer way, const QString &path, qint64 size, std::optional<SaveGuard> guard,
                       const QString &backupFolder, bool backupFolderThere)
    : way_(std::move(way)), path_(path), size_(size), guard_(std::move(guard)), backupFolder_(backupFolder),
      backupFolderThere_(backupFolderThere)
{
}

bool SaveStream::Approve(const FileStamp &found)
{
    if (!guard_->approve || !guard_->approve(found)) {
        declined_ = true;
        return false;
    }
    guard_->expected = found;
    return true;
}

bool SaveStream::Begin()
{
    if (begun_)
        return error_ == FileError::None && !declined_;
    begun_ = true;
    // Only a save in place gives anything up before its commit.
    while (guard_ && error_ == FileError::None && !declined_) {
        auto *inPlace = std::get_if<InPlaceSave>(&way_);
        if (!inPlace)
            break;
        const Reached reached = Reach(path_);
        if (reached.error != FileError::None) {
            error_ = reached.error;
            refusedLink_ = reached.refusedLink;
            break;
        }
        const FileStamp now = inPlace->Now();
        if (reached.target.spelt == inPlace->Target().spelt && reached.there && reached.found().SameFile(now)) {
            if (now == guard_->expected)
                break;
            // The backup holds what was there before the change: it is made again of what is there now.
            if (Approve(now))
                error_ = inPlace->Refresh();
            continue;
        }
        // The path leads to another file now, or to none: the save starts again where it leads.
        if (reached.there && !Approve(reached.found()))
            break;
        std::optional<Writer> way = OpenWay(reached, size_, backupFolder_, backupFolderThere_, error_);
        if (way)
            std::visit([this](auto &opened) { way_.template emplace<std::decay_t<decltype(opened)>>(std::move(opened)); }, *way);
    }
    return error_ == FileError::None && !declined_;
}

void SaveStream::Write(QByteArrayView bytes)
{
    if (Begin())
        error_ = ErrorFromErrno(std::visit([bytes](auto &save) { return save.Write(bytes); }, way_));
}

void SaveStream::WriteFrom(int in, qint64 size)
{
    if (Begin())
        error_ = ErrorFromErrno(std::visit([in, size](auto &save) { return save.WriteFrom(in, size); }, way_));
}

SaveEnd SaveStream::Commit() &&
{
    Begin();
    SavePath target;
    SaveEnd end;
    {
        // Taken out of the stream, which is used up: what the save holds (a new file that could not take
        // the file's place, a save declined) goes at the end of this block, which cancels it.
        Writer way = std::move(way_);
        target = std::visit([](const auto &save) { return save.Target(); }, way);
        auto *inPlace = std::get_if<InPlaceSave>(&way);
        if (declined_)
            end = Declined();
        else if (inPlace)
            end = EndInPlace(*inPlace, error_);
        else
            end = Replace(std::get<ReplacingSave>(way));
    }
    if (end.error == FileError::UnsafeLink && end.refusedLink.link.isEmpty())
        end.refusedLink = refusedLink_;
    if (end.error == FileError::None && !end.declined)
        RemoveLeftTemps(target);
    return end;
}

SaveEnd SaveStream::Replace(ReplacingSave &save)
{
    SaveEnd end;
    end.error = error_ != FileError::None ? error_ : save.Finish(end.stamp);
    if (end.error != FileError::None)
        return end;
    const qint64 size = end.stamp.size;
    while (guard_) {
        const Reached reached = Reach(path_);
        if (reached.error != FileError::None)
            return Failure(reached.error, reached.refusedLink);
        if (reached.target.spelt != save.Target().spelt) {
            // The path leads elsewhere now: the new content goes there, asked about as any change.
            if (reached.there && !Approve(reached.found()))
                return Declined();
            return Rewrite(save, size, std::nullopt);
        }
        if (!reached.there || reached.found() == guard_->expected)
            break;
        if (!Approve(reached.found()))
            return Declined();
    }
    const int refusal = save.TakePlace();
    if (refusal == 0 || !InPlaceAvoids(refusal)) {
        end.error = ErrorFromErrno(refusal);
        return end;
    }
    std::optional<InPlaceSave> inPlace =
        InPlaceSave::Open(save.Target(), size, backupFolder_, backupFolderThere_, end.error);
    if (!inPlace)
        return end;
    return Rewrite(save, size, std::move(inPlace));
}

SaveEnd SaveStream::Rewrite(ReplacingSave &save, qint64 size, std::optional<InPlaceSave> inPlace)
{
    const int content = save.Content();
    if (content < 0)
        return Failure(ErrorFromErrno(errno));
    std::optional<SaveStream> again;
    if (inPlace) {
        again.emplace(SaveStream(std::move(*inPlace), path_, size, guard_, backupFolder_, backupFolderThere_));
    } else {
        OpenedSave opened = Open(path_, size, backupFolder_, guard_);
        if (!opened.stream)
            return Failure(opened.error, opened.refusedLink);
        again.emplace(std::move(*opened.stream));
    }
    again->WriteFrom(content, size);
    return std::move(*again).Commit();
}

} // namespace platform::files
