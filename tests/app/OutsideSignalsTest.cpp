#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

// A shell starts a program with the signal's default, whatever this runner does with it.
void DefaultAction(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
}

// Whether the file comes to hold `content`: the copy writes a save while it answers the user.
bool WaitForFile(const TempFolder &root, const QString &name, const QByteArray &content)
{
    const QDeadlineTimer deadline(10000);
    while (root.read(name) != content && !deadline.hasExpired())
        QThread::msleep(20);
    return root.read(name) == content;
}

// How the copy that did not come up has fared, for the failure's message.
std::string Fate(QProcess &program)
{
    if (!program.waitForFinished(1000))
        return "it hangs";
    if (program.exitStatus() == QProcess::CrashExit)
        return "it was ended by signal " + std::to_string(program.exitCode());
    return "it ended with status " + std::to_string(program.exitCode());
}

// Asks the copy to end, as closing its main window does; it must end of itself with status 0.
void ExpectCleanEnd(QProcess &program, windows::Handle window)
{
    ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << Fate(program);
    EXPECT_EQ(program.exitCode(), 0);
    EndProcess(program);
}

// The largest file that `ulimit -f 100` lets a process write: 100 blocks of 1024 bytes.
constexpr rlim_t ShellLimitBytes = 100 * 1024;

// The real program started under a file-size limit, as some shells, cron and batch systems start it, on a
// page larger than the limit, with the preview set to show its working copy in tmp/. Neither that copy nor
// the save fits: each write fails with its reason and the program goes on; a text that fits is saved.
TEST(OutsideSignals, AWritePastTheFileSizeLimitFailsWithItsReasonAndTheWorkGoesOn)
{
    ProgramFolder folder;
    const QByteArray big = "<p>" + QByteArray(3 * ShellLimitBytes, 'x') + "</p>";
    folder.root.write("site/big.html", big);
    folder.root.write("setting.ini", "[setting_edit]\r\nview_tmpfile=True\r\n");
    ProgramDriver user(folder.path(".driver"));
    QProcessEnvironment environment = folder.environment();
    user.AddTo(environment);
    QProcess program;
    QElapsedTimer clock;
    clock.start();
    folder.start(program, {folder.path("site/big.html")}, environment, [] {
        DefaultAction(SIGXFSZ);
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = ShellLimitBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle window = WaitForCopyTitle(program, QStringLiteral("big.html - Marrowin Vellicor"));
    ASSERT_NE(window, 0) << "the copy did not open the page: " << Fate(program);
    RecordProperty("msToWindow", int(clock.elapsed()));

    const QString tooLarge = QStringLiteral("Файл нельзя записать,\r\nтак как превышен допустимый размер файла.");
    // The preview writes the working copy.
    clock.restart();
    ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << "the preview said nothing: " << user.problem.toStdString();
    RecordProperty("msToPreviewMessage", int(clock.elapsed()));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка записи"));
    EXPECT_EQ(boxes[0].text, tooLarge);
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();

    ASSERT_TRUE(user.Key("Ctrl+End")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("new").value_or(user.problem), QStringLiteral("QsciScintilla"));
    clock.restart();
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << "the save said nothing: " << user.problem.toStdString();
    RecordProperty("msToSaveMessage", int(clock.elapsed()));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка записи"));
    EXPECT_EQ(boxes[0].text, tooLarge);
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
    EXPECT_EQ(folder.root.read("site/big.html"), big);
    EXPECT_EQ(QDir(folder.path("site")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"big.html"})
        << "the failed save left a file beside the page";

    // The user cuts the page down to what the limit takes, and saves it.
    ASSERT_TRUE(user.Key("Ctrl+A")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("<p>short</p>").value_or(user.problem), QStringLiteral("QsciScintilla"));
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    EXPECT_TRUE(WaitForFile(folder.root, "site/big.html", "<p>short</p>"));
    const std::optional<QList<ProgramDriver::Box>> after = user.Boxes();
    ASSERT_TRUE(after) << user.problem.toStdString();
    EXPECT_TRUE(after->isEmpty()) << after->value(0).text.toStdString();

    ExpectCleanEnd(program, window);
}

// What the copy's standard streams lead to, as its start left them, and how the far end goes away.
struct Streams {
    int master = -1;   // a terminal's side, for the terminal's window
    QByteArray slave;  // the terminal the copy runs in
    int unread = -1;   // the writing end of a pipe whose reader has gone
};

struct OutsideEnd {
    const char *name;
    // The signal whose default would end the copy.
    int signal;
    // In this process, before the start.
    void (*lay)(Streams &);
    // In the child, before it becomes the program.
    void (*take)(const Streams &);
    // After the user's unsaved edit; nothing when the far end is gone before the start.
    void (*cut)(Streams &);
};

void PrintTo(const OutsideEnd &end, std::ostream *out)
{
    casenames::Print(out, end.name);
}

void OpenTerminal(Streams &streams)
{
    streams.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (streams.master >= 0 && ::grantpt(streams.master) == 0 && ::unlockpt(streams.master) == 0)
        streams.slave = ::ptsname(streams.master);
}

// As a shell in a terminal's window starts it: the terminal is the copy's own, and its input and output.
void RunInTerminal(const Streams &streams)
{
    ::setsid();
    const int terminal = ::open(streams.slave.constData(), O_RDWR);
    for (int stream = 0; stream < 3; ++stream)
        ::dup2(terminal, stream);
}

// The user closes the terminal's window.
void CloseTerminal(Streams &streams)
{
    ::close(streams.master);
    streams.master = -1;
}

// `Vellicor page.html 2>&1 | head -1`: the reader has gone by the time the copy writes its first line.
void PipeWithoutReader(Streams &streams)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    ::close(ends[0]);
    streams.unread = ends[1];
}

void WriteIntoPipe(const Streams &streams)
{
    ::dup2(streams.unread, 1);
    ::dup2(streams.unread, 2);
}

const OutsideEnd OutsideEnds[] = {
    {"ClosedTerminal", SIGHUP, OpenTerminal, RunInTerminal, CloseTerminal},
    {"OutputPipeWithoutReader", SIGPIPE, PipeWithoutReader, WriteIntoPipe, nullptr},
};

class OutsideEndOfTheStart : public testing::TestWithParam<OutsideEnd> {};

// The real program started with its terminal or its output in other hands: when the far end goes away, the
// copy goes on, and the user's unsaved edit is saved.
TEST_P(OutsideEndOfTheStart, LeavesTheProgramRunningWithTheUnsavedEdit)
{
    const OutsideEnd &end = GetParam();
    ProgramFolder folder;
    folder.root.write("site/page.html", "<p>old</p>");
    Streams streams;
    end.lay(streams);
    ASSERT_TRUE(streams.master >= 0 || streams.unread >= 0) << "the streams were not laid out";
    ProgramDriver user(folder.path(".driver"));
    QProcessEnvironment environment = folder.environment();
    user.AddTo(environment);
    QProcess program;
    const int signal = end.signal;
    folder.start(program, {folder.path("site/page.html")}, environment, [&streams, signal, take = end.take] {
        DefaultAction(signal);
        take(streams);
    });
    if (streams.unread >= 0)
        ::close(streams.unread);
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle window = WaitForCopyTitle(program, QStringLiteral("page.html - Marrowin Vellicor"));
    ASSERT_NE(window, 0) << "the copy did not start: " << Fate(program);

    ASSERT_TRUE(user.Key("Ctrl+End")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("new").value_or(user.problem), QStringLiteral("QsciScintilla"));
    if (end.cut)
        end.cut(streams);
    // The signal is sent as the far end goes: a copy that it ends has ended before it could answer.
    ASSERT_TRUE(user.Key("Ctrl+S")) << "the copy ended: " << user.problem.toStdString();
    EXPECT_TRUE(WaitForFile(folder.root, "site/page.html", "<p>old</p>new"));
    if (streams.master >= 0)
        ::close(streams.master);

    ExpectCleanEnd(program, window);
}

INSTANTIATE_TEST_SUITE_P(Ends, OutsideEndOfTheStart, testing::ValuesIn(OutsideEnds), casenames::Named(&OutsideEnd::name));

} // namespace
