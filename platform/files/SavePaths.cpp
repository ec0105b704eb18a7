#include "platform/files/SavePaths.h"

#include "platform/files/PosixFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// As many links in a row as the system itself follows.
constexpr int MaxLinks = 40;

} // namespace

QString FolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Absolute(const QString &path)
{
    return path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
}

QString FollowLinks(const QString &path, int &error)
{
    QString target = path;
    for (int depth = 0; depth <= MaxLinks; ++depth) {
        struct stat info;
        if (::lstat(posix::NativePath(target).constData(), &info) != 0) {
            error = errno == ENOENT ? 0 : errno;
            return target;
        }
        if (!S_ISLNK(info.st_mode)) {
            error = 0;
            return target;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(posix::NativePath(target).constData(), link.data(), size_t(link.size()));
        if (length < 0) {
            error = errno;
            return target;
        }
        const QString next = QFile::decodeName(link.left(length));
        target = next.startsWith(u'/') ? next : FolderOf(target) + u'/' + next;
    }
    error = ELOOP;
    return target;
}

bool IsMountRoot(const QString &path)
{
    struct statx info;
    return ::statx(AT_FDCWD, posix::NativePath(path).constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, 0,
                   &info) == 0 &&
           (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

} // namespace platform::files
