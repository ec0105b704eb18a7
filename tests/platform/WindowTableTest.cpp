#include "app/core/mdlProgram.h"
#include "platform/dialogs/ModalScope.h"
#include "platform/windows/WindowTable.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramFolder.h"
#include "tests/ScopedEnvironment.h"
#include "tests/SilentListener.h"
#include "tests/SmallFileSystem.h"
#include "tests/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace windows = platform::windows;

namespace {

// A starting copy lists its own application window under the program's title: activating "the running
// copy" by that title must never pick it.
TEST(WindowTable, ActivationByTitleOnlyEverReachesAnotherCopy)
{
    const QString title = QStringLiteral("Только окно этой копии");
    const windows::Handle own = windows::RegisterApplicationWindow(title);
    ASSERT_NE(own, 0);
    EXPECT_EQ(windows::GetWindowText(own), title);
    EXPECT_TRUE(windows::IsOwnWindow(own));
    EXPECT_FALSE(windows::ActivateByTitle(title));
    windows::UnregisterWindow(own);
}

// Work that a message took waits behind a modal window and runs once it has gone, only while its window is
// listed: the work of a window that went meanwhile never runs, so that a work may reach its window through
// the window's own pointer and never hold a QPointer made on the server's thread.
TEST(WindowTable, TakenWorkRunsOnlyWhileItsWindowIsListed)
{
    for (const bool windowGoes : {false, true}) {
        SCOPED_TRACE(windowGoes ? "the window goes before its work runs" : "the window stays");
        auto window = std::make_unique<QWidget>();
        int runs = 0;
        const windows::Handle handle = windows::RegisterWindow(window.get(), [&runs](const windows::Message &) {
            return windows::Reception::Taken([&runs] { ++runs; });
        });
        {
            const platform::dialogs::ModalScope modal;
            ASSERT_TRUE(windows::SendMessage(handle, mdlProgram::WM_LBUTTONDBLCLK, 0, 0, {QStringLiteral("a.html")}));
            EXPECT_TRUE(windows::TakenWorkWaits());
            if (windowGoes)
                window.reset();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !windows::TakenWorkWaits(); }, 30000));
        EXPECT_EQ(runs, windowGoes ? 0 : 1);
        if (window)
            windows::UnregisterWindow(handle);
    }
}

// The title that another copy reads for the window from the table, once it is `expected` or a generous
// while has passed; the events of this process run meanwhile.
QString ListedTitle(windows::Handle handle, const QString &expected)
{
    const QDeadlineTimer deadline(30000);
    while (windows::GetWindowText(handle) != expected && !deadline.hasExpired())
        QTest::qWait(20);
    return windows::GetWindowText(handle);
}

// The table's file system is full (a small runtime folder): a list that cannot be written leaves the one
// before whole, and is written again once there is room, without another change, so that the copy is
// never left out of the table.
TEST(WindowTable, AListThatCannotBeWrittenIsWrittenOnceThereIsRoom)
{
    const SmallFileSystem disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "mounting a small file system needs root, as the test machines run";
    const QByteArray table = QFile::encodeName(disk.path("table"));
    const ScopedEnvironment environment({{"VELLICOR_WINDOW_TABLE", table.constData()}});
    ASSERT_TRUE(disk.fill("filler"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Первое окно"));
    const windows::Handle handle = windows::RegisterWindow(&window, {});
    EXPECT_EQ(windows::GetWindowText(handle), QString()) << "no room for the list";

    ASSERT_TRUE(QFile::remove(disk.path("filler")));
    EXPECT_EQ(ListedTitle(handle, QStringLiteral("Первое окно")), QStringLiteral("Первое окно"));

    ASSERT_TRUE(disk.fill("filler"));
    window.setWindowTitle(QStringLiteral("Второе название"));
    EXPECT_EQ(windows::GetWindowText(handle), QStringLiteral("Первое окно")) << "the list before, whole";
    ASSERT_TRUE(QFile::remove(disk.path("filler")));
    EXPECT_EQ(ListedTitle(handle, QStringLiteral("Второе название")), QStringLiteral("Второе название"));
    windows::UnregisterWindow(handle);
}

// The table folder of a copy whose display is given by these two variables (null: not set).
QString TableOn(const TempFolder &runtime, const char *wayland, const char *x)
{
    const QByteArray runtimePath = QFile::encodeName(runtime.path());
    const ScopedEnvironment display({{"VELLICOR_WINDOW_TABLE", nullptr}, {"XDG_RUNTIME_DIR", runtimePath.constData()},
                                     {"WAYLAND_DISPLAY", wayland}, {"DISPLAY", x}});
    return windows::TableFolder();
}

// One table for each display: copies on two displays never meet, the screens of one X display are one
// display, and a Wayland session's copies share one table whichever platform they draw with.
TEST(WindowTable, EachDisplayHasATableOfItsOwn)
{
    const TempFolder runtime;
    struct Case {
        const char *name;
        const char *wayland[2];
        const char *x[2];
        bool same;
    } cases[] = {
        {"two X displays", {nullptr, nullptr}, {":0", ":1"}, false},
        {"two screens of one X display", {nullptr, nullptr}, {":0", ":0.1"}, true},
        {"an X display on another host", {nullptr, nullptr}, {":10", "remote:10.0"}, false},
        {"two Wayland sockets", {"wayland-0", "wayland-1"}, {":0", ":0"}, false},
        {"one Wayland socket, with its X server or not", {"wayland-0", "wayland-0"}, {":0", nullptr}, true},
        {"a Wayland socket and an X display", {"wayland-0", nullptr}, {":0", ":0"}, false},
    };
    for (const Case &c : cases) {
        const QString one = TableOn(runtime, c.wayland[0], c.x[0]);
        const QString other = TableOn(runtime, c.wayland[1], c.x[1]);
        EXPECT_EQ(one == other, c.same) << c.name << ": " << one.toStdString() << ", " << other.toStdString();
        for (const QString &table : {one, other})
            EXPECT_EQ(QFileInfo(table).path(), runtime.path()) << c.name << ": in the user's runtime folder";
    }
    // A Wayland socket named by its full path still gives one folder in the runtime folder.
    EXPECT_EQ(QFileInfo(TableOn(runtime, "/run/user/1000/wayland-0", nullptr)).path(), runtime.path());
}

constexpr uid_t Nobody = 65534;

// Hands a folder or socket to another user, as that user would have made it; false when this process
// may not (only root may), and the test then cannot make the other user.
bool GiveToAnotherUser(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0;
}

mode_t ModeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The folder of the user's own in the temporary folder, made the first time it is needed.
QString OwnFolderIn(const TempFolder &temporary, const char *suffix = "")
{
    return temporary.path(QStringLiteral("vellicor-%1%2").arg(::geteuid()).arg(QLatin1String(suffix)));
}

// A runtime folder serves only when it is the user's and no one else may write to it; any other gives way
// to a folder the program makes for the user alone in the temporary folder.
TEST(TableFolder, OnlyARuntimeFolderOfTheUsersOwnClosedToOthersServes)
{
    const TempFolder temporary;
    struct Case {
        const char *name;
        bool anotherUser;
        mode_t mode;
        bool serves;
    } cases[] = {
        {"the user's own, closed to others", false, 0700, true},
        {"the user's own, open to others", false, 0777, false},
        {"another user's", true, 0700, false},
    };
    for (const Case &c : cases) {
        const TempFolder runtime;
        ::chmod(QFile::encodeName(runtime.path()).constData(), c.mode);
        if (c.anotherUser && !GiveToAnotherUser(runtime.path()))
            GTEST_SKIP() << "only root can make a folder another user's";
        const QByteArray runtimePath = QFile::encodeName(runtime.path());
        const QByteArray temporaryPath = QFile::encodeName(temporary.path());
        const ScopedEnvironment environment({{"VELLICOR_WINDOW_TABLE", nullptr}, {"XDG_RUNTIME_DIR", runtimePath.constData()},
                                             {"TMPDIR", temporaryPath.constData()}, {"DISPLAY", ":5"},
                                             {"WAYLAND_DISPLAY", nullptr}});
        const QString table = windows::TableFolder();
        EXPECT_EQ(QFileInfo(table).path(), c.serves ? runtime.path() : OwnFolderIn(temporary)) << c.name;
        EXPECT_EQ(ModeOf(table), mode_t(0700)) << c.name;
        EXPECT_EQ(ModeOf(QFileInfo(table).path()), c.serves ? c.mode : mode_t(0700)) << c.name;
    }
}

// Without a runtime folder, as under su or cron, another user has made the folder the program would make
// for this one, and listens there under a copy's name. The program passes by that folder to one of its
// own, and a start opens its file itself: the other user's socket hears nothing of it.
TEST(TableFolder, AFolderAnotherUserMadeUnderTheUsersNameIsPassedBy)
{
    const TempFolder temporary;
    const QString taken = OwnFolderIn(temporary);
    const QString plantedTable = taken + "/vellicor-windows-:5";
    QDir().mkpath(plantedTable);
    const qint64 planted = 4194304 - 7; // a process number that no copy here has
    const QString plantedSocket = plantedTable + QStringLiteral("/%1.sock").arg(planted);
    const SilentListener listener(plantedSocket);
    ASSERT_TRUE(listener.listening());
    QFile list(plantedTable + QStringLiteral("/%1.windows").arg(planted));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QStringLiteral("%1\tW\tMarrowin Vellicor\n").arg(planted * 256 + 2).toUtf8());
    list.close();
    for (const QString &path : {taken, plantedTable, plantedSocket, list.fileName()})
        if (!GiveToAnotherUser(path))
            GTEST_SKIP() << "only root can make a folder another user's";

    ProgramFolder folder;
    const QString page = folder.root.write("page.html", "<p>");
    QProcessEnvironment environment = folder.environment();
    environment.remove("VELLICOR_WINDOW_TABLE");
    environment.remove("XDG_RUNTIME_DIR");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("TMPDIR", temporary.path());
    environment.insert("DISPLAY", ":5");
    QProcess start;
    start.setProcessEnvironment(environment);
    start.setWorkingDirectory(folder.path());
    start.start(folder.executable(), {page});

    const QString ownTable = OwnFolderIn(temporary, "-1") + "/vellicor-windows-:5";
    const ScopedEnvironment table({{"VELLICOR_WINDOW_TABLE", QFile::encodeName(ownTable).constData()}});
    const windows::Handle window = WaitForCopyTitle(start, "page.html - Marrowin Vellicor");
    EXPECT_NE(window, 0) << "the start came up with its file in a table of the user's own";
    EXPECT_EQ(listener.accepted(), 0) << "the other user's socket was asked";
    EXPECT_EQ(ModeOf(OwnFolderIn(temporary, "-1")), mode_t(0700));
    EXPECT_EQ(ModeOf(ownTable), mode_t(0700));
    if (window) {
        EXPECT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
    }
    EXPECT_TRUE(start.waitForFinished(30000));
}

// In the user's own table, a socket that another user has put there is never asked: the copy it claims to
// be is not listed, and a message for it goes nowhere.
TEST(TableFolder, AnotherUsersSocketInTheTableIsNeverAsked)
{
    const TempFolder runtime;
    const QByteArray tablePath = QFile::encodeName(runtime.path("table"));
    const ScopedEnvironment environment({{"VELLICOR_WINDOW_TABLE", tablePath.constData()}});
    const QString table = windows::TableFolder();
    ASSERT_EQ(table, runtime.path("table"));
    QProcess holder;
    holder.start("sleep", {"60"});
    ASSERT_TRUE(holder.waitForStarted());
    const qint64 pid = holder.processId();
    const SilentListener listener(table + QStringLiteral("/%1.sock").arg(pid));
    ASSERT_TRUE(listener.listening());
    runtime.write(QStringLiteral("table/%1.windows").arg(pid),
                  QStringLiteral("%1\tW\tMarrowin Vellicor\n").arg(pid * 256 + 2).toUtf8());
    if (!GiveToAnotherUser(table + QStringLiteral("/%1.sock").arg(pid)))
        GTEST_SKIP() << "only root can make a socket another user's";

    EXPECT_TRUE(windows::EnumWindows().isEmpty());
    EXPECT_FALSE(windows::SendMessage(windows::Handle(pid * 256 + 2), mdlProgram::WM_LBUTTONDBLCLK, 0, 0, {"/tmp/x"}));
    EXPECT_EQ(listener.accepted(), 0);
    holder.kill();
    holder.waitForFinished();
}

} // namespace
