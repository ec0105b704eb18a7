/*
 * Carries out the window table's calls. Registration and leaving go to this process's OwnTable.
 * Listing reads every list file in the table folder and orders the copies by when they joined.
 * Each action becomes a wire::Request sent to the socket of the process that the handle names, and
 * it waits no longer than the caller's deadline.
 */
#include "platform/windows/WindowTable.h"

#include "platform/windows/Asking.h"
#include "platform/windows/OwnTable.h"
#include "platform/windows/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <vector>

#include <sys/stat.h>

namespace platform::windows {
namespace {

// When the copy joined the table: its socket is made as it lists its first window. 0 when it has none.
qint64 JoinedNs(const QString &socketFile)
{
    struct stat info;
    if (::stat(QFile::encodeName(socketFile).constData(), &info) != 0)
        return 0;
    // Nanoseconds from the socket's change time: 5 seconds and 3 nanoseconds give 5000000003.
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

Reply AskWindow(Handle handle, const wire::Request &request, const QDeadlineTimer &deadline)
{
    const QString folder = TableFolder();
    if (folder.isEmpty())
        return {};
    // The handle names its process, so the socket is found without reading any list.
    return Ask(SocketFile(folder, ProcessOf(handle)), request, deadline);
}

} // namespace

Handle RegisterWindow(QWidget *window, MessageHandler handler)
{
    return OwnTable::Instance().Add(window, QString(), std::move(handler));
}

Handle RegisterApplicationWindow(const QString &title)
{
    return OwnTable::Instance().Add(nullptr, title, nullptr);
}

void UnregisterWindow(Handle handle)
{
    OwnTable::Instance().Remove(handle);
}

bool StopTaking(Handle handle)
{
    return OwnTable::Instance().StopTaking(handle);
}

void LeaveTable()
{
    OwnTable::Instance().Leave();
}

bool TakenWorkWaits()
{
    return OwnTable::Instance().TakenWorkWaits();
}

QList<WindowEntry> EnumWindows(const QDeadlineTimer &deadline)
{
    const QString folder = TableFolder();
    if (folder.isEmpty())
        return {};
    struct Copy {
        qint64 joinedNs;
        QList<WindowEntry> windows;
    };
    std::vector<Copy> copies;
    const qint64 own = QCoreApplication::applicationPid();
    // Names come sorted, so copies with equal join times keep this order after the stable sort
    // below.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.windows")}, QDir::Files, QDir::Name)) {
        const qint64 pid = name.section(u'.', 0, 0).toLongLong();
        if (pid <= 0)
            continue;
        const QString socket = SocketFile(folder, pid);
        // The list and socket of a process that has ended are removed here, so later listings skip
        // it without asking.
        if (pid != own && !ProcessAlive(pid)) {
            QFile::remove(ListFile(folder, pid));
            QFile::remove(socket);
            continue;
        }
        // The list of a process that is no copy is left alone: it goes once that process has ended.
        if (pid != own && !Serves(socket, deadline))
            continue;
        QList<WindowEntry> windows = ReadList(ListFile(folder, pid));
        // This copy keeps its own application window, which stands for it while it starts.
        if (pid != own)
            windows.removeIf([](const WindowEntry &entry) { return entry.application; });
        // This copy sorts first by taking the largest time. The sort below is descending, so the
        // copy that joined last comes next, and a copy whose socket cannot be read gets 0 and
        // comes last.
        copies.push_back({pid == own ? std::numeric_limits<qint64>::max() : JoinedNs(socket), windows});
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.joinedNs > b.joinedNs; });
    QList<WindowEntry> entries;
    for (const Copy &copy : copies)
        entries += copy.windows;
    return entries;
}

void EnumWindows(const std::function<int(Handle, qint32)> &visit, qint32 lParam, const QDeadlineTimer &deadline)
{
    // The whole list is taken before `visit` is first called, so later changes to the table are
    // not seen.
    for (const WindowEntry &entry : EnumWindows(deadline))
        if (visit(entry.handle, lParam) == 0)
            return;
}

QString GetWindowText(Handle handle)
{
    const QString folder = TableFolder();
    if (folder.isEmpty())
        return {};
    // Only the owner's list file is read and no socket is asked, so no deadline is needed.
    for (const WindowEntry &entry : ReadList(ListFile(folder, ProcessOf(handle))))
        if (entry.handle == handle)
            return entry.title;
    return {};
}

bool IsOwnWindow(Handle handle)
{
    return ProcessOf(handle) == QCoreApplication::applicationPid();
}

bool AnotherCopyRuns(const QDeadlineTimer &deadline)
{
    const QList<WindowEntry> windows = EnumWindows(deadline);
    // Any window of another process means that another copy is listed and served its socket.
    return std::any_of(windows.begin(), windows.end(), [](const WindowEntry &entry) { return !IsOwnWindow(entry.handle); });
}

int GetShowState(Handle handle, const QDeadlineTimer &deadline)
{
    wire::Request request;
    request.verb = wire::Request::Verb::State;
    request.handle = handle;
    // A reply with no answer gives 0, the value for a window that cannot be reached.
    return AskWindow(handle, request, deadline).answer.toInt();
}

bool ShowWindow(Handle handle, int command, const QDeadlineTimer &deadline)
{
    wire::Request request;
    request.verb = wire::Request::Verb::Show;
    request.handle = handle;
    request.command = command;
    return AskWindow(handle, request, deadline).done();
}

bool ActivateByTitle(const QString &title, const QDeadlineTimer &deadline)
{
    for (const WindowEntry &entry : EnumWindows(deadline)) {
        // A starting copy lists a window of the same title itself; asking itself would only wait in vain.
        if (entry.title == title && !IsOwnWindow(entry.handle)) {
            wire::Request request;
            request.verb = wire::Request::Verb::Activate;
            request.title = title;
            // The reply is not looked at: true means that a matching window was found and asked,
            // not that it came to the front.
            AskWindow(entry.handle, request, deadline);
            return true;
        }
    }
    return false;
}

bool SendMessage(Handle handle, unsigned message, qint32 wParam, qint32 lParam, const QStringList &data,
                 const QDeadlineTimer &deadline)
{
    wire::Request request;
    request.verb = wire::Request::Verb::Send;
    request.handle = handle;
    request.message = {message, wParam, lParam, data};
    // Like ShowWindow, this is true only when the copy that was asked reports the request as done.
    return AskWindow(handle, request, deadline).done();
}

} // namespace platform::windows
