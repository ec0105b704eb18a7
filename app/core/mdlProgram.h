#pragma once

#include "platform/files/EntryKind.h"
#include "platform/files/FileError.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

// The start procedure and the hand-over of the command line's files to a copy that is already running.
namespace mdlProgram {

// The message that hands the files over: a double-click on the running copy's main window, which carries
// the paths as its data.
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x203;
// The request to close a window, as its close box gives it.
inline constexpr unsigned WM_CLOSE = 0x10;
// How long a start waits in all, for its turn among the starts of the moment and for a running copy to
// take its files, before it opens them itself.
inline constexpr int HandOverPatienceMs = 8000;
// How long of it, from its turn, a running copy that does not answer is waited for: the rest is left to the
// starts queued behind this one, which then find this copy's own window.
inline constexpr int RunningCopyPatienceMs = 6000;

// Windows collected by FindPrevInstance; element 0 stays empty.
inline QList<qint32> WindowHandles;
inline QList<QString> WindowTitles;
inline qint32 PrevInstanceWnd = 0;
inline QString PrevInstanceTitle;

// The start: hands over and ends when another copy runs, else loads the main window. Returns whether the
// main window was loaded (the program goes on into its event loop).
bool Main();

// Each asks the other copies nothing after `deadline`.
bool FindPrevInstance(const QString &title, const QDeadlineTimer &deadline);
int EnumWindowsProc(qint32 hwnd, qint32 lParam);
void ActivatePrevInstance(const QDeadlineTimer &deadline);

// The full, clean path that one command-line argument names when something is there (a file, or a folder,
// FIFO or device that cannot be opened as one) or when the system refuses to look (a folder on the way
// closed to this user, a path longer than it takes), so that the user can be told; empty when it names
// nothing.
QString GetCommandFile(const QString &argument);
// The path in the form the file system stores it; empty when nothing is there.
QString GetLongFileName(const QString &path);
// A path that names something there that is no file: a folder, a FIFO, a device or a socket.
struct NotFile {
    QString path;
    platform::files::EntryKind kind;
};
// A path that cannot be read, and the system's reason: the file, or a folder on its way, is closed to this
// user, the path is longer than the system takes, or its links go round in a circle.
struct Unreadable {
    QString path;
    platform::files::FileError error;
};
// The message that names each of them with what it is, or why it cannot be read.
QString NotOpenedMessage(const QList<NotFile> &notFiles, const QList<Unreadable> &unreadable);

// Opens each file that the arguments name, in order, as a new document without recoding; one already open
// is activated instead. Paths that are no files or cannot be read are named in one message once the files
// are open. The path of the last file opened or activated; empty when none was (a file too large to open is
// refused with a message of its own).
QString OpenCommandFiles(const QStringList &arguments);

} // namespace mdlProgram
