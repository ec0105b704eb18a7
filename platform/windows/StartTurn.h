#pragma once

#include <QDeadlineTimer>

namespace platform::windows {

// Copies that start at the same moment take turns, each from its look for a running copy until it has
// handed its files over or listed its own main window: so each finds the one before it, never one that is
// still starting. Waits for the turn on construction, within the start's deadline. A copy whose turn it is
// but which has stopped is passed by: the starts behind it take turns among themselves. The turn ends with
// Release() or the object.
class StartTurn {
public:
    explicit StartTurn(const QDeadlineTimer &deadline);
    ~StartTurn();
    StartTurn(const StartTurn &) = delete;
    StartTurn &operator=(const StartTurn &) = delete;
    void Release();

private:
    int fd_ = -1;
};

} // namespace platform::windows
