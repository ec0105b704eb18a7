#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <future>
#include <thread>

#include <csignal>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Sends `signal` to the process `pid` the moment the first write of its main thread to the file at `path`
// has returned, before the thread runs on: a point half way through a write of many slices, the same on a
// quiet machine and a busy one. The thread is traced (ptrace) from before `setOff`, which sets the write
// off, until then. Tracing another process needs root, as the test machines run. Whether the signal was
// sent there within `timeoutMs`.
inline bool SignalAfterFirstWrite(pid_t pid, const QByteArray &path, int signal, const std::function<void()> &setOff,
                                  int timeoutMs)
{
    struct stat file;
    if (::stat(path.constData(), &file) != 0)
        return false;
    // Whether the descriptor `fd` of the traced process is open on the file.
    const auto isTheFile = [&](quint64 fd) {
        struct stat open;
        const QByteArray name = "/proc/" + QByteArray::number(pid) + "/fd/" + QByteArray::number(fd);
        return ::stat(name.constData(), &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino;
    };
    // The next stop of the thread, waited for until the deadline; false when it ended or the deadline passed.
    const QDeadlineTimer deadline(timeoutMs);
    const auto nextStop = [&](int &status) {
        while (true) {
            const pid_t stopped = ::waitpid(pid, &status, __WALL | WNOHANG);
            if (stopped == pid)
                return WIFSTOPPED(status);
            if (stopped < 0 || deadline.hasExpired())
                return false;
            QThread::usleep(200);
        }
    };
    std::promise<bool> traced;
    bool sent = false;
    // Every call to trace the thread comes from the thread that took it.
    std::thread tracer([&] {
        int status = 0;
        const bool stopped = ::ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_TRACESYSGOOD) == 0 &&
                             ::ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0 && nextStop(status);
        traced.set_value(stopped);
        bool writing = false;
        long pass = 0;
        while (stopped && !sent && ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass) == 0 && nextStop(status)) {
            pass = 0;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                // A signal for the thread goes on to it; the stop that began the tracing is passed by.
                pass = status >> 16 == 0 ? WSTOPSIG(status) : 0;
                continue;
            }
            __ptrace_syscall_info call{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof call, &call);
            if (call.op == PTRACE_SYSCALL_INFO_ENTRY)
                writing = call.entry.nr == SYS_write && isTheFile(call.entry.args[0]);
            else if (call.op == PTRACE_SYSCALL_INFO_EXIT && writing)
                sent = ::kill(pid, signal) == 0;
        }
        // A stopped thread is let go; one killed has nothing to let go of.
        if (stopped && signal != SIGKILL) {
            if (!sent && ::ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0)
                nextStop(status);
            ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
        }
    });
    if (traced.get_future().get())
        setOff();
    tracer.join();
    return sent;
}
