/*
 * Opens a Unix stream socket at a path, non-blocking and closed on exec, readable and writable by
 * its owner only, and listens on it. On any failure fd_ is not set. Once listening has failed, the
 * socket file is removed. The destructor closes the socket and removes the file. Accept and
 * Waiting never block.
 */
#include "platform/windows/ListeningSocket.h"

#include <QFile>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::windows {

ListeningSocket::ListeningSocket(const QString &path) : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that fills sun_path leaves no room for the terminating zero, so it is refused.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // A socket left by an earlier process of this number.
    ::unlink(name.constData());
    // Nobody connects before listen(): the file is closed to others by then.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        return;
    }
    fd_ = fd;
}

ListeningSocket::~ListeningSocket()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(QFile::encodeName(path_).constData());
}

int ListeningSocket::Accept() const
{
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}

bool ListeningSocket::Waiting() const
{
    pollfd queue{fd_, POLLIN, 0};
    return ::poll(&queue, 1, 0) == 1 && (queue.revents & POLLIN);
}

} // namespace platform::windows
