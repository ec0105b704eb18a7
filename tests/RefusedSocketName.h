#pragma once

#include <QByteArray>

// While it lives, the system refuses, in this process, to tell the name of a socket that was accepted on
// the listening socket at `path`: getsockname fails with EBADF, as for a descriptor that is not open, so
// that a socket object given such a descriptor refuses it. Sockets of any other name are told as ever.
class RefusedSocketName {
public:
    explicit RefusedSocketName(const QByteArray &path);
    ~RefusedSocketName();
    RefusedSocketName(const RefusedSocketName &) = delete;
    RefusedSocketName &operator=(const RefusedSocketName &) = delete;

    // How many times the name was refused so far.
    int Refusals() const;
};
