#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The messages that one copy of the program sends to a window of another, and what the window makes of them.
namespace platform::windows {

// Handles carry their process: the process number times 256 plus the window's number in that process.
using Handle = qint32;
inline constexpr int WindowsPerProcess = 256;

inline qint64 ProcessOf(Handle handle)
{
    return handle / WindowsPerProcess;
}

// Show states and commands, as the windowing API numbers them.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_RESTORE = 9;

// A message as SendMessage gives it; `data` is the texts that travel with it, as WM_COPYDATA carries its block.
struct Message {
    unsigned message = 0;
    qint32 wParam = 0;
    qint32 lParam = 0;
    QStringList data;
};

// A window's answer to a message: refused, so that the sender does the work itself, or taken, with the work
// that the message asks for. The work runs later, on the window thread.
class Reception {
public:
    static Reception Refused() { return Reception(false, {}); }
    static Reception Taken(std::function<void()> work = [] {}) { return Reception(true, std::move(work)); }

    bool taken() const { return taken_; }
    std::function<void()> work() const { return work_; }

private:
    Reception(bool taken, std::function<void()> work) : taken_(taken), work_(std::move(work)) {}
    bool taken_;
    std::function<void()> work_;
};

// Decides on a message while its sender waits for the answer. It runs on the window table's own thread,
// never on the window thread, so it can neither show a window nor run an event loop inside the request: it
// only decides and hands back the work, which the table runs on the window thread once the request is
// answered and its connection done with, never under a modal window, and only while the window is listed:
// the work may hold the window's own pointer, and holds no QPointer, whose data belongs to the window
// thread. It must not call the table.
using MessageHandler = std::function<Reception(const Message &)>;

} // namespace platform::windows
