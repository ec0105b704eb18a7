#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"
#include "tests/OpenFilesLimit.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

// What an install can leave in the page engine's place: a broken copy, something else under its name, or
// nothing; or a sound engine that root starts without the sandbox switch, or that a low limit of open files
// (`ulimit -n`) leaves too little room to start.
struct BrokenModule {
    const char *name;
    void (*lay)(const QString &module);
    // Words of the reason the user is given.
    const char *reason;
    // The module's path is named as the reason's subject.
    bool namesModule = true;
    const char *title = "Ошибка чтения";
    // Started by root without QTWEBENGINE_DISABLE_SANDBOX, as a container's root starts it.
    bool rootWithSandbox = false;
    // The limit of open files the program is started under, which it cannot raise; 0 for the runner's own.
    rlim_t openFiles = 0;
};

void Remove(const QString &module)
{
    QFile::remove(module);
}

void Fifo(const QString &module)
{
    QFile::remove(module);
    ::mkfifo(QFile::encodeName(module).constData(), 0644);
}

void LinkToZero(const QString &module)
{
    QFile::remove(module);
    QFile::link(QStringLiteral("/dev/zero"), module);
}

// An interrupted copy: its loadable parts reach past the end of the file.
void CutTo4KB(const QString &module)
{
    QFile(module).resize(4096);
}

// A shared library of the program's, but no page engine.
void OtherLibrary(const QString &module)
{
    QFile::remove(module);
    QFile::copy(QStringLiteral(VELLICOR_PROGRAM_FOLDER "/MwFSO.so"), module);
}

// A page engine of the next version of the program.
void OtherVersion(const QString &module)
{
    QFile::remove(module);
    QFile::copy(QStringLiteral(OTHER_VERSION_ENGINE), module);
}

void Keep(const QString &) {}

const BrokenModule BrokenModules[] = {
    {"Missing", Remove, "не найден"},
    {"Fifo", Fifo, "не является файлом"},
    {"LinkToDevZero", LinkToZero, "не является файлом"},
    {"CutTo4KB", CutTo4KB, "поврежден"},
    {"OtherLibrary", OtherLibrary, "не является модулем просмотра"},
    {"OtherVersion", OtherVersion, "другой версии программы"},
    {"RootWithoutSandboxSwitch", Keep, "QTWEBENGINE_DISABLE_SANDBOX=1", false, "Предупреждение", true},
    {"OpenFiles32", Keep, "поднимите это ограничение", false, "Предупреждение", false, 32},
    {"OpenFiles56", Keep, "поднимите это ограничение", false, "Предупреждение", false, 56},
};

// Starts the program under a limit of open files that it cannot raise; under the runner's own for 0.
std::function<void()> UnderOpenFilesLimit(rlim_t files)
{
    if (files == 0)
        return {};
    return [files] { LimitOpenFiles(files, true); };
}

void PrintTo(const BrokenModule &broken, std::ostream *out)
{
    casenames::Print(out, broken.name);
}

// The user's edit reaches the page's file; the copy, closed, ends of itself with status 0.
void ExpectSavedAndCleanEnd(const ProgramFolder &folder, QProcess &program, windows::Handle window)
{
    const QDeadlineTimer deadline(10000);
    while (folder.root.read("site/page.html") != "<p>old</p>new" && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(folder.root.read("site/page.html"), QByteArray("<p>old</p>new"));

    ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EndProcess(program);
}

class BrokenPageEngine : public testing::TestWithParam<BrokenModule> {};

// The real program with the page engine's module broken in its folder, or with an engine that would end
// the process: the first preview (F12) tells the user once why pages cannot be shown, and the document is
// edited and saved as ever. The user's keys reach the copy through the test driver inside it; a copy that
// stops answering fails the test.
TEST_P(BrokenPageEngine, TheFirstPreviewSaysWhyOnceAndEditingAndSavingGoOn)
{
    const BrokenModule &broken = GetParam();
    if (broken.rootWithSandbox && ::geteuid() != 0)
        GTEST_SKIP() << "the engine refuses only root; the test machines run as root";
    ProgramFolder folder;
    const QString module = folder.path("PageEngine.so");
    broken.lay(module);
    const QString page = folder.root.write("site/page.html", "<p>old</p>");

    QProcessEnvironment environment = folder.environment();
    if (broken.rootWithSandbox)
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    ProgramDriver user(folder.path(".driver"));
    user.AddTo(environment);
    QProcess program;
    folder.start(program, {page}, environment, UnderOpenFilesLimit(broken.openFiles));
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle window = WaitForCopyTitle(program, QStringLiteral("page.html - Marrowin Vellicor"));
    ASSERT_NE(window, 0) << "the program did not start";

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << "F12 brought no message: " << user.problem.toStdString();
    RecordProperty("msToMessage", int(clock.elapsed()));
    EXPECT_EQ(boxes[0].title, QString::fromUtf8(broken.title));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Просмотр страниц недоступен.")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].text.contains(module), broken.namesModule) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(broken.reason))) << boxes[0].text.toStdString();
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();

    // Back in the editor, the user types and saves; the preview, asked for again, says nothing more.
    ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    ASSERT_TRUE(user.Key("Ctrl+End")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("new").value_or(user.problem), QStringLiteral("QsciScintilla"));
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    for (int preview = 0; preview < 2; ++preview) {
        ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
        const std::optional<QList<ProgramDriver::Box>> more = user.Boxes();
        ASSERT_TRUE(more) << user.problem.toStdString();
        EXPECT_TRUE(more->isEmpty()) << "told again: " << more->value(0).text.toStdString();
    }
    ExpectSavedAndCleanEnd(folder, program, window);
}

INSTANTIATE_TEST_SUITE_P(Modules, BrokenPageEngine, testing::ValuesIn(BrokenModules),
                         casenames::Named(&BrokenModule::name));

// The copy started on the page in `environment` (and `setUp`): the engine starts on the first preview
// without a word, and the user edits and saves as ever.
void ExpectTheEngineStartsWithoutAWord(const ProgramFolder &folder, QProcessEnvironment environment,
                                       const std::function<void()> &setUp = {})
{
    const QString page = folder.root.write("site/page.html", "<p>old</p>");
    ProgramDriver user(folder.path(".driver"));
    user.AddTo(environment);
    QProcess program;
    folder.start(program, {page}, environment, setUp);
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle window = WaitForCopyTitle(program, QStringLiteral("page.html - Marrowin Vellicor"));
    ASSERT_NE(window, 0) << "the program did not start";

    // The engine is started while the key is handled: a copy that it ended answers nothing more.
    ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    const std::optional<QList<ProgramDriver::Box>> boxes = user.Boxes(30000);
    ASSERT_TRUE(boxes) << user.problem.toStdString();
    EXPECT_TRUE(boxes->isEmpty()) << "told: " << boxes->value(0).text.toStdString();
    ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
    ASSERT_TRUE(user.Key("Ctrl+End")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("new").value_or(user.problem), QStringLiteral("QsciScintilla"));
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    ExpectSavedAndCleanEnd(folder, program, window);
}

// Root who gives the engine its own switch (--no-sandbox among its flags) instead of the variable has chosen
// as well: the engine starts without a word, and the program goes on.
TEST(PageEngineUnderRoot, TheEnginesOwnSwitchIsTheUsersChoiceToo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the engine refuses only root; the test machines run as root";
    ProgramFolder folder;
    QProcessEnvironment environment = folder.environment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                       environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")) + QStringLiteral(" --no-sandbox"));
    ExpectTheEngineStartsWithoutAWord(folder, environment);
}

// A limit of open files well below the common one that still leaves the engine its room: it starts.
TEST(PageEngineUnderALimitOfOpenFiles, StartsWhereTheLimitLeavesItRoom)
{
    ProgramFolder folder;
    ExpectTheEngineStartsWithoutAWord(folder, folder.environment(), UnderOpenFilesLimit(256));
}

// Started by root without the sandbox switch, with the tips window shown at the start (a start without a
// file shows it): the window's page area stays empty, and the user is told why over that window, once. The
// page handed over later is previewed without a second message, and edited and saved as ever.
TEST(PageEngineUnderRoot, TheTipsWindowAtTheStartSaysWhyOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the engine refuses only root; the test machines run as root";
    ProgramFolder folder;
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\ndialog_advice=True\r\n");
    const QString page = folder.root.write("site/page.html", "<p>old</p>");
    QProcessEnvironment environment = folder.environment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    ProgramDriver user(folder.path(".driver"));
    user.AddTo(environment);
    QProcess program;
    folder.start(program, {}, environment);
    const ScopedEnvironment table = folder.useWindowTable();
    const windows::Handle window = WaitForCopyWindow(program);
    ASSERT_NE(window, 0) << "the program did not start";

    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << "the tips window brought no message: " << user.problem.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("Предупреждение"));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Просмотр страниц недоступен.")))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1"))) << boxes[0].text.toStdString();
    const std::optional<QList<ProgramDriver::Dialog>> under = user.Dialogs();
    ASSERT_TRUE(under) << user.problem.toStdString();
    ASSERT_EQ(under->size(), 1) << "the message stands over the tips window";
    EXPECT_EQ(under->at(0).title, QStringLiteral("Полезные советы"));
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Click(QStringLiteral("Закрыть"))) << user.problem.toStdString();

    QProcess start;
    folder.start(start, {page}, environment);
    ASSERT_TRUE(start.waitForFinished(30000));
    EXPECT_EQ(start.exitCode(), 0) << "the start handed the page over";
    ASSERT_NE(WaitForCopyTitle(program, QStringLiteral("page.html - Marrowin Vellicor")), 0);
    const QDeadlineTimer focused(30000);
    std::optional<ProgramDriver::Focus> focus;
    while ((!(focus = user.FocusNow()) || focus->widget != u"QsciScintilla") && !focused.hasExpired())
        QThread::msleep(50);
    for (int preview = 0; preview < 2; ++preview) {
        ASSERT_TRUE(user.Key("F12")) << user.problem.toStdString();
        const std::optional<QList<ProgramDriver::Box>> more = user.Boxes();
        ASSERT_TRUE(more) << user.problem.toStdString();
        EXPECT_TRUE(more->isEmpty()) << "told again: " << more->value(0).text.toStdString();
    }
    ASSERT_TRUE(user.Key("Ctrl+End")) << user.problem.toStdString();
    EXPECT_EQ(user.Type("new").value_or(user.problem), QStringLiteral("QsciScintilla"));
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    ExpectSavedAndCleanEnd(folder, program, window);
}

} // namespace
