#pragma once

#include <QtGlobal>

// What the system says of another process.
namespace platform::windows {

// Whether a process of this number exists (of this user or another).
bool ProcessAlive(qint64 pid);
// Whether the process is stopped (by a signal or a debugger): it does nothing until someone lets it go on.
// False where the system does not tell (no /proc).
bool ProcessStopped(qint64 pid);

} // namespace platform::windows
