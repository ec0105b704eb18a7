/*
 * Reads the open-file limit and counts free descriptors by probing each number up from 0.
 */
#include "platform/files/OpenFiles.h"

#include <cerrno>
#include <fcntl.h>

namespace platform::files {

rlim_t OpenFilesLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return RLIM_INFINITY;
    return limit.rlim_cur;
}

int FreeDescriptors(int enough)
{
    const rlim_t limit = OpenFilesLimit();
    int free = 0;
    // With no limit, only reaching `enough` ends the loop; EBADF from fcntl marks a number that no
    // descriptor holds.
    for (rlim_t fd = 0; free < enough && (limit == RLIM_INFINITY || fd < limit); ++fd)
        if (::fcntl(int(fd), F_GETFD) == -1 && errno == EBADF)
            ++free;
    return free;
}

} // namespace platform::files
