#include "bench/LargePage.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProcessStatus.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// How long the program is watched at rest, and the processor time it may spend meanwhile: a blink of the
// caret repaints its line, which costs next to nothing.
constexpr int RestMs = 4000;
constexpr double RestSeconds = 0.2;

} // namespace

// Minified markup, opened by the real program on a desktop of its own at the size it starts with: after
// Ctrl+End, far below what the first screen coloured, the end is shown coloured, and then the program
// waits for the user, its caret blinking, without spending processor time.
TEST(LongLinesAtRest, AfterAJumpToTheEndTheProgramSpendsNothingWhileTheCaretBlinks)
{
    ManagedDisplay display;
    ASSERT_TRUE(display.ready()) << display.problem.toStdString();
    ProgramFolder folder;
    ProgramDriver user{folder.path(".driver")};
    folder.root.write("setting.ini", "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\ndialog_advice=False\r\n");
    // Lines of a quarter of a million characters, many more than a screen shows.
    const QString page = folder.root.write("long.html", MakeLargePage(32 << 20, PageLines::Long));

    QProcess copy;
    QProcessEnvironment environment = display.environment(folder.environment());
    user.AddTo(environment);
    folder.start(copy, {page}, environment);
    const QString title = QStringLiteral("long.html - Marrowin Vellicor");
    {
        const auto table = folder.useWindowTable();
        ASSERT_NE(WaitForCopyTitle(copy, title), 0) << "the copy's main window";
    }
    ASSERT_TRUE(display.waitForActive(title)) << display.problem.toStdString();
    const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
    ASSERT_TRUE(focus.has_value()) << user.problem.toStdString();
    ASSERT_EQ(focus->name, QStringLiteral("long.html")) << "the page's editor has the keyboard";

    ASSERT_TRUE(WaitUntilIdle(copy.processId())) << "the copy came to rest after its open";
    ASSERT_TRUE(display.press({"ctrl+End"}));
    // The key reaches the copy through the window system: the jump is done once the page is scrolled to
    // its end.
    const auto shownToTheEnd = [&user] {
        const std::optional<ProgramDriver::Focus> focus = user.FocusNow(30000);
        return focus && focus->scrollEnd > 0 && focus->scrolled == focus->scrollEnd;
    };
    const QDeadlineTimer jumping(30000);
    bool jumped = false;
    while (!(jumped = shownToTheEnd()) && !jumping.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(jumped) << "the page was scrolled to its end";
    const std::optional<double> rested = WaitUntilIdle(copy.processId());
    ASSERT_TRUE(rested) << "the copy came to rest after the jump";
    QThread::msleep(RestMs);
    const double atRest = ProcessorSeconds(copy.processId()) - *rested;
    EXPECT_LT(atRest, RestSeconds) << "processor time spent at rest after the jump";
    std::cout << "After Ctrl+End on a 32 MB page of long lines, " << atRest << " s of processor time in "
              << RestMs / 1000 << " s at rest\n";
    EndProcess(copy);
}
