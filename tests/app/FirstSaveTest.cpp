#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// The first save of a new page on a first start: the Save dialog opens at the computer level, where no
// folder takes a bare name. The user is asked for a folder, and a full path typed instead is saved where
// it points.
TEST(FirstSave, ABareNameAtTheComputerLevelAsksForAFolderAndAFullPathIsSaved)
{
    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\n"
                                     "dialog_open=False\r\ndialog_advice=False\r\n");
    ProgramDriver user(folder.path(".driver"));
    QProcess copy;
    folder.startDriven(copy, user);
    ASSERT_NE(WaitForCopyTitle(copy, "new1.html - " + Title), 0);
    ASSERT_TRUE(user.Type(QStringLiteral("Hello"))) << user.problem.toStdString();

    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    const QList<ProgramDriver::Dialog> shown = user.WaitForDialogs(30000);
    ASSERT_EQ(shown.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Сохранить файл"));
    // The dialog opens with its file list in focus; the name field is reached by Tab, as the user reaches it.
    for (int i = 0; i < 10; ++i) {
        const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
        ASSERT_TRUE(focus) << user.problem.toStdString();
        if (focus->widget == QStringLiteral("QLineEdit"))
            break;
        ASSERT_TRUE(user.Key("Tab")) << user.problem.toStdString();
    }
    ASSERT_EQ(user.FocusNow().value_or(ProgramDriver::Focus()).widget, QStringLiteral("QLineEdit"));

    ASSERT_TRUE(user.Key("Ctrl+A"));
    ASSERT_TRUE(user.Type(QStringLiteral("page.html")));
    ASSERT_TRUE(user.Click(QStringLiteral("Сохранить"))) << user.problem.toStdString();
    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("Предупреждение"));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Не выбрана папка, в которую записать файл page.html.")))
        << boxes[0].text.toStdString();
    ASSERT_TRUE(user.Click(QStringLiteral("ОК")));
    const std::optional<QList<ProgramDriver::Dialog>> still = user.Dialogs();
    ASSERT_TRUE(still && still->size() == 1) << "the dialog stays open";
    const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
    ASSERT_TRUE(focus) << user.problem.toStdString();
    EXPECT_EQ(focus->window, QStringLiteral("Сохранить файл"));
    EXPECT_EQ(focus->widget, QStringLiteral("QLineEdit")) << "back at the name";

    const QString path = folder.path("site/page.html");
    QDir().mkpath(folder.path("site"));
    ASSERT_TRUE(user.Key("Ctrl+A"));
    ASSERT_TRUE(user.Type(path));
    ASSERT_TRUE(user.Click(QStringLiteral("Сохранить"))) << user.problem.toStdString();
    EXPECT_NE(WaitForCopyTitle(copy, "page.html - " + Title), 0) << "the page is saved under its name";
    EXPECT_EQ(folder.root.read("site/page.html"), QByteArray("Hello"));
    const std::optional<QList<ProgramDriver::Box>> after = user.Boxes();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->isEmpty()) << after->value(0).text.toStdString();
    EndProcess(copy);
}

} // namespace
