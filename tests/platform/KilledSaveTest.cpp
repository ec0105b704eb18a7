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

// Saves `bytes` as `path` in a process of its own, a megabyte at a time, as the program streams a page;
// once a byte comes through `go` when it is given.
pid_t StartSave(const QString &path, const QString &backups, const QByteArray &bytes, int go = -1)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    char byte = 0;
    if (go >= 0 && ::read(go, &byte, 1) != 1)
        _exit(3);
    OpenedSave opened = SaveStream::Open(path, bytes.size(), backups);
    if (!opened.stream)
        _exit(1);
    for (qsizetype at = 0; at < bytes.size(); at += 1024 * 1024)
        opened.stream->Write(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(1024 * 1024, bytes.size() - at)));
    _exit(std::move(*opened.stream).Commit().error == FileError::None ? 0 : 2);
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
        OpenedSave opened = SaveStream::Open(path, bytes.size(), backups);
        if (!opened.stream)
            _exit(1);
        opened.stream->Write(bytes);
        _exit(std::move(*opened.stream).Commit().error == FileError::None ? 0 : 2);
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
        OpenedSave opened = SaveStream::Open(path, 3, root.path("tmp"));
        if (!opened.stream || opened.stream->Way() != SaveWay::InPlace)
            _exit(1);
        opened.stream->Write("new");
        _exit(std::move(*opened.stream).Commit().error == FileError::None ? 0 : 2);
    }
    const int status = Finish(child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(Entries(root.path("tmp")), QStringList());
}

// ---- Two saves of one file at once ---------------------------------------------------------------------

// A page and a first save of it in a process of its own, stopped part way; the second save runs here.
class TwoSavesOfOneFile : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(backups);
        QDir().mkpath(root.path("docs"));
    }

    // Lays the page, with a second hard link when `linked`, and starts the first save, which stops itself
    // as its backup is made (`whileBackedUp`) or half way through writing its text, `first`; the stopped
    // process, or -1 when it did not stop.
    pid_t StartStopped(bool linked, bool whileBackedUp)
    {
        Lay(path, Page('o', StepPageBytes), linked);
        const pid_t child = fork();
        if (child == 0) {
            if (whileBackedUp)
                SetBackupStepHook([](BackupStep reached) {
                    if (reached == BackupStep::Copied)
                        ::raise(SIGSTOP);
                });
            OpenedSave opened = SaveStream::Open(path, first.size(), backups);
            if (!opened.stream)
                _exit(1);
            opened.stream->Write(QByteArrayView(first).first(first.size() / 2));
            if (!whileBackedUp)
                ::raise(SIGSTOP);
            opened.stream->Write(QByteArrayView(first).sliced(first.size() / 2));
            _exit(std::move(*opened.stream).Commit().error == FileError::None ? 0 : 2);
        }
        int status = 0;
        return waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status) ? child : -1;
    }

    // Lets the stopped save go on; whether it ends with its text written.
    static bool Continue(pid_t child)
    {
        ::kill(child, SIGCONT);
        const int status = Finish(child);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Saves `second` here; the reason of a failure.
    FileError SaveSecond() const
    {
        OpenedSave opened = SaveStream::Open(path, second.size(), backups);
        if (!opened.stream)
            return opened.error;
        opened.stream->Write(second);
        return std::move(*opened.stream).Commit().error;
    }

    const TempFolder root{};
    const QString backups = root.path("tmp");
    const QString path = root.path("docs/index.html");
    const QByteArray first = Page('a', StepPageBytes);
    const QByteArray second = Page('b', StepPageBytes);
};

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

class SaveOfOneFileAtOnce : public TwoSavesOfOneFile, public testing::WithParamInterface<StopCase> {};

// A save of a file written in place holds it for its whole run: another process's save of it meanwhile
// is refused (InUse) before it touches anything, and the file ends as the first save's whole text. The
// second, tried again once the first has ended, writes its own whole text.
TEST_P(SaveOfOneFileAtOnce, IsRefusedWhileAnotherRunsAndTheFileEndsAsOneSavesWholeText)
{
    const pid_t child = StartStopped(true, GetParam().whileBackedUp);
    ASSERT_GT(child, 0);
    const QByteArray stopped = Content(path);

    QElapsedTimer refusal;
    refusal.start();
    EXPECT_EQ(SaveStream::Open(path, second.size(), backups).error, FileError::InUse);
    const qint64 refusedMs = refusal.elapsed();
    EXPECT_TRUE(Content(path) == stopped) << "the refused save touched nothing";
    EXPECT_EQ(Entries(backups).filter(".bak.path").size(), 1) << "only the first save's record";

    ASSERT_TRUE(Continue(child));
    EXPECT_TRUE(Content(path) == first) << "the first save's whole text";
    EXPECT_EQ(SaveSecond(), FileError::None);
    EXPECT_TRUE(Content(path) == second) << "the second save's whole text";
    EXPECT_EQ(Entries(backups), QStringList());
    std::printf("the first save stopped %s: the second refused in %lld ms, then written whole\n", GetParam().name,
                refusedMs);
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveOfOneFileAtOnce, testing::ValuesIn(StopCases),
                         casenames::Named(&StopCase::name));

// Two saves of one file the replace way: the one that ends first removes what killed saves left beside the
// file, never the new file of the other, which still runs. That one ends as well, and the file is its
// whole text.
TEST_F(TwoSavesOfOneFile, ReplacingItNeverRemovesTheNewFileOfTheOtherThatRuns)
{
    const pid_t child = StartStopped(false, false);
    ASSERT_GT(child, 0);
    EXPECT_EQ(SaveSecond(), FileError::None);
    EXPECT_TRUE(Content(path) == second);
    EXPECT_EQ(Entries(root.path("docs")).size(), 2) << "the stopped save's new file is still there";

    EXPECT_TRUE(Continue(child)) << "the stopped save ends with its text written";
    EXPECT_TRUE(Content(path) == first) << "the stopped save's whole text";
    EXPECT_EQ(Entries(root.path("docs")), QStringList{"index.html"});
}

// Round after round, two processes save one file the replace way at the same moment: both end without a
// failure, and the file is the whole text of one of them, with nothing left beside it.
TEST_F(TwoSavesOfOneFile, ReplacingItAtOnceBothEndAndTheFileIsOneWholeText)
{
    constexpr int Rounds = 20;
    const QByteArray pages[] = {Page('a', 4 << 20), Page('b', 4 << 20)};
    Lay(path, Page('o', 4 << 20), false);
    int failed = 0;
    for (int round = 0; round < Rounds; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t savers[] = {StartSave(path, backups, pages[0], go[0]), StartSave(path, backups, pages[1], go[0])};
        ::close(go[0]);
        ASSERT_EQ(::write(go[1], "gg", 2), 2) << "both start at once";
        ::close(go[1]);
        for (const pid_t saver : savers) {
            const int status = Finish(saver);
            const bool saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_TRUE(saved) << "round " << round << ": " << status;
            failed += saved ? 0 : 1;
        }
        const QByteArray now = Content(path);
        EXPECT_TRUE(now == pages[0] || now == pages[1]) << "round " << round;
        EXPECT_EQ(Entries(root.path("docs")), QStringList{"index.html"}) << "round " << round;
    }
    std::printf("%d rounds of two saves at once: %d failed\n", Rounds, failed);
}

} // namespace
