#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/FakeOpener.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace windows = platform::windows;

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");

// The real program hands its page to the desktop's opener (F11, the outer browser) with a search path of
// the test's own: no opener on it at all, as on this system, or one of the test's own.
class DesktopOpener : public testing::Test {
protected:
    void SetUp() override
    {
        folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n");
        page = folder.root.write("site/page.html", "<p>page</p>");
    }

    void TearDown() override { EndProcess(copy); }

    // Starts the copy on the page with `opener`'s search path; its main window.
    windows::Handle Start(const FakeOpener &opener)
    {
        QProcessEnvironment environment = folder.environment();
        environment.insert(QStringLiteral("PATH"), opener.searchPath());
        // Nothing else that could stand in for the opener.
        environment.remove(QStringLiteral("BROWSER"));
        environment.remove(QStringLiteral("DEFAULT_BROWSER"));
        user.AddTo(environment);
        folder.start(copy, {page}, environment);
        return WaitForCopyTitle(copy, "page.html - " + Title);
    }

    // The one message box that the copy shows, once it shows it.
    ProgramDriver::Box OneBox()
    {
        const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
        EXPECT_EQ(boxes.size(), 1) << user.problem.toStdString();
        return boxes.value(0);
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QProcess copy;
    QString page;
};

struct Told {
    const char *name;
    std::optional<int> exitCode; // of the opener; none when there is none
    const char *reason;
};

void PrintTo(const Told &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class OpenerFailure : public DesktopOpener, public testing::WithParamInterface<Told> {};

TEST_P(OpenerFailure, TheUserIsToldWhatCouldNotBeOpenedAndWhy)
{
    FakeOpener opener(GetParam().exitCode);
    ASSERT_NE(Start(opener), 0);
    ASSERT_TRUE(user.Key("F11")) << user.problem.toStdString();
    const ProgramDriver::Box box = OneBox();
    EXPECT_EQ(box.title, QStringLiteral("Предупреждение"));
    EXPECT_TRUE(box.text.startsWith("Не удалось открыть " + page + ":")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(GetParam().reason))) << box.text.toStdString();
    if (GetParam().exitCode) {
        EXPECT_EQ(opener.WaitForOpened(1), QStringList{QString::fromLatin1(QUrl::fromLocalFile(page).toEncoded())});
    }
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
    EXPECT_TRUE(Running(copy)) << "the copy goes on";
}

INSTANTIATE_TEST_SUITE_P(, OpenerFailure,
                         testing::Values(Told{"no opener", std::nullopt, "в системе нет программы xdg-open"},
                                         Told{"no program for the page", 3,
                                              "в системе не нашлось программы, которая его открывает."}),
                         casenames::Named(&Told::name));

// An opener that is still running when the program ends, as some desktops' openers run until the program
// they started closes, is let go: it runs to its end after the program has ended.
TEST_F(DesktopOpener, AnOpenerStillRunningWhenTheProgramEndsIsLetGo)
{
    FakeOpener opener(0);
    opener.Hold();
    const windows::Handle window = Start(opener);
    ASSERT_NE(window, 0);
    ASSERT_TRUE(user.Key("F11")) << user.problem.toStdString();
    const QString address = QString::fromLatin1(QUrl::fromLocalFile(page).toEncoded());
    ASSERT_EQ(opener.WaitForOpened(1), QStringList{address});

    ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
    ASSERT_TRUE(copy.waitForFinished(30000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_TRUE(opener.WaitForEnded(0).isEmpty()) << "held until now";
    opener.Release();
    EXPECT_EQ(opener.WaitForEnded(1), QStringList{address}) << "the opener ran on to its end";
}

} // namespace
