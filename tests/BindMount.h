#pragma once

#include <QFile>
#include <QString>

#include <sys/mount.h>

// `source` mounted over `target` for its lifetime, a file over a file (as containers mount /etc/hosts) or a
// folder over a folder, read-only when asked (a folder over itself then stands for a read-only share).
// Mounting needs root, as the test machines run; ok() says whether the mount is there.
class BindMount {
public:
    BindMount(const QString &source, const QString &target, bool readOnly = false)
        : target_(QFile::encodeName(target))
    {
        mounted_ = ::mount(QFile::encodeName(source).constData(), target_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_ && readOnly &&
            ::mount(nullptr, target_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(target_.constData(), MNT_DETACH);
            mounted_ = false;
        }
    }
    ~BindMount()
    {
        if (mounted_)
            ::umount2(target_.constData(), MNT_DETACH);
    }
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool ok() const { return mounted_; }

private:
    QByteArray target_;
    bool mounted_ = false;
};
