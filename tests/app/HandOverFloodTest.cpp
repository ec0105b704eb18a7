#include "platform/windows/Request.h"
#include "platform/windows/TableFolder.h"
#include "platform/windows/WindowList.h"
#include "tests/CaseNames.h"
#include "tests/ListeningSocket.h"
#include "tests/OpenFilesLimit.h"
#include "tests/app/HandOverToARunningCopy.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace windows = platform::windows;
namespace wire = platform::windows::wire;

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

// What a start says on its standard error each time the copy it asks cuts an exchange before answering it.
const QByteArray SaidCut = QStringLiteral("запрос повторяется").toUtf8();

// A socket served as a copy's is, which cuts the requests that `cuts` names (counted from 1): it closes
// the connection without a word once the request's line is in. Every other request it takes, as a copy
// that takes every request would, and keeps the paths handed over.
class CuttingCopy {
public:
    CuttingCopy(const QString &path, std::function<bool(int request)> cuts) : cuts_(std::move(cuts))
    {
        fd_ = ListenAt(path);
        thread_ = std::thread([this] {
            int connection;
            while ((connection = ::accept(fd_, nullptr, nullptr)) >= 0 || errno == EINTR) {
                if (connection >= 0) {
                    Serve(connection);
                    ::close(connection);
                }
            }
        });
    }
    ~CuttingCopy()
    {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    CuttingCopy(const CuttingCopy &) = delete;
    CuttingCopy &operator=(const CuttingCopy &) = delete;

    bool listening() const { return fd_ >= 0; }
    int cut() const { return cut_; }
    QStringList handedOver() const
    {
        const std::lock_guard lock(mutex_);
        return handedOver_;
    }

private:
    // The next line, without its end; nothing when the asker went or waited 10 s in silence.
    static std::optional<QByteArray> ReadLine(int connection)
    {
        QByteArray line;
        char c = 0;
        pollfd ready{connection, POLLIN, 0};
        while (::poll(&ready, 1, 10000) == 1 && ::read(connection, &c, 1) == 1) {
            if (c == '\n')
                return line;
            line += c;
        }
        return std::nullopt;
    }

    static void Write(int connection, const char *answer)
    {
        const QByteArray line = QByteArray(answer) + '\n';
        ::send(connection, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
    }

    void Serve(int connection)
    {
        // A start's look through the table connects and goes without a word.
        const std::optional<QByteArray> line = ReadLine(connection);
        if (!line)
            return;
        if (cuts_(++requests_)) {
            ++cut_;
            return;
        }
        const std::optional<wire::Request> request = wire::Decode(*line);
        if (!request || !request->acts()) {
            Write(connection, request ? "1" : wire::NotTaken);
            return;
        }
        Write(connection, wire::Offer);
        if (ReadLine(connection) != QByteArray(wire::Confirm))
            return;
        if (request->verb == wire::Request::Verb::Send) {
            const std::lock_guard lock(mutex_);
            handedOver_ += request->message.data;
        }
        Write(connection, wire::Taken);
    }

    std::function<bool(int)> cuts_;
    int fd_ = -1;
    int requests_ = 0;
    std::atomic<int> cut_ = 0;
    mutable std::mutex mutex_;
    QStringList handedOver_;
    std::thread thread_;
};

struct Cutting {
    const char *name;
    bool (*cuts)(int request);
    // The start hands its file over; else it comes up with it itself.
    bool handsOver;
};

void PrintTo(const Cutting &cutting, std::ostream *out)
{
    casenames::Print(out, cutting.name, cutting.handsOver);
}

const Cutting cuttings[] = {
    {"EachRequestOnce", [](int request) { return request % 2 == 1; }, true},
    {"EveryRequest", [](int) { return true; }, false},
};

class StartAgainstACuttingCopy : public testing::TestWithParam<Cutting> {
protected:
    void SetUp() override { folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n"); }
    void TearDown() override
    {
        EndProcess(start);
        EndProcess(holder);
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    QProcess holder;
    QProcess start;
};

// The copy that a start asks cuts its exchanges before answering them, as a copy flooded with connections
// may still cut one. The start says so on its standard error each time, and asks again: a copy that cuts
// an exchange once takes its file, and one that cuts every exchange is given up on after a few tries, and
// the start comes up with its file itself.
TEST_P(StartAgainstACuttingCopy, TheStartSaysSoAndAsksAgainBeforeItComesUpOnItsOwn)
{
    const QString page = folder.root.write("page.html", "<p>");
    // The listed copy's process is one that lives; its socket is the test's.
    holder.start("sleep", {"300"});
    ASSERT_TRUE(holder.waitForStarted());
    folder.listWindow(holder.processId(), Title);
    const CuttingCopy copy(windows::SocketFile(folder.windowTable(), holder.processId()), GetParam().cuts);
    ASSERT_TRUE(copy.listening());

    QElapsedTimer clock;
    clock.start();
    folder.start(start, {page});
    if (GetParam().handsOver) {
        ASSERT_TRUE(Ended(start)) << "the start handed its file over and ended";
        EXPECT_EQ(start.exitCode(), 0);
        EXPECT_EQ(copy.handedOver(), QStringList{page});
    } else {
        EXPECT_NE(WaitForCopyTitle(start, "page.html - " + Title), 0) << "the start came up with its file";
        EXPECT_TRUE(copy.handedOver().isEmpty());
        EndProcess(start);
    }
    const qsizetype said = start.readAllStandardError().count(SaidCut);
    EXPECT_GT(copy.cut(), 0);
    if (GetParam().handsOver)
        EXPECT_EQ(said, copy.cut()) << "each exchange cut was said and asked again";
    else
        EXPECT_GT(said, 0) << "the start said that the copy cut its exchanges";
    std::cout << GetParam().name << ": the copy cut " << copy.cut() << " exchanges, the start said so " << said
              << " times and " << (GetParam().handsOver ? "handed its file over" : "came up with its file")
              << " after " << clock.elapsed() / 1000.0 << " s\n";
}

INSTANTIATE_TEST_SUITE_P(, StartAgainstACuttingCopy, testing::ValuesIn(cuttings), casenames::Named(&Cutting::name));

// Other programs of the user's, each flooding a copy's socket as tests/flood/SocketFlood.cpp does, until
// they are ended.
class Flooders {
public:
    Flooders(const QString &socketFile, int processes, int newest)
    {
        for (int i = 0; i < processes; ++i)
            processes_.emplace_back(std::make_unique<QProcess>())
                ->start(SOCKET_FLOOD, {socketFile, QString::number(newest)});
    }
    ~Flooders()
    {
        for (auto &process : processes_)
            EndProcess(*process);
    }
    Flooders(const Flooders &) = delete;
    Flooders &operator=(const Flooders &) = delete;

    // Whether each holds its newest connections, waited for.
    bool Flooding()
    {
        return std::all_of(processes_.begin(), processes_.end(), [](const std::unique_ptr<QProcess> &process) {
            while (!process->canReadLine())
                if (!process->waitForReadyRead(60000))
                    return false;
            return process->readLine() == "flooding\n";
        });
    }

    // Whether each still floods: none ends by itself.
    bool Running() const
    {
        return std::all_of(processes_.begin(), processes_.end(),
                           [](const std::unique_ptr<QProcess> &process) { return ::Running(*process); });
    }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

struct FloodCase {
    const char *name;
    int processes;
};

void PrintTo(const FloodCase &flood, std::ostream *out)
{
    casenames::Print(out, flood.name, flood.processes);
}

class HandOverDuringAFlood : public HandOverToARunningCopy, public testing::WithParamInterface<FloodCase> {};

// Each flooding program connects to the running copy's socket in a loop and holds its newest 500
// connections, sending nothing on any. Meanwhile twelve starts, one after another, each with a file, hand
// their files to the copy, every one, and end: none comes up as a second copy, and the copy opens each file
// once.
TEST_P(HandOverDuringAFlood, EveryStartHandsItsFileToTheCopy)
{
    constexpr int Starts = 12;
    constexpr int NewestHeld = 500;
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n[setting_common]\r\nmax_magazine=30\r\n");
    ASSERT_NE(StartRunningCopyWithUnsavedWork(), 0);
    const qint64 copy = running.processId();
    const QString socket = windows::SocketFile(folder.windowTable(), copy);
    const int before = OpenDescriptors(copy);

    QStringList files;
    int handedOver = 0;
    int secondCopies = 0;
    qsizetype saidCut = 0;
    double slowest = 0;
    int mostDescriptors = 0;
    {
        Flooders flooders(socket, GetParam().processes, NewestHeld);
        ASSERT_TRUE(flooders.Flooding()) << "the flooding programs connected";
        for (int i = 1; i <= Starts; ++i) {
            const QString file = folder.root.write(QStringLiteral("site/flooded%1.html").arg(i), "<p>");
            files.append(file);
            QElapsedTimer clock;
            clock.start();
            folder.start(start, {file});
            // Its main window, read from the table without asking any copy, is listed only when it comes up.
            const windows::Handle ownWindow = windows::Handle(start.processId() * windows::WindowsPerProcess + 2);
            const QDeadlineTimer deadline(60000);
            while (!Ended(start, 20) && windows::GetWindowText(ownWindow).isEmpty() && !deadline.hasExpired())
                mostDescriptors = std::max(mostDescriptors, OpenDescriptors(copy));
            slowest = std::max(slowest, clock.elapsed() / 1000.0);
            if (Ended(start, 0) && start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0)
                ++handedOver;
            else
                ++secondCopies;
            EndProcess(start);
            saidCut += start.readAllStandardError().count(SaidCut);
        }
        EXPECT_TRUE(flooders.Running()) << "the flood went on through every start";
    }
    EXPECT_EQ(handedOver, Starts) << "every start handed its file over";
    EXPECT_EQ(secondCopies, 0) << "no start came up as a second copy";
    EXPECT_EQ(windows::EnumWindows().size(), 1) << "the one copy runs alone";

    CloseRunningCopy(QStringLiteral("Да"));
    const QStringList recent = folder.recentFiles();
    for (const QString &file : files)
        EXPECT_EQ(recent.count(file), 1) << file.toStdString() << " opened once in the copy";
    std::cout << GetParam().processes << " flooding process(es), each holding its newest " << NewestHeld
              << " connections: " << Starts << " starts, " << handedOver << " hand-overs, " << secondCopies
              << " second copies; exchanges cut and asked again: " << saidCut << "; the slowest start took "
              << slowest << " s; the copy had " << before << " descriptors open before the flood and at most "
              << mostDescriptors << " during it\n";
}

INSTANTIATE_TEST_SUITE_P(, HandOverDuringAFlood,
                         testing::Values(FloodCase{"OneProcess", 1}, FloodCase{"EightProcesses", 8}),
                         casenames::Named(&FloodCase::name));

} // namespace
