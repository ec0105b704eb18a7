#include "platform/files/SavePaths.h"

#include "platform/files/PosixFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>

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

SavePath::SavePath(const QString &path) : spelt(path), native(posix::NativePath(path)) {}

QString NameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Absolute(const QString &path)
{
    return path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
}

namespace {

// Whether the system's guard for shared folders lets this user follow the link `link`, in the folder `folder`.
bool MayFollow(const struct stat &link, const struct stat &folder)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The names of `path` between its slashes, in order.
QStringList Names(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

FollowedPath FollowLinks(const QString &path, bool guardShared)
{
    FollowedPath followed;
    // What is reached so far, without links, and the names still to go, the next one first.
    QString reached;
    QStringList left = Names(Absolute(path));
    std::reverse(left.begin(), left.end());
    int links = 0;
    while (!left.isEmpty()) {
        const QString name = left.takeLast();
        if (name == u".")
            continue;
        if (name == u"..") {
            reached = reached.left(std::max<qsizetype>(0, reached.lastIndexOf(u'/')));
            continue;
        }
        const QString next = reached + u'/' + name;
        struct stat info;
        if (::lstat(posix::NativePath(next).constData(), &info) != 0) {
            // A name that is not there yet ends the way: the rest is spelt as it is, for the writer to
            // make or to fail on.
            followed.error = errno == ENOENT ? 0 : errno;
            reached = next;
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            reached = next;
            continue;
        }
        if (++links > MaxLinks) {
            followed.error = ELOOP;
            reached = next;
            break;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(posix::NativePath(next).constData(), link.data(), size_t(link.size()));
        if (length < 0) {
            followed.error = errno;
            reached = next;
            break;
        }
        const QString to = QFile::decodeName(link.left(length));
        struct stat folder;
        if (guardShared &&
            (::stat(posix::NativePath(reached.isEmpty() ? QStringLiteral("/") : reached).constData(), &folder) != 0 ||
             !MayFollow(info, folder))) {
            followed.error = EPERM;
            followed.refused = {next, to.startsWith(u'/') ? to : reached + u'/' + to};
            reached = next;
            break;
        }
        followed.throughLink = true;
        if (to.startsWith(u'/'))
            reached.clear();
        QStringList names = Names(to);
        std::reverse(names.begin(), names.end());
        left += names;
    }
    while (!left.isEmpty())
        reached += u'/' + left.takeLast();
    followed.target = reached.isEmpty() ? QStringLiteral("/") : reached;
    return followed;
}

QString LinkTargetOf(const QString &path)
{
    const FollowedPath followed = FollowLinks(path, false);
    return followed.throughLink && followed.error == 0 ? followed.target : QString();
}

bool IsMountRoot(const QByteArray &path)
{
    struct statx info;
    return ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, 0,
                   &info) == 0 &&
           (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

} // namespace platform::files
