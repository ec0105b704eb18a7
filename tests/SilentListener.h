#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A socket at `path` that takes every connection and never answers, and holds each until it goes.
class SilentListener {
public:
    explicit SilentListener(const QString &path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
        listening_ = ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 64) == 0;
        thread_ = std::thread([this] {
            while (true) {
                const int connection = ::accept(fd_, nullptr, nullptr);
                if (connection >= 0) {
                    held_.push_back(connection);
                    ++accepted_;
                } else if (errno != EINTR) {
                    return;
                }
            }
        });
    }
    ~SilentListener()
    {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
        for (const int connection : held_)
            ::close(connection);
    }
    bool listening() const { return listening_; }
    int accepted() const { return accepted_; }

private:
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<int> accepted_ = 0;
    std::vector<int> held_;
    std::thread thread_;
};
