#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cstring>
#include <deque>
#include <utility>

// A value of /proc/PID/status that the kernel gives in kB ("VmRSS:", "VmHWM:"), in bytes; 0 when the
// process or the value is not there.
inline qint64 StatusBytes(qint64 processId, const char *key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// The most memory the process has held so far, in bytes.
inline qint64 PeakBytes(qint64 processId)
{
    return StatusBytes(processId, "VmHWM:");
}

// The processor time of every thread of the process so far, to the nanosecond.
inline double ProcessorSeconds(qint64 processId)
{
    double seconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(processId));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            seconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
}

// Waits until the process has spent next to no processor time for a while (20 seconds at most): it has
// done what it was given. The processor time at which its work ended.
inline double WaitUntilIdle(qint64 processId)
{
    constexpr qint64 quietMs = 300;
    std::deque<std::pair<qint64, double>> samples;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        samples.emplace_back(timer.elapsed(), ProcessorSeconds(processId));
        while (samples.size() > 1 && samples.back().first - samples[1].first >= quietMs)
            samples.pop_front();
        if (samples.back().first - samples.front().first >= quietMs &&
            samples.back().second - samples.front().second < 0.002)
            return samples.front().second;
        QThread::msleep(10);
    }
    return samples.back().second;
}
