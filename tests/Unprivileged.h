#pragma once

#include "tests/InChild.h"

#include <QFile>
#include <QString>

#include <functional>

#include <grp.h>
#include <unistd.h>

// Permissions do not bind the superuser, and test machines often run as root. A check that needs a real
// denial (an unreadable folder) runs here in a child process that, when this one is root, has dropped to
// the unprivileged user and group 65534 ("nobody"); otherwise the child keeps this user, whom the
// permissions bind already. Whatever the check makes of the file system comes back as text.
//
//     OpenToEveryone(folders.root());
//     EXPECT_EQ(RunUnprivileged([&] { return Listing(folders.root()); }), "a/ locked/ z/");
namespace unprivileged {

inline constexpr uid_t Nobody = 65534;

// Lets every user into `folder` (read and search), as the child must reach what the test laid out; a
// temporary folder starts open to its owner alone.
inline void OpenToEveryone(const QString &folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther);
}

// The text that `check` returns in the child, or a line saying why the child gave none.
inline QString RunUnprivileged(const std::function<QString()> &check)
{
    return RunInChild([&] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(2);
        return check();
    });
}

} // namespace unprivileged
