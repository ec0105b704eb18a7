/*
 * Connections are taken on a background thread that only stores their descriptors. Destruction
 * shuts the listening socket down to end that loop, joins the thread, then closes every
 * descriptor.
 */
#pragma once

#include "tests/ListeningSocket.h"

#include <QString>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

// A socket at `path` that takes every connection and never answers, and holds each until it goes.
class SilentListener {
public:
    explicit SilentListener(const QString &path)
    {
        fd_ = ListenAt(path);
        thread_ = std::thread([this] {
            while (true) {
                const int connection = ::accept(fd_, nullptr, nullptr);
                if (connection >= 0) {
                    held_.push_back(connection);
                    ++accepted_;
                } else if (errno != EINTR) {
                    // Ends the loop on any failure but an interrupt: the destructor's shutdown, or
                    // EBADF when ListenAt gave -1.
                    return;
                }
            }
        });
    }
    ~SilentListener()
    {
        ::shutdown(fd_, SHUT_RDWR);
        // Joined before reading held_, which the accept thread fills without a lock.
        thread_.join();
        ::close(fd_);
        for (const int connection : held_)
            ::close(connection);
    }
    bool listening() const { return fd_ >= 0; }
    int accepted() const { return accepted_; }

private:
    int fd_ = -1;
    std::atomic<int> accepted_ = 0;
    std::vector<int> held_;
    std::thread thread_;
};
