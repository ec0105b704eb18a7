#pragma once

#include "platform/windows/Request.h"

#include <QDeadlineTimer>
#include <QString>

// The asking side: one request to another copy, on a connection of its own.
namespace platform::windows {

struct Reply {
    // The asked copy took the request: it has been carried out, or is as soon as that copy goes on.
    bool taken = false;
    // Its last answer; empty when none came in time.
    QByteArray answer;
    // Taken, and not refused after the confirmation (the window closed or went meanwhile).
    bool done() const { return taken && answer != wire::NotTaken; }
};

// Asks the copy that serves `socketFile`, waiting until `deadline` at most. A request that acts is
// confirmed only with time left to hear the answer, and from the confirmation on it is the other copy's:
// it counts as taken unless that copy says no or ends without a word. An exchange that the asked copy cuts
// before it answers anything (a flooded copy closes connections to make room) is asked again, a few times at
// most within the deadline, each time with a line on the standard error that says so.
Reply Ask(const QString &socketFile, const wire::Request &request, const QDeadlineTimer &deadline);

// Whether a copy serves the socket: it takes a connection before `deadline`. Remembered for a while, so
// that a start that looks through the table time and again does not fill the queue of a copy that has
// stopped and takes none of its connections off it.
bool Serves(const QString &socketFile, const QDeadlineTimer &deadline);

} // namespace platform::windows
