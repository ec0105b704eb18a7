#include "platform/windows/RequestServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

namespace platform::windows {
namespace {

// An asker takes milliseconds for its request and its confirmation; one that keeps a connection idle this
// long has stopped, and its exchange ends undone.
constexpr int IdleConnectionMs = 30000;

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
        QTimer::singleShot(IdleConnectionMs, this, &Connection::Expire);
        Read();
    }

private:
    // An asker's confirmation may have come in while this copy was stopped, and be due together with the
    // idle end: it is read first, so that a request its asker counts as taken is never dropped.
    void Expire()
    {
        socket_->waitForReadyRead(0);
        Read();
        End();
    }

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
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by an earlier process of this number.
        QLocalServer::removeServer(socketFile_);
        listening_ = server.listen(socketFile_);
        ready_.release();
        if (!listening_)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            while (QLocalSocket *socket = server.nextPendingConnection())
                new Connection(socket, receiver_, &server);
        });
        exec();
    }

private:
    QString socketFile_;
    Receiver &receiver_;
    QSemaphore ready_;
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
