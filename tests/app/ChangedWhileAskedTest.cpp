#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"
#include "tests/CaseNames.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");
const QString Changed = QStringLiteral("был изменен другой программой");

// The page in CP866: "Привет" and a frame line, which Windows-1251 lacks.
const QByteArray Page = QByteArray::fromHex("8fe0a8a2a5e2") + " \xb3\xc4\xb3 <p>old</p>\r\n";
const QByteArray Theirs = "<p>another program's change</p>\r\n";
const QByteArray Later = "<p>another program's later change, made while the question was open</p>\r\n";

// Another program writes the file at `path`.
void WriteAsAnotherProgram(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ChangedWhileAsked;

// A way a document reaches the disk, up to the question it asks first, and the file that question is about.
struct SaveWay {
    const char *name;
    // Brings the way's first question on screen; the file it is about, in the program folder.
    std::function<QString(ChangedWhileAsked &)> ask;
    // What that question says.
    QString question;
};

void PrintTo(const SaveWay &way, std::ostream *out)
{
    casenames::Print(out, way.name);
}

// A real copy of the program with a page open and typed in: while a question of a save is open, another
// program writes the file. Yes to the question writes nothing over that change unasked: the save asks
// about it, and No keeps it.
class ChangedWhileAsked : public testing::TestWithParam<SaveWay> {
public:
    void TearDown() override { EndProcess(copy); }

    // Starts the copy on the pages named, its Open dialog at the site's folder reading CP866 into
    // Windows-1251.
    void Start(const QStringList &arguments)
    {
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\ndialog_new=False\r\n"
                                         "dialog_open=False\r\ndialog_advice=False\r\n[setting_common]\r\npath_open=" +
                                             folder.path("site/").toUtf8() +
                                             "\r\npath_os_equal=False\r\n[position]\r\ncode1_main=2\r\ncode2_main=0\r\n");
        folder.startDriven(copy, user, arguments);
    }

    // Starts the copy on the page, opened as it is, and types into it.
    QString StartOnPage()
    {
        const QString page = folder.root.write("site/page.html", "<p>old</p>\r\n");
        Start({page});
        EXPECT_NE(WaitForCopyTitle(copy, "page.html - " + Title), 0);
        EXPECT_TRUE(user.Type(QStringLiteral("mine "))) << user.problem.toStdString();
        return page;
    }

    // Chooses the item `item` of the File menu with the mouse.
    bool Menu(const QString &item)
    {
        return user.OpenMenu(QStringLiteral("Файл")) && user.Pick(item);
    }

    // Types `path` into the Save dialog's name and presses "Сохранить".
    bool SaveInDialog(const QString &path)
    {
        if (user.WaitForDialogs(30000).isEmpty())
            return false;
        for (int i = 0; i < 10; ++i) {
            const std::optional<ProgramDriver::Focus> focus = user.FocusNow();
            if (!focus)
                return false;
            if (focus->widget == QStringLiteral("QLineEdit"))
                return user.Key("Ctrl+A") && user.Type(path) && user.Click(QStringLiteral("Сохранить"));
            if (!user.Key("Tab"))
                return false;
        }
        return false;
    }

    // Whether `reached` comes true within 30 seconds, asked again and again.
    static bool FocusReaches(const std::function<bool()> &reached)
    {
        const QDeadlineTimer deadline(30000);
        while (!reached())
            if (deadline.hasExpired())
                return false;
            else
                QThread::msleep(20);
        return true;
    }

    // The box on screen once one is, or an empty one.
    ProgramDriver::Box Shown()
    {
        const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(60000);
        return boxes.isEmpty() ? ProgramDriver::Box() : boxes.first();
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QProcess copy;
};

TEST_P(ChangedWhileAsked, YesToTheQuestionWritesNothingOverTheChangeUnasked)
{
    const SaveWay &way = GetParam();
    const QString file = way.ask(*this);
    ASSERT_FALSE(HasFatalFailure());
    ProgramDriver::Box box = Shown();
    ASSERT_TRUE(box.text.contains(way.question)) << box.text.toStdString() << user.problem.toStdString();

    WriteAsAnotherProgram(file, Later);
    ASSERT_TRUE(user.Click(QStringLiteral("Да"))) << user.problem.toStdString();
    box = Shown();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Файл ") + file + u' ' + Changed)) << box.text.toStdString();
    EXPECT_EQ(box.title, QStringLiteral("Предупреждение"));
    ASSERT_TRUE(user.Click(QStringLiteral("Нет"))) << user.problem.toStdString();
    const std::optional<QList<ProgramDriver::Box>> after = user.Boxes();
    ASSERT_TRUE(after) << user.problem.toStdString();
    EXPECT_TRUE(after->isEmpty()) << after->value(0).text.toStdString();
    EXPECT_EQ(folder.root.read(file.mid(folder.path().size() + 1)), Later) << "the other program's change is kept";
    EXPECT_TRUE(Running(copy)) << "the document stays open with its text";
}

const SaveWay SaveWays[] = {
    {"Ctrl+S, asked about the characters the open showed as ?",
     [](ChangedWhileAsked &test) {
         const QString page = test.folder.root.write("site/page.html", Page);
         // Started on another page of the folder, listed before it, the copy has done its start once that
         // page's window is there.
         test.Start({test.folder.root.write("site/index.html", "<p>index</p>\r\n")});
         EXPECT_NE(WaitForCopyTitle(test.copy, "index.html - " + Title), 0);
         EXPECT_TRUE(test.user.Key("Ctrl+O")) << test.user.problem.toStdString();
         EXPECT_FALSE(test.user.WaitForDialogs(30000).isEmpty());
         // The dialog fills its file list, which has the focus, as it opens.
         EXPECT_TRUE(test.FocusReaches([&] {
             return test.user.Key("End") && test.user.FocusNow().value_or(ProgramDriver::Focus()).item == "page.html";
         })) << test.user.problem.toStdString();
         EXPECT_TRUE(test.user.Key("Return")) << test.user.problem.toStdString();
         // The open tells of them once.
         EXPECT_TRUE(test.Shown().text.contains(QStringLiteral("при открытии они показаны знаком")));
         EXPECT_TRUE(test.user.Click(QStringLiteral("ОК"))) << test.user.problem.toStdString();
         EXPECT_TRUE(test.user.Type(QStringLiteral("mine "))) << test.user.problem.toStdString();
         EXPECT_TRUE(test.user.Key("Ctrl+S")) << test.user.problem.toStdString();
         return page;
     },
     QStringLiteral("При записи файла они будут заменены этим знаком.\r\nЗаписать файл?")},
    {"Ctrl+S, asked about a change made before",
     [](ChangedWhileAsked &test) {
         const QString page = test.StartOnPage();
         WriteAsAnotherProgram(page, Theirs);
         EXPECT_TRUE(test.user.Key("Ctrl+S")) << test.user.problem.toStdString();
         return page;
     },
     Changed},
    {"Ctrl+S on a hard-linked page, written in place",
     [](ChangedWhileAsked &test) {
         const QString page = test.StartOnPage();
         EXPECT_EQ(::link(QFile::encodeName(page).constData(),
                          QFile::encodeName(test.folder.path("site/second.html")).constData()),
                   0);
         WriteAsAnotherProgram(page, Theirs);
         EXPECT_TRUE(test.user.Key("Ctrl+S")) << test.user.problem.toStdString();
         return page;
     },
     Changed},
    {"Save All",
     [](ChangedWhileAsked &test) {
         const QString page = test.StartOnPage();
         WriteAsAnotherProgram(page, Theirs);
         EXPECT_TRUE(test.Menu(QStringLiteral("Сохранить все"))) << test.user.problem.toStdString();
         return page;
     },
     Changed},
    {"the close of the document",
     [](ChangedWhileAsked &test) {
         const QString page = test.StartOnPage();
         EXPECT_TRUE(test.user.Key("Ctrl+W")) << test.user.problem.toStdString();
         return page;
     },
     QStringLiteral("Файл page.html был изменен.\r\nСохранить изменения?")},
    {"the exit",
     [](ChangedWhileAsked &test) {
         const QString page = test.StartOnPage();
         EXPECT_TRUE(platform::windows::SendMessage(WaitForCopyWindow(test.copy), mdlProgram::WM_CLOSE, 0, 0));
         return page;
     },
     QStringLiteral("Файл page.html был изменен.\r\nСохранить изменения?")},
    {"Save As over an existing file",
     [](ChangedWhileAsked &test) {
         test.StartOnPage();
         const QString other = test.folder.root.write("site/other.html", "<p>other</p>\r\n");
         EXPECT_TRUE(test.Menu(QStringLiteral("Сохранить как..."))) << test.user.problem.toStdString();
         EXPECT_TRUE(test.SaveInDialog(other)) << test.user.problem.toStdString();
         return other;
     },
     QStringLiteral("Файл с именем ")},
    {"Save Copy over an existing file",
     [](ChangedWhileAsked &test) {
         test.StartOnPage();
         const QString other = test.folder.root.write("site/other.html", "<p>other</p>\r\n");
         EXPECT_TRUE(test.Menu(QStringLiteral("Сохранить копию"))) << test.user.problem.toStdString();
         EXPECT_TRUE(test.SaveInDialog(other)) << test.user.problem.toStdString();
         return other;
     },
     QStringLiteral(" уже существует.\r\nПерезаписать файл?")},
};

INSTANTIATE_TEST_SUITE_P(Ways, ChangedWhileAsked, testing::ValuesIn(SaveWays), casenames::Named(&SaveWay::name));

} // namespace
