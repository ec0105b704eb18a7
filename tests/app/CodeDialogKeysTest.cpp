/*
 * Drives a started copy of the program through its encoding dialog with the user's real keys, then
 * reads the saved page back from disk. ProgramFolder writes the page and settings and starts the
 * copy with the ProgramDriver inside it; the driver sends keys and menu picks and reports focus
 * and open dialogs.
 */
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");
const QString Sample = QStringLiteral("Образец текста");

// "Сервис > Изменить кодировку..." in a started copy, with the user's keys: Tab and Shift+Tab leave the
// dialog's sample view both ways, Esc in it closes the dialog, and the key typed next goes where the
// user's caret was, not over the whole text.
TEST(CodeDialogKeys, TabLeavesTheSampleEscClosesTheDialogAndTheNextKeyReplacesNothing)
{
    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    const QByteArray page = "<p>one</p>\r\n<p>two</p>\r\n";
    folder.root.write("work/page.html", page);
    // The start's other windows are switched off, since the check below expects exactly one dialog
    // on screen.
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                     "dialog_advice=False\r\n");
    ProgramDriver user(folder.path(".driver"));
    QProcess copy;
    folder.startDriven(copy, user, {folder.path("work/page.html")});
    ASSERT_NE(WaitForCopyTitle(copy, "page.html - " + Title), 0);

    ASSERT_TRUE(user.OpenMenu(QStringLiteral("Сервис"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Pick(QStringLiteral("Изменить кодировку..."))) << user.problem.toStdString();
    const QList<ProgramDriver::Dialog> shown = user.WaitForDialogs(30000);
    ASSERT_EQ(shown.size(), 1) << user.problem.toStdString();
    ASSERT_EQ(shown[0].title, QStringLiteral("Перевод кодировки"));

    // An empty Focus stands in when the driver answers nothing, so a lost answer fails the name
    // checks instead of throwing from the optional.
    const auto focus = [&] { return user.FocusNow().value_or(ProgramDriver::Focus()); };
    // A key that fails is only recorded, and the focus after it is still returned, so the walk
    // goes on.
    const auto press = [&](const char *key) {
        EXPECT_TRUE(user.Key(QString::fromLatin1(key))) << key << ": " << user.problem.toStdString();
        return focus();
    };
    // At most ten Tabs are tried; a tab order that never reaches the sample fails the ASSERT
    // below.
    for (int i = 0; i < 10 && focus().name != Sample; ++i)
        press("Tab");
    ASSERT_EQ(focus().name, Sample) << "Tab reaches the sample";
    // Each leaving step is followed by one that comes back, so the sample has the focus again when
    // Esc is pressed.
    ProgramDriver::Focus now = press("Tab");
    EXPECT_NE(now.name, Sample) << "Tab leaves the sample";
    EXPECT_EQ(now.window, QStringLiteral("Перевод кодировки"));
    EXPECT_EQ(press("Shift+Tab").name, Sample);
    now = press("Shift+Tab");
    EXPECT_NE(now.name, Sample) << "Shift+Tab leaves the sample";
    EXPECT_EQ(now.window, QStringLiteral("Перевод кодировки"));
    ASSERT_EQ(press("Tab").name, Sample);

    ASSERT_TRUE(user.Key("Escape")) << user.problem.toStdString();
    const std::optional<QList<ProgramDriver::Dialog>> closed = user.Dialogs();
    ASSERT_TRUE(closed) << user.problem.toStdString();
    EXPECT_TRUE(closed->isEmpty()) << "Esc in the sample closes the dialog";

    ASSERT_TRUE(user.Type(QStringLiteral("z"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    // The file is polled for up to 30 seconds until it differs from the page; on timeout the
    // comparison below still runs and shows the unchanged text.
    const QDeadlineTimer saved(30000);
    while (folder.root.read("work/page.html") == page && !saved.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(folder.root.read("work/page.html"), "z" + page) << "the caret was at the start, nothing selected";
    EndProcess(copy);
}

} // namespace
