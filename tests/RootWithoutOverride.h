#pragma once

#include <initializer_list>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Permissions do not bind the superuser, and test machines often run as root. A copy of the program that
// must meet a real denial, while it still shares this process's window table and folders, is started
// without the two capabilities that carry root past permissions (reading and searching anything, writing
// anything): the system then checks its access as it checks any user's, as the owner of what root owns.
// A process that is not root is bound by permissions already.
//
//     if (!rootwithoutoverride::Possible())
//         GTEST_SKIP() << ...;
//     folder.start(copy, arguments, environment, rootwithoutoverride::DropOverride);
namespace rootwithoutoverride {

// Runs in the child between fork and exec: gives up the two capabilities for good, for the program that
// the child becomes too. A child that cannot ends before it becomes the program.
inline void DropOverride()
{
    if (::geteuid() != 0)
        return;
    // Root's program gets the capabilities of the bounding set and of the inheritable one: out of both.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[2]{};
    if (::syscall(SYS_capget, &header, sets) != 0)
        ::_exit(126);
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        sets[capability / 32].inheritable &= ~(1u << (capability % 32));
        if (::prctl(PR_CAPBSET_DROP, capability) != 0)
            ::_exit(126);
    }
    if (::syscall(SYS_capset, &header, sets) != 0)
        ::_exit(126);
}

// Whether a child can give them up here: a root without the right to change its capabilities (as in some
// containers) cannot.
inline bool Possible()
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        DropOverride();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace rootwithoutoverride
