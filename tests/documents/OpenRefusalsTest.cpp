#include "app/core/mdlLoad.h"
#include "app/documents/mdlFileChange.h"
#include "app/documents/mdlFileLimit.h"
#include "tests/CaseNames.h"
#include "tests/ChangeOnRead.h"
#include "tests/LoadedProgram.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

using platform::files::FileChange;

// The open reads a file in slices of 32 KB: this one takes four in each pass.
constexpr qint64 Size = 100 * 1024;
constexpr int FirstPassReads = 4;

// The program with a document the user has typed in and not saved, which no refused open may touch.
class OpenRefusals : public LoadedProgram {
protected:
    void SetUp() override
    {
        LoadedProgram::SetUp();
        mdlLoad::Magazine.clear();
        unsaved = createDocument();
        type(unsaved, QStringLiteral("несохранённый текст"));
    }

    // The open made no document and told the user `message`, and the unsaved work stands as it was.
    void ExpectRefusedWith(const QString &path, const QString &message)
    {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, message);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка чтения"));
        EXPECT_EQ(boxes[0].buttons, platform::dialogs::vbCritical);
        int shown = 0;
        for (int n = 1; n <= mdlFile::DocumentCount(); ++n)
            shown += document(n) && !record(n).Closed ? 1 : 0;
        EXPECT_EQ(shown, 1) << "no document was made";
        EXPECT_EQ(mdlFile::FindDocumentByPath(path), 0);
        EXPECT_TRUE(mdlLoad::Magazine.isEmpty()) << "a refused file is not a recent file";
        ASSERT_TRUE(document(unsaved));
        EXPECT_EQ(document(unsaved)->txtContent->Text(), QStringLiteral("несохранённый текст"));
        EXPECT_EQ(record(unsaved).State, mdlFile::DocumentState::NewChanged);
    }

    int unsaved = 0;
};

struct ChangeCase {
    const char *name;
    // The reads of the file before the one that the change holds up: 0 for the first pass's first.
    int readsBefore;
    // Recoded from DOS to Windows-1251, the second pass reads the file alone; else a copy reads it beside.
    bool recoded;
    // What another program does to the file at `path`.
    std::function<bool(const TempFolder &folder, const QString &path)> change;
    FileChange expected;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

bool Append(const QString &path, qint64 bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    const QByteArray more(bytes, 'x');
    const bool written = fd >= 0 && ::write(fd, more.constData(), size_t(more.size())) == more.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

bool Cut(const QString &path, qint64 size)
{
    return ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

class OpenWhileChanged : public OpenRefusals, public testing::WithParamInterface<ChangeCase> {};

// Another program grows, cuts or replaces the file while it is opened: no part of it opens as the
// document, the user is told what happened, and the work in the other documents stays.
TEST_P(OpenWhileChanged, NoDocumentIsMadeAndTheUserIsTold)
{
    const ChangeCase &c = GetParam();
    const QString path = folder.write("site/page.html", QByteArray(Size, 'a'));
    const ChangeOnRead watch(path, c.readsBefore, [&] { return c.change(folder, path); });
    if (!watch.ok())
        GTEST_SKIP() << "watching reads needs root and fanotify, as the test machines have";
    const int dos = 2;
    EXPECT_FALSE(mdlFile::OpenDocumentFile(path, QStringLiteral("page.html"), c.recoded ? dos : 0, 0));
    EXPECT_TRUE(watch.changed());
    ExpectRefusedWith(path, mdlFile::ChangedWhileReadMessage(path, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OpenWhileChanged,
    testing::Values(
        ChangeCase{"grown in the first pass", 0, false,
                   [](const TempFolder &, const QString &path) { return Append(path, 260 * 1024); },
                   {FileChange::Changed, Size, Size + 260 * 1024}},
        ChangeCase{"cut in the first pass", 0, false,
                   [](const TempFolder &, const QString &path) { return Cut(path, 1000); },
                   {FileChange::Changed, Size, 1000}},
        ChangeCase{"replaced in the first pass", 0, false,
                   [](const TempFolder &folder, const QString &path) {
                       return ::rename(QFile::encodeName(folder.write("new.html", "<p>")).constData(),
                                       QFile::encodeName(path).constData()) == 0;
                   },
                   {FileChange::Replaced, Size, 0}},
        // After the first pass's reads comes a look past the file's end: the read after is the second
        // pass's.
        ChangeCase{"grown in the second pass", FirstPassReads + 1, false,
                   [](const TempFolder &, const QString &path) { return Append(path, 1); },
                   {FileChange::Changed, Size, Size + 1}},
        ChangeCase{"cut in the second pass", FirstPassReads + 1, false,
                   [](const TempFolder &, const QString &path) { return Cut(path, Size - 1); },
                   {FileChange::Changed, Size, Size - 1}},
        ChangeCase{"grown in the second pass of a recoded file", FirstPassReads + 1, true,
                   [](const TempFolder &, const QString &path) { return Append(path, 1); },
                   {FileChange::Changed, Size, Size + 1}}),
    casenames::Named(&ChangeCase::name));

// A file of a line of `length` NUL characters, laid out sparse, between the bytes `before` and `after`.
QString WriteLongLine(const TempFolder &folder, const QString &name, const QByteArray &before, qint64 length,
                      const QByteArray &after)
{
    const QString path = folder.write(name, before);
    if (::truncate(QFile::encodeName(path).constData(), before.size() + length) != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(after) == after.size() ? path : QString();
}

// The longest line decides, wherever it stands: one of the limit opens, one character more is refused
// after the first pass, before any document is made.
TEST_F(OpenRefusals, ALineLongerThanTheLimitIsRefusedWhereverItStands)
{
    const qint64 over = mdlFile::MaxOpenLineLength + 1;
    struct Case {
        const char *name;
        QString path;
    } cases[] = {
        {"alone", WriteLongLine(folder, "alone.txt", "", over, "")},
        {"after short lines", WriteLongLine(folder, "after.txt", "<p>\r\n<p>\n", over, "")},
        {"before short lines", WriteLongLine(folder, "before.txt", "", over, "\r<p>\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        boxes.clear();
        EXPECT_FALSE(mdlFile::OpenDocumentFile(c.path, QFileInfo(c.path).fileName(), 0, 0));
        ExpectRefusedWith(c.path, mdlFile::LongLineMessage(c.path, over));
    }
}

TEST_F(OpenRefusals, ALineOfTheLimitOpens)
{
    const QString path = WriteLongLine(folder, "limit.txt", "<p>\r\n", mdlFile::MaxOpenLineLength, "\r\n</p>");
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(mdlFile::OpenDocumentFile(path, QStringLiteral("limit.txt"), 0, 0));
    EXPECT_TRUE(boxes.isEmpty());
    const int opened = mdlFile::FindDocumentByPath(path);
    ASSERT_GT(opened, 0);
    EXPECT_EQ(document(opened)->txtContent->GetLineLength(1), mdlFile::MaxOpenLineLength);
    EXPECT_EQ(record(opened).Stamp, platform::files::StampOf(path));
}

} // namespace
