#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// A check that changes what its process may do (drops to another user, lowers a limit) runs in a child
// process, so that the test runner keeps what it had. Whatever the check makes of the file system comes
// back as text.

// The text that `check` returns in a child process, or a line saying why the child gave none. A child
// that cannot go on ends with _exit and a status of its own.
inline QString RunInChild(const std::function<QString()> &check)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("(no pipe to the child)");
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return QStringLiteral("(no child process)");
    }
    if (child == 0) {
        close(channel[0]);
        const QByteArray result = check().toUtf8();
        for (qsizetype written = 0; written < result.size();) {
            const ssize_t step = write(channel[1], result.constData() + written, size_t(result.size() - written));
            if (step <= 0)
                _exit(3);
            written += step;
        }
        // No exit handlers: they belong to the parent (the test runner, its application object).
        _exit(0);
    }
    close(channel[1]);
    QByteArray result;
    char buffer[4096];
    for (ssize_t step; (step = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (step > 0)
            result.append(buffer, step);
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(the child ended with status %1)").arg(status);
    return QString::fromUtf8(result);
}
