/*
 * Tests the work panel's file browser: a drive combo, a folder tree and a file list that should
 * always show one path, plus the code-page and file-type lists beside them. The fixture's helpers
 * act as a user would. showFolder sets mdlLoad::PathOpen and syncs the window, choose sets an
 * index and emits activated, and doubleClick acts on the file list. Most tests compare paths()
 * with three equal entries and check PathOpen separately, because browsing the panel and choosing
 * the open folder are different things. Message boxes are checked through the fixture's boxes
 * list.
 */
#include "app/core/mdlLoadCodes.h"
#include "app/core/mdlLoadStart.h"
#include "app/dialogs/DialogLists.h"
#include "app/dialogs/frmFileOpen.h"
#include "app/dialogs/frmFileSave.h"
#include "app/documents/mdlFileLimit.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/PictureBox.h"
#include "tests/CaseNames.h"
#include "tests/FileListClicks.h"
#include "tests/ShownTip.h"
#include "tests/SparseFile.h"
#include "tests/TempMountRoots.h"
#include "tests/mainwindow/WorkPanelFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

namespace dialogs = platform::dialogs;

// The helpers are static and reach the window through main(), so lambdas in the tests and the
// parameterised FileOpening fixture can call them directly.
class FilePanel : public WorkPanelFixture {
protected:
    // The three controls' paths: drive combo, folder tree, file list.
    static QStringList paths()
    {
        return {main()->cmbDrive->Path(), main()->trvDir->Path(), main()->lstDirFiles->Path()};
    }

    // PathOpen is set first and then synced, so the panel follows the open folder; a test that
    // must keep PathOpen apart from the panel calls cmbDrive->SetPath instead.
    static void showFolder(const QString &path)
    {
        mdlLoad::PathOpen = path;
        main()->SyncFilePanelPath();
    }

    // This may return null; listed() checks for that in its loop condition and then gives an empty
    // list.
    static QAbstractItemView *listView() { return ListView(main()->lstDirFiles->Widget()); }
    static QStringList listed()
    {
        QStringList names;
        QAbstractItemView *view = listView();
        // Only column 0's display text is read, row by row, so the names come out in the model's
        // row order.
        for (int row = 0; view && row < view->model()->rowCount(); ++row)
            names << view->model()->index(row, 0).data().toString();
        return names;
    }
    static void doubleClick(const QString &name) { DoubleClickFile(main()->lstDirFiles->Widget(), name); }

    // Chooses entry `index` of a list as the user does.
    static void choose(QComboBox *list, int index)
    {
        // Setting the index alone does not emit activated. Emitting it by hand runs the handlers
        // that react only to user choices, and the tests rely on that to tell a user's choice from
        // a programmatic fill.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The position of a code page in the panel's code-page lists (the heading is 0).
    static int codeItem(const QString &shortName)
    {
        // Codes is indexed from 1, and the list positions after the heading match it; a title
        // found at Codes[3] is list item 3. If no title matches, -1 is returned, which leaves a
        // list with no current item.
        for (int i = 1; i <= mdlLoad::Codes.count(); ++i)
            if (mdlLoad::Codes[i].Title == shortName)
                return i;
        return -1;
    }
};

// Choosing item 1, the root "/", moves all three controls, while PathOpen keeps the folder shown
// before: picking a drive only browses.
TEST_F(FilePanel, ADriveChosenInTheComboMovesTreeAndListButNotTheOpenFolder)
{
    const QString deep = folder("a/b");
    showFolder(deep);
    ASSERT_EQ(paths(), QStringList({deep, deep, deep}));

    auto *box = main()->cmbDrive->Widget()->findChild<QComboBox *>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->itemText(1), "/");
    choose(box, 1);
    EXPECT_EQ(paths(), QStringList({"/", "/", "/"}));
    EXPECT_EQ(mdlLoad::PathOpen, deep);
}

// The panel is as narrow as it starts; the pointer resting on a list whose entry it clips shows the entry
// whole, and on one whose entry fits shows nothing.
TEST_F(FilePanel, AnEntryTooWideForItsListShowsWholeInTheTip)
{
    auto *drives = main()->cmbDrive->Widget()->findChild<QComboBox *>();
    ASSERT_NE(drives, nullptr);
    // entry finds an item by a substring of its text, chooses it, and returns the full text the
    // combo then shows, which the tip must repeat exactly.
    const auto entry = [](QComboBox *list, const QString &text) {
        const int index = list->findText(text, Qt::MatchContains);
        EXPECT_GE(index, 0) << text.toStdString();
        choose(list, index);
        return list->currentText();
    };
    // Both names are wider than the narrow starting panel. The second also holds tag-like text, so
    // a tip rendered as rich text would not equal the combo's text.
    const QString deep = folder("Сайт о путешествиях по Золотому кольцу");
    const QString markup = folder("<b>Сайт</b> о путешествиях<br>по Золотому кольцу");
    struct Case {
        const char *name;
        QComboBox *list;
        std::function<QString()> show; // chooses the entry, gives its whole text
        // When true, a tip is expected and must carry the whole text; when false, no tip may
        // appear at all.
        bool clipped;
    } cases[] = {
        {"a long code page", main()->cmbCode, [&] { return entry(main()->cmbCode, "Кириллица (Windows-1251)"); }, true},
        {"the other code page list", main()->cmbCode2, [&] { return entry(main()->cmbCode2, "Кириллица (Windows-1251)"); }, true},
        {"the computer", drives, [&] { return entry(drives, "Мой компьютер"); }, true},
        {"a long folder name", drives, [&] { showFolder(deep); return drives->currentText(); }, true},
        {"a folder named like markup", drives, [&] { showFolder(markup); return drives->currentText(); }, true},
        {"a short file type", main()->cmbFilter, [&] { return entry(main()->cmbFilter, "HTML"); }, false},
        {"a drive", drives, [&] { return entry(drives, "/"); }, false},
    };
    for (const Case &c : cases) {
        const QString whole = c.show();
        ASSERT_TRUE(c.list->isVisible()) << c.name;
        // Any tip left by the previous case is hidden and waited out, so isVisible below reflects
        // only this case's event.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = c.list->rect().center();
        // A synthetic ToolTip help event at the list's centre stands in for the resting pointer;
        // sendEvent delivers it synchronously.
        QHelpEvent rest(QEvent::ToolTip, at, c.list->mapToGlobal(at));
        QApplication::sendEvent(c.list, &rest);
        EXPECT_EQ(QToolTip::isVisible(), c.clipped) << c.name;
        if (c.clipped) {
            EXPECT_EQ(ShownTipText(), whole) << c.name;
        }
    }
    // The last tip is hidden so it cannot leak into the next test.
    QToolTip::hideText();
}

// The pointer resting on a file whose name looks like markup shows the name as it stands.
TEST_F(FilePanel, TheTipOfAFileNamedLikeMarkupShowsTheName)
{
    const QString name = QStringLiteral("<i>страница<br>новая.html");
    files.write(QStringLiteral("site/") + name, "<p>");
    showFolder(folder("site"));
    QAbstractItemView *view = listView();
    ASSERT_NE(view, nullptr);
    // match searches from row 0 for the exact display text and stops at one hit; on failure, the
    // message lists every shown name joined by '|'.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << listed().join(u'|').toStdString();
    QToolTip::hideText();
    const QPoint at = view->visualRect(found.first()).center();
    // The event goes to the viewport, with the point taken from visualRect in viewport
    // coordinates, because an item view receives help events there.
    QHelpEvent rest(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &rest);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(ShownTipText(), name);
    QToolTip::hideText();
}

// An empty expected path stands for the computer level above the drive roots.
TEST_F(FilePanel, FolderUpClimbsToTheParentAndFromADriveRootToTheComputer)
{
    const QString a = folder("a");
    const QString mount = folder("mount");
    // While mounts lives, which is to the end of the test, mount is treated as a drive root, as
    // the case mount → "" shows.
    const TempMountRoots mounts({mount});
    struct Case {
        QString from, to;
    };
    // A top-level test folder climbs to the temporary root, written with a trailing slash.
    const Case cases[] = {
        {folder("a/b"), a},
        {a, files.path() + u'/'},
        {"/", ""},
        {"/proc/", "/"}, // a system mount is a folder of "/", not a drive
        {"/usr/", "/"},
        {mount, ""},
        {folder("mount/inner"), mount},
    };
    main()->cmbDrive->SetPath(mount);
    const auto *box = main()->cmbDrive->Widget()->findChild<QComboBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->currentText().contains(mount)) << "MwFSO shows the mount root as a drive, not as a folder";
    for (const auto &[from, to] : cases) {
        // open holds the same value as PathOpen, so the check after the climb shows that going up
        // never moves the open folder.
        const QString open = mdlLoad::PathOpen = folder("elsewhere");
        main()->cmbDrive->SetPath(from);
        ASSERT_EQ(main()->cmbDrive->Path(), from);
        // The handler is called with the button key directly, as the toolbar would call it.
        main()->tlbPathUp_ButtonClick("updir");
        EXPECT_EQ(paths(), QStringList({to, to, to})) << from.toStdString();
        EXPECT_EQ(mdlLoad::PathOpen, open);
    }
}

// Unlike choosing a drive, following a folder by double-click also sets PathOpen.
TEST_F(FilePanel, ADoubleClickedFolderIsFollowedAndBecomesTheOpenFolder)
{
    const QString inner = folder("top/inner");
    const QString top = folder("top");
    showFolder(top);
    doubleClick("inner");
    EXPECT_EQ(paths(), QStringList({inner, inner, inner}));
    EXPECT_EQ(mdlLoad::PathOpen, inner);
}

// from and to are resolved to list positions by FileOpening::item; text is the editor content
// expected after opening.
struct OpenCase {
    const char *what;
    const char *from; // short name of the file's code page; "" the heading, "none" no choice
    const char *to;
    const char *text; // UTF-8
};

// Google Test calls this to print a parameter, so a failure names the case by its what text alone.
void PrintTo(const OpenCase &c, std::ostream *out)
{
    casenames::Print(out, c.what);
}

class FileOpening : public FilePanel, public testing::WithParamInterface<OpenCase> {
protected:
    int item(const char *shortName) const
    {
        const QString name = QLatin1String(shortName);
        // As a trace, "" gives 0 (the heading), "none" gives -1 (no current item), and "KOI" gives
        // codeItem("KOI").
        return name.isEmpty() ? 0 : name == u"none" ? -1 : codeItem(name);
    }
};

TEST_P(FileOpening, ADoubleClickedFileOpensWithThePanelsCodePages)
{
    const QString dir = folder("texts");
    // The bytes are written raw, so the text the editor shows depends only on the two code pages
    // chosen.
    files.write("texts/koi.html", QByteArray::fromHex("f0d2c9d7c5d4"));
    showFolder(dir);
    main()->cmbCode->setCurrentIndex(item(GetParam().from));
    main()->cmbCode2->setCurrentIndex(item(GetParam().to));
    doubleClick("koi.html");

    ASSERT_GE(main()->ActiveFileIndex, 1);
    // dir + "koi.html" forms the path only because folder() returns the folder with its trailing
    // separator.
    EXPECT_EQ(record(main()->ActiveFileIndex).Path, dir + "koi.html");
    EXPECT_EQ(document(main()->ActiveFileIndex)->txtContent->Text(), QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(boxes.isEmpty());
}

// The heading case and the no-choice case expect the same text: in both, the file is shown as
// stored, without recoding.
INSTANTIATE_TEST_SUITE_P(
    WorkPanel, FileOpening,
    testing::Values(OpenCase{"recoded from KOI8-R into Windows-1251", "KOI", "WIN", "Привет"},
                    OpenCase{"both headings: as the file holds it", "", "", "рТЙЧЕФ"},
                    OpenCase{"no choice at all: as the file holds it", "none", "none", "рТЙЧЕФ"}),
    casenames::Named(&OpenCase::what));

TEST_F(FilePanel, AnOpenFileIsActivatedAndMovedToTheEndOfTheRecentFiles)
{
    const QString dir = folder("texts");
    const QString first = files.write("texts/first.html", "one");
    const QString second = files.write("texts/second.html", "two");
    // Both files are opened directly, so the second becomes active at index 2.
    mdlFile::OpenDocumentFile(first, "first.html", 0, 0);
    mdlFile::OpenDocumentFile(second, "second.html", 0, 0);
    ASSERT_EQ(main()->ActiveFileIndex, 2);
    // This edit would be lost if the file were read again, so finding it after the double-click
    // shows that the already-open document was only activated.
    document(1)->txtContent->SetText("changed here");

    showFolder(dir);
    doubleClick("first.html");
    EXPECT_EQ(main()->ActiveFileIndex, 1);
    EXPECT_EQ(mdlFile::CountOpenDocuments(), 2);
    EXPECT_EQ(document(1)->txtContent->Text(), "changed here") << "not read again";
    // Magazine is 1-based, so count() indexes the newest entry. Its Second followed by First
    // rebuilds the full path, the folder plus "first.html".
    const StringPair &newest = mdlLoad::Magazine[mdlLoad::Magazine.count()];
    EXPECT_EQ(newest.Second + newest.First, first);
}

TEST_F(FilePanel, AFileThatCannotBeReadIsReported)
{
    // The handler is called directly with a path that was never written, bypassing the list.
    main()->lstDirFiles_ItemDblClick(files.path("gone.html"), 4);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Ошибка чтения");
    EXPECT_EQ(boxes[0].prompt, mdlLoad::CannotOpenMessage("gone.html"));
    EXPECT_EQ(mdlFile::CountOpenDocuments(), 0);
}

// A double-click on a file too large to open, laid out sparse: it is refused before any of it is read, and
// the document that was open stays as it was, unsaved text and all.
TEST_F(FilePanel, AFileLargerThanTheLimitIsRefusedAndTheOpenDocumentStays)
{
    // qint64(2) << 30 is 2,147,483,648 bytes; the shift is done in 64 bits so it cannot overflow
    // an int.
    constexpr qint64 size = qint64(2) << 30;
    const QString dir = folder("large");
    ASSERT_FALSE(WriteSparse(files, "large/big.html", size).isEmpty());
    ASSERT_NE(newDocument(), nullptr);
    const int unsaved = main()->ActiveFileIndex;
    type(unsaved, QStringLiteral("несохраненный текст"));
    // The recent-file count is noted before the double-click, so the refusal can be shown to add
    // nothing.
    const int remembered = mdlLoad::Magazine.count();

    showFolder(dir);
    doubleClick("big.html");

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, mdlFile::TooLargeMessage(dir + "big.html", size));
    EXPECT_EQ(boxes[0].title, "Ошибка чтения");
    EXPECT_EQ(mdlFile::CountOpenDocuments(), 1);
    EXPECT_EQ(main()->ActiveFileIndex, unsaved);
    EXPECT_EQ(document(unsaved)->txtContent->Text(), QStringLiteral("несохраненный текст"));
    // NewChanged shows that the unsaved new document was neither replaced nor marked as saved.
    EXPECT_EQ(record(unsaved).State, mdlFile::DocumentState::NewChanged);
    EXPECT_EQ(mdlLoad::Magazine.count(), remembered) << "a refused file is not a recent file";
}

TEST_F(FilePanel, OnlyTheUsersChoiceIsStoredAndTheHeadingBringsTheStoredChoiceBack)
{
    // The stored choice is a position counted without the heading. After the heading is inserted
    // at 0, stored "2" is list item 3, which choosing the heading brings back below.
    mdlLoad::Code1Main = "2";
    mdlLoad::FillCodeCombo(main()->cmbCode, "- ");
    main()->cmbCode->insertItem(0, "КОДИРОВКА ФАЙЛА:");
    // Filling and inserting leave no current item, and the stored value stays untouched.
    EXPECT_EQ(main()->cmbCode->currentIndex(), -1);
    EXPECT_EQ(mdlLoad::Code1Main, "2") << "filling the list is no choice";

    choose(main()->cmbCode, 0);
    EXPECT_EQ(main()->cmbCode->currentIndex(), 3);
    EXPECT_EQ(mdlLoad::Code1Main, "2");
    choose(main()->cmbCode, 1);
    // Choosing list item 1 stores "0", one less than the list position, because the heading takes
    // position 0.
    EXPECT_EQ(mdlLoad::Code1Main, "0");

    // The file types: the last one lists every file; the heading keeps it and its pattern.
    const QString dir = folder("mixed");
    files.write("mixed/page.html", "p");
    files.write("mixed/note.txt", "n");
    showFolder(dir);
    // The starting file type lists only the .html file here.
    EXPECT_EQ(listed(), QStringList({"page.html"}));
    const int all = main()->cmbFilter->count() - 1;
    choose(main()->cmbFilter, all);
    // The same offset holds for file types: the last list item, all, is stored as all − 1.
    EXPECT_EQ(mdlLoad::FilterMain, QString::number(all - 1));
    choose(main()->cmbFilter, 0);
    EXPECT_EQ(main()->cmbFilter->currentIndex(), all);
    EXPECT_EQ(listed(), QStringList({"note.txt", "page.html"}));
}

TEST_F(FilePanel, OpenSaveAsAndInsertPointThePanelAtTheFolderTheDialogsLeave)
{
    // Save As and Save Copy both go through frmFileSave; Open and Insert go through frmFileOpen.
    const struct {
        const char *dialog;
        std::function<void()> command;
    } commands[] = {{"frmFileOpen", [] { main()->mnuFile_Open_Click(); }},
                    {"frmFileSave", [] { main()->mnuFile_SaveAs_Click(); }},
                    {"frmFileSave", [] { main()->mnuFile_SaveCopy_Click(); }},
                    {"frmFileOpen", [] { main()->mnuServis_FileInset_Click(); }}};
    // A document is open so that the save commands and Insert have something to act on.
    newDocument("text");
    // Every folder is there before the tree first reads their parent.
    const QString start = folder("start");
    for (int round = 1; round <= 4; ++round)
        folder(QStringLiteral("chosen%1").arg(round));
    int round = 0;
    for (const auto &[dialog, command] : commands) {
        showFolder(start);
        const QString chosen = folder(QStringLiteral("chosen%1").arg(++round));
        QStringList shown;
        // The dialog, cancelled, leaves another folder and another code page behind.
        dialogs::SetDialogHook([&](QDialog &window) {
            shown << QString::fromLatin1(window.metaObject()->className());
            mdlLoad::PathOpen = chosen;
            // round % 2 alternates the stored code page between "1" and "0" from one round to the
            // next.
            mdlLoad::Code1Main = QString::number(round % 2);
            return int(QDialog::Rejected);
        });
        // The hook takes the place of the modal run, so the command returns synchronously with the
        // folder and code page left behind.
        command();
        EXPECT_EQ(shown, QStringList({QLatin1String(dialog)})) << round;
        EXPECT_EQ(paths(), QStringList({chosen, chosen, chosen})) << round;
        if (QLatin1String(dialog) == u"frmFileOpen") {
            // Only the open dialogs bring the code page back: stored k shows as list item k + 1.
            // Round 1 stores "1" and expects item 2; round 4 stores "0" and expects item 1.
            EXPECT_EQ(main()->cmbCode->currentIndex(), round % 2 + 1) << round;
        }
    }
}

TEST_F(FilePanel, WithoutADocumentInsertStillBringsThePanelInStep)
{
    const QString chosen = folder("chosen");
    const QString start = folder("start");
    showFolder(start);
    // PathOpen is changed behind the panel's back, so only the Insert command can bring the three
    // controls to it.
    mdlLoad::PathOpen = chosen;
    main()->mnuServis_FileInset_Click();
    EXPECT_EQ(paths(), QStringList({chosen, chosen, chosen}));
}

TEST_F(FilePanel, TheStartRestoresTheSplitAndShowsTheCommandLineFilesFolder)
{
    const QString dir = folder("site");
    const QString page = files.write("site/index.html", "<p>");
    // The split is asked to sit 1200 below the tree's top, and after the start the splitter's top
    // must equal this value.
    mdlLoad::ServiseHeight = rect(main()->trvDir->place).top() + 1200;
    // The path is quoted as on a command line; the opened record's path is expected without the
    // quotes.
    mdlLoad::OpenOnStart({'"' + page + '"'});
    EXPECT_EQ(rect(main()->picSplFiles).top(), mdlLoad::ServiseHeight);
    EXPECT_EQ(mdlLoad::PathOpen, dir);
    EXPECT_EQ(paths(), QStringList({dir, dir, dir}));
    EXPECT_EQ(record(main()->ActiveFileIndex).Path, page);
}

} // namespace
