/*
 * Checks the size limit for opening a file and the three messages that explain why a file could
 * not be opened. OversizeOf is run on paths in a temporary folder: sparse files at and past
 * MaxOpenFileSize, a symbolic link, a folder, a FIFO and a missing name. It must give a size only
 * for a regular file over the limit. TooLargeMessage and LongLineMessage are parameterised over
 * sizes and lengths, and each case pins the Russian wording, the unit, the no-break spaces and the
 * plural ending.
 */
#include "app/documents/mdlFileChange.h"
#include "app/documents/mdlFileLimit.h"

#include "tests/CaseNames.h"
#include "tests/SparseFile.h"
#include "tests/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

constexpr qint64 GiB = qint64(1) << 30;
// The long-line cases expect Limit to print as 536 870 912. That is the 512 МБ the size message
// names as the largest file that opens.
constexpr qint64 Limit = mdlFile::MaxOpenFileSize;

// The check asks only the file's size, so files around the limit are laid out sparse and never read.
TEST(OpenLimit, OnlyARegularFileLargerThanTheLimitIsRefused)
{
    TempFolder folder;
    // refused is what OversizeOf must return. It is the size when the file is refused, and
    // std::nullopt when the file opens or is no regular file, such as a missing path, a folder or
    // a pipe.
    struct Case {
        const char *name;
        QString path;
        std::optional<qint64> refused;
    } cases[] = {
        {"empty", folder.write("empty.html", QByteArray()), std::nullopt},
        {"exactly the limit", WriteSparse(folder, "limit.html", Limit), std::nullopt},
        {"one byte more", WriteSparse(folder, "over.html", Limit + 1), Limit + 1},
        {"2 GiB", WriteSparse(folder, "big.html", 2 * GiB), 2 * GiB},
        {"a link to the 2 GiB file", folder.path("link.html"), 2 * GiB},
        {"nothing there", folder.path("gone.html"), std::nullopt},
        {"a folder", folder.path("sub"), std::nullopt},
        {"a FIFO", folder.path("pipe"), std::nullopt},
    };
    // The table only builds these paths; the link, folder and pipe are made here. The link to
    // big.html must report 2 GiB, so the size is taken through the link and not from the link
    // itself.
    ASSERT_TRUE(QFile::link(folder.path("big.html"), folder.path("link.html")));
    ASSERT_TRUE(QDir().mkpath(folder.path("sub")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("pipe")).constData(), 0600), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        // Exactly Limit opens and Limit + 1 is refused, so only a size strictly greater than the
        // limit is refused.
        EXPECT_EQ(mdlFile::OversizeOf(c.path), c.refused);
    }
}

struct SizeCase {
    const char *name;
    qint64 size;
    const char *shown; // UTF-8; "_" stands for a space that does not break
};

// gtest calls this overload to print a parameter, so a failure shows the case's name instead of
// the struct's raw bytes.
void PrintTo(const SizeCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class TooLargeMessage : public testing::TestWithParam<SizeCase> {};

TEST_P(TooLargeMessage, NamesTheFileItsSizeAndTheLargestSizeThatOpens)
{
    // "_" in the expected text becomes U+00A0, so the message must put no-break spaces between
    // digit groups and before units.
    const QString shown = QString::fromUtf8(GetParam().shown).replace(u'_', QChar(0x00A0));
    EXPECT_EQ(mdlFile::TooLargeMessage(QStringLiteral("/сайт/большая страница.html"), GetParam().size),
              QStringLiteral("Не удается открыть файл:\r\n/сайт/большая страница.html\r\nЕго размер — ") + shown +
                  QString::fromUtf8(",\r\nа открыть можно файл не больше 512_МБ (536_870_912_байт).")
                      .replace(u'_', QChar(0x00A0)));
}

// A whole number of units drops the decimal, so 2 GiB gives 2 ГБ but Limit + 1 gives 512,0 МБ. GiB
// - 30 is 1023.99997 MiB and shows 1023,9 МБ, and 5 000 000 000 is 4.657 GiB and shows 4,6 ГБ, so
// the decimal is cut, not rounded. A terabyte stays 1024 ГБ. A count ending in 4 takes "байта",
// one ending in 12 takes "байт".
INSTANTIATE_TEST_SUITE_P(
    Sizes, TooLargeMessage,
    testing::Values(SizeCase{"two gigabytes", 2 * GiB, "2_ГБ (2_147_483_648_байт)"},
                    SizeCase{"one byte over the limit", Limit + 1, "512,0_МБ (536_870_913_байт)"},
                    SizeCase{"a count ending in 4", GiB - 30, "1023,9_МБ (1_073_741_794_байта)"},
                    SizeCase{"a count ending in 12", GiB + 88, "1,0_ГБ (1_073_741_912_байт)"},
                    SizeCase{"five billion bytes", 5000000000, "4,6_ГБ (5_000_000_000_байт)"},
                    SizeCase{"a terabyte", 1024 * GiB, "1024_ГБ (1_099_511_627_776_байт)"}),
    casenames::Named(&SizeCase::name));

struct LineCase {
    const char *name;
    qint64 length;
    const char *shown; // UTF-8; "_" stands for a space that does not break
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class LongLineMessage : public testing::TestWithParam<LineCase> {};

TEST_P(LongLineMessage, NamesTheFileItsLongestLineAndTheLongestThatOpens)
{
    const QString shown = QString::fromUtf8(GetParam().shown).replace(u'_', QChar(0x00A0));
    EXPECT_EQ(mdlFile::LongLineMessage(QStringLiteral("/сайт/одна строка.html"), GetParam().length),
              QStringLiteral("Не удается открыть файл:\r\n/сайт/одна строка.html\r\nЕго самая длинная строка — ") +
                  shown +
                  QString::fromUtf8(",\r\nа открыть можно файл со строками не длиннее 16_777_216_символов.")
                      .replace(u'_', QChar(0x00A0)));
}

// Lengths ending in 1 take "символ", those ending in 2 or 4 take "символа", and 11, 14 and the
// rest take "символов". The last case is a whole file of Limit characters on one line.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LongLineMessage,
    testing::Values(LineCase{"one past the limit", mdlFile::MaxOpenLineLength + 1, "16_777_217_символов"},
                    LineCase{"ending in 1", 20000001, "20_000_001_символ"},
                    LineCase{"ending in 2", 20000002, "20_000_002_символа"},
                    LineCase{"ending in 4", 20000004, "20_000_004_символа"},
                    LineCase{"ending in 11", 20000011, "20_000_011_символов"},
                    LineCase{"ending in 14", 20000014, "20_000_014_символов"},
                    LineCase{"ending in 21", 20000021, "20_000_021_символ"},
                    LineCase{"the largest file on one line", Limit, "536_870_912_символов"}),
    casenames::Named(&LineCase::name));

// What another program did to the file while it was read, as the user is told it.
TEST(ChangedWhileReadMessage, SaysWhatHappenedAndAsksToOpenAgain)
{
    using platform::files::FileChange;
    const QString path = QStringLiteral("/журнал/сегодня.log");
    // change holds a kind and two sizes. The expected texts show the first size is from before the
    // read and the second from after it.
    struct Case {
        const char *name;
        FileChange change;
        const char *what; // UTF-8; "_" stands for a space that does not break
    } cases[] = {
        {"grown", {FileChange::Changed, 524288000, 796917760},
         "Пока его читали, другая программа изменила его:\r\nего размер был 500_МБ (524_288_000_байт), "
         "а стал 760_МБ (796_917_760_байт)."},
        {"cut", {FileChange::Changed, 2048, 0}, "Пока его читали, другая программа изменила его:\r\nего размер был "
                                                 "2_КБ (2_048_байт), а стал 0_байт."},
        {"rewritten in place", {FileChange::Changed, 2048, 2048}, "Пока его читали, другая программа изменила его."},
        {"replaced or removed", {FileChange::Replaced, 2048, 0},
         "Пока его читали, другая программа заменила или удалила его."},
    };
    // Changed with two different sizes names both. Equal sizes give the short sentence. Replaced
    // names no sizes even though its numbers differ. 0 bytes prints with no larger unit.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mdlFile::ChangedWhileReadMessage(path, c.change),
                  QStringLiteral("Не удается открыть файл:\r\n/журнал/сегодня.log\r\n") +
                      QString::fromUtf8(c.what).replace(u'_', QChar(0x00A0)) +
                      QStringLiteral("\r\nПопробуйте открыть его снова."));
    }
}

} // namespace
