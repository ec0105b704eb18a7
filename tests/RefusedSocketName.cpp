#include "tests/RefusedSocketName.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

std::mutex refusing;
QByteArray refusedPath;
int refusals = 0;

using GetSockName = int (*)(int, sockaddr *, socklen_t *);

GetSockName SystemGetSockName()
{
    static const auto call = reinterpret_cast<GetSockName>(::dlsym(RTLD_NEXT, "getsockname"));
    return call;
}

} // namespace

RefusedSocketName::RefusedSocketName(const QByteArray &path)
{
    const std::lock_guard lock(refusing);
    refusedPath = path;
    refusals = 0;
}

RefusedSocketName::~RefusedSocketName()
{
    const std::lock_guard lock(refusing);
    refusedPath.clear();
}

int RefusedSocketName::Refusals() const
{
    const std::lock_guard lock(refusing);
    return refusals;
}

namespace {

// Whether the name of the socket `fd` is the one refused now; counted when it is.
bool Refused(int fd)
{
    const std::lock_guard lock(refusing);
    if (refusedPath.isEmpty())
        return false;
    sockaddr_un local{};
    socklen_t size = sizeof local;
    if (SystemGetSockName()(fd, reinterpret_cast<sockaddr *>(&local), &size) != 0 || local.sun_family != AF_UNIX ||
        size <= offsetof(sockaddr_un, sun_path))
        return false;
    const size_t room = std::min<size_t>(size, sizeof local) - offsetof(sockaddr_un, sun_path);
    if (QByteArray(local.sun_path, qsizetype(::strnlen(local.sun_path, room))) != refusedPath)
        return false;
    ++refusals;
    return true;
}

} // namespace

// This process's getsockname, which the libraries call in place of the system's: the system's, but for
// the name that a RefusedSocketName refuses.
extern "C" int getsockname(int fd, sockaddr *address, socklen_t *length) noexcept
{
    if (Refused(fd)) {
        errno = EBADF;
        return -1;
    }
    return SystemGetSockName()(fd, address, length);
}
