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

OpenedSave Refused(FileError error)
{
    return {std::nullopt, error};
}

// Whether writing in place avoids what made the system refuse to rename the new file over the old one:
// the file is a mount of its own (EBUSY) or on another mount than its folder (EXDEV), another program
// removed the new file meanwhile (ENOENT), or the folder lets no new file take the file's place (EPERM,
// EACCES: an append-only folder, a security module).
bool InPlaceAvoids(int refusal)
{
    return refusal == EBUSY || refusal == EXDEV || refusal == ENOENT || refusal == EPERM || refusal == EACCES;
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

} // namespace

OpenedSave SaveStream::Open(const QString &path, qint64 size, const QString &backupFolder)
{
    if (path.isEmpty())
        return Refused(FileError::NoFolder);
    QString backups = backupFolder.isEmpty() ? QDir::tempPath() : backupFolder;
    if (backups.size() > 1 && backups.endsWith(u'/'))
        backups.chop(1);
    // The backup folder is the program's own: one that has gone is made again. Whether it is there
    // matters only to a save that needs it, which then names it.
    const bool backupsThere = ::mkdir(NativePath(backups).constData(), 0777) == 0 || errno == EEXIST;
    int linkError = 0;
    const QString target = FollowLinks(path, linkError);
    if (linkError != 0)
        return Refused(ErrorFromErrno(linkError));
    FileError error = FileError::None;
    struct stat info;
    if (::stat(NativePath(target).constData(), &info) != 0) {
        if (errno != ENOENT)
            return Refused(ErrorFromErrno(errno));
        if (std::optional<ReplacingSave> save = ReplacingSave::Open(target, nullptr, backups, error))
            return {SaveStream(std::move(*save), backups, backupsThere)};
        return Refused(error);
    }
    if (!S_ISREG(info.st_mode))
        return Refused(FileError::NotRegular);
    // A file that refuses this user is refused as the system's own write would refuse it, also when its
    // folder would take a new file in its place.
    if (::faccessat(AT_FDCWD, NativePath(target).constData(), W_OK, AT_EACCESS) != 0)
        return Refused(ErrorFromErrno(errno));
    if (info.st_nlink == 1 && !IsMountRoot(target)) {
        if (std::optional<ReplacingSave> save = ReplacingSave::Open(target, &info, backups, error))
            return {SaveStream(std::move(*save), backups, backupsThere)};
    }
    if (std::optional<InPlaceSave> save = InPlaceSave::Open(target, size, backups, backupsThere, error))
        return {SaveStream(std::move(*save), backups, backupsThere)};
    return Refused(error);
}

SaveStream::SaveStream(std::variant<ReplacingSave, InPlaceSave> way, const QString &backupFolder,
                       bool backupFolderThere)
    : way_(std::move(way)), backupFolder_(backupFolder), backupFolderThere_(backupFolderThere)
{
}

void SaveStream::Write(QByteArrayView bytes)
{
    if (error_ == FileError::None)
        error_ = ErrorFromErrno(std::visit([bytes](auto &save) { return save.Write(bytes); }, way_));
}

SaveEnd SaveStream::Commit() &&
{
    QString target;
    SaveEnd end;
    {
        // Taken out of the stream, which is used up: what the save holds (a new file that could not take
        // the file's place) goes at the end of this block.
        std::variant<ReplacingSave, InPlaceSave> way = std::move(way_);
        target = std::visit([](const auto &save) { return save.Target(); }, way);
        auto *inPlace = std::get_if<InPlaceSave>(&way);
        end = inPlace ? EndInPlace(*inPlace, error_) : Replace(std::get<ReplacingSave>(way));
    }
    if (end.error == FileError::None)
        RemoveLeftTemps(target);
    return end;
}

SaveEnd SaveStream::Replace(ReplacingSave &save)
{
    SaveEnd end;
    end.error = error_ != FileError::None ? error_ : save.Finish(end.stamp);
    if (end.error != FileError::None)
        return end;
    const int refusal = save.TakePlace();
    if (refusal == 0 || !InPlaceAvoids(refusal)) {
        end.error = ErrorFromErrno(refusal);
        return end;
    }
    const qint64 size = end.stamp.size;
    std::optional<InPlaceSave> inPlace =
        InPlaceSave::Open(save.Target(), size, backupFolder_, backupFolderThere_, end.error);
    if (!inPlace)
        return end;
    const int content = save.Content();
    return EndInPlace(*inPlace, ErrorFromErrno(content < 0 ? errno : inPlace->WriteFrom(content, size)));
}

} // namespace platform::files
