#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cstring>
#include <deque>
#include <optional>
#include <utility>

#include <time.h>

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

// The processor time of the whole process so far, to the nanosecond: every thread it has run, those that
// have ended too, so the figure only ever grows. -1 when the process is not there.
inline double ProcessorSeconds(qint64 processId)
{
    clockid_t clock;
    timespec spent{};
    if (::clock_getcpuclockid(pid_t(processId), &clock) != 0 || ::clock_gettime(clock, &spent) != 0)
        return -1;
    return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

// Waits until the process has spent next to no processor time for a while: it has done what it was given.
// The processor time at which its work ended; nothing when it was still busy after `patienceMs`, or has
// ended (an ended process is not at rest: it has no figure to give).
inline std::optional<double> WaitUntilIdle(qint64 processId, int patienceMs = 20000)
{
    constexpr qint64 quietMs = 300;
    std::deque<std::pair<qint64, double>> samples;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < patienceMs) {
        const double spent = ProcessorSeconds(processId);
        if (spent < 0)
            return std::nullopt;
        samples.emplace_back(timer.elapsed(), spent);
        while (samples.size() > 1 && samples.back().first - samples[1].first >= quietMs)
            samples.pop_front();
        if (samples.back().first - samples.front().first >= quietMs &&
            samples.back().second - samples.front().second < 0.002)
            return samples.front().second;
        QThread::msleep(10);
    }
    return std::nullopt;
}
