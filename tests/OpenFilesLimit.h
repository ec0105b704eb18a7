#pragma once

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// The limit of open files (`ulimit -n`) of a process.

// Lowers the calling process's limit to `files`, the hard one too when `hard`, so that the process cannot
// raise it again; for a started copy, called in its process before it becomes the program (it makes only
// calls that may be made between fork and exec).
inline void LimitOpenFiles(rlim_t files, bool hard)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = files;
    if (hard)
        limit.rlim_max = files;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Lets this process open `files` files at least, as far as its hard limit allows, for as long as it lives.
class RoomForOpenFiles {
public:
    explicit RoomForOpenFiles(rlim_t files)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit limit = old_;
        if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < files)
            limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? files : std::min(files, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~RoomForOpenFiles() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    RoomForOpenFiles(const RoomForOpenFiles &) = delete;
    RoomForOpenFiles &operator=(const RoomForOpenFiles &) = delete;

private:
    rlimit old_{};
};

// While it lives, this process's soft limit of open files is `files`.
class OpenFilesLimitOf {
public:
    explicit OpenFilesLimitOf(rlim_t files)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        LimitOpenFiles(files, false);
    }
    ~OpenFilesLimitOf() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    OpenFilesLimitOf(const OpenFilesLimitOf &) = delete;
    OpenFilesLimitOf &operator=(const OpenFilesLimitOf &) = delete;

private:
    rlimit old_{};
};

// The highest descriptor this process has open, looked for below 4096.
inline int HighestOpenDescriptor()
{
    int highest = -1;
    for (int fd = 0; fd < 4096; ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            highest = fd;
    return highest;
}

// While it lives, this process can open no file, or only `left` more: its limit is lowered to its highest
// open descriptor and `left` more, every free one below is taken, and `left` of them are given back.
class NoDescriptorFree {
public:
    explicit NoDescriptorFree(int left = 0)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        LimitOpenFiles(rlim_t(HighestOpenDescriptor() + 1 + left), false);
        for (int fd; (fd = ::open("/", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken_.push_back(fd);
        for (; left > 0 && !taken_.empty(); --left) {
            ::close(taken_.back());
            taken_.pop_back();
        }
    }
    ~NoDescriptorFree()
    {
        for (const int fd : taken_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &old_);
    }
    NoDescriptorFree(const NoDescriptorFree &) = delete;
    NoDescriptorFree &operator=(const NoDescriptorFree &) = delete;

private:
    rlimit old_{};
    std::vector<int> taken_;
};
