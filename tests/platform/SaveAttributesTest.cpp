#include "platform/files/SaveStream.h"

#include "tests/CaseNames.h"
#include "tests/FileAttribute.h"
#include "tests/FileSizeLimit.h"
#include "tests/TempFolder.h"
#include "tests/platform/HalfWaySave.h"
#include "tests/platform/SavedFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

namespace {

const QByteArray OldContent = "old content\r\n";

// The content of the save numbered `n`: an odd one longer than the one before, an even one shorter, so that
// saves in place both grow the file and cut it.
QByteArray Saved(int n)
{
    return "save " + QByteArray::number(n) + ", " + QByteArray(n % 2 ? 20 * n : 2, 'x') + "\r\n";
}

QString Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A page's folder and the backups' folder, and the attributes that a test gives them or the page, taken
// off before the folders go.
class SaveAttributes : public testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(docs) && QDir().mkpath(backups)); }

    // Gives `path` the attribute for the rest of the test; false when this machine cannot.
    bool Give(const QString &path, FileAttribute::Kind kind) { return held.emplace_back(path, kind).ok(); }

    TempFolder root;
    const QString docs = root.path("docs");
    const QString backups = root.path("backups");
    const QString page = docs + "/page.html";
    std::list<FileAttribute> held;
};

// ---- A folder that lets no file in it be renamed or removed ---------------------------------------------

struct KeepingFolderCase {
    const char *name;
    FileAttribute::Kind folder;
    // Whether the page is there before the first save.
    bool there;
    // The way of each of the three saves.
    QStringList ways;
};

void PrintTo(const KeepingFolderCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class KeepingFolder : public SaveAttributes, public testing::WithParamInterface<KeepingFolderCase> {};

// A hidden file made beside the page could neither take its place nor go again: the page is written in
// place from the start, and a new page is made without a name and named whole.
TEST_P(KeepingFolder, ThreeSavesLeaveNothingBesideThePage)
{
    const KeepingFolderCase &c = GetParam();
    if (c.there)
        Write(page, OldContent);
    if (!Give(docs, c.folder))
        GTEST_SKIP() << FileAttribute::Needs;

    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Save(page, backups, Saved(n)), c.ways[n - 1]) << "save " << n;
        EXPECT_EQ(Content(page), Saved(n));
        EXPECT_EQ(Entries(docs), QStringList{"page.html"}) << "save " << n;
        EXPECT_EQ(Entries(backups), QStringList()) << "save " << n;
    }
}

const KeepingFolderCase KeepingFolderCases[] = {
    {"a page in an append-only folder", FileAttribute::AppendOnly, true, {"InPlace", "InPlace", "InPlace"}},
    {"a page in an immutable folder", FileAttribute::Immutable, true, {"InPlace", "InPlace", "InPlace"}},
    {"a new page in an append-only folder", FileAttribute::AppendOnly, false, {"Replace", "InPlace", "InPlace"}},
};

INSTANTIATE_TEST_SUITE_P(Folders, KeepingFolder, testing::ValuesIn(KeepingFolderCases),
                         casenames::Named(&KeepingFolderCase::name));

// The new page, made without a name, is made as any new file: with the usual mode.
TEST_F(SaveAttributes, ANewPageInAnAppendOnlyFolderTakesTheUsualMode)
{
    if (!Give(docs, FileAttribute::AppendOnly))
        GTEST_SKIP() << FileAttribute::Needs;
    const mode_t mask = ::umask(022);
    const QString saved = Save(page, backups, Saved(1));
    ::umask(mask);
    EXPECT_EQ(saved, "Replace");
    struct stat info;
    ASSERT_EQ(::stat(Native(page).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// A new page whose save fails, or is killed, half way leaves no part of itself behind: the file without a
// name goes with the save.
TEST_F(SaveAttributes, ANewPageInAnAppendOnlyFolderThatFailsOrIsKilledLeavesNothing)
{
    if (!Give(docs, FileAttribute::AppendOnly))
        GTEST_SKIP() << FileAttribute::Needs;
    const QByteArray large(256 * 1024, 'n');
    {
        const FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(Save(page, backups, large), "Replace TooLarge");
    }
    EXPECT_EQ(Entries(docs), QStringList());
    const int status = KillSaveHalfWay(page, backups, large);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Entries(docs), QStringList());
    EXPECT_EQ(Entries(backups), QStringList());
}

// Another program makes the page while the new one is being written: the name is taken, so the new content
// goes into that file in place, as a rename would have put it in its place; a save that guards the page
// asks first, and No leaves the other program's page as it is.
struct MeanwhileCase {
    const char *name;
    // The guard's answer; none: the save has no guard.
    std::optional<bool> answer;
    bool written;
};

void PrintTo(const MeanwhileCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class MadeMeanwhile : public SaveAttributes, public testing::WithParamInterface<MeanwhileCase> {};

TEST_P(MadeMeanwhile, APageMadeWhileANewOneIsWrittenInAnAppendOnlyFolderIsWrittenInPlaceOrLeft)
{
    const MeanwhileCase &c = GetParam();
    if (!Give(docs, FileAttribute::AppendOnly))
        GTEST_SKIP() << FileAttribute::Needs;
    const QByteArray theirs = "another program's page\r\n";
    int asked = 0;
    std::optional<SaveGuard> guard;
    if (c.answer)
        guard = SaveGuard{FileStamp(), [&](const FileStamp &) {
                              ++asked;
                              return *c.answer;
                          }};
    OpenedSave opened = SaveStream::Open(page, Saved(1).size(), backups, guard);
    ASSERT_EQ(Named(opened.error), "None");
    opened.stream->Write(Saved(1));
    Write(page, theirs);
    const SaveEnd end = std::move(*opened.stream).Commit();

    EXPECT_EQ(Named(end.error), "None");
    EXPECT_EQ(end.declined, !c.written);
    EXPECT_EQ(asked, c.answer ? 1 : 0);
    EXPECT_EQ(Content(page), c.written ? Saved(1) : theirs);
    EXPECT_EQ(Entries(docs), QStringList{"page.html"});
    EXPECT_EQ(Entries(backups), QStringList());
}

const MeanwhileCase MeanwhileCases[] = {
    {"unguarded", std::nullopt, true},
    {"asked and answered yes", true, true},
    {"asked and answered no", false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, MadeMeanwhile, testing::ValuesIn(MeanwhileCases),
                         casenames::Named(&MeanwhileCase::name));

// Hidden files that saves killed before the folder was given the attribute left stay while it keeps
// them, no save adds to them, and the first save after it is taken off removes them.
TEST_F(SaveAttributes, WhatKilledSavesLeftStaysWhileTheFolderKeepsItAndGoesAfter)
{
    Write(page, OldContent);
    const int status = KillSaveHalfWay(page, backups, Saved(1));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const QStringList left = Entries(docs);
    ASSERT_EQ(left.filter(QRegularExpression("^\\.page\\.html\\.[0-9a-f]{24}~$")).size(), 1)
        << left.join(' ').toStdString();
    FileAttribute appendOnly(docs, FileAttribute::AppendOnly);
    if (!appendOnly.ok())
        GTEST_SKIP() << FileAttribute::Needs;

    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Save(page, backups, Saved(n)), "InPlace");
    EXPECT_EQ(Entries(docs), left);

    appendOnly.TakeOff();
    EXPECT_EQ(Save(page, backups, Saved(4)), "Replace");
    EXPECT_EQ(Entries(docs), QStringList{"page.html"});
    EXPECT_EQ(Content(page), Saved(4));
}

// ---- What no save can write over --------------------------------------------------------------------------

struct KeptCase {
    const char *name;
    // Lays the page out with its attributes, and those of its folder and the backups' folder; false when
    // this machine cannot give them.
    std::function<bool(SaveAttributes &)> lay;
    const char *error;
};

void PrintTo(const KeptCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class Kept : public SaveAttributes, public testing::WithParamInterface<KeptCase> {};

// Refused as the save opens, with the attribute that keeps it for the reason: nothing is made or written,
// beside the page or in the backups' folder, and the page keeps its content and its time.
TEST_P(Kept, IsRefusedBeforeAnythingIsWritten)
{
    const KeptCase &c = GetParam();
    if (!c.lay(*this))
        GTEST_SKIP() << FileAttribute::Needs;
    const QStringList entries = Entries(docs);
    const FileStamp stamp = StampOf(page);

    EXPECT_EQ(Save(page, backups, Saved(1)), QString("open ") + c.error);

    EXPECT_EQ(StampOf(page), stamp);
    if (stamp.known()) {
        EXPECT_EQ(Content(page), OldContent);
    }
    EXPECT_EQ(Entries(docs), entries);
    EXPECT_EQ(Entries(backups), QStringList());
}

const KeptCase KeptCases[] = {
    {"an immutable page",
     [](SaveAttributes &t) { return t.Give(Write(t.page, OldContent), FileAttribute::Immutable); }, "Immutable"},
    {"an append-only page",
     [](SaveAttributes &t) { return t.Give(Write(t.page, OldContent), FileAttribute::AppendOnly); }, "AppendOnly"},
    {"a new page in an immutable folder", [](SaveAttributes &t) { return t.Give(t.docs, FileAttribute::Immutable); },
     "NoPermission"},
    // Written in place, the page's backup could never be removed again.
    {"a page in an append-only folder, with an append-only backups' folder",
     [](SaveAttributes &t) {
         Write(t.page, OldContent);
         return t.Give(t.docs, FileAttribute::AppendOnly) && t.Give(t.backups, FileAttribute::AppendOnly);
     },
     "BackupFolderAppendOnly"},
    {"a hard-linked page, with an append-only backups' folder",
     [](SaveAttributes &t) {
         Write(t.page, OldContent);
         EXPECT_EQ(::link(Native(t.page).constData(), Native(t.docs + "/second name.html").constData()), 0);
         return t.Give(t.backups, FileAttribute::AppendOnly);
     },
     "BackupFolderAppendOnly"},
    {"a page in an append-only folder, with an immutable backups' folder",
     [](SaveAttributes &t) {
         Write(t.page, OldContent);
         return t.Give(t.docs, FileAttribute::AppendOnly) && t.Give(t.backups, FileAttribute::Immutable);
     },
     "BackupFolderRefuses"},
};

INSTANTIATE_TEST_SUITE_P(Pages, Kept, testing::ValuesIn(KeptCases), casenames::Named(&KeptCase::name));

} // namespace
