#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"
#include "tests/SignalAfterFirstWrite.h"
#include "tests/platform/HalfWaySave.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

const QString Title = QStringLiteral("Прежнее содержимое файлов");
const QString Partial = QStringLiteral("Сами файлы могут быть пусты или записаны не полностью");
const QString PutBackButton = QStringLiteral("Вернуть отмеченные");
const QString KeepButton = QStringLiteral("Оставить все");

// The old content of a page in the system code page: Cyrillic bytes, both kinds of line end.
const QByteArray OldPage = "<html>\r\n<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0!</p>\n</html>\r\n";
// What a killed in-place save left in the file itself.
const QByteArray PartialPage = "<html>\r\n<p>\xcd\xee";

// The state that the system gives the process `pid` ("T" for stopped), for a failure's message.
std::string StateOf(pid_t pid)
{
    QFile status("/proc/" + QByteArray::number(pid) + "/stat");
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    const QByteArray line = status.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1).toStdString();
}

// The real program on a program folder of its own, started as the user starts it, with the test driver
// inside each copy to read its message boxes and click their buttons.
class LeftBackupsReport : public testing::Test {
protected:
    void TearDown() override
    {
        if (copy)
            EndProcess(*copy);
    }

    // Lays a backup in tmp/ as a killed save leaves it, with its record when `file` is given.
    QString LayBackup(const QString &name, const QByteArray &old, const QString &file) const
    {
        const QString backup = folder.root.write("tmp/" + name, old);
        if (!file.isEmpty())
            folder.root.write("tmp/" + name + ".path", file.toUtf8() + '\n');
        return backup;
    }

    // Starts a new copy with `arguments`; the driver of the copy before is dropped.
    void Start(const QStringList &arguments = {})
    {
        if (copy)
            EndProcess(*copy);
        ++starts;
        user = std::make_unique<ProgramDriver>(folder.path(QStringLiteral(".driver%1").arg(starts)));
        QProcessEnvironment environment = folder.environment();
        user->AddTo(environment);
        copy = std::make_unique<QProcess>();
        copy->setProcessEnvironment(environment);
        copy->setWorkingDirectory(folder.path());
        copy->start(folder.executable(), arguments);
        ASSERT_TRUE(copy->waitForStarted());
    }

    // The one window of left backups shown now, waited for: it names tmp/ and says that the files may be
    // partial; nothing is checked in it yet, and only keeping them all is offered.
    ProgramDriver::Dialog OneWindow()
    {
        const QList<ProgramDriver::Dialog> shown = user->WaitForDialogs(30000);
        EXPECT_EQ(shown.size(), 1) << "no window: " << user->problem.toStdString();
        const ProgramDriver::Dialog window = shown.value(0);
        EXPECT_EQ(window.title, Title);
        const QString texts = window.texts.join(u'\n');
        EXPECT_TRUE(texts.contains(Partial)) << texts.toStdString();
        EXPECT_TRUE(texts.contains(folder.path("tmp"))) << texts.toStdString();
        for (const ProgramDriver::Dialog::Row &row : window.rows)
            EXPECT_FALSE(row.checked) << row.text.toStdString();
        EXPECT_EQ(window.buttons.size(), 2);
        for (const ProgramDriver::Dialog::Button &button : window.buttons) {
            EXPECT_EQ(button.enabled, button.text == KeepButton) << button.text.toStdString();
            EXPECT_EQ(button.isDefault, button.text == KeepButton) << button.text.toStdString();
        }
        return window;
    }

    // The window's line that names `backup` (a name in tmp/), with the file it names; fails when none does.
    static ProgramDriver::Dialog::Row RowOf(const ProgramDriver::Dialog &window, const QString &backup)
    {
        for (const ProgramDriver::Dialog::Row &row : window.rows)
            if (row.text.endsWith(u'\t' + backup))
                return row;
        ADD_FAILURE() << "no line names " << backup.toStdString();
        return {};
    }

    void CheckLine(const QString &text) { ASSERT_TRUE(user->Check(text)) << user->problem.toStdString(); }

    // The one message box shown now, waited for.
    ProgramDriver::Box OneBox()
    {
        const QList<ProgramDriver::Box> boxes = user->WaitForBoxes(30000);
        EXPECT_EQ(boxes.size(), 1) << "no message: " << user->problem.toStdString();
        return boxes.value(0);
    }

    // No message box is shown; a copy still starting is waited for, as its driver answers only once the
    // start is through or a message box is up.
    void ExpectNoBox()
    {
        const std::optional<QList<ProgramDriver::Box>> boxes = user->Boxes(30000);
        ASSERT_TRUE(boxes) << user->problem.toStdString();
        EXPECT_TRUE(boxes->isEmpty()) << boxes->value(0).text.toStdString();
        const std::optional<QList<ProgramDriver::Dialog>> dialogs = user->Dialogs(30000);
        ASSERT_TRUE(dialogs) << user->problem.toStdString();
        EXPECT_TRUE(dialogs->isEmpty()) << dialogs->value(0).title.toStdString();
    }

    void Click(const QString &button) { ASSERT_TRUE(user->Click(button)) << user->problem.toStdString(); }

    // The copy's main window, once it is up; 0 when it does not come.
    windows::Handle MainWindow() const
    {
        const ScopedEnvironment table = folder.useWindowTable();
        return WaitForCopyWindow(*copy, [](const windows::WindowEntry &entry) {
            return entry.title.endsWith(QLatin1String("Marrowin Vellicor"));
        });
    }

    // Closes the copy's main window as the user does and waits for the copy to end.
    void Close()
    {
        const windows::Handle window = MainWindow();
        ASSERT_NE(window, 0) << "no main window";
        const ScopedEnvironment table = folder.useWindowTable();
        ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
        ASSERT_TRUE(copy->waitForFinished(30000));
        EXPECT_EQ(copy->exitCode(), 0);
    }

    // The backups in tmp/.
    QStringList Backups() const { return QDir(folder.path("tmp")).entryList({"*.bak"}, QDir::Files, QDir::Name); }

    // Lays a page of 48 MB with a second hard link, so that it is saved in place, and opens it in a new
    // copy, with a character typed at its start, so that every byte after it moves; the page's content,
    // empty when the copy did not take it.
    QByteArray OpenLargeLinkedPage()
    {
        const QByteArray line = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! 0123456789 abcdefghijklmnopqrstuvw</p>\n";
        QByteArray large;
        while (large.size() < (48 << 20))
            large += line;
        const QString page = folder.root.write("site/index.html", large);
        const QByteArray link = QFile::encodeName(folder.path("site/second.html"));
        if (::link(QFile::encodeName(page).constData(), link.constData()) != 0)
            return {};
        Start({page});
        ExpectNoBox();
        if (!user->Key("Ctrl+Home", 60000) || !user->Type("X"))
            return {};
        return large;
    }

    // Saves the page with Ctrl+S and sends the copy `signal` the moment the save's first write to the page
    // itself has returned (its backup is named in tmp/ by then), well before the new content is all
    // written; whether it was sent.
    bool SaveAndSignalHalfWay(int signal)
    {
        // The copy does not answer once the signal has stopped or ended it.
        return SignalAfterFirstWrite(
            pid_t(copy->processId()), QFile::encodeName(folder.path("site/index.html")), signal,
            [this] { user->Key("Ctrl+S", 2000); }, 60000);
    }

    // The backups and records in tmp/ (the preview's working copies left aside).
    QStringList TmpEntries() const
    {
        return QDir(folder.path("tmp")).entryList({"*.bak", "*.bak.path"}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    ProgramFolder folder;
    std::unique_ptr<ProgramDriver> user;
    std::unique_ptr<QProcess> copy;
    int starts = 0;
};

// The window names the file and where its old content is; checked and put back, the exact old bytes are
// back before the command line's file opens, so the document holds the old content: typed to and saved,
// the file is the old content and the typing.
TEST_F(LeftBackupsReport, PuttingBackRestoresTheOldBytesBeforeTheCommandLineFileOpens)
{
    const QString page = folder.root.write("site/index.html", PartialPage);
    LayBackup("index.html.bak", OldPage, page);
    Start({page});

    const ProgramDriver::Dialog window = OneWindow();
    ASSERT_EQ(window.rows.size(), 1);
    EXPECT_EQ(window.rows[0].text, page + "\tindex.html.bak");
    EXPECT_TRUE(window.rows[0].checkable);
    CheckLine(page);
    const ProgramDriver::Dialog checked = user->Dialogs().value_or(QList<ProgramDriver::Dialog>()).value(0);
    ASSERT_EQ(checked.rows.size(), 1);
    EXPECT_TRUE(checked.rows[0].checked);
    for (const ProgramDriver::Dialog::Button &button : checked.buttons)
        EXPECT_EQ(button.isDefault, button.text == PutBackButton) << "once checked, Enter puts back";
    Click(PutBackButton);

    const ScopedEnvironment table = folder.useWindowTable();
    ASSERT_NE(WaitForCopyTitle(*copy, "index.html - Marrowin Vellicor"), 0) << "the file did not open";
    EXPECT_EQ(folder.root.read("site/index.html"), OldPage);
    EXPECT_EQ(TmpEntries(), QStringList()) << "backup and record removed, no other left";
    ExpectNoBox();

    ASSERT_TRUE(user->Key("Ctrl+End")) << user->problem.toStdString();
    ASSERT_TRUE(user->Type("X")) << user->problem.toStdString();
    ASSERT_TRUE(user->Key("Ctrl+S")) << user->problem.toStdString();
    const QDeadlineTimer deadline(10000);
    while (folder.root.read("site/index.html") != OldPage + "X" && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(folder.root.read("site/index.html"), OldPage + "X");
    ExpectNoBox();
    Close();
}

// Keeping them all leaves the backup and the partial file as they are; the next start reports it again.
TEST_F(LeftBackupsReport, AKeptBackupStaysAndIsReportedAgainAtTheNextStart)
{
    const QString page = folder.root.write("site/index.html", PartialPage);
    LayBackup("index.html.bak", OldPage, page);
    const QStringList left = TmpEntries();

    for (int start = 0; start < 2; ++start) {
        Start();
        const ProgramDriver::Dialog window = OneWindow();
        EXPECT_EQ(RowOf(window, "index.html.bak").text, page + "\tindex.html.bak");
        Click(KeepButton);
        Close();
        EXPECT_EQ(folder.root.read("site/index.html"), PartialPage);
        EXPECT_EQ(folder.root.read("tmp/index.html.bak"), OldPage);
        EXPECT_EQ(TmpEntries(), left);
    }
}

// Two files of one name in two folders: each line names its own file and its own backup, and each file
// gets its own old content back; one left unchecked keeps its backup.
TEST_F(LeftBackupsReport, SameNamedFilesInTwoFoldersAreEachNamedByTheirOwnPath)
{
    const QString first = folder.root.write("one/index.html", "");
    const QString second = folder.root.write("two/index.html", PartialPage);
    const QString third = folder.root.write("three/index.html", PartialPage);
    LayBackup("index.html.bak", "<p>one</p>", first);
    LayBackup("index.html.2.bak", "<p>two</p>", second);
    LayBackup("index.html.3.bak", "<p>three</p>", third);
    Start();

    const ProgramDriver::Dialog window = OneWindow();
    EXPECT_EQ(window.rows.size(), 3);
    EXPECT_EQ(RowOf(window, "index.html.bak").text, first + "\tindex.html.bak");
    EXPECT_EQ(RowOf(window, "index.html.2.bak").text, second + "\tindex.html.2.bak");
    EXPECT_EQ(RowOf(window, "index.html.3.bak").text, third + "\tindex.html.3.bak");
    CheckLine(first);
    CheckLine(second);
    Click(PutBackButton);
    Close();
    EXPECT_EQ(folder.root.read("one/index.html"), "<p>one</p>");
    EXPECT_EQ(folder.root.read("two/index.html"), "<p>two</p>");
    EXPECT_EQ(folder.root.read("three/index.html"), PartialPage);
    EXPECT_EQ(TmpEntries(), (QStringList{"index.html.3.bak", "index.html.3.bak.path"}));
}

// A backup of an older version has no record: its line says that the file is unknown and cannot be
// checked, and the window says what can be done with such a copy; nothing is removed.
TEST_F(LeftBackupsReport, ABackupWithoutARecordIsReportedAsTheOldContentOfAnUnknownFile)
{
    LayBackup("index.html.bak", OldPage, QString());
    Start();

    const ProgramDriver::Dialog window = OneWindow();
    ASSERT_EQ(window.rows.size(), 1);
    EXPECT_EQ(window.rows[0].text, QStringLiteral("(имя файла неизвестно)\tindex.html.bak"));
    EXPECT_FALSE(window.rows[0].checkable);
    EXPECT_TRUE(window.texts.join(u'\n').contains(QStringLiteral("Если имя файла неизвестно")));
    Click(KeepButton);
    Close();
    EXPECT_EQ(TmpEntries(), QStringList{"index.html.bak"});
    EXPECT_EQ(folder.root.read("tmp/index.html.bak"), OldPage);
}

// A record naming a file whose folder has gone since: putting back says why it failed and where the old
// content stays, in one message with the other failures, and keeps them.
TEST_F(LeftBackupsReport, PutBacksThatFailSayWhyInOneMessageAndKeepTheirBackups)
{
    const QString gone = folder.path("gone");
    const QString backup = LayBackup("index.html.bak", OldPage, gone + "/index.html");
    const QString other = LayBackup("page.html.bak", OldPage, gone + "/page.html");
    const QStringList left = TmpEntries();
    Start();

    OneWindow();
    CheckLine(gone + "/index.html");
    CheckLine(gone + "/page.html");
    Click(PutBackButton);
    const ProgramDriver::Box box = OneBox();
    EXPECT_EQ(box.title, QStringLiteral("Ошибка записи"));
    const QStringList failures = box.text.split("\r\n\r\n");
    ASSERT_EQ(failures.size(), 2) << box.text.toStdString();
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Прежнее содержимое нельзя вернуть в файл ") + gone +
                                       "/index.html,"))
        << box.text.toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("так как папки ") + gone)) << box.text.toStdString();
    EXPECT_TRUE(failures[0].contains(backup)) << box.text.toStdString();
    EXPECT_TRUE(failures[1].contains(other)) << box.text.toStdString();
    Click("ОК");
    Close();
    EXPECT_FALSE(QDir(gone).exists());
    EXPECT_EQ(TmpEntries(), left);
    EXPECT_EQ(folder.root.read("tmp/index.html.bak"), OldPage);
}

// What saves killed before they touched their file left (a record alone, a record with its partial copy,
// a partial copy alone) is removed at the start without a word; a left backup beside them is reported.
TEST_F(LeftBackupsReport, WhatSavesKilledBeforeTheyTouchedTheirFileLeftIsRemovedSilently)
{
    const QString page = folder.root.write("site/index.html", PartialPage);
    folder.root.write("tmp/a.html.bak.path", folder.path("site/a.html").toUtf8() + '\n');
    folder.root.write("tmp/b.html.bak.path", folder.path("site/b.html").toUtf8() + '\n');
    folder.root.write("tmp/b.html.bak.part", "part of the old content of b");
    folder.root.write("tmp/c.html.bak.part", "part of the old content of c");
    LayBackup("index.html.bak", OldPage, page);
    Start();

    const ProgramDriver::Dialog window = OneWindow();
    ASSERT_EQ(window.rows.size(), 1);
    EXPECT_EQ(window.rows[0].text, page + "\tindex.html.bak");
    EXPECT_EQ(QDir(folder.path("tmp")).entryList({"*.bak*"}, QDir::Files, QDir::Name),
              (QStringList{"index.html.bak", "index.html.bak.path"}));
    Click(KeepButton);
    Close();
}

// A file whose name holds a line end, its in-place save killed while it wrote the file: the record keeps
// the whole name, the window shows it on one line, and the old content goes back into that very file.
TEST_F(LeftBackupsReport, AFileWhoseNameHoldsALineEndIsNamedAndPutBack)
{
    const QString page = folder.root.write(QStringLiteral("site/first\nsecond.html"), OldPage);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(folder.path("site/link.html")).constData()),
              0);
    const int status = KillSaveHalfWay(page, folder.path("tmp"), QByteArray(64 * 1024, 'n'));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_NE(folder.root.read(QStringLiteral("site/first\nsecond.html")), OldPage);
    Start();

    const ProgramDriver::Dialog window = OneWindow();
    ASSERT_EQ(window.rows.size(), 1);
    const QString shown = folder.path(QStringLiteral("site/first\u21B5second.html"));
    EXPECT_EQ(window.rows[0].text, shown + QStringLiteral("\tfirst\u21B5second.html.bak"));
    CheckLine(shown);
    Click(PutBackButton);
    Close();
    EXPECT_EQ(folder.root.read(QStringLiteral("site/first\nsecond.html")), OldPage);
    EXPECT_EQ(folder.root.read("site/link.html"), OldPage);
    EXPECT_EQ(TmpEntries(), QStringList());
}

// Fifty left backups are fifty lines of one window: a script that checks each of them and puts them back
// leaves every file with its old content and tmp/ empty.
TEST_F(LeftBackupsReport, FiftyLeftBackupsAreReportedInOneWindow)
{
    constexpr int Count = 50;
    QStringList pages;
    for (int n = 1; n <= Count; ++n) {
        const QString name = QStringLiteral("page%1.html").arg(n, 2, 10, QChar(u'0'));
        pages << folder.root.write("site/" + name, PartialPage);
        LayBackup(name + ".bak", OldPage + name.toUtf8(), pages.last());
    }
    Start();

    const ProgramDriver::Dialog window = OneWindow();
    ASSERT_EQ(window.rows.size(), Count);
    QElapsedTimer answer;
    answer.start();
    for (const QString &page : pages)
        CheckLine(page);
    Click(PutBackButton);
    ASSERT_NE(MainWindow(), 0) << "the start went on";
    ExpectNoBox();
    const qint64 answeredMs = answer.elapsed();
    Close();
    for (int n = 0; n < Count; ++n)
        EXPECT_EQ(folder.root.read("site/" + QFileInfo(pages[n]).fileName()),
                  OldPage + QFileInfo(pages[n]).fileName().toUtf8());
    EXPECT_EQ(TmpEntries(), QStringList());
    std::printf("%d left backups in one window: checked one by one and put back by a script in %lld ms\n", Count,
                answeredMs);
}

// setting.ini and user.ini, hard-linked so that they are written in place, with what an exit killed while
// it wrote them left: put back at the next start, each is the file that the program then reads and writes
// again at its exit, the put-back content and this start's changes, not the partial file.
struct SettingFileCase {
    const char *name;
    const char *file;
    QByteArray old;
    QByteArray partial;
    // What the file holds after the start that put it back has ended.
    QByteArray after;
};

void PrintTo(const SettingFileCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class SettingFilePutBack : public LeftBackupsReport, public testing::WithParamInterface<SettingFileCase> {};

TEST_P(SettingFilePutBack, IsTheFileTheProgramThenWorksWith)
{
    const SettingFileCase &c = GetParam();
    const QString file = folder.root.write(c.file, c.partial);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(folder.path("linked.ini")).constData()),
              0);
    LayBackup(QString(c.file) + ".bak", QByteArray(c.old).replace("%1", folder.path("site").toUtf8()), file);
    folder.root.write("site/old.html", "<p>old</p>");
    Start();

    OneWindow();
    CheckLine(file);
    Click(PutBackButton);
    ASSERT_NE(MainWindow(), 0) << "the start went on";
    ExpectNoBox();
    Close();
    EXPECT_TRUE(folder.root.read(c.file).contains(QByteArray(c.after).replace("%1", folder.path("site").toUtf8())))
        << folder.root.read(c.file).toStdString();
    EXPECT_EQ(folder.root.read("linked.ini"), folder.root.read(c.file)) << "written in place";
    EXPECT_EQ(TmpEntries(), QStringList());
}

const SettingFileCase SettingFileCases[] = {
    {"setting.ini", "setting.ini", "[open_file]\r\nfile=%1/old.html\r\n", "[open_fi", "[open_file]\r\nfile=%1/old.html"},
    {"user.ini", "user.ini", "start_count=41\r\nupdated=False\r\nviewform=False", "start_co", "start_count=42\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingFilePutBack, testing::ValuesIn(SettingFileCases),
                         casenames::Named(&SettingFileCase::name));

// A copy that hands its file over to the running copy opens no window and reports nothing: it ends at
// once, the file opens in the running copy, and the backup stays for the next start to report.
TEST_F(LeftBackupsReport, ACopyThatHandsItsFileOverReportsNothing)
{
    Start();
    ExpectNoBox();
    ASSERT_NE(MainWindow(), 0);
    const ScopedEnvironment table = folder.useWindowTable();
    const QString page = folder.root.write("site/index.html", PartialPage);
    LayBackup("index.html.bak", OldPage, page);
    const QStringList left = TmpEntries();

    QProcess second;
    folder.start(second, {page});
    EXPECT_TRUE(second.waitForFinished(30000)) << "the second copy did not end";
    EXPECT_EQ(second.exitCode(), 0);
    EndProcess(second);
    ASSERT_NE(WaitForCopyTitle(*copy, "index.html - Marrowin Vellicor"), 0);
    ExpectNoBox();
    Close();
    EXPECT_EQ(TmpEntries(), left);
}

// A copy whose in-place save is stopped half way (SIGSTOP) still holds its backup: a copy started
// meanwhile, which opens a window of its own once it has given up on the stopped one, does not take that
// backup for one left behind. Let go on, the save completes and removes it.
TEST_F(LeftBackupsReport, AStartPassesByTheBackupOfASaveThatIsStoppedHalfWay)
{
    const QByteArray large = OpenLargeLinkedPage();
    ASSERT_FALSE(large.isEmpty());
    ASSERT_TRUE(SaveAndSignalHalfWay(SIGSTOP)) << "the save wrote nothing to the page";
    const pid_t running = pid_t(copy->processId());
    ASSERT_EQ(Backups(), QStringList{"index.html.bak"}) << "the save was stopped half way";
    const QByteArray halfWay = folder.root.read("site/index.html");
    EXPECT_TRUE(halfWay != large && halfWay != "X" + large) << "stopped while the page itself was written";

    // With a file of its own to open: a start without one only activates the running copy and ends.
    const QString other = folder.root.write("site/other.html", "<p>other</p>");
    QProcess second;
    ProgramDriver secondUser(folder.path(".driver-second"));
    QProcessEnvironment environment = folder.environment();
    secondUser.AddTo(environment);
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.path());
    second.start(folder.executable(), {other});
    const std::optional<QList<ProgramDriver::Box>> boxes = secondUser.Boxes(60000);
    const std::optional<QList<ProgramDriver::Dialog>> windows = secondUser.Dialogs(60000);
    {
        const ScopedEnvironment table = folder.useWindowTable();
        EXPECT_NE(WaitForCopyTitle(second, "other.html - Marrowin Vellicor"), 0)
            << "a window of its own; the start " << (Running(second) ? "runs" : "has ended with ")
            << second.exitCode() << ", the stopped copy's state is " << StateOf(running);
    }
    ::kill(running, SIGCONT);
    ASSERT_TRUE(boxes) << secondUser.problem.toStdString();
    EXPECT_TRUE(boxes->isEmpty()) << boxes->value(0).text.toStdString();
    ASSERT_TRUE(windows) << secondUser.problem.toStdString();
    EXPECT_TRUE(windows->isEmpty()) << "no left backup reported";

    const QDeadlineTimer deadline(60000);
    while ((!TmpEntries().isEmpty() || folder.root.read("site/index.html") != "X" + large) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(TmpEntries(), QStringList());
    EXPECT_TRUE(folder.root.read("site/index.html") == "X" + large) << "the save completed";
    EndProcess(second);
    Close();
}

// The whole way: a real in-place save of a large page, killed (SIGKILL) while it writes the page, leaves
// the backup and its record; the next start names the page and its backup, and putting it back writes
// the old content byte for byte and leaves nothing in tmp/.
TEST_F(LeftBackupsReport, AKilledInPlaceSaveIsReportedAtTheNextStartAndPutBack)
{
    const QByteArray large = OpenLargeLinkedPage();
    ASSERT_FALSE(large.isEmpty());
    const QString page = folder.path("site/index.html");
    ASSERT_TRUE(SaveAndSignalHalfWay(SIGKILL)) << "the save wrote nothing to the page";
    ASSERT_TRUE(copy->waitForFinished(30000));
    ASSERT_EQ(Backups(), QStringList{"index.html.bak"});
    const QByteArray halfWay = folder.root.read("site/index.html");
    EXPECT_TRUE(halfWay != large && halfWay != "X" + large) << "killed while the page itself was written";
    EXPECT_TRUE(folder.root.read("tmp/index.html.bak") == large) << "the backup holds the whole old content";
    EXPECT_EQ(folder.root.read("tmp/index.html.bak.path"), page.toUtf8() + '\n');

    Start();
    const ProgramDriver::Dialog window = OneWindow();
    EXPECT_EQ(RowOf(window, "index.html.bak").text, page + "\tindex.html.bak");
    CheckLine(page);
    Click(PutBackButton);
    // The put-back runs before the copy takes its close.
    Close();
    EXPECT_TRUE(folder.root.read("site/index.html") == large) << "the old content is back";
    EXPECT_TRUE(folder.root.read("site/second.html") == large) << "in the file itself, which both names share";
    EXPECT_EQ(TmpEntries(), QStringList());
}

} // namespace
