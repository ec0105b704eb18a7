/*
 * Tests the switch between a document's editor and its in-window preview, and the handing of a
 * page to the desktop browser, through the real main window's menus, tool-panel buttons and keys.
 * The fixture writes windows-1251 files into a temporary folder and opens them. Fake page panes
 * record what the preview is asked to load, and a shell recorder records what the shell is asked
 * to open, so the tests compare lists of calls rather than pictures. The mdlLoad settings
 * ViewTmpfile, SaveView, BrowserTmpfile, ServerBrowser and SaveBrowser choose what is shown: the
 * file on disk, a temporary copy of the edited text, the file saved first, or a mapped server
 * address. One test puts the real page engine back to check a large edited page.
 */
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadServer.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileOpen.h"
#include "app/mainwindow/frmMain.h"
#include "platform/editor/Editor.h"
#include "platform/pages/FakePagePane.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/EnginePage.h"
#include "tests/FakeOpener.h"
#include "tests/LoadedProgram.h"
#include "tests/ShellRecorder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace platform::pages {
// Readable failures: a pane's call as its operation and argument.
void PrintTo(const FakePagePane::Call &call, std::ostream *out)
{
    *out << call.operation.toStdString() << '(' << call.argument.toStdString() << ')';
}
} // namespace platform::pages

namespace dialogs = platform::dialogs;
namespace pages = platform::pages;
using platform::text::StringToAnsi;
using Calls = QList<pages::FakePagePane::Call>;

namespace {

// A folder where the file should be: the message says so, under the designed first line.
const QString WriteErrorText =
    QStringLiteral("Файл нельзя записать,\r\nтак как под этим именем находится папка или устройство, а не файл.");

// Documents switched between their editor and their preview, and handed to the user's browser, in real
// windows; the panes record what they are asked to show, the shell what it is asked to open.
class ContentPreview : public LoadedProgram {
protected:
    // Focus checks such as hasFocus only hold in an active window, and a sized window gives the
    // children real geometry to compare.
    void SetUp() override
    {
        // The base setup runs first, since main() is used right after it.
        LoadedProgram::SetUp();
        main()->resize(900, 700);
        QApplication::setActiveWindow(main());
    }

    // Opens the file `path`, relative to the test's folder, with `text` in windows-1251.
    int open(const QString &path, const QString &text)
    {
        // The text goes to disk through StringToAnsi, so the bytes are in the code page the
        // program reads. The name passed is the bare file name: "site/page.html" gives
        // "page.html". Counting the documents after the open gives the new document's number, as
        // long as it is the last one.
        EXPECT_TRUE(mdlFile::OpenDocumentFile(files.write(path, StringToAnsi(text)), QFileInfo(path).fileName(), 0, 0));
        // Lets queued activation and layout finish before the caller checks focus or geometry.
        QApplication::processEvents();
        return mdlFile::DocumentCount();
    }

    // brwIE stays null until the first switch to the preview. The cast only holds while the fake
    // pane factory is in use, which is not the case in the engine test.
    static pages::FakePagePane *pane(int number) { return static_cast<pages::FakePagePane *>(document(number)->brwIE); }
    // Gives an empty list when there is no pane yet, so a test can compare calls before any
    // switch.
    static Calls calls(int number) { return pane(number) ? pane(number)->calls : Calls{}; }
    static QString text(int number) { return document(number)->txtContent->Text(); }
    static QString copyText(int number)
    {
        // The copy is decoded from the code page. A copy that cannot be opened gives an empty
        // string, which compares unequal to any non-empty text.
        QFile copy(document(number)->filetmp_path);
        return copy.open(QIODevice::ReadOnly) ? platform::text::AnsiToString(copy.readAll()) : QString();
    }

    // Counts only boxes with both the write-error prompt and its title, so other messages never
    // change the count of failed writes.
    QStringList writeErrors() const
    {
        QStringList shown;
        for (const dialogs::MessageBoxCall &box : boxes)
            if (box.prompt == WriteErrorText && box.title == QStringLiteral("Ошибка записи"))
                shown << box.title;
        return shown;
    }

    // All test files live here. write, read and path take paths relative to this folder.
    TempFolder files;
    // Tests read panes.made to count the panes created while the fixture lives.
    pages::FakePagePanes panes;
};

TEST_F(ContentPreview, SwitchingToThePreviewAndBackKeepsTheTextAndTheCaret)
{
    // The returned number n is used for every later lookup of this document.
    const int n = open("site/page.html", "<p>one</p>\r\n<p>two</p>");
    EXPECT_EQ(document(n)->brwIE, nullptr) << "a document opens without a pane";
    document(n)->PositionCursor(1, 4);

    main()->mnuView_EditBrowser->trigger();
    QApplication::processEvents(); // the window lays out its children anew
    ASSERT_NE(pane(n), nullptr);
    EXPECT_TRUE(document(n)->browse_mode);
    EXPECT_TRUE(document(n)->picBrowser->isVisible());
    EXPECT_FALSE(document(n)->txtContent->isVisible());
    // Kept so that, after switching back, the editor's geometry can be compared with the place the
    // preview held.
    const QRect place = document(n)->picBrowser->geometry();
    // The pane fills its container: its geometry equals the container's local rect.
    EXPECT_EQ(pane(n)->geometry(), document(n)->picBrowser->rect());
    EXPECT_TRUE(pane(n)->hasFocus());
    // The trailing slash makes the base a folder, so relative links resolve beside the file.
    const QString folder = files.path("site") + '/';
    // The order is mode, then document, then base. An unchanged document is loaded from its own
    // file, not from a copy.
    EXPECT_EQ(calls(n), (Calls{{"BrowseMode", ""}, {"LoadDocument", folder + "page.html"}, {"BaseURL", folder}}))
        << "an unchanged document shows its file";

    main()->mnuView_EditBrowser->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(document(n)->browse_mode);
    EXPECT_TRUE(document(n)->txtContent->isVisible());
    EXPECT_EQ(document(n)->txtContent->geometry(), place) << "the preview took the editor's place";
    EXPECT_FALSE(document(n)->picBrowser->isVisible());
    // The three calls of the first switch plus one BrowseMode call: nothing is loaded again on the
    // way back.
    EXPECT_EQ(calls(n).size(), 4) << "going back only resets the pane's mode";
    EXPECT_EQ(text(n), "<p>one</p>\r\n<p>two</p>");
    EXPECT_EQ(document(n)->PositionLine(), 1);
    EXPECT_EQ(document(n)->PositionCol(), 4);
    EXPECT_TRUE(document(n)->txtContent->Control()->hasFocus());
    // The second switch reuses the pane created by the first.
    EXPECT_EQ(panes.made.size(), 1) << "one pane for the window's life";
}

TEST_F(ContentPreview, TheToolPanelsButtonsSwitchThePreviewAndOpenTheBrowser)
{
    const int n = open("page.html", "<p>x</p>");
    // The tool panel's buttons are found by object name. Both must exist, or the test stops at the
    // ASSERT.
    QAction *viewmode = document(n)->tlbPanel->findChild<QAction *>("viewmode");
    QAction *browser = document(n)->tlbPanel->findChild<QAction *>("browser");
    ASSERT_TRUE(viewmode && browser);
    viewmode->trigger();
    EXPECT_TRUE(document(n)->browse_mode);
    EXPECT_TRUE(viewmode->isChecked());
    // The menu switches back; the button follows the mode whichever way it changed.
    main()->mnuView_EditBrowser->trigger();
    EXPECT_FALSE(document(n)->browse_mode);
    EXPECT_FALSE(viewmode->isChecked());
    // Opens are recorded only while this object lives.
    ShellRecorder shell;
    browser->trigger();
    EXPECT_EQ(shell.opened, QStringList{files.path("page.html")});

    // A browser that the desktop cannot start is reported, naming the page.
    shell.fault = platform::shell::ShellFault::NoOpener;
    QTest::keyClick(document(n)->txtContent->Control(), Qt::Key_F11);
    // The report is waited for, up to 20 seconds, rather than checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000));
    // The failing open is still recorded, as the second one.
    EXPECT_EQ(shell.opened.size(), 2);
    // Only the start is fixed: the words, the page's path, a colon and CRLF. The reason given
    // after them is not checked.
    EXPECT_TRUE(boxes[0].prompt.startsWith("Не удалось открыть " + files.path("page.html") + ":\r\n"))
        << boxes[0].prompt.toStdString();
}

TEST_F(ContentPreview, TheKeysAndThePopupReachThePreviewOfTheActiveDocumentOnly)
{
    const int a = open("a.html", "a");
    const int b = open("b.html", "b");
    // F12 in b's editor makes b's pane. a has never been previewed, so it has none.
    QTest::keyClick(document(b)->txtContent->Control(), Qt::Key_F12);
    EXPECT_TRUE(document(b)->browse_mode);
    EXPECT_EQ(document(a)->brwIE, nullptr);
    QTest::keyClick(pane(b), Qt::Key_F12);
    EXPECT_FALSE(document(b)->browse_mode) << "F12 in the preview goes back to the editor";

    // The text popup's command also switches to the preview; b is back in preview mode.
    main()->mnuPopupText_Browser->trigger();
    EXPECT_TRUE(document(b)->browse_mode);

    ShellRecorder shell;
    QTest::keyClick(pane(b), Qt::Key_F11);
    EXPECT_EQ(shell.opened, QStringList{files.path("b.html")});
    EXPECT_TRUE(document(b)->browse_mode) << "the outer browser leaves the window as it is";
}

TEST_F(ContentPreview, ThePreviewCommandsSitInTheirDesignedPlacesAndNeedADocument)
{
    // Separators become "-", so a menu's layout can be compared as a plain list.
    const auto captions = [](QMenu *menu) {
        QStringList items;
        for (QAction *item : menu->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return items;
    };
    const QStringList view = captions(main()->mnuView);
    // Anchoring on this caption makes the check independent of the items above it.
    const qsizetype lines = view.indexOf(QStringLiteral("Операции над строками"));
    ASSERT_GE(lines, 0);
    EXPECT_EQ(view.mid(lines, 6), (QStringList{"Операции над строками", "-", "Просмотр в браузере",
                                               "Редактор/Просмотр", "-", "Непечатные символы"}));
    EXPECT_EQ(main()->mnuView_OuterBrowser->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(main()->mnuView_EditBrowser->shortcut(), QKeySequence(Qt::Key_F12));
    const QStringList popup = captions(main()->mnuPopupText);
    const qsizetype del = popup.indexOf(QStringLiteral("Удалить"));
    ASSERT_GE(del, 0);
    EXPECT_EQ(popup.mid(del, 5), (QStringList{"Удалить", "-", "Режим просмотра", "-", "Выделить строку"}));

    const QList<QAction *> commands = {main()->mnuView_OuterBrowser, main()->mnuView_EditBrowser,
                                       main()->mnuPopupText_Browser};
    // Enabling happens when the menu is about to show, so the signal is emitted by hand to run
    // that code without opening the menu.
    emit main()->mnuView->aboutToShow();
    for (QAction *command : commands)
        EXPECT_FALSE(command->isEnabled()) << command->text().toStdString();
    ShellRecorder shell;
    // The click handlers are called directly, past the disabled actions, so the test shows that
    // the handlers themselves do nothing without a document.
    main()->mnuView_OuterBrowser_Click();
    main()->mnuView_EditBrowser_Click();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(panes.made.isEmpty()) << "without a document nothing is previewed";

    // With a document open, the same signal enables all three commands.
    open("a.html", "a");
    emit main()->mnuView->aboutToShow();
    for (QAction *command : commands)
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
}

TEST_F(ContentPreview, APreviewShowsTheEditedTextWhereTheSettingsSaySo)
{
    // One case per combination of settings, with what the preview must then show and what the file
    // on disk must then hold.
    struct Case {
        bool newDocument;
        bool viewTmpfile;
        bool saveView;
        bool fromCopy;      // else from the file
        bool fileHasEdit;   // the file on disk was saved with the edit
        const char *what;
    };
    // For example, the third case has ViewTmpfile and SaveView both off: the pane loads
    // site/page.html as it is on disk, no copy exists, and the document stays SavedChanged.
    const Case cases[] = {
        {true, false, true, true, false, "a new document shows its copy and is never saved here"},
        {false, true, false, true, false, "the copy when the settings ask for it"},
        {false, false, false, false, false, "the file as it is on disk, without the edit"},
        {false, false, true, false, true, "the file, saved first"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are global, so every case sets all of them. Each case opens a fresh
        // document, and the open rewrites page.html with the old text.
        mdlLoad::ViewTmpfile = c.viewTmpfile;
        mdlLoad::SaveView = c.saveView;
        boxes.clear();
        // A new document from createDocument has no file, so its base URL is empty and it can only
        // be shown from a copy.
        const int n = c.newDocument ? createDocument() : open("site/page.html", "<p>старый</p>");
        // The text is inserted at the caret; the result, with the edit, is what a copy must hold.
        type(n, QStringLiteral("<p>новый</p>"));
        const QString edited = text(n);

        main()->mnuView_EditBrowser->trigger();
        EXPECT_TRUE(document(n)->browse_mode);
        const QString copy = document(n)->filetmp_path;
        EXPECT_EQ(QFile::exists(copy), c.fromCopy) << "a copy is made only to be shown";
        if (c.fromCopy) {
            EXPECT_EQ(copyText(n), edited) << "the copy is written anew for the preview";
        }
        const QString folder = files.path("site") + '/';
        // A copy is shown by its own path, while the base URL stays the document's folder, so
        // relative links still resolve beside the file.
        const QString shown = c.fromCopy ? document(n)->filetmp_path : folder + "page.html";
        const QString base = c.newDocument ? QString() : folder;
        EXPECT_EQ(calls(n), (Calls{{"BrowseMode", ""}, {"LoadDocument", shown}, {"BaseURL", base}}));
        EXPECT_EQ(pane(n)->PageName(), c.newDocument ? record(n).Name : QStringLiteral("page.html"))
            << "the page's dialogs name the document, whatever file shows it";
        if (!c.newDocument) {
            // With SaveView on, the file already holds the edit; otherwise it still holds the old
            // text.
            EXPECT_EQ(files.read("site/page.html"), StringToAnsi(c.fileHasEdit ? edited : QStringLiteral("<p>старый</p>")));
            EXPECT_EQ(record(n).State,
                      c.fileHasEdit ? mdlFile::DocumentState::Saved : mdlFile::DocumentState::SavedChanged);
        } else {
            EXPECT_EQ(record(n).State, mdlFile::DocumentState::NewChanged);
        }
        EXPECT_TRUE(boxes.isEmpty()) << "no Save dialog and no message";
        // Closing the window must remove the copy made for the preview, as the next check demands.
        document(n)->subWindow->close();
        EXPECT_FALSE(QFile::exists(copy)) << "the copy goes with its document";
    }
}

TEST_F(ContentPreview, TheOuterBrowserGetsTheFileItsAddressOrTheCopy)
{
    mdlLoad::Server.PathToUrl.append({files.path("site") + '/', "http://localhost/~u/"});
    struct Case {
        bool newDocument;
        bool browserTmpfile;
        bool serverBrowser;
        bool saveBrowser;
        const char *target; // "copy", "file" or an address
        const char *what;
    };
    const Case cases[] = {
        {false, false, true, false, "http://localhost/~u/my%20page.html", "the file's address"},
        {false, false, false, false, "file", "the file itself with mapping off"},
        {false, true, true, false, "copy", "the copy when the settings ask for it"},
        {true, false, true, true, "copy", "a new document's copy, never saved here"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are global, so each case sets all three before its document is opened.
        mdlLoad::BrowserTmpfile = c.browserTmpfile;
        mdlLoad::ServerBrowser = c.serverBrowser;
        mdlLoad::SaveBrowser = c.saveBrowser;
        const int n = c.newDocument ? createDocument() : open("site/my page.html", "<p>старый</p>");
        type(n, QStringLiteral("новый"));
        ShellRecorder shell;
        QTest::keyClick(document(n)->txtContent->Control(), Qt::Key_F11);
        const QString target = QString::fromUtf8(c.target);
        // "copy" and "file" are markers resolved here; any other target is the expected address
        // itself.
        const QString expected = target == "copy"   ? document(n)->filetmp_path
                                 : target == "file" ? files.path("site/my page.html")
                                                    : target;
        // One F11 press gives exactly one shell call, with no parameters and a maximized window.
        ASSERT_EQ(shell.calls.size(), 1);
        EXPECT_EQ(shell.calls[0].file, expected);
        EXPECT_EQ(shell.calls[0].parameters, QString());
        EXPECT_TRUE(shell.calls[0].maximized);
        const QString copy = document(n)->filetmp_path;
        // A copy exists only in the cases that hand the browser a copy.
        EXPECT_EQ(QFile::exists(copy), target == "copy") << "a copy is made only to be shown";
        if (target == "copy") {
            EXPECT_EQ(copyText(n), text(n));
        }
        EXPECT_FALSE(document(n)->browse_mode);
        // The outer browser leaves the editor visible and never creates a pane.
        EXPECT_EQ(document(n)->brwIE, nullptr) << "the outer browser needs no pane";
        EXPECT_TRUE(boxes.isEmpty());
        document(n)->subWindow->close();
        // Unlike a preview's copy, a copy given to the browser outlives the window, since the
        // browser may still read it.
        EXPECT_EQ(QFile::exists(copy), target == "copy") << "a copy the browser was given stays until the exit";
        boxes.clear();
    }
}

// A page that is also a program, as a .cgi or an .html with a "#!" line and the executable bit often is in
// a web folder: every way to the user's browser hands it over as a document, and nothing runs it. The
// shell's hook records the call; then the real call reaches an opener of the test's own.
TEST_F(ContentPreview, AnExecutablePageGivenToTheBrowserRunsNothing)
{
    // Each way of reaching the browser is tried with its own file name and extension.
    const struct {
        const char *file;
        const char *way;
    } cases[] = {{"site/form.cgi", "F11"}, {"site/page.html", "menu"}, {"site/run.htm", "button"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        // If run as a shell script, the page would create "ran" beside itself; the last check
        // looks for that file.
        const int n = open(c.file, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n<html><body>page</body></html>\n");
        const QString page = files.path(c.file);
        // The executable bit makes the page look like a program to anything that would run it.
        QFile::setPermissions(page, QFile::permissions(page) | QFileDevice::ExeOwner);
        const auto handOver = [&] {
            const QString way = QString::fromUtf8(c.way);
            if (way == "F11")
                QTest::keyClick(document(n)->txtContent->Control(), Qt::Key_F11);
            else if (way == "menu")
                main()->mnuView_OuterBrowser->trigger();
            else
                document(n)->tlbPanel->findChild<QAction *>("browser")->trigger();
        };
        {
            // The first pass only records: the call must be a plain Open of the file with its file
            // URL.
            ShellRecorder shell;
            handOver();
            EXPECT_EQ(shell.calls, (QList<platform::shell::ShellCall>{
                                       {platform::shell::ShellKind::Open, page, "", true, "", QUrl::fromLocalFile(page)}}));
        }
        // The second pass goes through the real shell call to the test's opener. WaitForEnded(1)
        // gives the arguments it got: the encoded file URL, not a command to run.
        FakeOpener opener(0);
        handOver();
        EXPECT_EQ(opener.WaitForEnded(1), QStringList{QString::fromLatin1(QUrl::fromLocalFile(page).toEncoded())});
        EXPECT_FALSE(QFile::exists(files.path("site/ran"))) << "the page was run";
    }
}

TEST_F(ContentPreview, APreviewThatCannotBeBroughtUpToDateIsNotShown)
{
    // A folder in the way of a file makes the write fail, under root too.
    const auto block = [](const QString &path) {
        QFile::remove(path);
        QDir().mkpath(path);
    };
    const int n = open("page.html", "<p>старый</p>");
    type(n, QStringLiteral("новый"));
    block(document(n)->filetmp_path);

    // The preview now needs the copy, and the copy cannot be written. The pane gets only its mode,
    // and the editor stays visible.
    mdlLoad::ViewTmpfile = true;
    main()->mnuView_EditBrowser->trigger();
    EXPECT_FALSE(document(n)->browse_mode);
    EXPECT_TRUE(document(n)->txtContent->isVisible());
    EXPECT_EQ(calls(n), (Calls{{"BrowseMode", ""}})) << "nothing is loaded";
    EXPECT_EQ(writeErrors().size(), 1);

    ShellRecorder shell;
    // The outer browser also needs the copy, so nothing is opened and a second error is shown.
    mdlLoad::BrowserTmpfile = true;
    main()->mnuView_OuterBrowser->trigger();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_EQ(writeErrors().size(), 2);
    // Going back to the file needs no write, so it opens with no new error.
    mdlLoad::BrowserTmpfile = false;
    main()->mnuView_OuterBrowser->trigger();
    EXPECT_EQ(shell.opened, QStringList{files.path("page.html")}) << "the file does not need the copy";
    EXPECT_EQ(writeErrors().size(), 2);

    // The copy can be written, the file that is to be saved first cannot.
    QDir(document(n)->filetmp_path).removeRecursively();
    block(files.path("page.html"));
    mdlLoad::SaveView = mdlLoad::SaveBrowser = true;
    main()->mnuView_EditBrowser->trigger();
    EXPECT_FALSE(document(n)->browse_mode);
    // The second BrowseMode comes from this attempt; nothing is loaded after the failed save.
    EXPECT_EQ(calls(n), (Calls{{"BrowseMode", ""}, {"BrowseMode", ""}}));
    main()->mnuView_OuterBrowser->trigger();
    EXPECT_EQ(shell.opened.size(), 1);
    // Two errors from the copy, then one for each of the two failed saves.
    EXPECT_EQ(writeErrors().size(), 4) << "each failed save says so once";
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged) << "the edit is still unsaved";
    // The edit was typed at the start of the old text and survives both failures.
    EXPECT_EQ(text(n), QStringLiteral("новый<p>старый</p>"));
}

TEST_F(ContentPreview, CtrlRInThePreviewReloadsItAndNothingElseDoes)
{
    const int n = open("page.html", "<p>a</p>");
    main()->mnuView_EditBrowser->trigger();
    // Clearing the calls of the switch leaves only what the keys below cause.
    pane(n)->calls.clear();
    // The bare key, the same key with the first flag, and another key with the second flag must
    // all load nothing.
    pane(n)->PressKey(82);
    pane(n)->PressKey(82, true, false, false);
    pane(n)->PressKey(116, false, true, false);
    EXPECT_TRUE(calls(n).isEmpty());
    // Only this key with only the second flag set reloads the pane.
    pane(n)->PressKey(82, false, true, false);
    EXPECT_EQ(calls(n), (Calls{{"Reload", ""}}));
}

TEST_F(ContentPreview, APreviewThatFinishesLoadingInAWindowLeftBehindStaysBehind)
{
    const int a = open("a.html", "a");
    main()->mnuView_EditBrowser->trigger();
    const int b = open("b.html", "b");
    // Opening b makes it active while a is still in preview mode behind it.
    ASSERT_EQ(main()->ActiveFileIndex, b);
    // A page finishing its load in a background window must not take the activation or the focus
    // from b.
    emit pane(a)->DisplayChanged();
    EXPECT_EQ(main()->ActiveFileIndex, b);
    EXPECT_TRUE(document(b)->txtContent->Control()->hasFocus());

    // Once a's window is in front, its shown page takes the focus. The focus is cleared first, so
    // gaining it is the signal's doing.
    document(a)->SetFocusForm();
    pane(a)->clearFocus();
    emit pane(a)->DisplayChanged();
    EXPECT_TRUE(pane(a)->hasFocus()) << "in its own window the shown page takes the focus";
}

// The real page engine: a page over 2 MB, changed in the editor and shown from its copy, with its text in
// windows-1251 and its picture beside the document's file.
TEST_F(ContentPreview, TheEngineShowsALargeEditedPageWithItsPicture)
{
    // An empty factory puts back the engine's own pane, so IsEnginePane holds below.
    pages::SetPagePaneFactory({}); // the engine's own pane
    // The page is shown from its copy, which holds the edit, in windows-1251.
    mdlLoad::ViewTmpfile = true;
    // A width of 9 pixels is what naturalWidth must report once the picture has loaded.
    QImage picture(9, 1, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QDir().mkpath(files.path("site/pictures"));
    picture.save(files.path("site/pictures/dot.png"), "PNG");
    QString page = QStringLiteral("<html><body><p id=t>Старый текст</p><img id=i src=\"pictures/dot.png\">");
    const QString line = QStringLiteral("<p>Строка из кириллицы, чтобы страница была велика.</p>\r\n");
    // 2500 × 1024 characters, each written as one byte in windows-1251, makes the file larger than
    // 2 MB.
    while (page.size() < 2500 * 1024)
        page += line;
    page += QStringLiteral("</body></html>");
    const int n = open("site/large.html", page);
    // Typing at 0, 0 puts the new paragraph before "<html>", as the last check confirms.
    document(n)->PositionCursor(0, 0);
    type(n, QStringLiteral("<p id=n>Новый текст</p>"));

    main()->mnuView_EditBrowser->trigger();
    ASSERT_TRUE(IsEnginePane(document(n)->brwIE));
    QWidget *web = EngineView(document(n)->brwIE);
    ASSERT_NE(web, nullptr);
    // The page must load completely before scripts can look into it.
    ASSERT_TRUE(WaitForPage(*web)) << EngineLoadedNothing;
    // Both paragraphs are present, so the engine showed the edited text, with the old paragraph
    // still in place.
    EXPECT_EQ(RunScript(*web, "document.getElementById('n').textContent").toString(), QStringLiteral("Новый текст"));
    EXPECT_EQ(RunScript(*web, "document.getElementById('t').textContent").toString(), QStringLiteral("Старый текст"));
    // The picture resolves through the document's folder even though the page comes from the copy.
    // Loading is waited for, up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunScript(*web, "document.getElementById('i').naturalWidth").toInt() == 9; }, 20000))
        << "the picture beside the document's file shows";

    // The frame's keys work with the focus inside the page: F11 hands the page to the browser, F12 goes
    // back to the editor.
    QWidget *input = web->focusProxy();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasFocus(); }, 5000));
    ShellRecorder shell;
    QTest::keyClick(input, Qt::Key_F11);
    EXPECT_EQ(shell.calls.size(), 1) << "F11 from inside the page";
    // F11 hands the page over and leaves the preview as it was.
    EXPECT_TRUE(document(n)->browse_mode);
    QTest::keyClick(input, Qt::Key_F12);
    EXPECT_FALSE(document(n)->browse_mode) << "F12 from inside the page";
    EXPECT_TRUE(document(n)->txtContent->Control()->hasFocus());
    EXPECT_TRUE(text(n).startsWith(QStringLiteral("<p id=n>Новый текст</p><html>")));
}

} // namespace
