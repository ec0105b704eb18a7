#include "platform/windows/RequestServer.h"

#include "platform/files/OpenFiles.h"
#include "platform/windows/ListeningSocket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <semaphore>

#include <unistd.h>

namespace platform::windows {
namespace {

// An asker takes milliseconds for its request and its confirmation; one that keeps a connection idle this
// long has stopped, and its exchange ends undone.
constexpr int IdleConnectionMs = 30000;
// An asker writes its request as soon as it has connected. A connection whose line is not whole this long
// after it was taken may give way to a new one, as one that has sent nothing may at any time.
constexpr int LineDeadlineMs = 1000;
// How long the server waits before it takes connections again when it has no room for one.
constexpr int AcceptPauseMs = 100;

// The connections served at once: well below the process's limit of open files, so that a program that
// opens and holds connections by the thousand never takes the descriptors the copy's own files, windows
// and saves need. An asker holds one for milliseconds; a few starts at once need a few.
int MostConnections()
{
    constexpr rlim_t Most = 64;
    const rlim_t limit = files::OpenFilesLimit();
    return int(limit == RLIM_INFINITY ? Most : std::clamp<rlim_t>(limit / 16, 8, Most));
}

// One connection and its exchange. The exchange ends with this object, after the socket is closed, so
// the work it took is handed on only once the request is done with.
class Connection : public QObject {
public:
    Connection(QLocalSocket *socket, Receiver &receiver, QObject *parent)
        : QObject(parent), socket_(socket), exchange_(receiver), lineDue_(LineDeadlineMs)
    {
        socket_->setParent(this);
        // A line longer than a request can be is never held whole.
        socket_->setReadBufferSize(wire::MaxRequestBytes + 2);
        connect(socket_, &QLocalSocket::readyRead, this, &Connection::Read);
        connect(socket_, &QLocalSocket::disconnected, this, &Connection::End);
        QTimer::singleShot(IdleConnectionMs, this, &Connection::Drop);
        // What the asker wrote before the connection was taken is served at once, before this connection
        // may be asked to make room; one whose asker has gone already ends.
        ReadArrived();
    }

    bool Ended() const { return ended_; }

    // Reads what has come in by now, without waiting: a request that has come is answered, and the
    // connection of an asker that has gone ends.
    void ReadArrived()
    {
        socket_->waitForReadyRead(0);
        Read();
    }

    // Whether the connection may be closed to make room for another: no request has come in, and nothing
    // at all has, or no whole line within LineDeadlineMs. One whose request has come is served to its end.
    bool MayGiveWay() const
    {
        return !ended_ && exchange_.AwaitsRequest() && (socket_->bytesAvailable() == 0 || lineDue_.hasExpired());
    }

    // Ends the connection now, its exchange undone unless what came in completes it. An asker's
    // confirmation may have come in while this copy was stopped, and be due together with the end: it is
    // read first, so that a request its asker counts as taken is never dropped.
    void Drop()
    {
        ReadArrived();
        End();
    }

    void End()
    {
        if (ended_)
            return;
        ended_ = true;
        socket_->disconnectFromServer();
        deleteLater();
    }

private:
    void Read()
    {
        while (!exchange_.Over() && socket_->canReadLine()) {
            QByteArray line = socket_->readLine();
            line.chop(1);
            Write(line.size() > wire::MaxRequestBytes ? exchange_.Refuse() : exchange_.Answer(line));
        }
        if (!exchange_.Over() && socket_->bytesAvailable() > wire::MaxRequestBytes)
            Write(exchange_.Refuse());
        if (exchange_.Over())
            End();
    }

    void Write(const QByteArray &answer)
    {
        socket_->write(answer + '\n');
        socket_->flush();
    }

    QLocalSocket *socket_;
    Exchange exchange_;
    const QDeadlineTimer lineDue_;
    bool ended_ = false;
};

// Takes the connections of a listening socket, at most MostConnections() at once. Whatever befalls a
// connection, the socket goes on listening. A new connection that finds no room (or no descriptor free)
// takes the place of one that may give way, the oldest first; with none, it waits in the queue until a
// connection ends. So a flood of connections that ask nothing never closes one that has asked, and a start
// that has sent its request is served however many connections come after it.
class Listener : public QObject {
public:
    Listener(const QString &socketFile, Receiver &receiver) : socket_(socketFile), receiver_(receiver)
    {
        if (!socket_.Listening())
            return;
        notifier_ = std::make_unique<QSocketNotifier>(socket_.Descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &Listener::TakeConnections);
    }

    bool Listening() const { return socket_.Listening(); }

private:
    void TakeConnections()
    {
        // A batch at a time: between the batches of a flood, the connections held are read and answered.
        for (int taken = 0; taken < most_ && socket_.Waiting();) {
            if (Open().size() >= most_ && !MakeRoom()) {
                Pause();
                return;
            }
            const int fd = socket_.Accept();
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;
                // No descriptor free.
                if ((errno == EMFILE || errno == ENFILE) && MakeRoom())
                    continue;
                Pause();
                return;
            }
            ++taken;
            auto *socket = new QLocalSocket;
            if (!socket->setSocketDescriptor(fd)) {
                // A socket that refused the descriptor never took it: it is closed here.
                delete socket;
                ::close(fd);
                continue;
            }
            auto *connection = new Connection(socket, receiver_, this);
            // The room it leaves is taken up at once by a connection that waits for it.
            connect(connection, &QObject::destroyed, this, &Listener::Resume);
        }
    }

    // The connections open, the oldest first.
    QList<Connection *> Open() const
    {
        QList<Connection *> open = findChildren<Connection *>(Qt::FindDirectChildrenOnly);
        open.removeIf([](const Connection *connection) { return connection->Ended(); });
        return open;
    }

    // Ends a connection to make room for a new one: the oldest that may give way, after each has read what
    // has come in by now, so that a request that has come is served instead. A connection that ends by
    // itself meanwhile (answered, or its asker gone) makes the room. False when none may give way.
    bool MakeRoom()
    {
        for (Connection *connection : Open()) {
            connection->ReadArrived();
            if (connection->Ended())
                return true;
            if (connection->MayGiveWay()) {
                connection->End();
                return true;
            }
        }
        return false;
    }

    void Pause()
    {
        notifier_->setEnabled(false);
        QTimer::singleShot(AcceptPauseMs, this, &Listener::Resume);
    }

    void Resume() { notifier_->setEnabled(true); }

    ListeningSocket socket_;
    Receiver &receiver_;
    const int most_ = MostConnections();
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

class RequestServer::Thread : public QThread {
public:
    Thread(QString socketFile, Receiver &receiver) : socketFile_(std::move(socketFile)), receiver_(receiver) {}

    bool Start()
    {
        start();
        ready_.acquire();
        return listening_;
    }

    bool listening_ = false;

protected:
    void run() override
    {
        const Listener listener(socketFile_, receiver_);
        listening_ = listener.Listening();
        ready_.release();
        if (listening_)
            exec();
    }

private:
    QString socketFile_;
    Receiver &receiver_;
    // Not QSemaphore: its wait lies inside QtCore, where ThreadSanitizer cannot see that `listening_` is
    // read only after it is written.
    std::binary_semaphore ready_{0};
};

RequestServer::RequestServer(const QString &socketFile, Receiver &receiver)
    : thread_(std::make_unique<Thread>(socketFile, receiver))
{
    thread_->Start();
}

RequestServer::~RequestServer()
{
    thread_->quit();
    thread_->wait();
}

bool RequestServer::Listening() const
{
    return thread_->listening_;
}

} // namespace platform::windows
