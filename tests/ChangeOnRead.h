#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Changes the file at `path` at the moment it is read for the time after the `readsBefore` first, as
// another program that cuts or extends a file while it is read would: the system holds that read (a
// fanotify permission event) until `change` has run, and every read after goes on at once. Every read
// call counts, one that finds the file's end too. The file may be made later; the watch is on its folder,
// as the system reads are watched only in files opened after a watch is set. Watching needs root, as the
// test machines run; ok() says whether the watch is set.
class ChangeOnRead {
public:
    // `change` runs on the watch's thread, and says whether it changed the file.
    ChangeOnRead(const QString &path, int readsBefore, std::function<bool()> change)
        : path_(QFile::encodeName(path)), readsBefore_(readsBefore), change_(std::move(change))
    {
        watch_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        const QByteArray folder = QFile::encodeName(path.left(path.lastIndexOf(u'/')));
        if (watch_ < 0 || stop_ < 0 ||
            ::fanotify_mark(watch_, FAN_MARK_ADD, FAN_ACCESS_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, folder.constData()) !=
                0)
            return;
        answering_ = std::thread([this] { Answer(); });
    }
    // Closing the watch lets any read it still holds go on.
    ~ChangeOnRead()
    {
        if (answering_.joinable()) {
            const std::uint64_t one = 1;
            (void)!::write(stop_, &one, sizeof one);
            answering_.join();
        }
        for (const int fd : {watch_, stop_})
            if (fd >= 0)
                ::close(fd);
    }
    ChangeOnRead(const ChangeOnRead &) = delete;
    ChangeOnRead &operator=(const ChangeOnRead &) = delete;

    bool ok() const { return answering_.joinable(); }
    // Whether that read came and the file was changed before it went on.
    bool changed() const { return changed_; }

private:
    void Answer()
    {
        pollfd ready[2] = {{watch_, POLLIN, 0}, {stop_, POLLIN, 0}};
        alignas(fanotify_event_metadata) char events[4096];
        while (::poll(ready, 2, -1) >= 0 || errno == EINTR) {
            if (ready[1].revents != 0)
                return;
            if ((ready[0].revents & POLLIN) == 0)
                continue;
            ssize_t length = ::read(watch_, events, sizeof events);
            auto *event = reinterpret_cast<fanotify_event_metadata *>(events);
            for (; length > 0 && FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
                if (!changed_ && IsTheFile(event->fd) && reads_++ == readsBefore_ && change_())
                    changed_ = true;
                const fanotify_response allow{event->fd, FAN_ALLOW};
                (void)!::write(watch_, &allow, sizeof allow);
                ::close(event->fd);
            }
        }
    }

    // Whether the file read is the one at the path.
    bool IsTheFile(int fd) const
    {
        struct stat read, named;
        return ::fstat(fd, &read) == 0 && ::stat(path_.constData(), &named) == 0 && read.st_dev == named.st_dev &&
               read.st_ino == named.st_ino;
    }

    QByteArray path_;
    int readsBefore_;
    std::function<bool()> change_;
    int reads_ = 0;
    int watch_ = -1;
    int stop_ = -1;
    std::atomic<bool> changed_ = false;
    std::thread answering_;
};

// The change that cuts the file at `path` to `size` bytes, as another program that empties a file does.
inline std::function<bool()> CutTo(const QString &path, off_t size)
{
    return [native = QFile::encodeName(path), size] { return ::truncate(native.constData(), size) == 0; };
}
