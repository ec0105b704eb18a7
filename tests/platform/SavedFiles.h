#pragma once

#include "platform/files/SaveStream.h"

#include "tests/CaseNames.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

// What the save tests look at: a file's bytes, a folder's entries, the way a save took and its error; and a
// save that writes its bytes a few at a time.

inline QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

inline QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every entry, hidden ones too, by name.
inline QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Beside the enum, where a call and a test's print find them.
namespace platform::files {

inline QString Named(SaveWay way)
{
    return way == SaveWay::Replace ? "Replace" : "InPlace";
}

inline QString Named(FileError error)
{
    switch (error) {
    case FileError::None:
        return "None";
    case FileError::Missing:
        return "Missing";
    case FileError::NotRegular:
        return "NotRegular";
    case FileError::NoFolder:
        return "NoFolder";
    case FileError::NoPermission:
        return "NoPermission";
    case FileError::NoSpace:
        return "NoSpace";
    case FileError::TooLarge:
        return "TooLarge";
    case FileError::NoSpaceForBackup:
        return "NoSpaceForBackup";
    case FileError::NoBackupFolder:
        return "NoBackupFolder";
    case FileError::BackupFolderRefuses:
        return "BackupFolderRefuses";
    case FileError::BackupFailed:
        return "BackupFailed";
    case FileError::BackupFolderAppendOnly:
        return "BackupFolderAppendOnly";
    case FileError::Immutable:
        return "Immutable";
    case FileError::AppendOnly:
        return "AppendOnly";
    case FileError::InUse:
        return "InUse";
    case FileError::NameTooLong:
        return "NameTooLong";
    case FileError::TooManyLinks:
        return "TooManyLinks";
    case FileError::TooManyOpenFiles:
        return "TooManyOpenFiles";
    case FileError::UnsafeLink:
        return "UnsafeLink";
    case FileError::Failed:
        break;
    }
    return "Failed";
}

inline void PrintTo(SaveWay way, std::ostream *out)
{
    casenames::Print(out, Named(way));
}

} // namespace platform::files

// Saves `bytes` as `path`, a few bytes at a time, with its backup in `backups`; the way it took and, after
// a blank, the error of a failure, or "open " and the error of a refused open.
inline QString Save(const QString &path, const QString &backups, const QByteArray &bytes)
{
    using namespace platform::files;
    OpenedSave opened = SaveStream::Open(path, bytes.size(), backups);
    if (!opened.stream)
        return "open " + Named(opened.error);
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        opened.stream->Write(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(7, bytes.size() - at)));
    const SaveWay way = opened.stream->Way();
    const FileError error = std::move(*opened.stream).Commit().error;
    return Named(way) + (error == FileError::None ? QString() : " " + Named(error));
}
