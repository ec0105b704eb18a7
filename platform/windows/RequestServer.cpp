#include "platform/windows/RequestServer.h"

#include "platform/files/OpenFiles.h"
#include "platform/windows/ListeningSocket.h"

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <semaphore>

namespace platform::windows {
namespace {

// An asker takes milliseconds for its request and its confirmation; one that keeps a connection idle this
// long has stopped, and its exchange ends undone.
constexpr int IdleConnectionMs = 30000;
// How long the server waits before it takes connections again when the process has no descriptor free.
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
        : QObject(parent), socket_(socket), exchange_(receiver)
    {
        socket_->setParent(this);
        // A line longer than a request can be is never held whole.
        socket_->setReadBufferSize(wire::MaxRequestBytes + 2);
        connect(socket_, &QLocalSocket::readyRead, this, &Connection::Read);
        connect(socket_, &QLocalSocket::disconnected, this, &Connection::End);
        QTimer::singleShot(IdleConnectionMs, this, &Connection::Drop);
        Read();
    }

    bool Ended() const { return ended_; }

    // Ends the connection now, its exchange undone unless what came in completes it. An asker's
    // confirmation may have come in while this copy was stopped, and be due together with the end: it is
    // read first, so that a request its asker counts as taken is never dropped.
    void Drop()
    {
        socket_->waitForReadyRead(0);
        Read();
        End();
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

    void End()
    {
        if (ended_)
            return;
        ended_ = true;
        socket_->disconnectFromServer();
        deleteLater();
    }

    QLocalSocket *socket_;
    Exchange exchange_;
    bool ended_ = false;
};

// Takes the connections of a listening socket, at most MostConnections() at once. Whatever befalls a
// connection, the socket goes on listening: a connection that cannot be taken for want of a descriptor
// takes the place of the oldest one, or waits in the queue for a moment when there is none.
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
        while (true) {
            const int fd = socket_.Accept();
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;
                // No descriptor free: a connection that waits takes the place of the oldest one, or, with
                // none to give way, waits in the queue a moment.
                if (errno == EMFILE || errno == ENFILE) {
                    if (!socket_.Waiting())
                        return;
                    if (DropOldest())
                        continue;
                }
                Pause();
                return;
            }
            if (Open().size() >= most_)
                DropOldest();
            auto *socket = new QLocalSocket;
            if (socket->setSocketDescriptor(fd))
                new Connection(socket, receiver_, this);
            else
                delete socket;
        }
    }

    QList<Connection *> Open() const
    {
        QList<Connection *> open = findChildren<Connection *>(Qt::FindDirectChildrenOnly);
        open.removeIf([](const Connection *connection) { return connection->Ended(); });
        return open;
    }

    // The oldest connection gives way to a new one; false when none is open. An asker is done within
    // milliseconds, so the oldest is the likeliest to have stopped or to be one of a flood, and a flood
    // never shuts a later start out.
    bool DropOldest()
    {
        const QList<Connection *> open = Open();
        if (open.isEmpty())
            return false;
        open.first()->Drop();
        return true;
    }

    void Pause()
    {
        notifier_->setEnabled(false);
        QTimer::singleShot(AcceptPauseMs, this, [this] { notifier_->setEnabled(true); });
    }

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
