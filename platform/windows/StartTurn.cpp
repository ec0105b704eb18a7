#include "platform/windows/StartTurn.h"

#include "platform/windows/Processes.h"
#include "platform/windows/TableFolder.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::windows {
namespace {

constexpr int PollMs = 10;

// The turn is a record lock over the whole lock file: the system itself names the process that holds it,
// so a waiter never takes an earlier holder for the present one.
struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

enum class Take { Taken, Held, NoLock };

Take TryLock(int fd)
{
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) == 0)
        return Take::Taken;
    // Only a lock that another holds is waited for: a file system that has no locks gives none.
    return errno == EACCES || errno == EAGAIN || errno == EINTR ? Take::Held : Take::NoLock;
}

// The process that holds the turn of `fd` now; 0 when none does, or when it is not of this process's
// namespace.
qint64 TurnHolder(int fd)
{
    struct flock probe = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK)
        return 0;
    return probe.l_pid;
}

enum class Wait { Turn, NoLock, HolderStopped, Late };

// Waits for the lock of `fd` until the deadline; a holder found stopped is waited for no longer.
Wait WaitForLock(int fd, const QDeadlineTimer &deadline, qint64 &holder)
{
    while (true) {
        switch (TryLock(fd)) {
        case Take::Taken:
            return Wait::Turn;
        case Take::NoLock:
            return Wait::NoLock;
        case Take::Held:
            break;
        }
        holder = TurnHolder(fd);
        if (holder > 0 && ProcessStopped(holder))
            return Wait::HolderStopped;
        if (deadline.hasExpired())
            return Wait::Late;
        QThread::msleep(PollMs);
    }
}

QString PassingLock(const QString &folder, qint64 stoppedHolder)
{
    return folder + QStringLiteral("/start.%1.lock").arg(stoppedHolder);
}

// Removes the locks of the starts that passed by a stopped copy once that copy has ended: no start comes
// to them any more, as none can find it holding the turn. Each is removed while it is locked, so no start
// that still waits on it is passed by. `held`, this start's own, is left alone: a record lock is the
// process's, and closing any other descriptor of its file would let it go.
void RemoveEndedPassings(const QString &folder, const QString &held)
{
    const QStringList passings = QDir(folder).entryList({QStringLiteral("start.*.lock")}, QDir::Files);
    for (const QString &name : passings) {
        const qint64 pid = name.section(u'.', 1, 1).toLongLong();
        const QString passing = PassingLock(folder, pid);
        if (pid <= 0 || passing == held || ProcessAlive(pid))
            continue;
        const QByteArray path = QFile::encodeName(passing);
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (TryLock(fd) == Take::Taken)
            ::unlink(path.constData());
        ::close(fd);
    }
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
            RemoveEndedPassings(folder, lock);
            return;
        }
        ::close(fd);
        if (wait != Wait::HolderStopped || deadline.hasExpired())
            return;
        // The starts that pass by the same stopped copy take turns on a lock of their own.
        lock = PassingLock(folder, holder);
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
