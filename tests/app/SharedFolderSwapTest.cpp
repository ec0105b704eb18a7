#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"
#include "tests/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// Two users of one machine: the user has a page of another user's open from a shared folder (one that
// anybody may write in, with the sticky bit, as /tmp). The other user puts a link to one of the user's own
// files in its place; the user's next save is told where the path leads now, and, agreed to, is refused
// with the link and its target named: the user's file is left as it was.
TEST(SharedFolderSwap, AnotherUsersLinkInPlaceOfHerPageNeverLeadsASaveIntoTheUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root, as the test machines run";
    ProgramFolder folder;
    unprivileged::OpenToEveryone(folder.path());
    const QByteArray profile = "export PATH=/usr/bin\n";
    const QString own = folder.root.write("home/.profile", profile);
    const QString shared = folder.path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString page = shared + "/page.html";
    ASSERT_EQ(unprivileged::RunUnprivileged([&] {
                  QFile file(page);
                  return file.open(QIODevice::WriteOnly) && file.write("<p>hers</p>\n") > 0 &&
                                 file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadOther | QFileDevice::WriteOther)
                             ? QStringLiteral("made")
                             : QStringLiteral("not made");
              }),
              "made");

    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user(folder.path(".driver"));
    QProcess copy;
    folder.startDriven(copy, user, {page});
    ASSERT_NE(WaitForCopyTitle(copy, "page.html - " + Title), 0);
    ASSERT_TRUE(user.Type(QStringLiteral("mine "))) << user.problem.toStdString();

    // Her link takes the size and the time of the file it leads to: only the file itself tells them apart.
    ASSERT_EQ(unprivileged::RunUnprivileged([&] {
                  return ::unlink(QFile::encodeName(page).constData()) == 0 &&
                                 ::symlink(QFile::encodeName(own).constData(), QFile::encodeName(page).constData()) == 0
                             ? QStringLiteral("swapped")
                             : QStringLiteral("not swapped");
              }),
              "swapped");
    ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
    QList<ProgramDriver::Box> boxes = user.WaitForBoxes(60000);
    ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(boxes[0].text, QStringLiteral("Файл ") + page +
                                 QStringLiteral(" был изменен другой программой.\r\nТеперь этот путь ведет к файлу ") +
                                 own +
                                 QStringLiteral(".\r\nЕсли его записать, эти изменения будут потеряны.\r\nЗаписать файл?"));
    ASSERT_TRUE(user.Click(QStringLiteral("Да"))) << user.problem.toStdString();

    boxes = user.WaitForBoxes(60000);
    ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка записи"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Файл нельзя записать,\r\nтак как путь к нему проходит через символическую "
                                            "ссылку ") +
                                 page + QStringLiteral(", ведущую к ") + own +
                                 QStringLiteral(", а эту ссылку в общей папке ") + shared +
                                 QStringLiteral("/ оставил другой пользователь. По такой ссылке программа не записывает."));
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();

    EXPECT_EQ(folder.root.read("home/.profile"), profile) << "the user's own file is left as it was";
    EXPECT_TRUE(QFileInfo(page).isSymLink()) << "her link stays";
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"page.html"})
        << "nothing is left beside it";
    EXPECT_TRUE(Running(copy)) << "the document stays open with its text";
    EndProcess(copy);
}

} // namespace
