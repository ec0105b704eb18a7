#include "bench/LargePage.h"

#include "tests/ManagedDisplay.h"
#include "tests/ProgramCopies.h"
#include "tests/ProcessStatus.h"
#include "tests/ProgramFolder.h"

#include "platform/windows/WindowTable.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace windows = platform::windows;

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");
const QString PageTitle = "large.html - " + Title;

// What the screen showed over the copy's main window, sample after sample (tests/probe/ScreenProbe.cpp).
struct Sample {
    QString pointer;
    bool painted = false;

    bool busy() const { return pointer == u"hourglass"; }
};

// The real program opening a page large enough that the open lasts, on a desktop of its own, watched from
// outside as the user sees it: the main window stands painted under the hourglass while the page loads.
class LargeOpenOnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << display.problem.toStdString();
        folder.root.write("setting.ini", "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                         "dialog_advice=False\r\nfile_creat=False\r\n");
        page = folder.path("work/large.html");
        QDir().mkpath(folder.path("work"));
        WriteLargePage(page, 100);
        environment = display.environment(folder.environment());
    }

    void TearDown() override
    {
        for (QProcess *process : {&probe, &second, &copy})
            EndProcess(*process);
    }

    // Watches the main window from now until it shows the page's title.
    void Watch()
    {
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SCREEN_PROBE), {Title, PageTitle});
        ASSERT_TRUE(probe.waitForStarted());
    }

    QList<Sample> Samples()
    {
        EXPECT_TRUE(probe.waitForFinished(120000));
        EXPECT_EQ(probe.exitCode(), 0) << "the page's title never came";
        QList<Sample> samples;
        for (const QByteArray &line : probe.readAllStandardOutput().split('\n'))
            if (const QList<QByteArray> fields = line.split(' '); fields.size() == 2)
                samples.append({QString::fromLatin1(fields[0]), fields[1] == "1"});
        return samples;
    }

    // The hourglass stood over the painted window while the page loaded, and went with the load.
    void ExpectPaintedUnderTheHourglass(const QList<Sample> &samples)
    {
        ASSERT_FALSE(samples.isEmpty());
        // What was seen, as runs of like samples.
        QStringList seen;
        QString last;
        int run = 0;
        bool paintedAndBusy = false;
        for (const Sample &sample : samples) {
            const QString shown = sample.pointer + (sample.painted ? QStringLiteral("+painted") : QString());
            if (shown != last && run > 0)
                seen.append(QStringLiteral("%1 x%2").arg(last).arg(run));
            run = shown == last ? run + 1 : 1;
            last = shown;
            paintedAndBusy = paintedAndBusy || (sample.painted && sample.busy());
        }
        seen.append(QStringLiteral("%1 x%2").arg(last).arg(run));
        EXPECT_TRUE(paintedAndBusy) << "seen: " << seen.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(samples.last().painted);
        EXPECT_FALSE(samples.last().busy()) << samples.last().pointer.toStdString();
    }

    ManagedDisplay display{ManagedDisplay::Manager::Openbox};
    ProgramFolder folder;
    QProcessEnvironment environment;
    QString page;
    QProcess probe;
    QProcess copy;
    QProcess second;
};

// The page named on the command line: the main window comes up painted, the splash gone from it.
TEST_F(LargeOpenOnScreen, AtTheStart)
{
    ASSERT_NO_FATAL_FAILURE(Watch());
    folder.start(copy, {page}, environment);
    ExpectPaintedUnderTheHourglass(Samples());
}

// The page handed over to a copy whose window the user has minimized: the window comes back painted.
TEST_F(LargeOpenOnScreen, HandedOverToAMinimizedCopy)
{
    folder.start(copy, {}, environment);
    ASSERT_TRUE(display.waitForFront(Title)) << display.problem.toStdString();
    // The user minimizes a copy that has started: the end of a start brings its window to the front.
    ASSERT_TRUE(WaitUntilIdle(copy.processId())) << "the copy came to rest after its start";
    ASSERT_TRUE(display.minimize(display.activeWindow()));
    // The user's click is through once the copy itself knows its window minimized.
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle main = WaitForCopyTitle(copy, Title);
    ASSERT_NE(main, 0);
    const QDeadlineTimer deadline(30000);
    while (windows::GetShowState(main) != windows::SW_SHOWMINIMIZED && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_EQ(windows::GetShowState(main), windows::SW_SHOWMINIMIZED);

    ASSERT_NO_FATAL_FAILURE(Watch());
    folder.start(second, {page}, environment);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << "the running copy took the page";
    ExpectPaintedUnderTheHourglass(Samples());
}

} // namespace
