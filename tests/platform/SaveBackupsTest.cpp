/*
 * Tests how SaveBackups names backups and their records, cuts names and reads records back. The
 * name cases run each backup number through BackupPath and BackupRecordPath and check the byte
 * limits, the suffix and that the stem is an uncut prefix of the file name. CutName is checked
 * directly. The record cases write raw bytes under a fixed record name and compare what
 * ReadBackupRecord returns. The last test writes a record with BackupRecordText and reads it back
 * through the same path functions, then tries a FIFO and a missing file.
 */
#include "platform/files/SaveBackups.h"

#include "tests/CaseNames.h"
#include "tests/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

namespace {

qsizetype Bytes(const QString &text)
{
    // Limits are in UTF-8 bytes, not QChars: "ж" is one QChar but two bytes, and "😀" is two QChars
    // and four bytes.
    return text.toUtf8().size();
}

QString NameOf(const QString &path)
{
    // With no slash, lastIndexOf gives -1, so the whole string is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

struct NameCase {
    const char *name;
    QString fileName;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

// Names up to the file system's limit, in letters of one, two, three and four bytes.
const NameCase NameCases[] = {
    {"short Latin", QStringLiteral("index.html")},
    {"255 bytes of Latin", QString(250, u'a') + QStringLiteral(".html")},
    {"124 Cyrillic letters", QString(124, u'ж') + QStringLiteral(".htm")},
    {"127 Cyrillic letters and a byte", QString(127, u'я') + u'x'},
    {"85 three-byte letters", QString(85, u'€')},
    {"63 four-byte letters", QStringLiteral("😀").repeated(63) + QStringLiteral("abc")},
};

class BackupNames : public testing::TestWithParam<NameCase> {};

TEST_P(BackupNames, EveryBackupAndRecordFitsTheNameLimitAndKeepsWholeLetters)
{
    const QString &fileName = GetParam().fileName;
    ASSERT_LE(Bytes(fileName), MaxNameBytes);
    for (const int number : {1, 2, 10, 999}) {
        const QString backup = BackupPath(QStringLiteral("/tmp/x"), fileName, number);
        const QString name = NameOf(backup);
        // The backup name is held to 250 bytes; its record name, which is longer, is checked
        // against MaxNameBytes on the next line.
        EXPECT_LE(Bytes(name), 250) << number;
        EXPECT_LE(Bytes(NameOf(BackupRecordPath(backup))), MaxNameBytes) << number;
        EXPECT_TRUE(name.endsWith(number == 1 ? QStringLiteral(".bak") : u'.' + QString::number(number) + ".bak"));
        // The suffix is ".bak" (4 QChars) for number 1, else "." plus the digits plus ".bak": for
        // 10 that is ".10.bak", 5 + 2 = 7. These are ASCII, so QChars and bytes agree.
        const QString stem = name.left(name.size() - (number == 1 ? 4 : 5 + QString::number(number).size()));
        EXPECT_TRUE(fileName.startsWith(stem)) << number;
        // A stem ending in half a surrogate pair would not survive the UTF-8 round trip, so a cut
        // letter shows as a difference.
        EXPECT_EQ(QString::fromUtf8(stem.toUtf8()), stem) << "a letter was cut in two";
        // The longest suffix here is ".999.bak", eight bytes. "index.html" has 10 + 9 = 19 bytes,
        // well within 250, so it must come back whole.
        if (Bytes(fileName) + 9 <= 250) {
            EXPECT_EQ(stem, fileName) << "a name that fits is kept whole";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, BackupNames, testing::ValuesIn(NameCases), casenames::Named(&NameCase::name));

TEST(CutName, StopsBeforeALetterThatWouldNotFit)
{
    // "жжж" is six bytes; five bytes hold two letters, and the third, needing two more, is dropped
    // whole.
    EXPECT_EQ(CutName(QStringLiteral("жжж"), 5), QStringLiteral("жж"));
    // "a😀" needs 1 + 4 = 5 bytes, so a limit of 4 keeps only "a".
    EXPECT_EQ(CutName(QStringLiteral("a😀b"), 4), QStringLiteral("a"));
    EXPECT_EQ(CutName(QStringLiteral("a😀b"), 5), QStringLiteral("a😀"));
    EXPECT_EQ(CutName(QStringLiteral("abc"), 10), QStringLiteral("abc"));
}

struct RecordCase {
    const char *name;
    QByteArray bytes;
    const char *expected;
};

void PrintTo(const RecordCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

const RecordCase RecordCases[] = {
    {"a path and a line end", "/home/user/сайт/index.html\n", "/home/user/сайт/index.html"},
    {"no line end", "/home/user/index.html", ""},
    {"a line end in the name", "/home/a.html\n/home/b.html\n", "/home/a.html\n/home/b.html"},
    {"a name that ends with a line end", "/home/a.html\n\n", "/home/a.html\n"},
    {"a tab and a carriage return in the name", "/home/\ta\r.html\n", "/home/\ta\r.html"},
    {"a NUL in the path", QByteArray("/home/a\0b.html\n", 15), ""},
    {"a relative path", "index.html\n", ""},
    {"empty", "", ""},
    {"not UTF-8", "/home/\xff\xfe.html\n", ""},
    {"a path longer than the system takes", "/" + QByteArray(5000, 'a') + "\n", ""},
};

class BackupRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(BackupRecords, AnAbsolutePathEndingWithALineEndIsARecordWhateverItsName)
{
    const TempFolder folder;
    // The record's file name is the same in every case; only its bytes differ.
    const QString record = folder.write(QStringLiteral("index.html.bak.path"), GetParam().bytes);
    EXPECT_EQ(ReadBackupRecord(record), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Records, BackupRecords, testing::ValuesIn(RecordCases),
                         casenames::Named(&RecordCase::name));

TEST(BackupRecord, WhatIsWrittenReadsBackAndAnythingButAFileIsNone)
{
    const TempFolder folder;
    // 124 "ж" plus ".htm" is 252 bytes, and adding ".2.bak" would exceed 250, so this backup name
    // is cut while the record still holds the whole path, line ends included.
    const QString file = QStringLiteral("/home/user/сайт с пробелами/\nстрока\n") + QString(124, u'ж') + QStringLiteral(".htm");
    const QString record = BackupRecordPath(BackupPath(folder.path(), NameOf(file), 2));
    EXPECT_TRUE(record.endsWith(QStringLiteral(".2.bak.path")));
    folder.write(NameOf(record), BackupRecordText(file));
    EXPECT_EQ(ReadBackupRecord(record), file);

    const QString fifo = folder.path(QStringLiteral("fifo.bak.path"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadBackupRecord(fifo), QString()) << "a FIFO is never waited on";
    EXPECT_EQ(ReadBackupRecord(folder.path(QStringLiteral("missing.bak.path"))), QString());
}

} // namespace
