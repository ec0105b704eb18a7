#include "app/documents/mdlFileChange.h"
#include "app/documents/mdlFileLimit.h"
#include "platform/text/AnsiCodePage.h"

#include "tests/ChangeOnRead.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"
#include "tests/SparseFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using platform::text::StringToAnsi;

const QString Title = QStringLiteral("Marrowin Vellicor");
constexpr qint64 MiB = 1024 * 1024;

// A real copy of the program with a file open that the user has typed in and not saved, and the user's
// hands on it: what it refuses to open must leave that work as it was.
class OpenRefused : public testing::Test {
protected:
    void SetUp() override
    {
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\ndialog_new=False\r\n"
                                         "dialog_open=False\r\ndialog_advice=False\r\n");
        notes = folder.root.write("site/notes.txt", StringToAnsi(QStringLiteral("заметки")));
        folder.startDriven(copy, user, {notes});
        ASSERT_NE(WaitForCopyTitle(copy, "notes.txt - " + Title), 0);
        ASSERT_TRUE(user.Type(QStringLiteral("новые "))) << user.problem.toStdString();
    }

    void TearDown() override
    {
        for (QProcess *process : {&second, &copy})
            EndProcess(*process);
    }

    // Hands `path` to the running copy as a second start does.
    void HandOver(const QString &path)
    {
        folder.start(second, {path});
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
    }

    // The copy tells `message` and goes on once the user has taken it in; its unsaved work saves whole.
    void ExpectToldAndTheWorkKept(const QString &message)
    {
        const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(60000);
        ASSERT_EQ(boxes.size(), 1) << "no message: " << user.problem.toStdString();
        EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка чтения"));
        EXPECT_EQ(boxes[0].text, message);
        ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
        ASSERT_NE(WaitForCopyTitle(copy, "notes.txt - " + Title), 0) << "the copy goes on, its document in front";
        ASSERT_TRUE(user.Key(QStringLiteral("Ctrl+S"))) << user.problem.toStdString();
        const QDeadlineTimer deadline(30000);
        const QByteArray saved = StringToAnsi(QStringLiteral("новые заметки"));
        while (folder.root.read("site/notes.txt") != saved && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_EQ(folder.root.read("site/notes.txt"), saved) << "the unsaved work was kept";
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QString notes;
    QProcess copy;
    QProcess second;
};

// Another program extends a page of one line of "€" (three bytes each in the editor) while the copy opens
// it, as a file of 500 MiB extended by 260 MiB once ended the program: the copy reads no more than the
// page held, tells the user, and goes on with the work it has.
TEST_F(OpenRefused, AFileGrownWhileItIsOpenedIsToldAndTheWorkGoesOn)
{
    const QString page = folder.root.write("site/euro.html", QByteArray(MiB, '\x88'));
    const ChangeOnRead growth(page, 0, [&] {
        QFile file(page);
        return file.open(QIODevice::Append) && file.write(QByteArray(MiB / 2, '\x88')) == MiB / 2;
    });
    if (!growth.ok())
        GTEST_SKIP() << "watching reads needs root and fanotify, as the test machines have";
    ASSERT_NO_FATAL_FAILURE(HandOver(page));
    ASSERT_NO_FATAL_FAILURE(ExpectToldAndTheWorkKept(mdlFile::ChangedWhileReadMessage(
        page, {platform::files::FileChange::Changed, MiB, MiB + MiB / 2})));
    EXPECT_TRUE(growth.changed());
    EXPECT_TRUE(Running(copy));
}

// A line one character past the longest that opens is refused with its length; a line of the limit opens
// and is shown. Both are laid out sparse: lines of NULs.
TEST_F(OpenRefused, ALineOfTheLimitOpensAndOnePastItIsTold)
{
    const QString over = WriteSparse(folder.root, "site/over.txt", mdlFile::MaxOpenLineLength + 1);
    ASSERT_NO_FATAL_FAILURE(HandOver(over));
    ASSERT_NO_FATAL_FAILURE(
        ExpectToldAndTheWorkKept(mdlFile::LongLineMessage(over, mdlFile::MaxOpenLineLength + 1)));

    const QString limit = WriteSparse(folder.root, "site/limit.txt", mdlFile::MaxOpenLineLength);
    ASSERT_NO_FATAL_FAILURE(HandOver(limit));
    EXPECT_NE(WaitForCopyTitle(copy, "limit.txt - " + Title), 0);
    // The copy answers once the line is laid out and shown.
    const std::optional<ProgramDriver::Focus> focus = user.FocusNow(120000);
    ASSERT_TRUE(focus) << user.problem.toStdString();
    EXPECT_EQ(focus->window, "limit.txt - " + Title);
    const std::optional<QList<ProgramDriver::Box>> boxes = user.Boxes();
    ASSERT_TRUE(boxes);
    EXPECT_TRUE(boxes->isEmpty()) << boxes->value(0).text.toStdString();
}

} // namespace
