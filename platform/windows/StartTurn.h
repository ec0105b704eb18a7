#pragma once

#include <QDeadlineTimer>

namespace platform::windows {

// Copies that start at the same moment take turns, each from its look for a running copy until it has
// handed its files over or listed its own main window: so each finds the one before it, never one that is
// still starting. Waits for the turn on construction, within the start's deadline. A copy whose turn it is
// but which has stopped is passed by: the starts behind it take turns among themselves. The turn ends with
// Release() or the object.
//
// One turn per process: the turn is a record lock, which belongs to the process, not to the object. A
// second StartTurn in a process that holds the turn takes it at once, while the first still holds it, and
// the release of either ends the turn of both (closing any descriptor of the file drops the process's
// lock). A program's start takes one turn; a test of the turns takes each in a process of its own.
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
