#include "platform/windows/Asking.h"

#include "platform/windows/TableFolder.h"

#include <QLocalSocket>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

namespace platform::windows {
namespace {

// A confirmation sent later could go unanswered within the deadline while the other copy still takes it.
constexpr int ConfirmationMarginMs = 500;
// A copy that took a connection this recently is taken to be there still.
constexpr int ServesMemoryMs = 5000;
// How many times an exchange that the asked copy cut is asked again: a copy flooded with connections cuts
// few, and one that cuts every exchange is given up on soon.
constexpr int MostRetries = 3;

// In the form Qt's waits take, -1 for no end.
int Remaining(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return -1;
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

bool Connect(QLocalSocket &socket, const QString &socketFile, const QDeadlineTimer &deadline)
{
    if (!OwnSocket(socketFile) || deadline.hasExpired())
        return false;
    socket.connectToServer(socketFile);
    return socket.waitForConnected(Remaining(deadline));
}

// The next line from the asked copy; nothing when none came by the deadline or the copy went first.
std::optional<QByteArray> ReadLine(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    while (!socket.canReadLine())
        if (deadline.hasExpired() || !socket.waitForReadyRead(Remaining(deadline)))
            return std::nullopt;
    return socket.readLine().trimmed();
}

// One exchange, on a connection of its own. `cut` tells that the asked copy closed the connection before it
// answered anything, as a flooded copy makes room: it took nothing, and may be asked again.
Reply AskOnce(const QString &socketFile, const QByteArray &line, const QDeadlineTimer &deadline, bool &cut)
{
    Reply reply;
    QLocalSocket socket;
    if (!Connect(socket, socketFile, deadline))
        return reply;
    socket.write(line + '\n');
    std::optional<QByteArray> answer;
    if (socket.waitForBytesWritten(Remaining(deadline)) || socket.bytesToWrite() == 0)
        answer = ReadLine(socket, deadline);
    if (!answer) {
        cut = socket.state() != QLocalSocket::ConnectedState;
        return reply;
    }
    if (*answer == wire::Offer) {
        if (deadline.remainingTime() < ConfirmationMarginMs)
            return reply;
        socket.write(QByteArray(wire::Confirm) + '\n');
        socket.flush();
        // From here on the request is the other copy's: this one no longer gives up on it.
        reply.taken = true;
        answer = ReadLine(socket, deadline);
        // A copy that went without a word has done all it ever will: it never took the request.
        if (!answer && socket.state() != QLocalSocket::ConnectedState)
            reply.taken = false;
    }
    reply.answer = answer.value_or(QByteArray());
    return reply;
}

} // namespace

Reply Ask(const QString &socketFile, const wire::Request &request, const QDeadlineTimer &deadline)
{
    const QByteArray line = wire::Encode(request);
    if (line.size() > wire::MaxRequestBytes)
        return {};
    for (int retries = 0;; ++retries) {
        bool cut = false;
        Reply reply = AskOnce(socketFile, line, deadline, cut);
        if (!cut || retries == MostRetries || deadline.hasExpired())
            return reply;
        std::fputs("Vellicor: работающая копия закрыла соединение, не приняв запрос; запрос повторяется.\n",
                   stderr);
    }
}

bool Serves(const QString &socketFile, const QDeadlineTimer &deadline)
{
    static std::map<QString, QDeadlineTimer> served;
    if (const auto it = served.find(socketFile); it != served.end() && !it->second.hasExpired())
        return true;
    QLocalSocket socket;
    if (!Connect(socket, socketFile, deadline))
        return false;
    served[socketFile] = QDeadlineTimer(ServesMemoryMs);
    return true;
}

} // namespace platform::windows
