#pragma once

#include <functional>

// The requests to end that come from outside the program's windows: SIGTERM (a shutdown of the session or
// the system, `kill`) and SIGINT (Ctrl+C in the terminal it was started from).
namespace platform::application {

// From now on neither signal ends the process by itself: each calls `end` on the window thread from
// whichever event loop runs then, a modal window's too, and never from within the signal's handler, which
// only wakes that loop. A signal that comes while `end` runs, or while the thread is busy, asks nothing more.
void TakeEndSignals(std::function<void()> end);

// Ends the process at once with `code`: no event loop returns and no window is destroyed, so that no code
// after a modal window that is open runs on as though the user had answered it. For an end whose work is
// all done.
[[noreturn]] void EndNow(int code);

} // namespace platform::application
