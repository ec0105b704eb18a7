#include "platform/windows/WindowTable.h"
#include "tests/app/HandOverToARunningCopy.h"

#include <gtest/gtest.h>

namespace windows = platform::windows;

namespace {

// The title of the running copy's main window as its window list shows it.
QString ShownTitle(const QProcess &copy)
{
    for (const windows::WindowEntry &entry : windows::EnumWindows())
        if (entry.handle / 256 == copy.processId() && !entry.application)
            return entry.title;
    return QString();
}

// The editor's context menu is open over a page, by a right click, when a second start hands over another
// file. The menu waits for the user's pick as a dialog waits for its answer: "Вставить" pastes into the page
// the menu was opened over, and the handed-over file opens once the menu has closed.
TEST_F(HandOverToARunningCopy, AHandOverWhileAContextMenuIsOpenWaitsForThePick)
{
    ASSERT_NE(StartRunningCopyWithUnsavedWork(), 0);
    // The page's text on the clipboard, and the caret at its end.
    for (const char *key : {"Ctrl+A", "Ctrl+C", "Ctrl+End"})
        ASSERT_TRUE(user.Key(QString::fromLatin1(key))) << key << ": " << user.problem.toStdString();
    ASSERT_EQ(user.RightClick().value_or(user.problem), QStringLiteral("QsciScintilla"));

    const QString other = folder.root.write("site/other.html", "<p>other</p>");
    EXPECT_GE(HandOver({other}), 0) << "the start handed its file over while the menu was open";
    // What the copy took at once it has carried out by the time it answers a look at its screen.
    ASSERT_TRUE(user.Boxes()) << user.problem.toStdString();
    EXPECT_EQ(ShownTitle(running), "page.html - " + Title) << "nothing opens under the menu";

    ASSERT_TRUE(user.Pick(QStringLiteral("Вставить"))) << user.problem.toStdString();
    EXPECT_NE(WaitForCopyTitle(running, "other.html - " + Title), 0) << "the file opens once the menu has closed";

    CloseRunningCopy(QStringLiteral("Да"));
    EXPECT_EQ(folder.root.read("site/page.html"), TypedBytes + "<p>old</p>" + TypedBytes + "<p>old</p>")
        << "the paste went into the page the menu was opened over";
    EXPECT_EQ(folder.root.read("site/other.html"), QByteArray("<p>other</p>")) << "and not into the handed-over file";
}

} // namespace
