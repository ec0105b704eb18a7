#include "platform/files/FileReading.h"

#include "tests/CaseNames.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

namespace {

constexpr qint64 Size = 10000;
constexpr qint64 Slice = 4096;

QByteArray Bytes(qint64 size, char first = 'a')
{
    QByteArray bytes;
    for (qint64 i = 0; i < size; ++i)
        bytes += char(first + i % 23);
    return bytes;
}

bool Write(const QString &path, const QByteArray &bytes, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | flags);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Sets the file's modification time to an old one, as a file long unchanged has.
bool SetOldTime(const QString &path)
{
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Waits until the clock of the file system's times has moved past the file's change time, so that a
// change made from now on gives the file another.
void WaitPastChangeTime(const TempFolder &folder, const QString &path)
{
    struct stat file, probe;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    const auto notLater = [&] {
        return probe.st_ctim.tv_sec < file.st_ctim.tv_sec ||
               (probe.st_ctim.tv_sec == file.st_ctim.tv_sec && probe.st_ctim.tv_nsec <= file.st_ctim.tv_nsec);
    };
    do
        ASSERT_EQ(::stat(QFile::encodeName(folder.write("clock", "x")).constData(), &probe), 0);
    while (notLater());
}

struct ChangeCase {
    const char *name;
    // What another program does to the file while the first slice of a pass is taken.
    std::function<bool(const TempFolder &folder, const QString &path)> change;
    FileChange::Kind kind;
    // What the pass reads of the file: its first bytes, as many.
    qint64 read;
    // The size that Change gives for now (for Changed).
    qint64 sizeAfter;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class FileReadingChange : public testing::TestWithParam<ChangeCase> {};

// A pass never reads more than the file held when it was opened, the stamp is the file's as it was then,
// and whatever another program did to the file meanwhile is told; only a file left alone is told
// unchanged.
TEST_P(FileReadingChange, APassReadsTheFileAsItWasOpenedAndTellsAChange)
{
    const ChangeCase &c = GetParam();
    TempFolder folder;
    const QString path = folder.write("page.html", Bytes(Size));
    ASSERT_TRUE(SetOldTime(path));
    ASSERT_NO_FATAL_FAILURE(WaitPastChangeTime(folder, path));
    const FileStamp before = StampOf(path);

    const FileReading reading(path);
    ASSERT_EQ(reading.error(), FileError::None);
    EXPECT_EQ(reading.size(), Size);
    EXPECT_EQ(reading.stamp(), before);
    QByteArray read;
    bool changed = false;
    EXPECT_EQ(reading.ReadSlices(Slice,
                                 [&](QByteArrayView slice) {
                                     if (read.isEmpty())
                                         changed = c.change(folder, path);
                                     read += slice;
                                 }),
              FileError::None);
    ASSERT_TRUE(changed) << "the change was made";
    EXPECT_EQ(read, Bytes(Size).left(c.read));
    const FileChange change = reading.Change();
    EXPECT_EQ(change.kind, c.kind);
    if (c.kind == FileChange::Changed) {
        EXPECT_EQ(change.sizeBefore, Size);
        EXPECT_EQ(change.sizeAfter, c.sizeAfter);
    }
    EXPECT_EQ(reading.stamp(), before) << "the stamp stays the file's as it was read";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileReadingChange,
    testing::Values(
        ChangeCase{"left alone", [](const TempFolder &, const QString &) { return true; }, FileChange::None, Size, 0},
        ChangeCase{"grown", [](const TempFolder &, const QString &path) { return Write(path, "more", O_APPEND); },
                   FileChange::Changed, Size, Size + 4},
        ChangeCase{"cut",
                   [](const TempFolder &, const QString &path) {
                       return ::truncate(QFile::encodeName(path).constData(), 5000) == 0;
                   },
                   FileChange::Changed, 5000, 5000},
        ChangeCase{"rewritten in place", [](const TempFolder &, const QString &path) { return Write(path, "XY", 0); },
                   FileChange::Changed, Size, Size},
        // As `cp -p` leaves a file it writes over: only the time of the change tells.
        ChangeCase{"rewritten in place, its time set back",
                   [](const TempFolder &, const QString &path) { return Write(path, "XY", 0) && SetOldTime(path); },
                   FileChange::Changed, Size, Size},
        ChangeCase{"replaced by another file",
                   [](const TempFolder &folder, const QString &path) {
                       return ::rename(QFile::encodeName(folder.write("new.html", Bytes(Size, 'A'))).constData(),
                                       QFile::encodeName(path).constData()) == 0;
                   },
                   FileChange::Replaced, Size, 0},
        ChangeCase{"removed", [](const TempFolder &, const QString &path) { return QFile::remove(path); },
                   FileChange::Replaced, Size, 0}),
    casenames::Named(&ChangeCase::name));

// A file whose size the system does not tell (those of /proc say 0) is never taken for empty.
TEST(FileReading, AFileLongerThanItsSizeCountsAsChanged)
{
    const FileReading reading(QStringLiteral("/proc/self/status"));
    ASSERT_EQ(reading.error(), FileError::None);
    ASSERT_EQ(reading.size(), 0);
    EXPECT_EQ(reading.Change().kind, FileChange::Changed);
}

TEST(FileReading, WhatIsNoRegularFileIsMissing)
{
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path("sub")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("pipe")).constData(), 0600), 0);
    for (const char *name : {"none", "sub", "pipe"}) {
        SCOPED_TRACE(name);
        const FileReading reading(folder.path(name));
        EXPECT_EQ(reading.error(), FileError::Missing);
        EXPECT_FALSE(reading.stamp().known());
        EXPECT_EQ(reading.ReadSlices(Slice, [](QByteArrayView) { ADD_FAILURE() << "nothing to read"; }),
                  FileError::Missing);
    }
}

} // namespace
