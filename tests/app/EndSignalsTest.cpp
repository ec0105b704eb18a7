#include "app/core/mdlProgram.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/FakeOpener.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include <csignal>

namespace windows = platform::windows;
using platform::text::StringToAnsi;

namespace {

const QString Title = QStringLiteral(" - Marrowin Vellicor");
// A start without a file on its command line makes a new document, and opens no dialog; the user's browser
// is given the preview copy.
const QByteArray StartSettings = "[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\ndialog_open=False\r\n"
                                 "dialog_advice=False\r\n[setting_edit]\r\nbrowser_tmpfile=True\r\n";
const QByteArray OldPage = "<p>old</p>\r\n";
// What the user types into the new document and at the end of the page.
const QString NewText = QStringLiteral("Привет, мир №1");
const QString Added = QStringLiteral("<p>новое</p>");
const QString BringBack = QStringLiteral("Вернуть отмеченные");
const QString KeepAll = QStringLiteral("Оставить все");

// The real program on a program folder of its own, started as the user starts it, with the test driver
// inside each copy; ended from outside, as a shutdown or Ctrl+C in its terminal ends it.
class EndSignal : public testing::Test {
protected:
    void SetUp() override
    {
        folder.root.write("setting.ini", StartSettings);
        page = folder.root.write("site/page.html", OldPage);
    }

    void TearDown() override
    {
        if (copy)
            EndProcess(*copy);
    }

    // Starts a new copy; the driver of the copy before is dropped.
    void Start()
    {
        if (copy)
            EndProcess(*copy);
        ++starts;
        user = std::make_unique<ProgramDriver>(folder.path(QStringLiteral(".driver%1").arg(starts)));
        copy = std::make_unique<QProcess>();
        folder.startDriven(*copy, *user);
        ASSERT_TRUE(copy->waitForStarted());
    }

    void Key(const QString &key) { ASSERT_TRUE(user->Key(key)) << key.toStdString() << ": " << user->problem.toStdString(); }
    void Type(const QString &text) { ASSERT_TRUE(user->Type(text)) << user->problem.toStdString(); }
    void Click(const QString &button) { ASSERT_TRUE(user->Click(button)) << user->problem.toStdString(); }

    // Starts a copy, types into its new document, hands it the page as a second start does and adds a line at
    // the page's end: two documents with unsaved text, the page's the active one.
    void StartAndEdit()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NE(WaitForCopyTitle(*copy, "new1.html" + Title), 0) << "no new document";
        ASSERT_NO_FATAL_FAILURE(Type(NewText));
        QProcess second;
        folder.start(second, {page});
        EXPECT_TRUE(second.waitForFinished(30000));
        ASSERT_NE(WaitForCopyTitle(*copy, "page.html" + Title), 0) << "the page was not handed over";
        ASSERT_NO_FATAL_FAILURE(Key("Ctrl+End"));
        ASSERT_NO_FATAL_FAILURE(Type(Added));
    }

    // Sends the copy the signals `sent`, one right after the other; the copy ends of itself, with status 0.
    void EndBy(const QList<int> &sent)
    {
        for (const int signal : sent)
            ::kill(pid_t(copy->processId()), signal);
        ASSERT_TRUE(copy->waitForFinished(30000)) << "the copy did not end";
        EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit) << "ended by signal " << copy->exitCode();
        EXPECT_EQ(copy->exitCode(), 0);
    }

    // What the copy of process `pid` left in the window table.
    QStringList TableEntries(qint64 pid) const
    {
        return QDir(folder.windowTable()).entryList({QString::number(pid) + ".*"}, QDir::AllEntries | QDir::System);
    }

    QStringList TmpEntries() const
    {
        QStringList entries = QDir(folder.path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }

    // The one window of what the program left for the user, waited for.
    ProgramDriver::Dialog OneWindow()
    {
        const QList<ProgramDriver::Dialog> shown = user->WaitForDialogs(30000);
        EXPECT_EQ(shown.size(), 1) << "no window: " << user->problem.toStdString();
        return shown.value(0);
    }

    // Closes the copy's main window as the user does, answers "Нет" to each question about a document, and
    // waits for the copy to end.
    void Close()
    {
        const windows::Handle window = WaitForCopyWindow(*copy, [](const windows::WindowEntry &entry) {
            return entry.title.endsWith(QLatin1String("Marrowin Vellicor"));
        });
        ASSERT_NE(window, 0) << "no main window";
        ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
        const QDeadlineTimer deadline(30000);
        while (!copy->waitForFinished(100) && !deadline.hasExpired())
            if (const std::optional<QList<ProgramDriver::Box>> boxes = user->Boxes(1000); boxes && !boxes->isEmpty())
                user->Click(QStringLiteral("Нет"), 1000);
        ASSERT_TRUE(Ended(*copy, 0)) << "the copy did not end";
        EXPECT_EQ(copy->exitCode(), 0);
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    // The desktop's opener that the copies started here find: it writes down what it is given.
    const FakeOpener browser{0};
    QString page;
    std::unique_ptr<ProgramDriver> user;
    std::unique_ptr<QProcess> copy;
    int starts = 0;
};

// ---- The end --------------------------------------------------------------------------------------------

// How the signal comes, and what the user has open on screen then.
struct EndCase {
    const char *name;
    QList<int> sent;
    // Opens it with the user's keys and mouse; nothing when the copy rests in its editor.
    void (*open)(ProgramDriver &user);
};

void PrintTo(const EndCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

void AskedToExit(ProgramDriver &user)
{
    ASSERT_TRUE(user.OpenMenu(QStringLiteral("Файл"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Pick(QStringLiteral("Выход"))) << user.problem.toStdString();
    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Файл new1.html не сохранен"))) << boxes[0].text.toStdString();
}

void InTheOpenDialog(ProgramDriver &user)
{
    ASSERT_TRUE(user.Key(QStringLiteral("Ctrl+O"))) << user.problem.toStdString();
    const QList<ProgramDriver::Dialog> shown = user.WaitForDialogs(30000);
    ASSERT_EQ(shown.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Открыть файл"));
}

const EndCase EndCases[] = {
    {"SIGTERM", {SIGTERM}, nullptr},
    {"SIGINT", {SIGINT}, nullptr},
    {"TwoSIGTERMsAtOnce", {SIGTERM, SIGTERM}, nullptr},
    {"SIGTERMWhileTheExitCommandAsks", {SIGTERM}, AskedToExit},
    {"SIGTERMInTheOpenDialog", {SIGTERM}, InTheOpenDialog},
    {"SIGTERMAndSIGINTInTheOpenDialog", {SIGTERM, SIGINT}, InTheOpenDialog},
};

class EndBySignal : public EndSignal, public testing::WithParamInterface<EndCase> {};

// Ended from outside, whatever the user has open, the copy ends as the Exit command ends it, without a
// question: the settings are written, the working files and its entry in the window table are gone, and the
// unsaved text of each document is kept in tmp/, byte for byte as a save would write it; the files
// themselves are as they were.
TEST_P(EndBySignal, EndsAsTheExitCommandDoesAndKeepsTheUnsavedText)
{
    const EndCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAndEdit());
    // A preview copy, which the end removes as the exit does.
    ASSERT_NO_FATAL_FAILURE(Key("F11"));
    ASSERT_EQ(browser.WaitForOpened(1).size(), 1);
    if (c.open) {
        ASSERT_NO_FATAL_FAILURE(c.open(*user));
    }
    const qint64 pid = copy->processId();
    ASSERT_FALSE(TableEntries(pid).isEmpty());
    ASSERT_NO_FATAL_FAILURE(EndBy(c.sent));

    EXPECT_EQ(folder.root.read("site/page.html"), OldPage);
    EXPECT_EQ(folder.recentFiles(), QStringList{page}) << "setting.ini written";
    EXPECT_TRUE(folder.root.read("user.ini").startsWith("start_count=1\r\n")) << "user.ini written";
    EXPECT_EQ(TableEntries(pid), QStringList());
    EXPECT_EQ(TmpEntries(), (QStringList{"new1.html.unsaved", "new1.html.unsaved.doc", "page.html.unsaved",
                                         "page.html.unsaved.doc"}));
    EXPECT_EQ(folder.root.read("tmp/new1.html.unsaved"), StringToAnsi(NewText));
    EXPECT_EQ(folder.root.read("tmp/page.html.unsaved"), OldPage + StringToAnsi(Added));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndBySignal, testing::ValuesIn(EndCases), casenames::Named(&EndCase::name));

// ---- The next start -------------------------------------------------------------------------------------

// The next start offers the kept texts in the window of what the program left. Kept there, they are offered
// again; brought back, each opens as its document, changed: the page saved has the text typed before the end,
// the new document's text is the one typed, and tmp/ holds no kept text any more.
TEST_F(EndSignal, TheNextStartOffersTheTextsBackAndBringsThemBackByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(StartAndEdit());
    ASSERT_NO_FATAL_FAILURE(EndBy({SIGTERM}));

    for (const QString &answer : {KeepAll, BringBack}) {
        SCOPED_TRACE(answer.toStdString());
        ASSERT_NO_FATAL_FAILURE(Start());
        const ProgramDriver::Dialog window = OneWindow();
        EXPECT_EQ(window.title, QStringLiteral("Несохраненный текст документов"));
        const QString texts = window.texts.join(u'\n');
        EXPECT_TRUE(texts.contains(QStringLiteral("Работа программы была прервана, когда эти документы не были "
                                                  "сохранены. Их текст сохранен в папке ") +
                                   folder.path("tmp")))
            << texts.toStdString();
        ASSERT_EQ(window.rows.size(), 2);
        EXPECT_EQ(window.rows[0].text, QStringLiteral("new1.html (новый документ)\tnew1.html.unsaved"));
        EXPECT_EQ(window.rows[1].text, page + "\tpage.html.unsaved");
        for (const ProgramDriver::Dialog::Row &row : window.rows) {
            EXPECT_TRUE(row.checkable);
            EXPECT_FALSE(row.checked);
        }
        for (const ProgramDriver::Dialog::Button &button : window.buttons)
            EXPECT_EQ(button.isDefault, button.text == KeepAll) << button.text.toStdString();
        if (answer == KeepAll) {
            ASSERT_NO_FATAL_FAILURE(Click(KeepAll));
            ASSERT_NO_FATAL_FAILURE(Close());
            EXPECT_EQ(TmpEntries().size(), 4) << "kept for the next start";
            continue;
        }
        ASSERT_TRUE(user->Check(QStringLiteral("new1.html"))) << user->problem.toStdString();
        ASSERT_TRUE(user->Check(page)) << user->problem.toStdString();
        ASSERT_NO_FATAL_FAILURE(Click(BringBack));
    }

    ASSERT_NE(WaitForCopyTitle(*copy, "page.html" + Title), 0) << "the page's text was not brought back";
    // The kept copy and its record go once the document holds the text, just after its window shows.
    const QDeadlineTimer removed(30000);
    while (!TmpEntries().isEmpty() && !removed.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(TmpEntries(), QStringList()) << "the texts live in their documents now";
    EXPECT_EQ(folder.root.read("site/page.html"), OldPage) << "the file is as it was until it is saved";
    ASSERT_NO_FATAL_FAILURE(Key("Ctrl+S"));
    EXPECT_EQ(folder.root.read("site/page.html"), OldPage + StringToAnsi(Added));

    // The new document goes to the user's browser through its preview copy, which holds its text.
    ASSERT_NO_FATAL_FAILURE(Key("Ctrl+Tab"));
    ASSERT_NE(WaitForCopyTitle(*copy, "new1.html" + Title), 0);
    ASSERT_NO_FATAL_FAILURE(Key("F11"));
    const QStringList opened = browser.WaitForOpened(1);
    ASSERT_EQ(opened.size(), 1);
    const QString shown = QUrl::fromEncoded(opened[0].toLatin1()).toLocalFile();
    EXPECT_TRUE(shown.startsWith(folder.path("tmp/"))) << shown.toStdString();
    QFile copyShown(shown);
    ASSERT_TRUE(copyShown.open(QIODevice::ReadOnly));
    EXPECT_EQ(copyShown.readAll(), StringToAnsi(NewText));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The file as the page's document last read it goes with its kept text: another program's change made
// since is asked about before the brought back text is saved over it.
TEST_F(EndSignal, ASaveOfTheTextBroughtBackAsksBeforeItWritesOverAChangeMadeSince)
{
    ASSERT_NO_FATAL_FAILURE(StartAndEdit());
    ASSERT_NO_FATAL_FAILURE(EndBy({SIGTERM}));
    folder.root.write("site/page.html", "<p>changed by another program</p>");

    ASSERT_NO_FATAL_FAILURE(Start());
    OneWindow();
    ASSERT_TRUE(user->Check(page)) << user->problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(BringBack));
    ASSERT_NE(WaitForCopyTitle(*copy, "page.html" + Title), 0);
    ASSERT_NO_FATAL_FAILURE(Key("Ctrl+S"));
    const QList<ProgramDriver::Box> boxes = user->WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << user->problem.toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Файл ") + page +
                                         QStringLiteral(" был изменен другой программой.")))
        << boxes[0].text.toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Нет")));
    EXPECT_EQ(folder.root.read("site/page.html"), "<p>changed by another program</p>");
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(TmpEntries(), (QStringList{"new1.html.unsaved", "new1.html.unsaved.doc"}))
        << "the text not brought back stays";
}

// Ended while its start still asks about what an earlier run left, before the settings are read, the copy
// writes no setting file: the settings stay as they were, and so does what it asked about. It leaves the
// window table all the same.
TEST_F(EndSignal, EndedWhileTheStartAsksItWritesNoSettings)
{
    folder.root.write("tmp/index.html.bak", "old");
    folder.root.write("tmp/index.html.bak.path", folder.path("site/index.html").toUtf8() + '\n');
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(OneWindow().title, QStringLiteral("Прежнее содержимое файлов"));
    const qint64 pid = copy->processId();
    ASSERT_NO_FATAL_FAILURE(EndBy({SIGTERM}));
    EXPECT_EQ(folder.root.read("setting.ini"), StartSettings);
    EXPECT_FALSE(QFile::exists(folder.path("user.ini")));
    EXPECT_EQ(TmpEntries(), (QStringList{"index.html.bak", "index.html.bak.path"}));
    EXPECT_EQ(TableEntries(pid), QStringList());
}

} // namespace
