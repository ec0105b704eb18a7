#include "tests/ManagedDisplay.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// The real program on a desktop of its own: a window manager gives its windows the activation and the
// focus, and the keys are pressed on the display's keyboard, so they reach whatever the opening of a
// dialog left with the focus.
class FileDialogFocus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << display.problem.toStdString();
        work = folder.path("work/");
        for (const char *name : {"a.html", "b.html", "c.html"})
            folder.root.write(QStringLiteral("work/") + QLatin1String(name), "<p>" + QByteArray(name) + "\r\n");
    }

    void TearDown() override { EndProcess(copy); }

    // Starts the copy with setting.ini's start and dialog sections as given, and waits until its main
    // window, titled `title` once the copy has started, is the active window of the desktop.
    void Start(const QByteArray &settings, const QString &title)
    {
        folder.root.write("setting.ini", "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                         "dialog_advice=False\r\n" + settings);
        QProcessEnvironment environment = display.environment(folder.environment());
        user.AddTo(environment);
        copy.setProcessEnvironment(environment);
        copy.setWorkingDirectory(folder.path());
        copy.start(folder.executable());
        ASSERT_TRUE(copy.waitForStarted());
        const auto table = folder.useWindowTable();
        ASSERT_NE(WaitForCopyTitle(copy, title), 0) << "the copy's main window";
        ASSERT_TRUE(display.waitForActive(title)) << display.problem.toStdString();
    }

    // Where the focus is in the copy once `reached` holds, or after 10 seconds: the keys reach the copy
    // through the window system, some time after they are pressed.
    ProgramDriver::Focus FocusOnce(const std::function<bool(const ProgramDriver::Focus &)> &reached)
    {
        const QDeadlineTimer deadline(10000);
        std::optional<ProgramDriver::Focus> focus;
        while (!((focus = user.FocusNow()) && reached(*focus)) && !deadline.hasExpired())
            QThread::msleep(20);
        return focus.value_or(ProgramDriver::Focus());
    }

    ProgramDriver::Focus FocusOnceIn(const QString &name)
    {
        return FocusOnce([&](const ProgramDriver::Focus &focus) { return focus.name == name; });
    }

    ManagedDisplay display;
    ProgramFolder folder;
    ProgramDriver user{folder.path(".driver")};
    QProcess copy;
    QString work;
};

// Opening, the Open dialog hands the focus to its file list: End and Enter, the first keys of the user,
// open the folder's last file.
TEST_F(FileDialogFocus, EndAndEnterInAFreshOpenDialogOpenTheFoldersLastFile)
{
    ASSERT_NO_FATAL_FAILURE(Start("file_creat=False\r\n[setting_common]\r\npath_open=" + work.toUtf8() +
                                      "\r\n[position]\r\nopen_dialog=1\r\n",
                                  Title));
    ASSERT_TRUE(display.press({"ctrl+o"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Открыть файл"))) << display.problem.toStdString();
    const ProgramDriver::Focus focus = FocusOnceIn(QStringLiteral("Список файлов"));
    EXPECT_EQ(focus.window, QStringLiteral("Открыть файл"));
    EXPECT_EQ(focus.name, QStringLiteral("Список файлов")) << focus.widget.toStdString();

    ASSERT_TRUE(display.press({"End", "Return"}));
    const auto table = folder.useWindowTable();
    EXPECT_NE(WaitForCopyTitle(copy, "c.html - " + Title), 0) << "the last file is open";
}

// The Save dialog's opening ends with the focus on its file list too, where End reaches the last file,
// at every opening.
TEST_F(FileDialogFocus, EverySaveDialogOpensWithItsFileListInFocus)
{
    // A document never saved goes to the Save dialog on the save command.
    ASSERT_NO_FATAL_FAILURE(Start("file_creat=True\r\n[setting_common]\r\npath_save=" + work.toUtf8() +
                                      "\r\npath_os_equal=False\r\n",
                                  "new1.html - " + Title));
    ASSERT_TRUE(display.press({"ctrl+s"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Сохранить файл"))) << display.problem.toStdString();
    ProgramDriver::Focus focus = FocusOnceIn(QStringLiteral("Список файлов"));
    EXPECT_EQ(focus.window, QStringLiteral("Сохранить файл"));
    EXPECT_EQ(focus.name, QStringLiteral("Список файлов")) << focus.widget.toStdString();

    ASSERT_TRUE(display.press({"End"}));
    focus = FocusOnce([](const ProgramDriver::Focus &now) { return now.item == QStringLiteral("c.html"); });
    EXPECT_EQ(focus.name, QStringLiteral("Список файлов"));
    EXPECT_EQ(focus.item, QStringLiteral("c.html"));

    // The focus left elsewhere when the dialog closed does not stay there for the next opening.
    ASSERT_TRUE(display.press({"Tab"}));
    ASSERT_NE(FocusOnce([](const ProgramDriver::Focus &now) { return now.name != QStringLiteral("Список файлов"); }).name,
              QStringLiteral("Список файлов"))
        << "Tab leaves the list";
    ASSERT_TRUE(display.press({"Escape"}));
    ASSERT_TRUE(display.waitForActive("new1.html - " + Title)) << display.problem.toStdString();
    ASSERT_TRUE(display.press({"ctrl+s"}));
    ASSERT_TRUE(display.waitForActive(QStringLiteral("Сохранить файл"))) << display.problem.toStdString();
    EXPECT_EQ(FocusOnceIn(QStringLiteral("Список файлов")).name, QStringLiteral("Список файлов"));
}

} // namespace
