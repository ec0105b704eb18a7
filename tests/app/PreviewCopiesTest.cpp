#include "app/core/mdlProgram.h"
#include "platform/windows/WindowTable.h"

#include "tests/CaseNames.h"
#include "tests/FakeOpener.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>

namespace windows = platform::windows;

namespace {

const QString Title = QStringLiteral(" - Marrowin Vellicor");
const QByteArray Page = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0!</p>\r\n";

// The real program on a program folder of its own, with the test driver inside, as a user opens, previews
// and closes documents in it through a long day.
class PreviewCopies : public testing::Test {
protected:
    void TearDown() override { EndProcess(copy); }

    void Start(const QStringList &arguments)
    {
        folder.startDriven(copy, user, arguments);
        ASSERT_TRUE(copy.waitForStarted());
    }

    void Key(const QString &key) { ASSERT_TRUE(user.Key(key)) << key.toStdString() << ": " << user.problem.toStdString(); }

    // Answers the one question shown now with `button`.
    void Answer(const QString &button)
    {
        ASSERT_EQ(user.WaitForBoxes(30000).size(), 1) << user.problem.toStdString();
        ASSERT_TRUE(user.Click(button)) << user.problem.toStdString();
    }

    QStringList Tmp() const
    {
        return QDir(folder.path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Closes the copy's main window as the user does, and waits for the copy to end.
    void Close()
    {
        const windows::Handle window = WaitForCopyWindow(copy, [](const windows::WindowEntry &entry) {
            return entry.title.endsWith(QLatin1String("Marrowin Vellicor"));
        });
        ASSERT_NE(window, 0) << "no main window";
        ASSERT_TRUE(windows::SendMessage(window, mdlProgram::WM_CLOSE, 0, 0));
        ASSERT_TRUE(copy.waitForFinished(30000));
        EXPECT_EQ(copy.exitCode(), 0);
    }

    ProgramFolder folder;
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QProcess copy;
};

// Documents opened and closed, never previewed, leave nothing in tmp/: the open writes no copy, and the
// close removes none because there is none. The figures of a day's opens are printed.
TEST_F(PreviewCopies, OpeningAndClosingDocumentsLeavesTmpEmpty)
{
    constexpr int Count = 40;
    QStringList pages;
    for (int n = 1; n <= Count; ++n)
        pages << folder.root.write(QStringLiteral("site/page%1.html").arg(n), Page.repeated(2000));
    ASSERT_NO_FATAL_FAILURE(Start(pages));
    ASSERT_NE(WaitForCopyTitle(copy, QStringLiteral("page%1.html").arg(Count) + Title), 0);
    EXPECT_EQ(Tmp(), QStringList()) << "after the opens";
    for (int n = 0; n < Count; ++n)
        ASSERT_NO_FATAL_FAILURE(Key("Ctrl+W"));
    ASSERT_NE(WaitForCopyTitle(copy, Title.mid(3)), 0) << "not every document closed";
    EXPECT_EQ(Tmp(), QStringList()) << "after the closes";
    std::printf("%d opens and closes of %lld-byte pages leave %lld files in tmp/\n", Count,
                static_cast<long long>(Page.size() * 2000), static_cast<long long>(Tmp().size()));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// How a preview shows a changed page: in the document's pane or in the user's browser, each set to show
// the preview copy.
struct PreviewCase {
    const char *name;
    QByteArray settings;
    const char *key;
    // Whether the copy was handed to the browser, which may read it at any time: it then stays until the exit.
    bool handedOut;
};

void PrintTo(const PreviewCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class PreviewCopy : public PreviewCopies, public testing::WithParamInterface<PreviewCase> {};

// The preview makes the copy of the text as it is in the editor, unsaved edit included; the close of its
// document removes it, unless the browser was given it, and the exit removes that one.
TEST_P(PreviewCopy, IsMadeForThePreviewAndGoesWithItsDocumentOrAtTheExit)
{
    const PreviewCase &c = GetParam();
    const FakeOpener browser(0);
    folder.root.write("setting.ini", c.settings);
    const QString page = folder.root.write("site/page.html", Page);
    ASSERT_NO_FATAL_FAILURE(Start({page}));
    ASSERT_NE(WaitForCopyTitle(copy, "page.html" + Title), 0);
    EXPECT_EQ(Tmp(), QStringList());
    ASSERT_NO_FATAL_FAILURE(Key("Ctrl+End"));
    ASSERT_TRUE(user.Type(QStringLiteral("<p>новое</p>"))) << user.problem.toStdString();

    ASSERT_NO_FATAL_FAILURE(Key(QString::fromLatin1(c.key)));
    const QStringList made = Tmp();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith(u'~') && made[0].endsWith(QLatin1String(".html"))) << made[0].toStdString();
    EXPECT_EQ(folder.root.read("tmp/" + made[0]), Page + "<p>\xed\xee\xe2\xee\xe5</p>");
    if (c.handedOut) {
        EXPECT_EQ(QUrl::fromEncoded(browser.WaitForOpened(1).value(0).toLatin1()).toLocalFile(),
                  folder.path("tmp/" + made[0]));
    }

    // Closed from the menu, wherever the keys go now.
    ASSERT_TRUE(user.OpenMenu(QStringLiteral("Файл"))) << user.problem.toStdString();
    ASSERT_TRUE(user.Pick(QStringLiteral("Закрыть"))) << user.problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(Answer(QStringLiteral("Нет")));
    ASSERT_NE(WaitForCopyTitle(copy, Title.mid(3)), 0) << "the document did not close";
    EXPECT_EQ(Tmp(), c.handedOut ? made : QStringList());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(Tmp(), QStringList());
}

const PreviewCase PreviewCases[] = {
    {"InThePane", "[setting_edit]\r\nview_tmpfile=True\r\n", "F12", false},
    {"InTheBrowser", "[setting_edit]\r\nbrowser_tmpfile=True\r\n", "F11", true},
};

INSTANTIATE_TEST_SUITE_P(Ways, PreviewCopy, testing::ValuesIn(PreviewCases), casenames::Named(&PreviewCase::name));

} // namespace
