#pragma once

#include "platform/windows/Exchange.h"

#include <QString>

#include <memory>

namespace platform::windows {

// Serves a copy's socket on a thread of its own, one exchange a connection. A request is answered whatever
// the window thread is doing (a long command, a modal window, its own start), and no window or event loop
// of the program ever runs inside a request: the window thread is never asked to serve one.
class RequestServer {
public:
    // Listens on `socketFile`, for this user alone.
    RequestServer(const QString &socketFile, Receiver &receiver);
    // Stops serving; the exchanges under way end without taking anything more.
    ~RequestServer();
    RequestServer(const RequestServer &) = delete;
    RequestServer &operator=(const RequestServer &) = delete;

    bool Listening() const;

private:
    class Thread;
    std::unique_ptr<Thread> thread_;
};

} // namespace platform::windows
