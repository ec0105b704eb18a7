#include "platform/windows/StartTurn.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TempFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// A child process that holds the start turn of `lockFile` as a start does, stopped or running, until the
// object ends; or, without a file, a child that only stands stopped.
class OtherStart {
public:
    OtherStart(const QString &lockFile, bool stopped)
    {
        const QByteArray path = QFile::encodeName(lockFile);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!path.isEmpty()) {
                const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
                struct flock lock = WholeFile(F_WRLCK);
                if (fd < 0 || ::fcntl(fd, F_SETLKW, &lock) != 0)
                    ::_exit(1);
            }
            if (stopped)
                ::raise(SIGSTOP);
            while (true)
                ::pause();
        }
        // Ready once the lock is taken and the stop, if any, has come.
        const QDeadlineTimer ready(10000);
        while (!ready.hasExpired() && !(path.isEmpty() || Holder(lockFile) == pid_))
            QThread::msleep(5);
        if (stopped) {
            int status = 0;
            ::waitpid(pid_, &status, WUNTRACED);
        }
    }
    ~OtherStart()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    qint64 pid() const { return pid_; }

    // The process that holds the turn of `lockFile`, 0 when none does. Asked from a child of its own, as a
    // process is never told of its own locks.
    static qint64 Holder(const QString &lockFile)
    {
        const QByteArray path = QFile::encodeName(lockFile);
        int answer[2];
        if (::pipe(answer) != 0)
            return -1;
        const pid_t asker = ::fork();
        if (asker == 0) {
            const int fd = ::open(path.constData(), O_RDWR);
            struct flock probe = WholeFile(F_WRLCK);
            const pid_t holder = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
            (void)!::write(answer[1], &holder, sizeof holder);
            ::_exit(0);
        }
        ::close(answer[1]);
        pid_t holder = -1;
        (void)!::read(answer[0], &holder, sizeof holder);
        ::close(answer[0]);
        ::waitpid(asker, nullptr, 0);
        return holder;
    }

private:
    pid_t pid_ = -1;
};

// The id of a process that has ended.
qint64 EndedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

class StartTurnLocks : public testing::Test {
protected:
    QString lockFile(const QString &name = QStringLiteral("start.lock")) const { return table.path(name); }
    QString passing(qint64 pid) const { return lockFile(QStringLiteral("start.%1.lock").arg(pid)); }

    TempFolder table;
    const QByteArray tablePath = QFile::encodeName(table.path());
    const ScopedEnvironment environment{{"VELLICOR_WINDOW_TABLE", tablePath.constData()}};
};

// A start waits behind the start that holds the turn, and passes it by only when that very start is
// stopped: whatever an earlier holder left in the file, a stopped process named there is no reason.
TEST_F(StartTurnLocks, AStartPassesByOnlyAHolderThatIsStoppedItself)
{
    for (const bool holderStopped : {false, true}) {
        SCOPED_TRACE(holderStopped ? "the holder is stopped" : "the holder runs");
        const OtherStart earlier({}, true);
        table.write("start.lock", QByteArray::number(earlier.pid()).leftJustified(20, ' '));
        const OtherStart holder(lockFile(), holderStopped);
        {
            const windows::StartTurn turn(QDeadlineTimer(300));
            EXPECT_FALSE(QFile::exists(passing(earlier.pid()))) << "passed by an earlier holder";
            EXPECT_EQ(QFile::exists(passing(holder.pid())), holderStopped);
            EXPECT_EQ(OtherStart::Holder(passing(holder.pid())), holderStopped ? ::getpid() : 0)
                << "the start takes its turn among those that pass by";
        }
        QFile::remove(passing(holder.pid()));
    }
}

// The locks of the starts that passed by a stopped copy are removed once that copy has ended and nobody
// holds them; a lock of a copy still stopped, or one a start still holds, stays.
TEST_F(StartTurnLocks, ATurnRemovesThePassingLocksThatNobodyCanUseAnyMore)
{
    const qint64 ended = EndedProcess();
    table.write(QStringLiteral("start.%1.lock").arg(ended), {});
    const OtherStart stopped({}, true);
    table.write(QStringLiteral("start.%1.lock").arg(stopped.pid()), {});
    const qint64 endedButHeld = EndedProcess();
    const OtherStart waiter(passing(endedButHeld), false);

    const windows::StartTurn turn(QDeadlineTimer(3000));
    EXPECT_EQ(OtherStart::Holder(lockFile()), ::getpid());
    EXPECT_FALSE(QFile::exists(passing(ended)));
    EXPECT_TRUE(QFile::exists(passing(stopped.pid())));
    EXPECT_TRUE(QFile::exists(passing(endedButHeld)));
}

} // namespace
