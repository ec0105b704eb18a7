#include "platform/windows/StartTurn.h"

#include "platform/windows/Processes.h"
#include "platform/windows/TableFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::windows {
namespace {

constexpr int PollMs = 10;

// The copy whose turn it is, as it wrote itself into the lock file; 0 when none has.
qint64 TurnHolder(int fd)
{
    char holder[32];
    const ssize_t n = ::pread(fd, holder, sizeof holder, 0);
    return n > 0 ? QByteArray(holder, qsizetype(n)).trimmed().toLongLong() : 0;
}

enum class Wait { Turn, NoLock, HolderStopped, Late };

// Waits for the lock of `fd` until the deadline; a holder found stopped is waited for no longer.
Wait WaitForLock(int fd, const QDeadlineTimer &deadline, qint64 &holder)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only a lock that another holds is waited for: a file system that has no locks gives none.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Wait::NoLock;
        holder = TurnHolder(fd);
        if (holder > 0 && ProcessStopped(holder))
            return Wait::HolderStopped;
        if (deadline.hasExpired())
            return Wait::Late;
        QThread::msleep(PollMs);
    }
    return Wait::Turn;
}

} // namespace

StartTurn::StartTurn(const QDeadlineTimer &deadline)
{
    const QString folder = TableFolder();
    if (folder.isEmpty())
        return;
    QString lock = folder + QStringLiteral("/start.lock");
    while (true) {
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        qint64 holder = 0;
        const Wait wait = WaitForLock(fd, deadline, holder);
        if (wait == Wait::Turn) {
            fd_ = fd;
            const QByteArray own = QByteArray::number(QCoreApplication::applicationPid()).leftJustified(20, ' ');
            (void)!::pwrite(fd_, own.constData(), size_t(own.size()), 0);
            return;
        }
        ::close(fd);
        if (wait != Wait::HolderStopped || deadline.hasExpired())
            return;
        // The starts that pass by the same stopped copy take turns on a lock of their own.
        lock = folder + QStringLiteral("/start.%1.lock").arg(holder);
    }
}

StartTurn::~StartTurn()
{
    Release();
}

void StartTurn::Release()
{
    // The lock goes with the descriptor, also when the process ends.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace platform::windows
