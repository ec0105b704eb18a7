#include "app/core/mdlProgram.h"
#include "platform/windows/Processes.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/app/HandOverToARunningCopy.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"
#include "tests/SparseFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

// What the start hands over that the running copy refuses with a message box.
struct Refused {
    const char *name;
    std::function<QString(const ProgramFolder &)> make;
};

void PrintTo(const Refused &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

const Refused refusals[] = {
    {"AFolder", [](const ProgramFolder &folder) { return folder.path("site"); }},
    {"AFifo",
     [](const ProgramFolder &folder) {
         const QString fifo = folder.path("site/pipe");
         return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 ? fifo : QString();
     }},
    {"AFileOverTheLimit",
     [](const ProgramFolder &folder) { return WriteSparse(folder.root, "site/big.html", qint64(600) << 20); }},
};

class RefusalBoxLeftOpen : public HandOverToARunningCopy, public testing::WithParamInterface<Refused> {};

// The box that refuses a handed-over path is read slowly: it stays open well past the time the start
// waits, and is closed then. The start ended long before, the copy runs on with its unsaved work, and a
// later hand-over opens its file.
TEST_P(RefusalBoxLeftOpen, TheCopyKeepsItsWorkAndTakesTheNextHandOver)
{
    ASSERT_NE(StartRunningCopyWithUnsavedWork(), 0);
    const QString refused = GetParam().make(folder);
    ASSERT_FALSE(refused.isEmpty());

    QElapsedTimer clock;
    clock.start();
    const double handedOver = HandOver({refused});
    EXPECT_GE(handedOver, 0) << "the start ended";
    // The box is still on screen: the start did not wait for it.
    const ProgramDriver::Box box = OneBox();
    EXPECT_EQ(box.title, "Ошибка чтения");
    EXPECT_TRUE(box.text.contains(refused)) << box.text.toStdString();

    while (clock.elapsed() < mdlProgram::HandOverPatienceMs + 12000)
        ASSERT_FALSE(running.waitForFinished(200)) << "the copy ended while its box was open";
    Click(QStringLiteral("ОК"));
    ASSERT_TRUE(Running(running)) << "the copy ended as its box was closed";

    const QString later = folder.root.write("site/later.html", "<p>later</p>");
    EXPECT_GE(HandOver({later}), 0);
    EXPECT_NE(WaitForCopyTitle(running, "later.html - " + Title), 0) << "a later hand-over opens its file";

    // The typed text is still there: saved at the exit, it is in the page.
    CloseRunningCopy(QStringLiteral("Да"));
    EXPECT_EQ(folder.root.read("site/page.html"), TypedBytes + "<p>old</p>");
    std::cout << GetParam().name << ": the start handed over in " << handedOver << " s; the box stayed open "
              << (mdlProgram::HandOverPatienceMs + 12000) / 1000 << " s and was closed; the copy ran on\n";
}

INSTANTIATE_TEST_SUITE_P(, RefusalBoxLeftOpen, testing::ValuesIn(refusals), casenames::Named(&Refused::name));

struct ExitAnswer {
    const char *name;
    const char *button;
};

void PrintTo(const ExitAnswer &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class HandOverDuringTheExitQuestion : public HandOverToARunningCopy, public testing::WithParamInterface<ExitAnswer> {};

// A file is handed over while the running copy asks, at its exit, whether to save a page. Whichever way
// the user answers, the file opens exactly once, in the copy that runs on: "Нет" closes the page unsaved
// and the exit stops short to open the file; "Отмена" keeps the page and the program.
TEST_P(HandOverDuringTheExitQuestion, TheFileOpensOnceInTheCopyThatRunsOn)
{
    const windows::Handle window = StartRunningCopyWithUnsavedWork();
    ASSERT_NE(window, 0);
    ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
    const ProgramDriver::Box question = OneBox();
    EXPECT_TRUE(question.text.contains("Сохранить")) << question.text.toStdString();

    const QString other = folder.root.write("site/other.html", "<p>other</p>");
    const double handedOver = HandOver({other});
    EXPECT_GE(handedOver, 0) << "the start handed its file over while the question was open";
    Click(QString::fromUtf8(GetParam().button));

    const windows::Handle shown = WaitForCopyTitle(running, "other.html - " + Title);
    ASSERT_NE(shown, 0) << "the copy runs on with the handed-over file";
    EXPECT_TRUE(Running(running));
    const QList<windows::WindowEntry> listed = windows::EnumWindows();
    EXPECT_EQ(listed.size(), 1) << "no other copy came up with the file";
    EXPECT_EQ(folder.root.read("site/page.html"), QByteArray("<p>old</p>")) << "the page was not saved";

    CloseRunningCopy(QStringLiteral("Нет"));
    EXPECT_EQ(folder.recentFiles().count(other), 1) << folder.recentFiles().join(", ").toStdString();
    std::cout << "\"" << GetParam().button << "\": the start handed over in " << handedOver
              << " s and the file opened once, in the running copy\n";
}

INSTANTIATE_TEST_SUITE_P(, HandOverDuringTheExitQuestion,
                         testing::Values(ExitAnswer{"No", "Нет"}, ExitAnswer{"Cancel", "Отмена"}),
                         casenames::Named(&ExitAnswer::name));

// Whether some process holds the start turn of the table now.
bool TurnHeld(const ProgramFolder &folder)
{
    const int fd = ::open(QFile::encodeName(folder.windowTable() + "/start.lock").constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// A start is stopped while its turn lasts, before it has a window of its own. The starts behind it do not
// wait for it past their patience: they take turns among themselves, one comes up as the copy with every
// one of their files, and the stopped start, let go on, opens its own once.
TEST(StartTurn, TheStartsBehindAStoppedStartTakeTurnsAmongThemselves)
{
    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n");
    QDir().mkpath(folder.path("tmp"));
    std::vector<std::unique_ptr<QProcess>> copies;
    auto begin = [&](const QString &file) -> QProcess & {
        QProcess &copy = *copies.emplace_back(std::make_unique<QProcess>());
        folder.start(copy, {file});
        return copy;
    };
    auto endAll = [&] {
        for (auto &copy : copies) {
            if (copy->state() != QProcess::NotRunning)
                ::kill(pid_t(copy->processId()), SIGCONT);
            EndProcess(*copy);
        }
    };

    // Stopped as soon as it lists its application window: it has the turn then, and holds it until its
    // main window is listed.
    QProcess *stopped = nullptr;
    const QString own = folder.root.write("site/own.html", "<p>");
    for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
        QProcess &holder = begin(own);
        const windows::Handle application = windows::Handle(holder.processId() * windows::WindowsPerProcess + 1);
        const QDeadlineTimer listed(30000);
        while (windows::GetWindowText(application).isEmpty() && !listed.hasExpired())
            QThread::usleep(500);
        ::kill(pid_t(holder.processId()), SIGSTOP);
        const QDeadlineTimer stopping(10000);
        while (!windows::ProcessStopped(holder.processId()) && !stopping.hasExpired())
            QThread::usleep(500);
        if (TurnHeld(folder))
            stopped = &holder;
        else
            EndProcess(holder);
    }
    ASSERT_TRUE(stopped) << "no start was caught holding its turn";

    struct Watch {
        QProcess *process;
        QString file;
        double seconds = -1;
        bool ownWindow = false;
    };
    std::vector<Watch> starts;
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 3; ++i) {
        const QString file = folder.root.write(QStringLiteral("site/page%1.html").arg(i), "<p>");
        starts.push_back({&begin(file), file});
    }
    const QDeadlineTimer deadline(60000);
    auto pending = [&] {
        return std::count_if(starts.begin(), starts.end(), [](const Watch &w) { return w.seconds < 0; });
    };
    while (pending() > 0 && !deadline.hasExpired()) {
        for (Watch &watch : starts) {
            if (watch.seconds >= 0)
                continue;
            const bool ended = watch.process->state() == QProcess::NotRunning || watch.process->waitForFinished(1);
            const QString title = windows::GetWindowText(windows::Handle(watch.process->processId() * 256 + 2));
            if (ended || title.endsWith(".html - " + Title)) {
                watch.seconds = clock.elapsed() / 1000.0;
                watch.ownWindow = !ended;
            }
        }
        QThread::msleep(20);
    }
    ASSERT_EQ(pending(), 0) << "a start neither ended nor came up with its file";
    // Let go on, the stopped start comes up with its own file, or, when it was stopped before it looked for
    // a running copy, hands the file to the copy that came up meanwhile.
    ::kill(pid_t(stopped->processId()), SIGCONT);
    const bool stoppedOwnWindow = WaitForCopyTitle(*stopped, "own.html - " + Title) != 0;
    if (!stoppedOwnWindow) {
        ASSERT_TRUE(Ended(*stopped)) << "the stopped start, let go on, neither came up nor ended";
        EXPECT_EQ(stopped->exitCode(), 0) << "the stopped start handed its file over";
    }

    // A start that waited for the stopped one past its patience would have come up as a copy of its own.
    int firstCopies = 0;
    QStringList opened;
    for (const Watch &watch : starts) {
        if (watch.ownWindow)
            ++firstCopies;
        else
            EXPECT_EQ(watch.process->exitCode(), 0) << watch.file.toStdString();
    }
    EXPECT_EQ(firstCopies, 1) << "one start came up as the copy, the others handed their files to it";
    // Each copy closed in turn, and its recent files read back.
    for (auto &copy : copies) {
        if (copy->state() != QProcess::Running)
            continue;
        ASSERT_TRUE(windows::SendMessage(WaitForCopyWindow(*copy), mdlProgram::WM_CLOSE, 0, 0));
        ASSERT_TRUE(copy->waitForFinished(30000));
        opened += folder.recentFiles();
    }
    for (const Watch &watch : starts)
        EXPECT_EQ(opened.count(watch.file), 1) << watch.file.toStdString();
    EXPECT_EQ(opened.count(own), 1);
    std::cout << "Behind a stopped start: " << firstCopies << " new copy;";
    for (const Watch &watch : starts)
        std::cout << " " << (watch.ownWindow ? "own window" : "handed over") << " after " << watch.seconds << " s;";
    std::cout << " the stopped start, let go on, " << (stoppedOwnWindow ? "came up with" : "handed over")
              << " its own file\n";
    endAll();
}

// Writes to the socket at `path` until it is closed or `total` bytes are written; the bytes written.
qint64 Flood(const QString &path, const QByteArray &head, qint64 total)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    qint64 written = 0;
    const QByteArray chunk = head + QByteArray(1 << 20, 'a');
    while (written < total) {
        const ssize_t step = ::send(fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
        if (step <= 0 && errno != EINTR)
            break;
        written += std::max<ssize_t>(step, 0);
    }
    ::close(fd);
    return written;
}

// A request of 100 MB without a line end, as a hostile or broken program of the same user sends one: the
// copy reads no more of it than a request can be, drops it, and takes the next hand-over as ever.
TEST_F(HandOverToARunningCopy, ARequestLongerThanAnyRequestIsCutOffAndTheCopyGoesOn)
{
    const windows::Handle window = StartRunningCopyWithUnsavedWork();
    ASSERT_NE(window, 0);
    const QString socket = folder.windowTable() + QStringLiteral("/%1.sock").arg(running.processId());
    const QByteArray head = QByteArray("send ") + QByteArray::number(window) + " 515 0 0 ";
    QElapsedTimer clock;
    clock.start();
    const qint64 written = Flood(socket, head, qint64(100) << 20);
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_GT(written, 0) << "the copy took the connection";
    EXPECT_LT(written, qint64(16) << 20) << "the copy read on past the longest request";

    const QString later = folder.root.write("site/later.html", "<p>later</p>");
    EXPECT_GE(HandOver({later}), 0);
    EXPECT_NE(WaitForCopyTitle(running, "later.html - " + Title), 0);
    std::cout << "A 100 MB request was cut off after " << written / 1048576.0 << " MiB in " << seconds << " s\n";
    CloseRunningCopy(QStringLiteral("Нет"));
}

} // namespace
