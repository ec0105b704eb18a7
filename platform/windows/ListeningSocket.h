#pragma once

#include <QString>

namespace platform::windows {

// A socket file that takes connections, for this user alone. Unlike QLocalServer, which closes itself and
// removes its file when a connection cannot be taken (no descriptor is free), it stays open whatever a
// connection's fate: the caller decides what a failure means. The file is removed with the object.
class ListeningSocket {
public:
    // Listens on `path`, replacing a socket file left there.
    explicit ListeningSocket(const QString &path);
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    bool Listening() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The descriptor of a connection taken off the queue, non-blocking; -1 with errno set when none was.
    // Without a descriptor free it fails whether or not a connection waits.
    int Accept() const;
    // Whether a connection waits in the queue.
    bool Waiting() const;

private:
    QString path_;
    int fd_ = -1;
};

} // namespace platform::windows
