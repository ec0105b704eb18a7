/*
 * Tests for the whole-file helpers. WriteWhole must leave the old file as it was on failure.
 * ReadWhole and ReadLeadingLines must report what is no regular file as Missing and take no more
 * than a limit. ReadSlices must hand a file over in order, piece by piece. A SaveStream must
 * change its target only when committed. Each test works in a TempFolder of its own.
 */
#include "platform/files/WholeFile.h"
#include "platform/files/SaveStream.h"

#include "tests/CaseNames.h"
#include "tests/FileSizeLimit.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::files;

TEST(WholeFile, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    const QString file = folder.write("doc.html", "old text");
    const QByteArray big(64 * 1024, 'x');
    {
        FileSizeLimit limit(4096);
        // 64 KiB against a 4096-byte limit, so the write fails partway.
        EXPECT_EQ(WriteWhole(file, big), FileError::TooLarge);
    }
    EXPECT_EQ(folder.read("doc.html"), QByteArray("old text"));
    // Hidden entries are listed too, so a leftover hidden file from the failed write would show
    // here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.html"});
}

TEST(WholeFile, RefusedTargets)
{
    TempFolder folder;
    QDir(folder.path()).mkdir("sub");
    EXPECT_EQ(WriteWhole(folder.path("missing/a.txt"), "a"), FileError::NoFolder);
    EXPECT_EQ(WriteWhole(folder.path("sub"), "a"), FileError::NotRegular);
    // An empty path is reported as a missing folder, like a path whose folder is absent.
    EXPECT_EQ(WriteWhole(QString(), "a"), FileError::NoFolder);
    // The refused write made no folder on its way.
    EXPECT_FALSE(QFileInfo::exists(folder.path("missing")));
}

TEST(WholeFile, ReadTellsMissingFromFolder)
{
    TempFolder folder;
    folder.write("a.txt", "abc");
    EXPECT_EQ(ReadWhole(folder.path("a.txt")).bytes, QByteArray("abc"));
    EXPECT_EQ(ReadWhole(folder.path("none")).error, FileError::Missing);
    // A folder is reported as Missing too, with no error of its own.
    EXPECT_EQ(ReadWhole(folder.path()).error, FileError::Missing);
}

TEST(WholeFile, AReadWithALimitTakesAFileOfThatSizeAndRefusesOneByteMore)
{
    TempFolder folder;
    const QByteArray bytes(4096, 'x');
    EXPECT_EQ(ReadWhole(folder.write("limit.txt", bytes), 4096).bytes, bytes);
    // 4097 bytes, one over the limit: refused with no bytes at all, not cut to 4096.
    const ReadResult over = ReadWhole(folder.write("over.txt", bytes + 'y'), 4096);
    EXPECT_EQ(over.error, FileError::TooLarge);
    EXPECT_TRUE(over.bytes.isEmpty());
    QFile sparse(folder.write("sparse.txt", QByteArray()));
    // 4 << 30 makes a 4 GiB file of holes, so the refusal must come from its size, not from
    // reading it.
    ASSERT_TRUE(sparse.resize(qint64(4) << 30));
    EXPECT_EQ(ReadWhole(sparse.fileName(), 4096).error, FileError::TooLarge) << "refused before it is read";
}

// One ReadLeadingLines case: the file's bytes and the limit in bytes.
struct LeadingLinesCase {
    const char *name;
    QByteArray file;
    qint64 limit;
    // What is read: the file's first lines, each with its line end.
    QByteArray read;
};

// gtest prints a parameter through PrintTo, here by its name alone.
void PrintTo(const LeadingLinesCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

// For limit 11 on "0123456789\r\nabc", byte 11 is the '\r', so the read ends there. For limit 14
// on "one\n0123456789\nabc", the second '\n' is byte 15, so only "one\n" is read. In the UTF-8
// case, 9 bytes hold "\xd1\x8f\xd1\x8f\n" and part of the next line, which is dropped.
const LeadingLinesCase LeadingLinesCases[] = {
    {"a smaller file whole, its last line without a line end too", "one\r\ntwo", 16, "one\r\ntwo"},
    {"a file of the limit whole", "0123456789\r\nabc", 15, "0123456789\r\nabc"},
    {"a larger file to its last line feed within the limit", "one\ntwo\nthree\nfour\n", 12, "one\ntwo\n"},
    {"a larger file to its last lone carriage return", "one\rtwo\rthree\r", 12, "one\rtwo\r"},
    {"a pair of line ends split by the limit, to its carriage return", "0123456789\r\nabc", 11, "0123456789\r"},
    {"a line whose line end lies just beyond the limit left out", "one\n0123456789\nabc", 14, "one\n"},
    {"a first line longer than the limit, nothing", "0123456789abcdef\nabc\n", 8, ""},
    {"a UTF-8 text never in the middle of a character", "\xd1\x8f\xd1\x8f\n\xd1\x8f\xd1\x8f\xd1\x8f\n", 9,
     "\xd1\x8f\xd1\x8f\n"},
    {"an empty file, no bytes", "", 16, ""},
};

class LeadingLines : public testing::TestWithParam<LeadingLinesCase> {};

TEST_P(LeadingLines, AReadTakesTheLinesThatEndWithinTheLimit)
{
    TempFolder folder;
    const ReadResult read = ReadLeadingLines(folder.write("list.ini", GetParam().file), GetParam().limit);
    EXPECT_EQ(read.error, FileError::None);
    EXPECT_EQ(read.bytes, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Files, LeadingLines, testing::ValuesIn(LeadingLinesCases),
                         casenames::Named(&LeadingLinesCase::name));

// A file of 4 GiB, its first lines real and the rest a hole, is read no further than the limit; what is
// no regular file is missing, as for a whole read.
TEST(WholeFile, AReadOfLeadingLinesStopsAtTheLimitOfAHugeFile)
{
    TempFolder folder;
    QFile huge(folder.write("huge.ini", "first\r\nsecond\r\n"));
    // Two real lines, then a hole up to 4 GiB.
    ASSERT_TRUE(huge.resize(qint64(4) << 30));
    const ReadResult read = ReadLeadingLines(huge.fileName(), 4096);
    EXPECT_EQ(read.error, FileError::None);
    EXPECT_EQ(read.bytes, "first\r\nsecond\r\n");
    // The buffer follows the limit, not the file's size.
    EXPECT_LT(read.bytes.capacity(), 8192) << "no buffer the size of the file";

    EXPECT_EQ(ReadLeadingLines(folder.path("none"), 4096).error, FileError::Missing);
    EXPECT_EQ(ReadLeadingLines(folder.path(), 4096).error, FileError::Missing);
    const QString fifo = folder.path("fifo.ini");
    // A FIFO would block a plain open until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_EQ(ReadLeadingLines(fifo, 4096).error, FileError::Missing) << "never waits on a FIFO";
}

TEST(WholeFile, SlicesReadTheWholeFileInOrderAndWriteItOnlyOnCommit)
{
    TempFolder folder;
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += char(i * 7);
    const QString path = folder.write("big.bin", bytes);
    QByteArray joined;
    int slices = 0;
    ASSERT_EQ(ReadSlices(path, 4096, [&](QByteArrayView slice) {
                  joined += slice;
                  ++slices;
              }),
              FileError::None);
    EXPECT_EQ(joined, bytes);
    // 10000 bytes in slices of 4096 give 4096, 4096 and 1808.
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(ReadSlices(folder.path("none"), 4096, [](QByteArrayView) {}), FileError::Missing);

    const QString copy = folder.write("copy.bin", "old");
    {
        // Open is given the size to be written.
        OpenedSave writer = SaveStream::Open(copy, bytes.size());
        ASSERT_TRUE(writer.stream);
        writer.stream->Write(bytes.left(5000));
        writer.stream->Write(bytes.mid(5000));
        EXPECT_EQ(folder.read("copy.bin"), "old") << "nothing shows before the commit";
        // Commit is called on an rvalue, so the stream is used up by it.
        EXPECT_EQ(std::move(*writer.stream).Commit().error, FileError::None);
    }
    EXPECT_EQ(folder.read("copy.bin"), bytes);
    {
        // 15 is the length of "never committed".
        OpenedSave dropped = SaveStream::Open(copy, 15);
        ASSERT_TRUE(dropped.stream);
        dropped.stream->Write("never committed");
    }
    EXPECT_EQ(folder.read("copy.bin"), bytes) << "a writer dropped without a commit leaves the file";
}

