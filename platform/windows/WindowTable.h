#pragma once

#include "platform/windows/Messages.h"
#include "platform/windows/StartTurn.h"
#include "platform/windows/TableFolder.h"
#include "platform/windows/WindowList.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The top-level windows of every running copy of this program, for the current user and display, and
// messages between them. Each copy lists its windows in a file of a shared folder (TableFolder.h) and
// serves the messages for them on a local socket there, on a thread of its own; only copies of this
// program are ever listed, and a listed copy that takes no connection on its socket counts as none.
//
// A request that acts (a message, a restore, an activation) is taken exactly when its asker still waits for
// it: the copy asked offers to take it, and takes it only once the asker has confirmed, so a request that
// the asker has given up on is never carried out later, and one the asker counts as taken is. The work it
// asks for runs afterwards on the window thread of the copy that took it.
//
// Every question to another copy waits until its deadline at most.
namespace platform::windows {

// How long a question waits when its caller gives no deadline.
inline constexpr int QuestionTimeoutMs = 10000;

inline QDeadlineTimer QuestionDeadline()
{
    return QDeadlineTimer(QuestionTimeoutMs);
}

// Lists a window of this copy under its title, which is kept up to date; `handler` decides on the messages
// sent to it (Messages.h). A window without a widget (the application's own) has a fixed title and
// refuses every message.
Handle RegisterWindow(QWidget *window, MessageHandler handler);
Handle RegisterApplicationWindow(const QString &title);
void UnregisterWindow(Handle handle);
// The window closes: every request for it is refused from now on, so that its asker does the work itself.
// False, with nothing changed, while work that this copy has taken is still to run: that work runs first.
bool StopTaking(Handle handle);
// Whether work that this copy has taken is still to run: it runs once every modal window has closed.
bool TakenWorkWaits();
// This copy leaves the table at once, its windows as they are: it answers nobody any more, and its list and
// socket go, so that a start meanwhile finds no copy of it. For an end that destroys no window.
void LeaveTable();

// Every listed window of every live copy, as a desktop lists its windows from the top: this copy's own
// first, then the other copies' main windows, the copy that joined last first, so that a start picks the
// copy that came up most recently (a new first copy rather than one that stopped answering before it).
// Another copy's application window is left out: that copy is still starting and takes no message.
// Copies that ended without unlisting are dropped.
QList<WindowEntry> EnumWindows(const QDeadlineTimer &deadline = QuestionDeadline());
// Calls `visit` with each listed window's handle and `lParam` until it returns 0.
void EnumWindows(const std::function<int(Handle, qint32)> &visit, qint32 lParam,
                 const QDeadlineTimer &deadline = QuestionDeadline());
// The window's title; empty when it is not listed.
QString GetWindowText(Handle handle);
bool IsOwnWindow(Handle handle);
// Whether another live copy of the program lists windows.
bool AnotherCopyRuns(const QDeadlineTimer &deadline = QuestionDeadline());

// The show state of a window (one of the SW_SHOW... values), or 0 when it cannot be reached.
int GetShowState(Handle handle, const QDeadlineTimer &deadline = QuestionDeadline());
// Whether the window's copy took the command.
bool ShowWindow(Handle handle, int command, const QDeadlineTimer &deadline = QuestionDeadline());
// Brings another copy's window with exactly this title to the front, once that copy goes on. False when
// no other copy lists such a window.
bool ActivateByTitle(const QString &title, const QDeadlineTimer &deadline = QuestionDeadline());
// Delivers a message, with `data`, and returns whether the receiving window took it: its work then runs in
// that copy, also when the copy stopped after taking it and goes on later. False when the window is not
// there, refused it, or did not take it by the deadline.
bool SendMessage(Handle handle, unsigned message, qint32 wParam, qint32 lParam, const QStringList &data = {},
                 const QDeadlineTimer &deadline = QuestionDeadline());

} // namespace platform::windows
