/*
 * Tests the tag bar of the main window: the tabs of tag groups, the toolbar built from the chosen
 * group, and what its buttons do when clicked. The TagBar fixture runs on a loaded program and
 * catches shell calls in a list through a hook, so command buttons can be checked without starting
 * anything. ShowGroup replaces the global Panels with one group and rebuilds the bar, and
 * AddButton appends entries to the global Buttons table. The TagBarStart fixture writes
 * setting.ini before a full start, so the stored tab and the panel's visibility can be checked.
 * Tests that restart within one case call TearDown and then SetUp between rounds.
 */
#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadButtons.h"
#include "app/core/mdlLoadStart.h"
#include "app/core/mdlLoadTegs.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileOpen.h"
#include "app/mainwindow/frmMain.h"
#include "platform/editor/Editor.h"
#include "platform/shell/Shell.h"
#include "platform/widgets/TabStrip.h"
#include "platform/widgets/ToolBar.h"
#include "tests/LoadedProgram.h"
#include "tests/ProgramStart.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using mdlLoad::Buttons;
using mdlLoad::Panels;
using mdlLoad::TegButton;

namespace {

// Builds a group keyed "p<number>" and titled "Группа <number>", with the ids as its Items in
// order; for example, Group(1, {13, 0}) gives key "p1" with Items 13 and 0.
NamedList Group(int number, const QList<qint32> &ids)
{
    NamedList group{QStringLiteral("p%1").arg(number), QStringLiteral("Группа %1").arg(number), {}};
    for (const qint32 id : ids)
        group.Items.append(id);
    return group;
}

// The bar's positions run from 1 through Count, so the list comes out in bar order.
QStringList KeysOf(const ToolBar &bar)
{
    QStringList keys;
    for (int j = 1; j <= bar.Count(); ++j)
        keys << bar.Key(j);
    return keys;
}

// The position on the bar of the button with this key; 0 when the bar has none.
int PositionOf(const ToolBar &bar, const QString &key)
{
    // indexOf is 0-based and gives -1 when the key is absent, so adding one turns that into the
    // bar's 1-based position, or 0.
    return int(KeysOf(bar).indexOf(key)) + 1;
}

// The program loaded on the shipped data, with the desktop's shell calls recorded instead of made.
class TagBar : public LoadedProgram {
protected:
    // The hook is set only after the base SetUp, so the load itself is not recorded; it returns an
    // empty optional, meaning no ShellFault, for every call.
    void SetUp() override
    {
        LoadedProgram::SetUp();
        platform::shell::SetShellHook([this](const platform::shell::ShellCall &call) {
            calls.append(call);
            return std::optional<platform::shell::ShellFault>();
        });
    }

    // The lambda captures this, so the hook is cleared before teardown to keep later shell calls
    // from writing into a fixture that is gone.
    void TearDown() override
    {
        platform::shell::SetShellHook(nullptr);
        LoadedProgram::TearDown();
    }

    // Dereferences tlbTegs directly, so it needs the main window to be loaded.
    ToolBar &bar() const { return *main()->tlbTegs; }

    // A tag group of its own under the tab p1, shown on the bar.
    void ShowGroup(const QList<qint32> &ids)
    {
        // Clearing first makes p1 the only tab the bar can be filled from.
        Panels.clear();
        Panels.append(Group(1, ids));
        mdlLoad::FillTegsToolbar(QStringLiteral("p1"));
    }

    // Only the id and the three texts are set; every other field keeps TegButton's default. In
    // these tests Text1 is a program or an address, Text2 is "%e", and Text3 "1" passes the
    // document's path, "0" passes nothing and "2" runs nothing.
    int AddButton(qint32 id, const QString &text1, const QString &text2, const QString &text3)
    {
        TegButton button;
        button.Id = id;
        button.Text1 = text1;
        button.Text2 = text2;
        button.Text3 = text3;
        return Buttons.append(button);
    }

    void Click(const QString &key)
    {
        // An ASSERT in a void helper returns only from the helper, so a missing key fails the test
        // but the caller carries on.
        const int position = PositionOf(bar(), key);
        ASSERT_GT(position, 0) << key.toStdString();
        bar().Click(position);
    }

    // Opens a file with `text` as the active document.
    frmContent *OpenText(const QString &name, const QByteArray &text)
    {
        // The file goes into the fixture's folder, and the document that is active after opening
        // is returned.
        const QString path = folder.write(name, text);
        EXPECT_TRUE(mdlFile::OpenDocumentFile(path, mdlLibrary::GetFileName(path), 0, 0));
        return document(main()->ActiveFileIndex);
    }

    // Every shell call since SetUp, in the order it was made.
    QList<platform::shell::ShellCall> calls;
};

// Ids 13 and 100 get "m" keys, ids 101 and above get "u", and 0 gets "s" followed by its 1-based
// position in the group's ids. That position counts a dropped negative id, so in {101, -1, 0, 102}
// the 0 becomes "p1s3".
TEST_F(TagBar, ButtonKeysFollowTheGroupsIds)
{
    const struct Case {
        QList<qint32> ids;
        QStringList keys;
    } cases[] = {
        {{13, 0, 105}, {"p1m13", "p1s2", "p1u105"}},
        {{100, 101}, {"p1m100", "p1u101"}},
        {{0, 101, 0}, {"p1s1", "p1u101", "p1s3"}},
        // A negative id gets no button; the rest keep their order and their keys.
        {{101, -1, 0, 102}, {"p1u101", "p1s3", "p1u102"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        ShowGroup(c.ids);
        EXPECT_EQ(KeysOf(bar()), c.keys);
        // Only separator keys contain 's', so each position must be a separator exactly when its
        // key has one.
        for (int j = 1; j <= bar().Count(); ++j)
            EXPECT_EQ(bar().IsSeparator(j), bar().Key(j).contains(u's')) << bar().Key(j).toStdString();
    }
}

// Filling p1 a second time still gives three keys, not six. p2 is absent from Panels, so filling
// it empties the bar.
TEST_F(TagBar, ABarIsRebuiltNotAddedToAndAnUnknownTabLeavesItEmpty)
{
    ShowGroup({101, 0, 102});
    mdlLoad::FillTegsToolbar(QStringLiteral("p1"));
    EXPECT_EQ(KeysOf(bar()), QStringList({"p1u101", "p1s2", "p1u102"}));
    mdlLoad::FillTegsToolbar(QStringLiteral("p2"));
    EXPECT_EQ(bar().Count(), 0);
}

TEST_F(TagBar, ButtonsShowTheLastEntrysPictureAndToolTip)
{
    // Needs a shipped entry for 101 past index 1; a copy of it is appended with picture 2 and a
    // new tooltip, so id 101 then has two entries.
    const int shipped = mdlLoad::FindTegIndex(101);
    ASSERT_GT(shipped, 1);
    TegButton later = Buttons[shipped];
    later.ImageIndex = 2;
    later.ToolTip = QStringLiteral("Позднее описание");
    Buttons.append(later);
    ShowGroup({13, 101, 999});

    const ImageList &pictures = main()->imgPanel;
    // Equal cacheKey values mean the bar shows the same pixmap that imgPanel holds.
    EXPECT_EQ(bar().Picture(1).cacheKey(), pictures.Icon(1).cacheKey()) << "the built-in button's picture";
    EXPECT_EQ(bar().Picture(2).cacheKey(), pictures.Icon(2).cacheKey());
    EXPECT_EQ(bar().ToolTip(2), "Позднее описание");
    EXPECT_TRUE(bar().Picture(3).isNull()) << "an id without entry has a button all the same";
    EXPECT_EQ(bar().ToolTip(3), "");
}

TEST_F(TagBar, AButtonWrapsTheSelectionOfTheActiveDocument)
{
    // The selection {0, 4, 0, 8} covers "word" in "one word here". Button 101 wraps it in
    // <b>..</b>, while 13, the separator and 999 leave the text alone and make no shell call.
    ShowGroup({13, 0, 101, 999});
    frmContent *page = OpenText("page.html", "one word here");
    ASSERT_NE(page, nullptr);
    page->txtContent->SetSel({0, 4, 0, 8});

    Click("p1u101");
    EXPECT_EQ(page->txtContent->Text(), "one <b>word</b> here");
    for (const char *key : {"p1m13", "p1s2", "p1u999"}) {
        Click(key);
        EXPECT_EQ(page->txtContent->Text(), "one <b>word</b> here") << key;
    }
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TagBar, AButtonDoesNothingWithoutADocument)
{
    // /usr/bin/true would be runnable, so an empty calls list shows the command button itself did
    // nothing without a document.
    AddButton(301, "/usr/bin/true", "%e", "1");
    ShowGroup({101, 301});
    Click("p1u101");
    Click("p1u301");
    EXPECT_EQ(mdlFile::DocumentCount(), 0);
    EXPECT_EQ(main()->ActiveFileIndex, 0);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TagBar, ACommandButtonStartsItsProgramWithTheDocumentsPathAsOneArgument)
{
    // The blank in the folder name checks that the path is passed as one whole argument.
    const QString tool = folder.write("my tools/check page", "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    AddButton(301, tool, "%e", "1");
    AddButton(302, "http://example.org/check", "%e", "0");
    AddButton(303, tool, "%e", "2");
    AddButton(304, tool, "%e", "0");
    ShowGroup({301, 302, 303, 304});
    frmContent *page = OpenText("my site/index page.html", "<p>text</p>");
    ASSERT_NE(page, nullptr);
    const QString path = record(main()->ActiveFileIndex).Path;

    Click("p1u301");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, platform::shell::ShellKind::Start) << "the only calls that may start a program";
    EXPECT_EQ(calls[0].file, tool);
    EXPECT_EQ(calls[0].program, tool);
    EXPECT_EQ(calls[0].parameters, path) << "blanks and all, one argument";
    EXPECT_FALSE(calls[0].maximized);

    // An http address is recorded as an address with empty parameters and a maximized window.
    Click("p1u302");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].address, QUrl("http://example.org/check"));
    EXPECT_EQ(calls[1].parameters, "");
    EXPECT_TRUE(calls[1].maximized);

    Click("p1u303");
    EXPECT_EQ(calls.size(), 2) << "a third text other than 0 and 1 runs nothing";

    Click("p1u304");
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[2].kind, platform::shell::ShellKind::Start);
    EXPECT_EQ(calls[2].program, tool) << "a program button without the document's path runs the program";
    EXPECT_EQ(calls[2].parameters, "");
    EXPECT_EQ(page->txtContent->Text(), "<p>text</p>") << "a command button inserts nothing";

    // An unsaved new document has no path, so the button with mode "1" makes no call.
    mdlFile::NewDocumentEmpty("new", "html", "HTML", false);
    Click("p1u301");
    EXPECT_EQ(calls.size(), 3) << "a new document has no path to give";
}

// The real starts: a button whose program cannot start is reported, naming the program and why.
TEST_F(TagBar, AButtonWhoseProgramCannotStartIsReported)
{
    // Marked executable, but no program that the system can run.
    const QString broken = folder.write("my tools/broken tool", "not a program\n");
    QFile::setPermissions(broken, QFile::permissions(broken) | QFileDevice::ExeOwner);
    const QString missing = folder.path("my tools/no such tool");
    AddButton(301, missing, "%e", "1");
    AddButton(302, broken, "%e", "1");
    ShowGroup({301, 302});
    ASSERT_NE(OpenText("page.html", "<p>text</p>"), nullptr);
    // Clearing the hook sends these clicks to the real shell. The report arrives as a message box,
    // which qWaitFor polls the event loop for, for up to 20 seconds.
    platform::shell::SetShellHook(nullptr);

    const struct {
        const char *key;
        QString program;
        const char *reason;
    } cases[] = {{"p1u301", missing, "такой программы нет."}, {"p1u302", broken, "её не удалось запустить."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        boxes.clear();
        Click(QString::fromLatin1(c.key));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Предупреждение");
        EXPECT_EQ(boxes[0].prompt,
                  "Не удалось запустить программу " + c.program + ":\r\n" + QString::fromUtf8(c.reason));
    }
}

TEST_F(TagBar, ChoosingATabRecordsItAndRebuildsTheBar)
{
    // Panels and Items are read from index 1, while tabText takes Qt's 0-based index, so
    // tabText(1) is tab 2 and carries the title of Panels[2].
    ASSERT_GE(main()->tbsTegs->Count(), 3);
    EXPECT_EQ(main()->tbsTegs->Count(), Panels.count());
    EXPECT_EQ(main()->tbsTegs->Key(2), "p2");
    EXPECT_EQ(main()->tbsTegs->tabText(1), Panels[2].Title);

    // Choosing tab 3 stores 3 in PanelButtons and fills the bar with Panels[3]'s items, so the
    // first key is "p3u" followed by the first item's id.
    main()->tbsTegs->Select(3);
    EXPECT_EQ(mdlLoad::PanelButtons, 3);
    ASSERT_EQ(bar().Count(), Panels[3].Items.count());
    EXPECT_EQ(bar().Key(1), QStringLiteral("p3u%1").arg(Panels[3].Items[1]));

    // Before the start has finished a tab change records nothing and builds nothing.
    mdlLoad::ProgramLoaded = false;
    // Refilling the tabs with ProgramLoaded false and then choosing tab 2 must leave PanelButtons
    // at 3 and the bar empty.
    mdlLoad::FillTegsTabs();
    main()->tbsTegs->Select(2);
    EXPECT_EQ(mdlLoad::PanelButtons, 3);
    EXPECT_EQ(bar().Count(), 0);
}

// The whole start of a first copy, run by the main window's load handler, on a program folder of its own.
class TagBarStart : public ProgramStart {
protected:
    frmMain *Start(const QByteArray &settings)
    {
        // The settings use \r\n line ends, and the caller's sections follow the start_program
        // section.
        folder.write("setting.ini", "[start_program]\r\nfile_creat=False\r\n" + settings);
        return start();
    }
};

TEST_F(TagBarStart, TheTabSelectedAtTheLastExitComesBackWithItsButtons)
{
    const struct Case {
        const char *stored;
        int tab;
    } cases[] = {{"3", 3}, {"99", 1}, {"0", 1}};
    for (const Case &c : cases) {
        frmMain *main = Start(QByteArray("[position]\r\npanel_buttons=") + c.stored + "\r\n");
        EXPECT_EQ(main->tbsTegs->SelectedPosition(), c.tab) << c.stored;
        EXPECT_EQ(mdlLoad::PanelButtons, c.tab) << c.stored;
        ASSERT_GT(main->tlbTegs->Count(), 0) << c.stored;
        EXPECT_TRUE(main->tlbTegs->Key(1).startsWith(QStringLiteral("p%1u").arg(c.tab))) << c.stored;
        TearDown();
        SetUp();
    }
}

TEST_F(TagBarStart, AChosenTabIsStoredAndRestoredAtTheNextStart)
{
    frmMain *main = Start({});
    // The tab is saved and the windows unloaded, and PanelButtons is reset to 1, so only the saved
    // file can bring tab 4 back when MDIForm_Load runs again on the same frmMain.
    main->tbsTegs->Select(4);
    ASSERT_TRUE(mdlLoad::SaveSettingIni(mdlLoad::SettingIni));
    UnloadProgramWindows();
    mdlLoad::PanelButtons = 1;

    main = forms::frmMain.get();
    main->MDIForm_Load();
    EXPECT_EQ(main->tbsTegs->SelectedPosition(), 4);
    EXPECT_EQ(main->tlbTegs->Count(), Panels[4].Items.count());
}

TEST_F(TagBarStart, ThePanelShowsAtStartWhenTheSettingsSaySo)
{
    for (const bool shown : {true, false}) {
        // Without the command bars, the tag panel alone decides whether the top bar shows.
        frmMain *main = Start(shown ? "[view_panel]\r\nstandart=False\r\ntegs=True\r\n"
                                    : "[view_panel]\r\nstandart=False\r\ntegs=False\r\n");
        EXPECT_EQ(main->picMain->isVisible(), shown);
        EXPECT_EQ(main->tbsTegs->isVisible(), shown);
        EXPECT_EQ(main->tlbTegs->isVisible(), shown);
        // Posted layout events are delivered before the tabs' height is compared with their size
        // hint.
        QCoreApplication::sendPostedEvents();
        // The tabs come after the panel was switched on, and still get their room.
        if (shown) {
            EXPECT_EQ(main->tbsTegs->height(), main->tbsTegs->sizeHint().height());
        }
        // ShowTegsPanel flips the panel, and with the command bars off the top bar's visibility
        // follows it alone.
        main->ShowTegsPanel(!shown);
        EXPECT_EQ(main->picMain->isVisible(), !shown) << "the top bar holds no other bar";
        EXPECT_EQ(main->tlbTegs->isVisible(), !shown);
        TearDown();
        SetUp();
    }
}

} // namespace
