/*
 * Tests the Help menu built from mdlLoad::Helps, a 1-based list of caption and target pairs whose
 * entries appear as mnuHelp_File items ahead of the fixed items. Choosing an entry hands its
 * target to the shell, which the ShellRecorder member records instead of opening. A target that
 * cannot be opened is reported in a warning box, read through the fixture's boxes list. Some tests
 * drop the recorder's hook to run a fake desktop opener, and tests that rewrite Helps rely on
 * TearDown clearing it.
 */
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadHelps.h"
#include "app/dialogs/frmTester.h"
#include "app/mainwindow/frmMain.h"
#include "platform/pages/FakePagePane.h"
#include "platform/shell/Shell.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/LoadedProgram.h"
#include "tests/FakeOpener.h"
#include "tests/ShellRecorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The Help menu of the loaded program; what it hands to the shell is recorded, never opened.
class HelpMenu : public LoadedProgram {
protected:
    void TearDown() override
    {
        LoadedProgram::TearDown();
        // Helps is cleared after the base teardown, so a list rewritten by one test does not carry
        // over into the next.
        mdlLoad::Helps.clear();
    }

    // The menu as the user sees it, a separator line as "-".
    static QStringList shownItems()
    {
        QStringList items;
        for (const QAction *action : main()->mnuHelp->actions())
            if (action->isVisible())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return items;
    }

    // The recorder lives for one test; tests read its calls and set fault to make the next shell
    // call fail.
    ShellRecorder shell;
};

TEST_F(HelpMenu, TheEntriesComeFirstThenTheFixedItems)
{
    QStringList expected;
    for (const StringPair &entry : mdlLoad::Helps)
        expected << entry.First;
    expected << "-" << "Тестеры-сподвижники" << "Автор ждет..." << "О программе";
    EXPECT_EQ(shownItems(), expected);
    // Item 0 is a hidden template, so mnuHelp_File holds one more item than Helps, and item i
    // pairs with Helps[i] from 1 on.
    ASSERT_EQ(main()->mnuHelp_File.size(), mdlLoad::Helps.count() + 1) << "item i stands for entry i";
    for (int i = 1; i <= mdlLoad::Helps.count(); ++i)
        EXPECT_EQ(main()->mnuHelp_File[i]->isSeparator(), mdlLoad::Helps[i].First == "-") << i;
    EXPECT_FALSE(main()->mnuHelp_File[0]->isVisible()) << "the template stays hidden";
}

// A separator of the list looks like the fixed one above "Тестеры-сподвижники": a line, no caption.
TEST_F(HelpMenu, AListSeparatorIsALineLikeTheFixedOne)
{
    QMenu *menu = main()->mnuHelp;
    // The menu is popped up so that actionGeometry and grab give real on-screen sizes and pixels.
    menu->popup(main()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    const QRect fixed = menu->actionGeometry(main()->mnuHelp_Line1);
    // The fixed separator's image is the reference, and each list separator is compared with it
    // pixel for pixel.
    const QImage line = menu->grab(fixed).toImage();
    int separators = 0;
    for (int i = 1; i < main()->mnuHelp_File.size(); ++i) {
        QAction *item = main()->mnuHelp_File[i];
        if (!item->isSeparator())
            continue;
        ++separators;
        const QRect shown = menu->actionGeometry(item);
        EXPECT_EQ(shown.size(), fixed.size()) << i;
        EXPECT_EQ(menu->grab(shown).toImage(), line) << i;
        EXPECT_TRUE(item->text().isEmpty()) << "nothing for assistive technology to read either";
    }
    // This depends on the shipped help list containing at least two separators.
    EXPECT_GE(separators, 2) << "the shipped list has separators";
    menu->hide();
}

TEST_F(HelpMenu, ChoosingAnEntryOpensItsTarget)
{
    int guide = 0;
    // The loop keeps the last entry whose target is index.html.
    for (int i = 1; i <= mdlLoad::Helps.count(); ++i)
        if (mdlLoad::Helps[i].Second == "index.html")
            guide = i;
    ASSERT_GT(guide, 0) << "the shipped guide";
    main()->mnuHelp_File[guide]->trigger();
    ASSERT_EQ(shell.calls.size(), 1);
    // A plain file target is passed as a local-file URL inside the help folder.
    EXPECT_EQ(shell.calls[0].address, QUrl::fromLocalFile(folder.path("help/index.html")));
}

// An address goes to the shell as written, anything else is a file of the help folder; the scheme's
// letter case counts. A target that the desktop cannot open is reported by name.
TEST_F(HelpMenu, AnAddressIsOpenedAsWrittenAndAnyOtherTargetFromTheHelpFolder)
{
    struct Case {
        const char *target;
        bool address;
        bool opens;
    };
    const Case cases[] = {
        {"guide.html", false, true},
        {"http://a.example/", true, true},
        {"https://b.example/doc", true, true},
        {"ftp://c.example/", true, true},
        {"mailto:author@d.example?subject='Marrowin Vellicor 1.0'", true, true},
        {"HTTP://e.example/", false, true},
        {"Mailto:author@d.example", false, true},
        {"httpx.html", false, true},
        {"marrowin.chm", false, false},
        {"https://f.example/", true, false},
    };
    // The shipped list is replaced wholesale; TearDown clears it again.
    mdlLoad::Helps.clear();
    for (const Case &c : cases)
        mdlLoad::Helps.append({QStringLiteral("entry"), QString::fromUtf8(c.target)});
    for (int i = 1; i <= mdlLoad::Helps.count(); ++i) {
        // Helps is 1-based and cases is 0-based, hence i − 1.
        const Case &c = cases[i - 1];
        SCOPED_TRACE(c.target);
        shell.calls.clear();
        boxes.clear();
        // The fault is set only for targets that must fail, and reset to none for the rest.
        shell.fault = c.opens ? std::nullopt : std::optional(platform::shell::ShellFault::NoOpener);
        main()->mnuHelp_File_Click(i);
        const QString target = c.address ? QString::fromUtf8(c.target) : folder.path("help/") + c.target;
        ASSERT_EQ(shell.calls.size(), 1);
        EXPECT_EQ(shell.calls[0].file, target);
        EXPECT_EQ(shell.calls[0].kind, platform::shell::ShellKind::Open) << "a help page is never run";
        EXPECT_TRUE(shell.calls[0].parameters.isEmpty());
        EXPECT_TRUE(shell.calls[0].maximized);
        if (c.opens) {
            // Pending events are processed, so a late warning box would be caught before the check
            // that none appeared.
            QCoreApplication::processEvents();
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        // The failure is reported asynchronously, so the test waits up to 20 seconds for the box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000));
        EXPECT_EQ(boxes[0].title, "Предупреждение");
        EXPECT_TRUE(boxes[0].prompt.startsWith("Не удалось открыть " + target + ":\r\n"))
            << boxes[0].prompt.toStdString();
    }
}

// The real desktop's way, with what this system may lack: no opener at all, or one that finds no program
// for the page. Either is told in Russian, naming the page; the opener's failure once it has ended.
TEST_F(HelpMenu, AnEntryThatTheDesktopCannotOpenIsReported)
{
    const QString guide = folder.path("help/index.html");
    const struct {
        std::optional<int> exitCode;
        const char *reason;
    } cases[] = {
        {std::nullopt, "в системе нет программы xdg-open, которая открывает файлы и адреса в назначенных для них "
                       "программах (её устанавливает пакет xdg-utils)."},
        {3, "в системе не нашлось программы, которая его открывает."},
        {4, "программа, которая его открывает, сообщила об ошибке."},
        {1, "программа xdg-open сообщила об ошибке (код 1)."},
    };
    int entry = 0;
    for (int i = 1; i <= mdlLoad::Helps.count(); ++i)
        if (mdlLoad::Helps[i].Second == "index.html")
            entry = i;
    ASSERT_GT(entry, 0) << "the shipped guide";
    // Dropping the recorder's hook sends the call down the real desktop path, where FakeOpener
    // answers.
    platform::shell::SetShellHook(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        // A null exit code stands for the missing opener; the others are the exit codes it
        // returns.
        FakeOpener opener(c.exitCode);
        boxes.clear();
        main()->mnuHelp_File[entry]->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Предупреждение");
        EXPECT_EQ(boxes[0].buttons, platform::dialogs::vbExclamation);
        EXPECT_EQ(boxes[0].prompt, "Не удалось открыть " + guide + ":\r\n" + QString::fromUtf8(c.reason));
    }
}

// A link in a page window goes to the desktop too; one that cannot be opened is reported while the window
// is still up.
TEST_F(HelpMenu, ALinkOfAPageWindowThatCannotBeOpenedIsReportedOverIt)
{
    // panes collects the page panes created during the test; last() is the newest one.
    platform::pages::FakePagePanes panes;
    shell.fault = platform::shell::ShellFault::NoOpener;
    // The hook runs in place of the dialog's modal loop. It shows the window, clicks a link in its
    // pane, waits for the warning while the window is still up, and then closes it as cancelled.
    platform::dialogs::SetDialogHook([&](QDialog &window) {
        window.show();
        EXPECT_NE(panes.last(), nullptr);
        if (panes.last())
            panes.last()->ClickLink(QUrl("https://g.example/страница"), false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000));
        window.hide();
        return int(QDialog::Rejected);
    });
    main()->mnuHelp_Tester_Click();
    // The tester window is unloaded and its deferred deletion is run at once, so the counts below
    // are taken after it is gone.
    forms::frmTester.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shell.calls.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Не удалось открыть https://g.example/страница:\r\n"))
        << boxes[0].prompt.toStdString();
}

// Each opening of the menu shows which entries of help.ini can be opened now: an address always, a file
// of the help folder while it is there; separators are left as they are.
TEST_F(HelpMenu, OpeningTheMenuEnablesTheEntriesThatCanBeOpened)
{
    folder.write("help/guide.html", "<html></html>");
    QDir().mkpath(folder.path("help/pages"));
    // help.ini is written in the ANSI code page, one entry per line, with the target before '|'
    // and the caption after it.
    folder.write("setting/help.ini", platform::text::StringToAnsi(QStringLiteral("guide.html|Руководство\r\n"
                                                                                "missing.html|Пропавшая\r\n"
                                                                                "pages|Папка\r\n"
                                                                                "a line without a target\r\n"
                                                                                "http://a.example/|Сайт\r\n"
                                                                                "https://b.example/|Защищённый\r\n"
                                                                                "ftp://c.example/|Архив\r\n"
                                                                                "mailto:d@d.example|Письмо\r\n")));
    // The windows are reloaded so the menu is rebuilt from the new help.ini.
    UnloadProgramWindows();
    start();
    const QList<QAction *> &items = main()->mnuHelp_File;
    // The lookup returns the first action with the given caption, or null when there is none.
    const auto item = [&](const QString &caption) -> QAction * {
        for (QAction *action : items)
            if (action->text() == caption)
                return action;
        return nullptr;
    };
    // The separators, the one of the line without a target among them, are disabled beforehand.
    QList<QAction *> separators;
    for (int i = 1; i < items.size(); ++i)
        if (items[i]->isSeparator())
            separators.append(items[i]);
    ASSERT_EQ(separators.size(), 3);
    // Disabling the separators beforehand lets the check below show that opening the menu does not
    // touch them.
    for (QAction *separator : separators)
        separator->setEnabled(false);

    const auto opened = [&] {
        // Emitting aboutToShow runs the menu's check without showing the menu on screen.
        emit main()->mnuHelp->aboutToShow();
        QStringList enabled;
        for (const char *caption : {"Справка по программе", "Написать письмо автору", "Руководство", "Пропавшая",
                                    "Папка", "Сайт", "Защищённый", "Архив", "Письмо"}) {
            QAction *action = item(QString::fromUtf8(caption));
            EXPECT_NE(action, nullptr) << caption;
            if (action && action->isEnabled())
                enabled << QString::fromUtf8(caption);
        }
        return enabled;
    };
    EXPECT_EQ(opened(), QStringList({"Справка по программе", "Написать письмо автору", "Руководство", "Сайт",
                                     "Защищённый", "Архив", "Письмо"}))
        << "a missing file and a folder cannot be opened";
    for (QAction *separator : separators)
        EXPECT_FALSE(separator->isEnabled()) << "a separator is left alone";

    // The files are swapped between two openings, so which entries are enabled must follow the
    // help folder as it is at each opening.
    QFile::remove(folder.path("help/guide.html"));
    folder.write("help/missing.html", "<html></html>");
    EXPECT_EQ(opened(), QStringList({"Справка по программе", "Написать письмо автору", "Пропавшая", "Сайт",
                                     "Защищённый", "Архив", "Письмо"}))
        << "the files as they are when the menu opens";
}

} // namespace
