#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// The files and folders in `folder`, hidden ones too.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether the shown dialog's list has a line for `name`.
bool Lists(const ProgramDriver::Dialog &dialog, const QString &name)
{
    for (const ProgramDriver::Dialog::Row &row : dialog.rows)
        if (row.text.section(u'\t', 0, 0) == name)
            return true;
    return false;
}

// The user types into the Save dialog's "Имя файла:" in a started copy: a folder opens in the dialog and
// nothing is saved, Save then saves the page there; a name that is only an extension and a folder that is
// not there are refused with a word; Esc closes the dialog.
TEST(SaveTypedFolder, AFolderTypedAsTheNameIsOpenedAndNamesWithoutAFileAreRefused)
{
    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    const QString work = folder.path("work") + u'/';
    const QString site = work + "site/";
    folder.root.write("work/site/old.html", "<p>old");
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                     "dialog_advice=False\r\n[setting_common]\r\npath_save=" + work.toUtf8() +
                                         "\r\npath_os_equal=False\r\n");
    ProgramDriver user(folder.path(".driver"));
    QProcess copy;
    folder.startDriven(copy, user);
    ASSERT_NE(WaitForCopyTitle(copy, "new1.html - " + Title), 0);
    ASSERT_TRUE(user.Type(QStringLiteral("Hello"))) << user.problem.toStdString();

    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    QList<ProgramDriver::Dialog> shown = user.WaitForDialogs(30000);
    ASSERT_EQ(shown.size(), 1) << user.problem.toStdString();
    ASSERT_EQ(shown[0].title, QStringLiteral("Сохранить файл"));
    EXPECT_TRUE(Lists(shown[0], "site"));
    // The dialog opens with its file list in focus; the name field is reached by Tab, as the user reaches it.
    for (int i = 0; i < 10 && user.FocusNow().value_or(ProgramDriver::Focus()).widget != "QLineEdit"; ++i)
        ASSERT_TRUE(user.Key("Tab")) << user.problem.toStdString();
    ASSERT_EQ(user.FocusNow().value_or(ProgramDriver::Focus()).widget, QStringLiteral("QLineEdit"));

    ASSERT_TRUE(user.Key("Ctrl+A"));
    ASSERT_TRUE(user.Type(QStringLiteral("site/")));
    ASSERT_TRUE(user.Click(QStringLiteral("Сохранить"))) << user.problem.toStdString();
    const std::optional<QList<ProgramDriver::Dialog>> inSite = user.Dialogs();
    ASSERT_TRUE(inSite && inSite->size() == 1) << "the dialog stays open";
    EXPECT_TRUE(Lists(inSite->first(), "old.html")) << "the list shows the folder typed";
    const std::optional<QList<ProgramDriver::Box>> none = user.Boxes();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty()) << none->value(0).text.toStdString();
    EXPECT_EQ(Entries(work), QStringList{"site"});
    EXPECT_EQ(Entries(site), QStringList{"old.html"}) << "no hidden \".html\"";

    // The page's name is back in the field: Save saves it in the folder opened.
    ASSERT_TRUE(user.Click(QStringLiteral("Сохранить"))) << user.problem.toStdString();
    const QDeadlineTimer saved(30000);
    while (folder.root.read("work/site/new1.html") != "Hello" && !saved.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(folder.root.read("work/site/new1.html"), QByteArray("Hello"));
    const std::optional<QList<ProgramDriver::Dialog>> gone = user.Dialogs();
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isEmpty()) << "saved, the dialog closes";

    ASSERT_TRUE(user.OpenMenu(QStringLiteral("Файл"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Pick(QStringLiteral("Сохранить как..."))) << user.problem.toStdString();
    shown = user.WaitForDialogs(30000);
    ASSERT_EQ(shown.size(), 1) << user.problem.toStdString();
    for (int i = 0; i < 10 && user.FocusNow().value_or(ProgramDriver::Focus()).widget != "QLineEdit"; ++i)
        ASSERT_TRUE(user.Key("Tab")) << user.problem.toStdString();
    const struct {
        const char *typed;
        QString told;
    } refused[] = {
        {".html", "Не указано имя файла, только расширение .html.\r\nВведите имя файла перед расширением."},
        {"missing/", "Папка " + site + "missing/ не найдена.\r\nВыберите папку или введите имя файла."},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.typed);
        ASSERT_TRUE(user.Key("Ctrl+A"));
        ASSERT_TRUE(user.Type(QString::fromLatin1(r.typed)));
        ASSERT_TRUE(user.Click(QStringLiteral("Сохранить"))) << user.problem.toStdString();
        const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
        ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
        EXPECT_EQ(boxes[0].title, QStringLiteral("Предупреждение"));
        EXPECT_EQ(boxes[0].text, r.told);
        ASSERT_TRUE(user.Click(QStringLiteral("ОК")));
        const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
        ASSERT_TRUE(focus) << user.problem.toStdString();
        EXPECT_EQ(focus->window, QStringLiteral("Сохранить файл"));
        EXPECT_EQ(focus->widget, QStringLiteral("QLineEdit")) << "back at the name";
    }
    EXPECT_EQ(Entries(site), (QStringList{"new1.html", "old.html"}));

    ASSERT_TRUE(user.Key("Escape"));
    const std::optional<QList<ProgramDriver::Dialog>> closed = user.Dialogs();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isEmpty()) << "Esc in the name closes the dialog";
    EXPECT_EQ(Entries(site), (QStringList{"new1.html", "old.html"}));
    EndProcess(copy);
}

} // namespace
