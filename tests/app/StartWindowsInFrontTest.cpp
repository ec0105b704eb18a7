#include "tests/CaseNames.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// A window that the program raises as it starts, and what makes it come.
struct StartWindow {
    const char *name;
    ManagedDisplay::Manager manager;
    // setting.ini's start section, after the lines that switch every start window off.
    QByteArray start;
    QByteArray user;
    // Lays what the start finds in the program folder; returns the command line.
    std::function<QStringList(ProgramFolder &)> lay;
    QString title;
};

void PrintTo(const StartWindow &window, std::ostream *out)
{
    casenames::Print(out, window.name);
}

// A desktop under one window manager.
struct Desktop {
    const char *name;
    ManagedDisplay::Manager manager;
};

void PrintTo(const Desktop &desktop, std::ostream *out)
{
    casenames::Print(out, desktop.name);
}

const QByteArray NoStartWindows = "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\ndialog_advice=False\r\n"
                                  "file_creat=False\r\n";
// The start before a twentieth one.
const QByteArray NineteenStarts = "start_count=19\r\nupdated=True\r\nviewform=True\r\n";
const QByteArray FirstStart = "start_count=0\r\nupdated=True\r\nviewform=True\r\n";

QStringList NoArguments(ProgramFolder &)
{
    return {};
}

// A backup that a killed save left in tmp/, with the record of its file.
QStringList LeftBackup(ProgramFolder &folder)
{
    const QString file = folder.root.write("work/page.html", "<p>half");
    folder.root.write("tmp/page.html.bak", "<p>whole page</p>\r\n");
    folder.root.write("tmp/page.html.bak.path", file.toUtf8() + '\n');
    return {};
}

// A folder named on the command line, which the program refuses with a message.
QStringList FolderArgument(ProgramFolder &folder)
{
    return {folder.root.write("work/page.html", "<p>page\r\n").section(u'/', 0, -2)};
}

// The real program on a desktop of its own: every window that its start raises comes in front of the
// main window, active, so that the first key of the user reaches it, and the key closes it.
class StartWindowsInFront : public testing::TestWithParam<StartWindow> {
protected:
    StartWindowsInFront() : display(GetParam().manager) {}

    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << display.problem.toStdString();
        const StartWindow &window = GetParam();
        folder.root.write("setting.ini", NoStartWindows + window.start);
        folder.root.write("user.ini", window.user);
        folder.start(copy, window.lay(folder), display.environment(folder.environment()));
        ASSERT_TRUE(copy.waitForStarted());
    }

    void TearDown() override { EndProcess(copy); }

    void ExpectInFront(const QString &title)
    {
        EXPECT_TRUE(display.waitForFront(title)) << "\"" << title.toStdString() << "\": "
                                                 << display.problem.toStdString();
    }

    ManagedDisplay display;
    ProgramFolder folder;
    QProcess copy;
};

TEST_P(StartWindowsInFront, StandsOverTheMainWindowAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(ExpectInFront(GetParam().title));
    ASSERT_TRUE(display.press({"Escape"}));
    ExpectInFront(Title);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StartWindowsInFront,
    testing::Values(
        StartWindow{"SupportPageUnderOpenbox", ManagedDisplay::Manager::Openbox, {}, NineteenStarts, NoArguments,
                    QStringLiteral("Автор ждет...")},
        StartWindow{"SupportPageUnderJwm", ManagedDisplay::Manager::Jwm, {}, NineteenStarts, NoArguments,
                    QStringLiteral("Автор ждет...")},
        StartWindow{"Tips", ManagedDisplay::Manager::Openbox, "dialog_advice=True\r\n", FirstStart, NoArguments,
                    QStringLiteral("Полезные советы")},
        StartWindow{"NewDialog", ManagedDisplay::Manager::Openbox, "dialog_new=True\r\n", FirstStart, NoArguments,
                    QStringLiteral("Создать файл")},
        StartWindow{"OpenDialog", ManagedDisplay::Manager::Openbox, "dialog_open=True\r\n", FirstStart,
                    NoArguments, QStringLiteral("Открыть файл")},
        StartWindow{"LeftBackups", ManagedDisplay::Manager::Openbox, {}, FirstStart, LeftBackup,
                    QStringLiteral("Прежнее содержимое файлов")},
        StartWindow{"NotAFileOnTheCommandLine", ManagedDisplay::Manager::Openbox, {}, FirstStart, FolderArgument,
                    QStringLiteral("Ошибка чтения")}),
    casenames::Named(&StartWindow::name));

// A file handed over while the support page is up waits for it, and opens as the user closes it.
class HandOverUnderTheSupportPage : public testing::TestWithParam<Desktop> {
protected:
    HandOverUnderTheSupportPage() : display(GetParam().manager) {}

    void TearDown() override
    {
        EndProcess(second);
        EndProcess(copy);
    }

    ManagedDisplay display;
    ProgramFolder folder;
    QProcess copy;
    QProcess second;
};

TEST_P(HandOverUnderTheSupportPage, OpensOnceEscapeClosesThePage)
{
    ASSERT_TRUE(display.ready()) << display.problem.toStdString();
    folder.root.write("setting.ini", NoStartWindows);
    folder.root.write("user.ini", NineteenStarts);
    const QProcessEnvironment environment = display.environment(folder.environment());
    folder.start(copy, {}, environment);
    ASSERT_TRUE(display.waitForFront(QStringLiteral("Автор ждет..."))) << display.problem.toStdString();

    const QString page = folder.root.write("work/handed.html", "<p>handed over\r\n");
    folder.start(second, {page}, environment);
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(second.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(second.exitCode(), 0) << "the running copy took the file";

    ASSERT_TRUE(display.waitForFront(QStringLiteral("Автор ждет..."))) << display.problem.toStdString();
    ASSERT_TRUE(display.press({"Escape"}));
    EXPECT_TRUE(display.waitForFront("handed.html - " + Title)) << display.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Managers, HandOverUnderTheSupportPage,
                         testing::Values(Desktop{"Openbox", ManagedDisplay::Manager::Openbox},
                                         Desktop{"Jwm", ManagedDisplay::Manager::Jwm}),
                         casenames::Named(&Desktop::name));

} // namespace
