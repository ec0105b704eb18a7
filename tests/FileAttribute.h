#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The append-only or immutable attribute (chattr +a, +i) on a file or folder for the object's lifetime:
// taken off again before the folder that holds it is removed, which the attribute would refuse. Giving it
// needs root and a file system that keeps it (ext4, tmpfs), as the test machines have; ok() says whether
// it is on.
class FileAttribute {
public:
    enum Kind { AppendOnly = FS_APPEND_FL, Immutable = FS_IMMUTABLE_FL };

    // What a test that cannot give the attribute says as it skips.
    static constexpr const char *Needs =
        "the append-only and immutable attributes need root and a file system that keeps them, as the test "
        "machines have";

    FileAttribute(const QString &path, Kind kind) : kind_(kind)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        on_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 && Set(flags | kind_);
    }
    ~FileAttribute() { TakeOff(); }
    FileAttribute(const FileAttribute &) = delete;
    FileAttribute &operator=(const FileAttribute &) = delete;

    bool ok() const { return on_; }

    // Takes the attribute off before the object goes.
    void TakeOff()
    {
        int flags = 0;
        if (on_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0)
            Set(flags & ~kind_);
        on_ = false;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    bool Set(int flags) { return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0; }

    int kind_;
    int fd_ = -1;
    bool on_ = false;
};
