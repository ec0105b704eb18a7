#include "platform/windows/TableFolder.h"
#include "platform/windows/WindowList.h"
#include "tests/OpenFilesLimit.h"
#include "tests/app/HandOverToARunningCopy.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

// The soft limit of open files most systems give a user's programs.
constexpr rlim_t CommonLimit = 1024;
constexpr int FloodConnections = 1100;

// Connections to a copy's socket, opened by another program of the same user and held open while it lives.
class Flood {
public:
    Flood(const QString &socketFile, int count)
    {
        const QByteArray name = QFile::encodeName(socketFile);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // A connection waits for room in the copy's queue, as long as a copy that takes none makes it wait.
        const timeval patience{10, 0};
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                problem = std::strerror(errno);
                return;
            }
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
                problem = std::strerror(errno);
                ::close(fd);
                return;
            }
            held_.push_back(fd);
        }
    }
    ~Flood()
    {
        for (const int fd : held_)
            ::close(fd);
    }
    Flood(const Flood &) = delete;
    Flood &operator=(const Flood &) = delete;

    int held() const { return int(held_.size()); }
    // Why the last connection failed.
    std::string problem;

private:
    std::vector<int> held_;
};

int OpenDescriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Another program of the user's opens 1100 connections to the hand-over socket of a copy that runs under the
// common limit of 1024 open files, and holds them all. The copy serves a few at a time and lets the rest go
// at once: it goes on listening, a later start hands its file over to it, and its Open dialog and its saves
// work as ever, its unsaved text intact.
TEST_F(HandOverToARunningCopy, AFloodOfHeldConnectionsLeavesTheCopyItsHandOverAndItsFiles)
{
    const RoomForOpenFiles room(FloodConnections + 256);
    ASSERT_NE(StartRunningCopyWithUnsavedWork([] { LimitOpenFiles(CommonLimit, false); }), 0);
    const qint64 copy = running.processId();
    const QString socket = windows::SocketFile(folder.windowTable(), copy);
    const int before = OpenDescriptors(copy);

    const Flood flood(socket, FloodConnections);
    ASSERT_EQ(flood.held(), FloodConnections) << "the copy stopped taking connections: " << flood.problem;
    const int during = OpenDescriptors(copy);
    EXPECT_LT(during, int(CommonLimit / 4)) << "the copy keeps most of its descriptors for its own work";
    ASSERT_TRUE(Running(running));
    EXPECT_TRUE(windows::OwnSocket(socket)) << "the copy's socket is still there";

    const QString later = folder.root.write("site/later.html", "<p>later</p>");
    const double handedOver = HandOver({later});
    EXPECT_GE(handedOver, 0) << "the later start handed its file over and ended";
    EXPECT_NE(WaitForCopyTitle(running, "later.html - " + Title), 0) << "the file opened in the flooded copy";
    EXPECT_EQ(windows::EnumWindows().size(), 1) << "no second copy came up";

    // The Open dialog starts threads and watches folders: each takes descriptors.
    ASSERT_TRUE(user.Key("Ctrl+O")) << user.problem.toStdString();
    const QList<ProgramDriver::Dialog> dialogs = user.WaitForDialogs(30000);
    ASSERT_EQ(dialogs.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Открыть файл"));
    Click(QStringLiteral("Отменить"));
    ASSERT_TRUE(Running(running));

    // Saved at the exit, the typed text is in the page.
    CloseRunningCopy(QStringLiteral("Да"));
    EXPECT_EQ(folder.root.read("site/page.html"), TypedBytes + "<p>old</p>");
    std::cout << "flood: " << flood.held() << " connections held under a limit of " << CommonLimit
              << " open files; the copy had " << before << " descriptors open before and " << during
              << " during it; the later start handed over in " << handedOver << " s\n";
}

} // namespace
