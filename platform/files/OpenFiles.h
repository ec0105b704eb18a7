#pragma once

#include <sys/resource.h>

// The process's room for open files: descriptors are what its files, sockets, pipes and threads' wake-ups
// all take, and under a low limit (`ulimit -n`) a library that finds none left may end the process.
namespace platform::files {

// The limit of open files this process runs under; RLIM_INFINITY for none.
rlim_t OpenFilesLimit();

// How many more descriptors this process may open, counted up to `enough` at most: the count looks no
// further, so that a high limit costs no more than a low one. Read from the descriptors themselves, so it
// holds without /proc too.
int FreeDescriptors(int enough);

} // namespace platform::files
