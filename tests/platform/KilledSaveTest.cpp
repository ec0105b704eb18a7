#include "platform/files/LeftBackups.h"
#include "platform/files/SaveBackups.h"
#include "platform/files/SaveStream.h"

#include "tests/CaseNames.h"
#include "tests/FuseFolder.h"
#include "tests/SystemLacks.h"
#include "tests/platform/HalfWaySave.h"
#include "tests/platform/SavedFiles.h"
#include "tests/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::files;

namespace {

constexpr qsizetype PageBytes = 100 * 1024 * 1024;
constexpr int Kills = 6;

// A page of `bytes` whose every megabyte differs, marked with `mark`, so that a mix of two pages or a
// part of one is never taken for a whole one.
QByteArray Page(char mark, qsizetype bytes = PageBytes)
{
    QByteArray page(bytes, mark);
    for (qsizetype at = 0; at < page.size(); at += 1024 * 1024)
        page.replace(at, 16, QByteArray::number(at).rightJustified(16, '0'));
    return page;
}

void Lay(const QString &path, const QByteArray &bytes, bool linked)
{
    QFile::remove(path + ".link");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.close();
    if (linked) {
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".link").constData()), 0);
    }
}

// Saves `bytes` as `path` in a process of its own, a megabyte at a time, as the program streams a page.
pid_t StartSave(const QString &path, const QString &backups, const QByteArray &bytes)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    SaveStream stream(path, backups);
    if (stream.Open(bytes.size()) != FileError::None)
        _exit(1);
    for (qsizetype at = 0; at < bytes.size(); at += 1024 * 1024)
        stream.Write(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(1024 * 1024, bytes.size() - at)));
    _exit(stream.Commit() == FileError::None ? 0 : 2);
}

int Finish(pid_t child)
{
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
}

// The backup in `backups` whose record names `path` and that holds `old` whole.
bool OldInRecordedBackup(const QString &backups, const QString &path, const QByteArray &old)
{
    for (const QString &record : QDir(backups).entryList({"*.bak.path"}, QDir::Files)) {
        const QString backup = backups + u'/' + record.chopped(5);
        if (ReadBackupRecord(backups + u'/' + record) == path && QFileInfo(backup).size() == old.size() &&
            Content(backup) == old)
            return true;
    }
    return false;
}

class KilledSave : public testing::TestWithParam<SaveWay> {};

// The file keeps the old bytes or takes the new ones whole; written in place, it may hold neither only
// while the backup whose record names it holds the old ones whole.
TEST_P(KilledSave, AtAnyMomentLeavesTheOldOrTheNewContentWholeOrTheOldInItsRecordedBackup)
{
    const bool inPlace = GetParam() == SaveWay::InPlace;
    const TempFolder root;
    const QString backups = root.path("tmp");
    QDir().mkpath(backups);
    const QString path = root.path("docs/index.html");
    QDir().mkpath(root.path("docs"));
    const QByteArray old = Page('o');
    const QByteArray fresh = Page('n');

    Lay(path, old, inPlace);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(Finish(StartSave(path, backups, fresh)), 0);
    const qint64 lengthMs = timer.elapsed();
    ASSERT_EQ(Content(path), fresh);

    int kept = 0, taken = 0, inBackup = 0, lost = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        QDir(backups).removeRecursively();
        QDir().mkpath(backups);
        Lay(path, old, inPlace);
        const pid_t child = StartSave(path, backups, fresh);
        const qint64 delay = QRandomGenerator::global()->bounded(lengthMs + 1);
        QThread::msleep(quint64(delay));
        ::kill(child, SIGKILL);
        Finish(child);
        const QByteArray now = Content(path);
        if (now == old)
            ++kept;
        else if (now == fresh)
            ++taken;
        else if (inPlace && OldInRecordedBackup(backups, path, old))
            ++inBackup;
        else
            ADD_FAILURE() << "killed at " << delay << " ms of " << lengthMs << ": the old content is lost" << ++lost;
    }
    std::printf("%s: %d kills within a %lld ms save of 100 MB: old %d, new %d, old in the backup %d, lost %d\n",
                inPlace ? "in place" : "replacing", Kills, qint64(lengthMs), kept, taken, inBackup, lost);
    EXPECT_EQ(lost, 0);

    // A save let finish removes what the killed ones left beside the file.
    ASSERT_EQ(Finish(StartSave(path, backups, fresh)), 0);
    EXPECT_EQ(QDir(root.path("docs")).entryList(QDir::Files | QDir::Hidden),
              inPlace ? (QStringList{"index.html", "index.html.link"}) : QStringList{"index.html"});
}

INSTANTIATE_TEST_SUITE_P(Ways, KilledSave, testing::Values(SaveWay::Replace, SaveWay::InPlace),
                         casenames::Named([](SaveWay way) { return Named(way); }));

// Two files of one name in two folders, both killed while written in place, each in a process of its own:
// two backups, each with the record that names its own file.
TEST(KilledSaves, OfFilesOfOneNameLeaveTwoBackupsEachNamingItsFile)
{
    const TempFolder root;
    const QString backups = root.path("tmp");
    QDir().mkpath(backups);
    const QByteArray large(1024 * 1024, 'n');
    QMap<QString, QByteArray> olds;
    for (const QString &folder : {QStringLiteral("one"), QStringLiteral("two")}) {
        QDir().mkpath(root.path(folder));
        const QString path = root.path(folder + "/index.html");
        olds[path] = "the old content of " + folder.toUtf8();
        Lay(path, olds[path], true);
        const int status = KillSaveHalfWay(path, backups, large);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    EXPECT_EQ(QDir(backups).entryList(QDir::Files),
              (QStringList{"index.html.2.bak", "index.html.2.bak.path", "index.html.bak", "index.html.bak.path"}));
    for (auto old = olds.cbegin(); old != olds.cend(); ++old) {
        EXPECT_EQ(Content(old.key()), large.first(large.size() / 2));
        EXPECT_TRUE(OldInRecordedBackup(backups, old.key(), old.value())) << old.key().toStdString();
    }
}

// ---- A save killed before it touches its file -----------------------------------------------------------

// Where a save's backup goes: a file system that takes a file without a name (the backup's copy has none
// until it is whole), one that takes none (a FUSE file system: the partial copy ".part"), and a system
// without /proc, where a file without a name cannot be given one (the partial copy too).
enum class BackupPlace { Unnamed, Fuse, NoProc };

std::string Named(BackupPlace place)
{
    return place == BackupPlace::Unnamed ? "an unnamed copy" : place == BackupPlace::Fuse ? "FUSE" : "no proc";
}

std::string Named(BackupStep step)
{
    return step == BackupStep::Recorded ? "after the record" : step == BackupStep::Copying ? "during the copy"
                                                                                           : "before the rename";
}

// What looks next at what the killed save left: the next start, or the next save of the file.
enum class NextLook { Start, Save };

std::string Named(NextLook next)
{
    return next == NextLook::Start ? "the next start" : "the next save";
}

struct StepCase {
    BackupPlace place;
    BackupStep step;
    NextLook next;
};

void PrintTo(const StepCase &c, std::ostream *out)
{
    casenames::Print(out, Named(c.place), Named(c.step), Named(c.next));
}

// Every step at every place, each looked at by either.
std::vector<StepCase> StepCases()
{
    std::vector<StepCase> cases;
    for (const BackupPlace place : {BackupPlace::Unnamed, BackupPlace::Fuse, BackupPlace::NoProc})
        for (const BackupStep step : {BackupStep::Recorded, BackupStep::Copying, BackupStep::Copied})
            for (const NextLook next : {NextLook::Start, NextLook::Save})
                cases.push_back({place, step, next});
    return cases;
}

constexpr qsizetype StepPageBytes = 20 * 1024 * 1024;

// Saves `bytes` as `path` in place in a child process that is killed as its backup reaches `step`, with
// /proc hidden from it when `hideProc`; the child's wait status.
int KillSaveAtStep(const QString &path, const QString &backups, const QByteArray &bytes, BackupStep step,
                   bool hideProc)
{
    const pid_t child = fork();
    if (child == 0) {
        if (hideProc && !systemlacks::HideProc())
            _exit(3);
        SetBackupStepHook([step](BackupStep reached) {
            if (reached == step)
                ::raise(SIGKILL);
        });
        SaveStream stream(path, backups);
        if (stream.Open(bytes.size()) != FileError::None)
            _exit(1);
        stream.Write(bytes);
        _exit(stream.Commit() == FileError::None ? 0 : 2);
    }
    return Finish(child);
}

class KilledBackupStep : public testing::TestWithParam<StepCase> {};

// Killed before the backup has its name, a save has not touched the file: it leaves the old content, and
// in tmp/ only its record and partial copy, which the next start, or the next save of the file (which
// takes the number again), removes.
TEST_P(KilledBackupStep, LeavesTheFileWholeAndWhatItLeftIsRemovedByTheNextLook)
{
    const auto [place, step, next] = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting file systems needs root, as the test machines run";
    const TempFolder root;
    std::optional<FuseFolder> fuse;
    QString backups = root.path("tmp");
    if (place == BackupPlace::Fuse) {
        fuse.emplace();
        ASSERT_TRUE(fuse->ok()) << "bindfs mounts no FUSE file system (tools/setup installs it)";
        backups = fuse->path("tmp");
    }
    ASSERT_TRUE(QDir().mkpath(backups) && QDir().mkpath(root.path("docs")));
    const QString path = root.path("docs/index.html");
    const QByteArray old = Page('o', StepPageBytes);
    Lay(path, old, true);

    const int status = KillSaveAtStep(path, backups, Page('n', StepPageBytes), step, place == BackupPlace::NoProc);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(Content(path) == old) << "the file is not touched before its backup is named";
    const bool partial = place != BackupPlace::Unnamed && step != BackupStep::Recorded;
    const QStringList left = Entries(backups);
    EXPECT_EQ(left, partial ? (QStringList{"index.html.bak.part", "index.html.bak.path"})
                            : QStringList{"index.html.bak.path"});
    const qint64 partialBytes = QFileInfo(backups + "/index.html.bak.part").size();
    if (partial) {
        EXPECT_EQ(partialBytes, step == BackupStep::Copying ? 8 << 20 : StepPageBytes);
    }

    if (next == NextLook::Start) {
        EXPECT_EQ(RemoveUnfinishedBackups(backups), 1);
        EXPECT_TRUE(FindLeftBackups(backups).isEmpty());
        EXPECT_EQ(Entries(backups), QStringList());
    } else {
        // Killed in its turn while it writes the file, the next save leaves its backup under the first
        // number, with nothing of the first save beside it.
        const int second = KillSaveHalfWay(path, backups, QByteArray(1024, 'n'));
        ASSERT_TRUE(WIFSIGNALED(second) && WTERMSIG(second) == SIGKILL) << second;
        EXPECT_EQ(Entries(backups), (QStringList{"index.html.bak", "index.html.bak.path"}));
        EXPECT_TRUE(Content(backups + "/index.html.bak") == old);
    }
    std::printf("%s, killed %s: left %s (partial copy %lld bytes); %s removed them\n", Named(place).c_str(),
                Named(step).c_str(), qPrintable(left.join(", ")), partial ? partialBytes : 0LL, Named(next).c_str());
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledBackupStep, testing::ValuesIn(StepCases()),
                         casenames::Named([](const StepCase &c) { return Named(c.place); },
                                          [](const StepCase &c) { return Named(c.step); },
                                          [](const StepCase &c) { return Named(c.next); }));

// Where /proc is not there, an in-place save goes the partial copy's way and completes.
TEST(InPlaceSave, WithoutProcCompletes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a view of the mounts of its own needs root, as the test machines run";
    const TempFolder root;
    QDir().mkpath(root.path("tmp"));
    QDir().mkpath(root.path("docs"));
    const QString path = root.path("docs/index.html");
    Lay(path, "old", true);
    const pid_t child = fork();
    if (child == 0) {
        if (!systemlacks::HideProc())
            _exit(3);
        SaveStream stream(path, root.path("tmp"));
        if (stream.Open(3) != FileError::None || stream.Way() != SaveWay::InPlace)
            _exit(1);
        stream.Write("new");
        _exit(stream.Commit() == FileError::None ? 0 : 2);
    }
    const int status = Finish(child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(Entries(root.path("tmp")), QStringList());
}

// ---- Two saves of one file at once ---------------------------------------------------------------------

struct StopCase {
    const char *name;
    // Stops the first save there; false: while it writes the file, half of the new content written.
    bool whileBackedUp;
};

void PrintTo(const StopCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

const StopCase StopCases[] = {{"while its backup is made", true}, {"while it writes the file", false}};

class SaveOfOneFileAtOnce : public testing::TestWithParam<StopCase> {};

// A save of a file written in place holds it for its whole run: another process's save of it meanwhile
// is refused (InUse) before it touches anything, and the file ends as the first save's whole text. The
// second, tried again once the first has ended, writes its own whole text.
TEST_P(SaveOfOneFileAtOnce, IsRefusedWhileAnotherRunsAndTheFileEndsAsOneSavesWholeText)
{
    const TempFolder root;
    const QString backups = root.path("tmp");
    QDir().mkpath(backups);
    QDir().mkpath(root.path("docs"));
    const QString path = root.path("docs/index.html");
    const QByteArray old = Page('o', StepPageBytes);
    const QByteArray first = Page('a', StepPageBytes);
    const QByteArray second = Page('b', StepPageBytes);
    Lay(path, old, true);

    const bool whileBackedUp = GetParam().whileBackedUp;
    const pid_t child = fork();
    if (child == 0) {
        if (whileBackedUp)
            SetBackupStepHook([](BackupStep reached) {
                if (reached == BackupStep::Copied)
                    ::raise(SIGSTOP);
            });
        SaveStream stream(path, backups);
        if (stream.Open(first.size()) != FileError::None)
            _exit(1);
        stream.Write(QByteArrayView(first).first(first.size() / 2));
        if (!whileBackedUp)
            ::raise(SIGSTOP);
        stream.Write(QByteArrayView(first).sliced(first.size() / 2));
        _exit(stream.Commit() == FileError::None ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    const QByteArray stopped = Content(path);

    QElapsedTimer refusal;
    refusal.start();
    {
        SaveStream stream(path, backups);
        EXPECT_EQ(stream.Open(second.size()), FileError::InUse);
        stream.Write(second);
        EXPECT_EQ(stream.Commit(), FileError::InUse);
    }
    const qint64 refusedMs = refusal.elapsed();
    EXPECT_TRUE(Content(path) == stopped) << "the refused save touched nothing";
    EXPECT_EQ(Entries(backups).filter(".bak.path").size(), 1) << "only the first save's record";

    ::kill(child, SIGCONT);
    status = Finish(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Content(path) == first) << "the first save's whole text";
    SaveStream again(path, backups);
    ASSERT_EQ(again.Open(second.size()), FileError::None);
    again.Write(second);
    EXPECT_EQ(again.Commit(), FileError::None);
    EXPECT_TRUE(Content(path) == second) << "the second save's whole text";
    EXPECT_EQ(Entries(backups), QStringList());
    std::printf("the first save stopped %s: the second refused in %lld ms, then written whole\n", GetParam().name,
                refusedMs);
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveOfOneFileAtOnce, testing::ValuesIn(StopCases),
                         casenames::Named(&StopCase::name));

} // namespace
