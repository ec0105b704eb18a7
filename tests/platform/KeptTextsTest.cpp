#include "platform/files/KeptTexts.h"

#include "tests/CaseNames.h"
#include "tests/EveryByte.h"
#include "tests/FileSizeLimit.h"
#include "tests/platform/SavedFiles.h"
#include "tests/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::files;

namespace {

TextWriter Writes(const QByteArray &text)
{
    return [text](const std::function<void(QByteArrayView)> &sink) {
        // In two slices, as the editor hands its text over.
        sink(QByteArrayView(text).first(text.size() / 2));
        sink(QByteArrayView(text).sliced(text.size() / 2));
    };
}

KeptDocument FileDocument(const QString &file)
{
    return {file, {}, 3, 1, {12, 1700000000123456789, 2049, 77}, 2, 1};
}

KeptDocument NewDocument(const QString &name)
{
    return {{}, name, 1, 1, {}, 0, 0};
}

// The text of each document, and the document it was, come back from the folder; copies of one name are
// numbered, and the files the program keeps for itself are no kept texts.
TEST(KeptTexts, KeepTheTextAndItsDocumentForTheNextStart)
{
    TempFolder tmp;
    tmp.write("index.html.bak", "old content");
    tmp.write("~1~index.html.html", "preview");
    const KeptDocument page = FileDocument(QStringLiteral("/home/u/сайт/index.html"));
    const KeptDocument other = FileDocument(QStringLiteral("/home/u/second\nline/index.html"));
    const KeptDocument fresh = NewDocument(QStringLiteral("Новый1.html"));
    ASSERT_EQ(KeepText(tmp.path(), page, EveryByte().size(), Writes(EveryByte())), FileError::None);
    ASSERT_EQ(KeepText(tmp.path(), other, 5, Writes("other")), FileError::None);
    ASSERT_EQ(KeepText(tmp.path(), fresh, 0, Writes("")), FileError::None);

    const QList<KeptText> kept = FindKeptTexts(tmp.path());
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].copy, tmp.path("index.html.2.unsaved"));
    EXPECT_EQ(kept[0].document, other);
    EXPECT_EQ(kept[1].copy, tmp.path("index.html.unsaved"));
    EXPECT_EQ(kept[1].document, page);
    EXPECT_EQ(kept[2].copy, tmp.path("Новый1.html.unsaved"));
    EXPECT_EQ(kept[2].document, fresh);
    EXPECT_EQ(tmp.read("index.html.unsaved"), EveryByte());
    EXPECT_EQ(tmp.read("index.html.2.unsaved"), "other");
    EXPECT_EQ(tmp.read("Новый1.html.unsaved"), "");

    RemoveKeptText(kept[1]);
    QStringList left = QDir(tmp.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"index.html.2.unsaved", "index.html.2.unsaved.doc", "index.html.bak",
                           "~1~index.html.html", "Новый1.html.unsaved", "Новый1.html.unsaved.doc"}));
}

// A name as long as the file system takes is cut so that the copy and its record fit, a character never
// split; the record keeps the whole path.
TEST(KeptTexts, ALongNameIsCutAndTheRecordKeepsTheWholePath)
{
    TempFolder tmp;
    const QString file = QStringLiteral("/site/") + QString(127, u'ж') + QStringLiteral(".html");
    ASSERT_EQ(KeepText(tmp.path(), FileDocument(file), 4, Writes("text")), FileError::None);
    const QList<KeptText> kept = FindKeptTexts(tmp.path());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].document.file, file);
    const QString copy = QFileInfo(kept[0].copy).fileName();
    EXPECT_LE(copy.toUtf8().size(), 250);
    EXPECT_GT(copy.toUtf8().size(), 240);
    EXPECT_TRUE(copy.endsWith(QStringLiteral("ж.unsaved"))) << copy.toStdString();
}

// ---- Records ----------------------------------------------------------------------------------------------

struct RecordCase {
    const char *name;
    QByteArray record;
    // What the look makes of it; no document when it is no sound record.
    KeptDocument document;
};

void PrintTo(const RecordCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

constexpr char NulRecord[] = "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nfile=/a\0.html\n";

const RecordCase RecordCases[] = {
    {"a file", "code=3 1\nstamp=12 1700000000123456789 2049 77\nunshown=2 1\nfile=/home/u/index.html\n",
     FileDocument("/home/u/index.html")},
    {"a file not there when it was read, an inode past the signed range",
     "code=1 2\nstamp=-1 0 0 18446744073709551615\nunshown=0 0\nfile=/a b/c\\d.html\n",
     {"/a b/c\\d.html", {}, 1, 2, {-1, 0, 0, std::numeric_limits<quint64>::max()}, 0, 0}},
    {"a new document", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nname=new1.html\n", NewDocument("new1.html")},
    {"a relative path", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nfile=home/index.html\n", {}},
    {"a new document's name with a folder", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nname=a/new1.html\n", {}},
    {"an empty name", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nname=\n", {}},
    {"neither file nor name", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\npath=/a.html\n", {}},
    {"a number that is none", "code=1 x\nstamp=-1 0 0 0\nunshown=0 0\nfile=/a.html\n", {}},
    {"a number too few", "code=1 1\nstamp=-1 0 0\nunshown=0 0\nfile=/a.html\n", {}},
    {"a line missing", "code=1 1\nunshown=0 0\nfile=/a.html\n", {}},
    {"no line end at the end", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nfile=/a.html", {}},
    {"a NUL", QByteArray(NulRecord, sizeof NulRecord - 1), {}},
    {"not UTF-8", "code=1 1\nstamp=-1 0 0 0\nunshown=0 0\nfile=/\xe0\xe1.html\n", {}},
    {"empty", "", {}},
};

class KeptRecord : public testing::TestWithParam<RecordCase> {};

// Only a sound record makes its copy a kept text; a copy without one was not made by the program, and the
// look passes it by and leaves it where it is.
TEST_P(KeptRecord, MakesItsCopyAKeptTextOnlyWhenSound)
{
    const RecordCase &c = GetParam();
    TempFolder tmp;
    tmp.write("page.html.unsaved", "text");
    tmp.write("page.html.unsaved.doc", c.record);
    const bool sound = !c.document.file.isEmpty() || !c.document.name.isEmpty();
    const QList<KeptText> kept = FindKeptTexts(tmp.path());
    ASSERT_EQ(kept.size(), sound ? 1 : 0);
    if (sound) {
        EXPECT_EQ(kept[0].copy, tmp.path("page.html.unsaved"));
        EXPECT_EQ(kept[0].document, c.document);
        EXPECT_EQ(KeptRecordText(c.document), c.record) << "written as it is read";
    }
    EXPECT_EQ(RemoveUnfinishedKeptTexts(tmp.path()), 0);
    EXPECT_EQ(tmp.read("page.html.unsaved"), "text");
}

INSTANTIATE_TEST_SUITE_P(Records, KeptRecord, testing::ValuesIn(RecordCases), casenames::Named(&RecordCase::name));

// A record that is a folder, a link or missing makes no kept text either.
TEST(KeptTexts, OnlyRegularFilesWithARegularRecordAreKeptTexts)
{
    TempFolder tmp;
    const QByteArray record = KeptRecordText(NewDocument("a.html"));
    tmp.write("a.html.unsaved", "a");
    QDir().mkpath(tmp.path("a.html.unsaved.doc"));
    tmp.write("b.html.unsaved", "b");
    const QString real = tmp.write("elsewhere.doc", record);
    ASSERT_TRUE(QFile::link(real, tmp.path("b.html.unsaved.doc")));
    tmp.write("c.html.unsaved", "c");
    QDir().mkpath(tmp.path("d.html.unsaved"));
    tmp.write("d.html.unsaved.doc", record);
    EXPECT_TRUE(FindKeptTexts(tmp.path()).isEmpty());
    EXPECT_TRUE(FindKeptTexts(tmp.path("none")).isEmpty());
}

// ---- Keepings cut short -----------------------------------------------------------------------------------

// A keeping that runs in another process, stopped half way through its copy, holds its record: the look
// neither lists it nor removes it. Killed there, it leaves its record, which the next look removes, and at
// most the hidden file of its copy's save, which the next save of that name removes as every save does.
TEST(KeptTexts, AKeepingStoppedHalfWayIsPassedByAndOneKilledLeavesNothing)
{
    TempFolder tmp;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeepText(tmp.path(), FileDocument("/site/page.html"), 8, [](const std::function<void(QByteArrayView)> &sink) {
            sink("half");
            ::raise(SIGSTOP);
            sink("more");
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_TRUE(FindKeptTexts(tmp.path()).isEmpty());
    EXPECT_EQ(RemoveUnfinishedKeptTexts(tmp.path()), 0);
    EXPECT_TRUE(QFile::exists(tmp.path("page.html.unsaved.doc")));

    ::kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(FindKeptTexts(tmp.path()).isEmpty()) << "no copy that is not whole";
    EXPECT_EQ(RemoveUnfinishedKeptTexts(tmp.path()), 1);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    ASSERT_EQ(KeepText(tmp.path(), FileDocument("/site/page.html"), 4, Writes("text")), FileError::None);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"page.html.unsaved", "page.html.unsaved.doc"}));
}

// A keeping that cannot write its copy says why and leaves nothing: no record without its copy.
TEST(KeptTexts, AKeepingThatFailsLeavesNothing)
{
    TempFolder tmp;
    {
        const FileSizeLimit limit(4096);
        EXPECT_EQ(KeepText(tmp.path(), NewDocument("big.html"), 64 * 1024, Writes(QByteArray(64 * 1024, 'x'))),
                  FileError::TooLarge);
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_NE(KeepText(tmp.path("none"), NewDocument("a.html"), 1, Writes("a")), FileError::None);
    EXPECT_FALSE(QFileInfo::exists(tmp.path("none")));
}

} // namespace
