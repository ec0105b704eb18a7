#include "platform/application/EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform::application {
namespace {

// The handler's way to the window thread: a byte written into this pipe wakes the loop that watches it.
int wakeUp[2] = {-1, -1};

void WakeUp(int)
{
    const int saved = errno;
    // A full pipe holds a request already.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], "", 1);
    errno = saved;
}

} // namespace

void TakeEndSignals(std::function<void()> end)
{
    static QSocketNotifier *notifier = nullptr;
    if (!notifier) {
        if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    }
    QObject::disconnect(notifier, &QSocketNotifier::activated, nullptr, nullptr);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end), asked = false]() mutable {
        char bytes[64];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        if (asked)
            return;
        asked = true;
        end();
    });
    // Caught, not ignored: the programs started from here (tag buttons, the browser) get them back at their
    // default.
    struct sigaction action {};
    action.sa_handler = WakeUp;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

void EndNow(int code)
{
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace platform::application
