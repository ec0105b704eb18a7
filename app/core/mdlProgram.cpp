#include "app/core/mdlProgram.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "platform/files/EntryKind.h"

#include <QDir>
#include <QFileInfo>

namespace mdlProgram {
namespace {

// An argument cleaned as a whole command line in one string is: blanks trimmed, a quote removed at either
// end; two characters or fewer name nothing.
QString Unquoted(const QString &argument)
{
    QString file = mdlLibrary::TrimSpaces(argument);
    if (file.size() <= 2)
        return {};
    if (file.startsWith(u'"') || file.startsWith(u'\''))
        file.remove(0, 1);
    if (file.endsWith(u'"') || file.endsWith(u'\''))
        file.chop(1);
    return file;
}

QString KindName(platform::files::EntryKind kind)
{
    using platform::files::EntryKind;
    switch (kind) {
    case EntryKind::Folder: return QStringLiteral("папка");
    case EntryKind::Fifo: return QStringLiteral("канал (FIFO)");
    case EntryKind::Socket: return QStringLiteral("сокет");
    case EntryKind::Device: return QStringLiteral("устройство");
    case EntryKind::File:
    case EntryKind::Missing: break;
    }
    return {};
}

QString ReasonName(platform::files::FileError error)
{
    using platform::files::FileError;
    switch (error) {
    case FileError::NoPermission: return QStringLiteral("нет прав на чтение");
    case FileError::NameTooLong: return QStringLiteral("имя или путь длиннее, чем допускает система");
    case FileError::TooManyLinks:
        return QStringLiteral("на пути слишком много символических ссылок или они замкнуты в круг");
    case FileError::TooManyOpenFiles:
        return QStringLiteral("открыто столько файлов, сколько разрешено программе или системе");
    default: return QStringLiteral("при чтении с диска произошла ошибка");
    }
}

// A path and what is said of it, one line of a message.
QString NamedPath(const QString &path, const QString &said)
{
    return QStringLiteral("\r\n") + path + QStringLiteral(" — ") + said;
}

} // namespace

QString GetCommandFile(const QString &argument)
{
    // A relative path is the program folder's; a second copy, which has no program folder yet, takes it
    // from its current folder and makes it absolute, since the running copy has another current folder.
    const QString base = mdlLoad::ProgramFolder.isEmpty() ? QDir::currentPath() + u'/' : mdlLoad::ProgramFolder;
    // The shell hands over each path whole and unquoted, and a name may hold blanks and quotes; only an
    // argument that names nothing as it stands is cleaned as a quoted command line was.
    for (const QString &candidate : {argument, Unquoted(argument)}) {
        if (candidate.isEmpty())
            continue;
        QString file = mdlLibrary::OutsidePath(candidate, base);
        const QString longName = GetLongFileName(file);
        if (!longName.isEmpty())
            file = longName;
        platform::files::FileError refusal;
        if (platform::files::KindOf(file, &refusal) != platform::files::EntryKind::Missing ||
            refusal != platform::files::FileError::Missing)
            return file;
    }
    return {};
}

QString GetLongFileName(const QString &path)
{
    // Host file names have one form only: an existing path is already its long form.
    return QFileInfo::exists(path) ? path : QString();
}

QString NotOpenedMessage(const QList<NotFile> &notFiles, const QList<Unreadable> &unreadable)
{
    QStringList parts;
    if (!notFiles.isEmpty()) {
        QString part = notFiles.size() == 1 ? QStringLiteral("Открыть можно только файл, а это не файл:")
                                            : QStringLiteral("Открыть можно только файл, а это не файлы:");
        for (const NotFile &entry : notFiles)
            part += NamedPath(entry.path, KindName(entry.kind));
        parts.append(part);
    }
    if (!unreadable.isEmpty()) {
        QString part = unreadable.size() == 1 ? QStringLiteral("Не удается открыть файл:")
                                              : QStringLiteral("Не удается открыть файлы:");
        for (const Unreadable &entry : unreadable)
            part += NamedPath(entry.path, ReasonName(entry.error));
        parts.append(part);
    }
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace mdlProgram
