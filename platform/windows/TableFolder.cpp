#include "platform/windows/TableFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::windows {
namespace {

// A user whose own folder in the temporary folder someone else has taken tries the next name.
constexpr int OwnFolderNames = 10;

// The display this copy shows its windows on: the Wayland socket, else the X display without its screen
// number (the screens of one X display are one desktop); empty without either.
QString DisplayName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
        display.replace(screen, QStringLiteral("\\1"));
    }
    // A Wayland socket may be given by its full path; "/" cannot stand in a file name.
    return display.replace(u'%', QStringLiteral("%25")).replace(u'/', QStringLiteral("%2F"));
}

bool OwnEntry(const QString &path, mode_t kind)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & S_IFMT) == kind &&
           info.st_uid == ::geteuid();
}

// Whether the existing folder is this user's, and no one else may write to it.
bool SafeParent(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes `path` a folder for this user alone when it is missing, and checks it after: a folder, never a
// link, of this user's own; one of the user's own that others may enter is closed to them. False for
// anything else, which is then never used.
bool PrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool own = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (own && (info.st_mode & 077) != 0)
        own = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own;
}

// The user's runtime folder when it is safe, else a folder of the user's own in the temporary folder.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (SafeParent(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/vellicor-%1").arg(::geteuid());
    for (int i = 0; i < OwnFolderNames; ++i) {
        const QString name = i == 0 ? own : own + QStringLiteral("-%1").arg(i);
        if (PrivateFolder(name))
            return name;
    }
    return QString();
}

} // namespace

QString TableFolder()
{
    const QString configured = qEnvironmentVariable("VELLICOR_WINDOW_TABLE");
    if (!configured.isEmpty() && PrivateFolder(configured))
        return configured;
    const QString runtime = RuntimeFolder();
    if (runtime.isEmpty())
        return QString();
    const QString display = DisplayName();
    const QString table =
        runtime + QStringLiteral("/vellicor-windows") + (display.isEmpty() ? QString() : u'-' + display);
    return PrivateFolder(table) ? table : QString();
}

bool OwnSocket(const QString &path)
{
    return OwnEntry(path, S_IFSOCK);
}

bool OwnFile(const QString &path)
{
    return OwnEntry(path, S_IFREG);
}

} // namespace platform::windows
