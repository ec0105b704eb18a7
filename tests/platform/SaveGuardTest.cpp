#include "platform/files/SaveStream.h"

#include "tests/CaseNames.h"
#include "tests/TempFolder.h"
#include "tests/Unprivileged.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

namespace {

const QByteArray Old = "<p>as the document read it</p>\n";
const QByteArray Theirs = "<p>another program's change</p>\n";
const QByteArray Later = "<p>a later change, made while the question was open</p>\n";
const QByteArray Mine = "<p>the document's new text, longer than the others</p>\n";

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Writes `bytes` as another program does: over the file's own bytes, whatever the file is.
void Overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Gives the file at `path` the modification time of the file at `model`.
void CopyTime(const QString &model, const QString &path)
{
    struct stat info;
    ASSERT_EQ(::stat(Native(model).constData(), &info), 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, Native(path).constData(), times, 0), 0);
}

// A page that a save writes, the way it is written, and what another program does to it while the save's
// questions are open.
struct ChangeCase {
    const char *name;
    // The page is hard-linked: it is written in place.
    bool inPlace;
    // The page's path is a symbolic link to the file.
    bool throughLink;
    // What the other program does, in `folder`, to the page at `path`.
    std::function<void(const QString &folder, const QString &path)> change;
    // What a save that writes over it then finds at the path.
    QString found;
    // Whether the save asks first: not for a change that leaves nothing to lose.
    bool asks;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class ChangeWhileAsked : public testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override
    {
        const ChangeCase &c = GetParam();
        file = folder.write("site/index.html", Old);
        if (c.inPlace) {
            ASSERT_EQ(::link(Native(file).constData(), Native(folder.path("site/second.html")).constData()), 0);
        }
        path = file;
        if (c.throughLink) {
            path = folder.path("link.html");
            ASSERT_EQ(::symlink("site/index.html", Native(path).constData()), 0);
        }
        known = StampOf(path);
        ASSERT_TRUE(known.known());
        const OpenedSave probe = SaveStream::Open(path, Mine.size(), folder.path("tmp"));
        ASSERT_TRUE(probe.stream);
        ASSERT_EQ(probe.stream->Way(), c.inPlace ? SaveWay::InPlace : SaveWay::Replace);
    }

    // Saves `Mine` as `path` with a guard that expects the file as the document read it: `whileOpen` is
    // done after the save opened, as while its last question is open, and each question of the guard is
    // answered by `answer`, which is given the stamp found.
    SaveEnd Save(const std::function<void()> &whileOpen, const std::function<bool(const FileStamp &)> &answer)
    {
        OpenedSave opened = SaveStream::Open(path, Mine.size(), folder.path("tmp"), SaveGuard{known, answer});
        EXPECT_EQ(opened.error, FileError::None);
        if (!opened.stream)
            return {};
        whileOpen();
        opened.stream->Write(Mine);
        return std::move(*opened.stream).Commit();
    }

    TempFolder folder;
    QString file;
    QString path;
    FileStamp known;
};

TEST_P(ChangeWhileAsked, IsAskedAboutAtTheLastMomentAndNoKeepsIt)
{
    const ChangeCase &c = GetParam();
    QList<FileStamp> asked;
    const SaveEnd end = Save([&] { c.change(folder.path(), path); },
                             [&](const FileStamp &found) {
                                 asked << found;
                                 return false;
                             });
    if (!c.asks) {
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(end.error, FileError::None);
        EXPECT_EQ(Content(path), Mine) << "nothing was there to lose";
        return;
    }
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], StampOf(path)) << "the question names the file as it is now";
    EXPECT_TRUE(end.declined);
    EXPECT_EQ(Content(path), c.found) << "the other program's change is kept";
    EXPECT_EQ(StampOf(path), asked[0]) << "and still passes for a change: its time is not put back";
    EXPECT_EQ(QDir(folder.path("tmp")).entryList(QDir::Files), QStringList()) << "no backup is left";
}

TEST_P(ChangeWhileAsked, YesWritesWhereThePathLeadsNowAndAChangeMadeWhileTheQuestionIsOpenIsAskedAnew)
{
    const ChangeCase &c = GetParam();
    QList<FileStamp> asked;
    const SaveEnd end = Save([&] { c.change(folder.path(), path); },
                             [&](const FileStamp &found) {
                                 asked << found;
                                 // The first Yes agreed to lose the change the user was told of, not the
                                 // one made while the question was open.
                                 if (asked.size() == 1)
                                     Overwrite(path, Later);
                                 return asked.size() == 1;
                             });
    if (!c.asks) {
        EXPECT_TRUE(asked.isEmpty());
        return;
    }
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(end.declined);
    EXPECT_EQ(Content(path), Later);

    // Asked again, and written once the user agrees to what is there.
    const FileStamp now = StampOf(path);
    known = asked[0];
    asked.clear();
    const SaveEnd written = Save([] {},
                                 [&](const FileStamp &found) {
                                     asked << found;
                                     return true;
                                 });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], now);
    EXPECT_EQ(written.error, FileError::None);
    EXPECT_FALSE(written.declined);
    EXPECT_EQ(Content(path), Mine);
    EXPECT_EQ(written.stamp, StampOf(path)) << "the stamp of the file written is the one the path leads to";
    if (c.throughLink && c.found == Old) {
        EXPECT_EQ(Content(file), Old) << "the file the link led to before is left alone";
    }
}

// What other programs do to a page: write it, put another file of the same size and time in its place,
// lead its link to such a file, remove it.
void Rewrite(const QString &, const QString &path)
{
    Overwrite(path, Theirs);
}

void ReplaceBySameSizeAndTime(const QString &folder, const QString &path)
{
    const QString other = folder + "/other.html";
    Overwrite(other, Old);
    CopyTime(path, other);
    ASSERT_EQ(::rename(Native(other).constData(), Native(path).constData()), 0);
}

void LeadLinkToSameSizeAndTime(const QString &folder, const QString &path)
{
    const QString other = folder + "/site/other.html";
    Overwrite(other, Old);
    CopyTime(path, other);
    ASSERT_EQ(::unlink(Native(path).constData()), 0);
    ASSERT_EQ(::symlink("site/other.html", Native(path).constData()), 0);
}

void Remove(const QString &, const QString &path)
{
    ASSERT_EQ(::unlink(Native(path).constData()), 0);
}

const ChangeCase ChangeCases[] = {
    {"rewritten, replaced way", false, false, Rewrite, Theirs, true},
    {"rewritten, in place", true, false, Rewrite, Theirs, true},
    {"replaced by another file of the same size and time, replaced way", false, false, ReplaceBySameSizeAndTime, Old,
     true},
    {"replaced by another file of the same size and time, in place", true, false, ReplaceBySameSizeAndTime, Old, true},
    {"its link led to another file of the same size and time, replaced way", false, true, LeadLinkToSameSizeAndTime,
     Old, true},
    {"its link led to another file of the same size and time, in place", true, true, LeadLinkToSameSizeAndTime, Old,
     true},
    {"removed, replaced way", false, false, Remove, {}, false},
    {"removed, in place", true, false, Remove, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangeWhileAsked, testing::ValuesIn(ChangeCases), casenames::Named(&ChangeCase::name));

// A save without a guard (a working copy of the program's own) writes whatever is there, asking nobody.
TEST(SaveGuard, ASaveWithoutAGuardWritesOverAnyChange)
{
    TempFolder folder;
    const QString path = folder.write("copy.html", Old);
    OpenedSave opened = SaveStream::Open(path, Mine.size(), folder.path("tmp"));
    ASSERT_TRUE(opened.stream);
    Overwrite(path, Theirs);
    opened.stream->Write(Mine);
    EXPECT_EQ(std::move(*opened.stream).Commit().error, FileError::None);
    EXPECT_EQ(Content(path), Mine);
}

// ---- Links in shared folders ------------------------------------------------------------------------------

// A link on a save's way, in a folder of a mode and owner, made by one user or another: followed as the
// system's guard for shared folders follows it, whether or not that guard is on.
struct LinkCase {
    const char *name;
    mode_t folderMode;
    // Whether the folder, and the link, belong to another user than the one who saves.
    bool folderOfOther;
    bool linkOfOther;
    // Whether the link stands for a folder on the way rather than for the file itself.
    bool linkedFolder;
    bool followed;
};

void PrintTo(const LinkCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class SharedFolderLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SharedFolderLink, IsFollowedOnlyAsTheSystemsGuardForSharedFoldersFollowsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link and a folder to another user needs root, as the test machines run";
    const LinkCase &c = GetParam();
    TempFolder folder;
    unprivileged::OpenToEveryone(folder.path());
    const QString own = folder.write("home/notes.txt", Old);
    const QString shared = folder.path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(Native(shared).constData(), c.folderMode), 0);
    const uid_t other = unprivileged::Nobody;
    ASSERT_EQ(::chown(Native(shared).constData(), c.folderOfOther ? other : 0, 0), 0);
    const QString link = shared + (c.linkedFolder ? "/site" : "/page.html");
    const QString target = c.linkedFolder ? folder.path("home") : own;
    ASSERT_EQ(::symlink(Native(target).constData(), Native(link).constData()), 0);
    ASSERT_EQ(::lchown(Native(link).constData(), c.linkOfOther ? other : 0, 0), 0);
    const QString path = c.linkedFolder ? link + "/notes.txt" : link;

    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "with a guard" : "without a guard");
        OpenedSave opened = SaveStream::Open(path, Mine.size(), folder.path("tmp"),
                                             guarded ? std::optional(SaveGuard{StampOf(own), {}}) : std::nullopt);
        if (!c.followed) {
            EXPECT_EQ(opened.error, FileError::UnsafeLink);
            EXPECT_EQ(opened.refusedLink.link, link);
            EXPECT_EQ(opened.refusedLink.target, target);
            EXPECT_EQ(Content(own), Old) << "nothing is written";
            continue;
        }
        ASSERT_TRUE(opened.stream) << int(opened.error);
        opened.stream->Write(Mine);
        EXPECT_EQ(std::move(*opened.stream).Commit().error, FileError::None);
        EXPECT_EQ(Content(own), Mine);
        Overwrite(own, Old);
    }
    EXPECT_EQ(QFileInfo(link).isSymLink(), true) << "the link stays";
}

const LinkCase LinkCases[] = {
    {"another's link in a shared folder of mine", 01777, false, true, false, false},
    {"another's link to a folder on the way", 01777, false, true, true, false},
    {"my own link in a shared folder", 01777, false, false, false, true},
    {"a link of the shared folder's owner", 01777, true, true, false, true},
    {"another's link in a folder without the sticky bit", 0777, false, true, false, true},
    {"another's link in a sticky folder that not everybody may write in", 01775, false, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Links, SharedFolderLink, testing::ValuesIn(LinkCases), casenames::Named(&LinkCase::name));

// Another user puts a link to the user's own file in the place of her file while the user's save is on its
// way: the save, which looks again as it gives the file up, refuses the link then and writes nothing.
TEST(SaveGuard, AFileSwappedForAnothersLinkWhileTheSaveRunsIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root, as the test machines run";
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        TempFolder folder;
        unprivileged::OpenToEveryone(folder.path());
        const QString own = folder.write("home/notes.txt", Old);
        const QString shared = folder.path("shared");
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_EQ(::chmod(Native(shared).constData(), 01777), 0);
        const QString page = shared + "/page.html";
        ASSERT_EQ(unprivileged::RunUnprivileged([&] {
                      QFile file(page);
                      return file.open(QIODevice::WriteOnly) && file.write(Theirs) == Theirs.size() &&
                                     file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadOther | QFileDevice::WriteOther)
                                 ? QStringLiteral("made")
                                 : QStringLiteral("not made");
                  }),
                  "made");
        if (inPlace) {
            ASSERT_EQ(::link(Native(page).constData(), Native(folder.path("second.html")).constData()), 0);
        }

        OpenedSave opened = SaveStream::Open(page, Mine.size(), folder.path("tmp"),
                                             SaveGuard{StampOf(page), [](const FileStamp &) { return true; }});
        ASSERT_TRUE(opened.stream);
        ASSERT_EQ(unprivileged::RunUnprivileged([&] {
                      return ::unlink(Native(page).constData()) == 0 &&
                                     ::symlink(Native(own).constData(), Native(page).constData()) == 0
                                 ? QStringLiteral("swapped")
                                 : QStringLiteral("not swapped");
                  }),
                  "swapped");
        opened.stream->Write(Mine);
        const SaveEnd end = std::move(*opened.stream).Commit();
        EXPECT_EQ(end.error, FileError::UnsafeLink);
        EXPECT_EQ(end.refusedLink.link, page);
        EXPECT_EQ(end.refusedLink.target, own);
        EXPECT_EQ(Content(own), Old);
        EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"page.html"})
            << "nothing is left beside the link";
    }
}

} // namespace
