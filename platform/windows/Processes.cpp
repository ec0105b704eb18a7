#include "platform/windows/Processes.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>

namespace platform::windows {

bool ProcessAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool ProcessStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses, so the state follows the last ")".
    const QByteArray line = stat.read(4096);
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0 || end + 2 >= line.size())
        return false;
    const char state = line[end + 2];
    return state == 'T' || state == 't';
}

} // namespace platform::windows
