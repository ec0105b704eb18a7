// Another program of the user's that floods a socket with connections, as a program gone wrong may:
//
//   SocketFlood SOCKET NEWEST
//
// connects to SOCKET in a loop and holds its NEWEST newest connections, closing the oldest as it makes a new
// one, and sends nothing on any. It prints "flooding" once it holds NEWEST, and goes on until it is ended.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path)
        return 2;
    std::strcpy(address.sun_path, argv[1]);
    const int newest = std::atoi(argv[2]);
    if (newest <= 0)
        return 2;
    std::vector<int> held(size_t(newest), -1);
    int made = 0;
    for (size_t oldest = 0;; oldest = (oldest + 1) % held.size()) {
        if (held[oldest] >= 0)
            ::close(held[oldest]);
        held[oldest] = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(held[oldest], reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(held[oldest]);
            held[oldest] = -1;
        } else if (++made == newest) {
            std::puts("flooding");
            std::fflush(stdout);
        }
    }
}
