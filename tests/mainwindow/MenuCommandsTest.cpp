/*
 * Drives the main window's menus, tool bar buttons and shortcut keys against real documents opened
 * from a temporary folder. It checks which commands are enabled, what each command does to the
 * text, the selection and the clipboard, and the code-page, syntax and recent-file lists. It also
 * covers window arrangement, Save all, and inserting a file. The MenuCommands fixture opens each
 * document through mdlFile::OpenDocumentFile and refers to it by document number, reaching its
 * editor through document(n)->txtContent. Menus are refreshed by emitting aboutToShow before any
 * item state is read. Dialogs are answered by a hook given to dialogs::SetDialogHook before the
 * command that shows them is triggered.
 */
#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadCodes.h"
#include "app/dialogs/frmFileOpen.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlLanguage.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileLimit.h"
#include "app/documents/mdlFileOpen.h"
#include "app/documents/mdlFileWindows.h"
#include "app/mainwindow/frmMain.h"
#include "platform/editor/Editor.h"
#include "platform/editor/SearchDialogs.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/TabStrip.h"
#include "tests/LoadedProgram.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace dialogs = platform::dialogs;

namespace {

// The main window's menus acting on the active document: what is enabled when, and what each command does
// to the text, with real documents in real windows.
class MenuCommands : public LoadedProgram {
protected:
    // The fixed size gives the MDI area a known viewport, which the Windows menu test measures.
    // Making the main window active lets the key sequences sent to an editor inside it reach the
    // window's shortcuts.
    void SetUp() override
    {
        LoadedProgram::SetUp();
        main()->resize(900, 700);
        QApplication::setActiveWindow(main());
    }

    // Writes the bytes to the temporary folder and opens them with the given code page numbers.
    // The returned count serves as the new document's number, so the tests rely on each open
    // adding one document at the end.
    int open(const QString &name, const QByteArray &bytes, int fileCode = 0, int viewCode = 0)
    {
        EXPECT_TRUE(mdlFile::OpenDocumentFile(files.write(name, bytes), name, fileCode, viewCode));
        // Lets the new document window settle and become active before the caller looks at its
        // editor or the menus.
        QApplication::processEvents();
        return mdlFile::DocumentCount();
    }

    // These three helpers reach a document's editor, its whole text, or its selection by document
    // number.
    static platform::editor::Editor *editor(int number) { return document(number)->txtContent; }
    static QString text(int number) { return editor(number)->Text(); }
    static void select(int number, const platform::editor::Range &range) { editor(number)->SetSel(range); }

    // While it is set, the Open dialog is answered as the user would from its "Журнал" tab: `path` chosen,
    // written in code page `from` and to be shown in code page `to` (0: none picked).
    static void answerOpenDialog(const QString &path, int from, int to)
    {
        // Adds the file to the Magazine list as a name and folder pair, which the hook then picks
        // from the dialog's list by its first row.
        mdlLoad::Magazine.append({mdlLibrary::GetFileName(path), mdlLibrary::GetFolderOf(path)});
        mdlLoad::OpenDialog = 2;
        dialogs::SetDialogHook([from, to](QDialog &shown) {
            frmFileOpen *open = forms::frmFileOpen.get();
            EXPECT_EQ(&shown, open);
            shown.show();
            open->lstMagazine->setCurrentItem(open->lstMagazine->topLevelItem(0));
            // Combo index is the code page number minus one. For example, from = 2 picks index 1,
            // and 0 gives index -1, which leaves the combo with no choice.
            open->cmbCode->setCurrentIndex(from - 1);
            open->cmbCode2->setCurrentIndex(to - 1);
            // Clicking Open settles the dialog's result. The result is read before hiding and
            // handed back as the dialog's answer.
            open->cmmOpen->click();
            const int result = shown.result();
            shown.hide();
            return result;
        });
    }

    // Opens the menu as the user does, so that it brings its items up to date first.
    static void openMenu(QMenu *menu)
    {
        // Emitting the signal runs the slots that recompute the menu's items without putting a
        // popup on screen.
        emit menu->aboutToShow();
    }

    // Holds the documents and inserted files written by the tests. It is apart from the settings
    // folder that some tests rewrite.
    TempFolder files;
};

// A button of one of the two command tool bars, by its key.
QAction *Button(const QToolBar *bar, const char *key)
{
    // Buttons are matched by objectName. When none matches, a non-fatal failure is recorded, the
    // test goes on, and nullptr is returned.
    for (QAction *button : bar->actions())
        if (button->objectName() == QLatin1String(key))
            return button;
    ADD_FAILURE() << "no button " << key;
    return nullptr;
}

// Checks enabled states in three phases: with no document, with one document with and without a
// selection, and with the language and code-page tables emptied. It ends once the document is
// closed.
TEST_F(MenuCommands, DocumentCommandsAreEnabledExactlyWhileADocumentCanTakeThem)
{
    frmMain *m = main();
    // Commands that need an open document; each must be disabled without one and enabled with one.
    const QList<QAction *> documentCommands = {
        m->mnuFile_Save, m->mnuFile_SaveAll, m->mnuFile_SaveAs, m->mnuFile_SaveCopy, m->mnuFile_Close,
        m->mnuFile_CloseAll, m->mnuFile_Print, Button(m->tlbMenuFile, "save"), Button(m->tlbMenuFile, "saveall"),
        Button(m->tlbMenuFile, "print"),
        m->mnuEdit_SelectAll, m->mnuEdit_SelectLine, m->mnuEdit_DelLine,
        m->mnuSearch_Find, m->mnuSearch_FindNext, m->mnuSearch_GotoLine, m->mnuSearch_Replace,
        Button(m->tlbMenuAction, "find"), Button(m->tlbMenuAction, "findnext"), Button(m->tlbMenuAction, "replace"),
        m->mnuView_Syntax->menuAction(), m->mnuView_CodeView->menuAction(), m->mnuView_Registr->menuAction(),
        m->mnuView_Space->menuAction(), m->mnuView_Lines->menuAction(), m->mnuView_OuterBrowser,
        m->mnuView_EditBrowser, m->mnuView_ViewSpace, m->mnuView_WorkPanel,
        m->mnuServis_Code, m->mnuServis_FileInset,
        m->mnuWindows_Cascade, m->mnuWindows_Horizontal, m->mnuWindows_Vertical, m->mnuWindows_Min,
        m->mnuWindows_Max, m->mnuWindows_Arrange};
    // Commands that are enabled whether or not a document is open.
    const QList<QAction *> alwaysThere = {
        m->mnuFile_New, m->mnuFile_Open, m->mnuFile_Magazine->menuAction(), m->mnuFile_Exit,
        m->mnuView_ToolBar->menuAction(), m->mnuServis_Setting, m->mnuServis_Advice, m->mnuServis_SelColor,
        m->mnuHelp_Tester, m->mnuHelp_User, m->mnuHelp_About, Button(m->tlbMenuFile, "new"),
        Button(m->tlbMenuFile, "open"), Button(m->tlbMenuFile, "servise"), Button(m->tlbMenuFile, "tegs")};
    // Editing commands. They are disabled with no document; with one open, only Cut, Copy and Del
    // depend on a selection.
    const QList<QAction *> editCommands = {
        m->mnuEdit_Cut, m->mnuEdit_Copy, m->mnuEdit_Del, m->mnuEdit_Paste, m->mnuEdit_Undo, m->mnuEdit_Redo,
        m->mnuPopupText_Undo, Button(m->tlbMenuAction, "cut"), Button(m->tlbMenuAction, "copy"),
        Button(m->tlbMenuAction, "paste"), Button(m->tlbMenuAction, "undo"), Button(m->tlbMenuAction, "redo")};
    // Reports the command's text and the phase with each mismatch, so a failure names the item at
    // fault.
    const auto expectEnabled = [](const QList<QAction *> &commands, bool enabled, const char *when) {
        for (const QAction *command : commands)
            EXPECT_EQ(command->isEnabled(), enabled) << command->text().toStdString() << ' ' << when;
    };

    // Each menu brings the states up to date as it opens.
    for (QMenu *menu : {m->mnuFile, m->mnuEdit, m->mnuSearch, m->mnuView, m->mnuServis, m->mnuWindows, m->mnuHelp}) {
        openMenu(menu);
        // Every list is checked after opening any single menu, so each menu's refresh brings all
        // of the window's items up to date, not just its own.
        expectEnabled(documentCommands + editCommands, false, "with no document");
        expectEnabled(alwaysThere, true, "with no document");
        // The Windows menu's mnuWindows_Line2 item is hidden while no document exists and shown
        // once one does.
        EXPECT_FALSE(m->mnuWindows_Line2->isVisible());
    }

    const int n = open("page.html", "<p>one</p>");
    openMenu(m->mnuEdit);
    expectEnabled(documentCommands + alwaysThere, true, "with a document");
    EXPECT_TRUE(m->mnuWindows_Line2->isVisible());
    // With nothing selected, the commands that act on a selection stay disabled.
    expectEnabled({m->mnuEdit_Cut, m->mnuEdit_Copy, m->mnuEdit_Del}, false, "with nothing selected");
    // Paste, Undo and Redo stay enabled even with nothing to paste or undo, because each checks
    // when it runs.
    expectEnabled({m->mnuEdit_Paste, m->mnuEdit_Undo, m->mnuEdit_Redo, m->mnuPopupText_Undo}, true,
                  "asked when it acts, not before");

    // Range order is start line, start column, end line, end column. Columns 3 to 6 of
    // "<p>one</p>" select "one".
    select(n, {0, 3, 0, 6});
    openMenu(m->mnuEdit);
    expectEnabled({m->mnuEdit_Cut, m->mnuEdit_Copy, m->mnuEdit_Del, m->mnuPopupText_Cut, m->mnuPopupText_Copy,
                   m->mnuPopupText_Del, Button(m->tlbMenuAction, "cut"), Button(m->tlbMenuAction, "copy")},
                  true, "with a selection");

    // Without a language of its own there is no syntax to choose; without code pages nothing to recode.
    const Table<mdlLanguage::LanguageHeader> languages = mdlLanguage::LangHeader;
    const Table<NamedList> codes = mdlLoad::Codes;
    QList<QAction *> others = documentCommands;
    // With no language headers, only Syntax goes off; every other document command stays on.
    mdlLanguage::LangHeader.clear();
    openMenu(m->mnuView);
    EXPECT_FALSE(m->mnuView_Syntax->menuAction()->isEnabled());
    others.removeAll(m->mnuView_Syntax->menuAction());
    expectEnabled(others, true, "beside Syntax");
    // With no code pages, both the Code command and the CodeView submenu go off.
    mdlLoad::Codes.clear();
    openMenu(m->mnuServis);
    EXPECT_FALSE(m->mnuServis_Code->isEnabled());
    EXPECT_FALSE(m->mnuView_CodeView->menuAction()->isEnabled());
    // LangHeader is still empty at this point, so Syntax stays off as well.
    EXPECT_FALSE(m->mnuView_Syntax->menuAction()->isEnabled());
    others.removeAll(m->mnuServis_Code);
    others.removeAll(m->mnuView_CodeView->menuAction());
    expectEnabled(others, true, "beside the code-page commands");
    // With both tables back, a fresh refresh must enable every document command again.
    mdlLanguage::LangHeader = languages;
    mdlLoad::Codes = codes;
    openMenu(m->mnuView);
    expectEnabled(documentCommands, true, "with the tables back");

    // Closing the only document must return every document and edit command to disabled.
    m->mnuFile_Close->trigger();
    openMenu(m->mnuView);
    expectEnabled(documentCommands + editCommands, false, "once the document is closed");
}

// Runs each command of the table on document a, first from its menu item and then by its key. It
// checks a's text, selection and the clipboard, and that document b, prepared in the same way, is
// left untouched.
TEST_F(MenuCommands, EveryTextCommandAndItsKeyChangeTheActiveDocumentOnly)
{
    using platform::editor::Editor;
    using platform::editor::Range;
    using Selection = std::tuple<int, int, int, int>;
    const QString original = QStringLiteral("Alpha  beta\r\n  gamma  \r\n\r\n\r\ndelta");
    const auto typeX = [](Editor &e) { e.SetSelText(QStringLiteral("X")); };
    // Leaves an edit to redo: typing X over the selection and undoing it means Redo must give back
    // "X  beta".
    const auto typeXAndUndo = [](Editor &e) {
        e.SetSelText(QStringLiteral("X"));
        e.Undo();
    };
    const auto clipboardOmega = [](Editor &) { QApplication::clipboard()->setText(QStringLiteral("Omega")); };
    const QString withoutAlpha = QStringLiteral("  beta\r\n  gamma  \r\n\r\n\r\ndelta");
    const QString pastedOmega = QStringLiteral("Omega  beta\r\n  gamma  \r\n\r\n\r\ndelta");
    const Selection gamma{1, 2, 1, 7};
    const Range alpha{0, 0, 0, 5}, start{0, 0, 0, 0};

    // The dialogs of Find, Replace and Go to line, answered as a user would; every search is for "gamma",
    // so that Find next finds it whichever search came last.
    dialogs::SetDialogHook([](QDialog &dialog) {
        if (auto *find = qobject_cast<platform::editor::FindDialog *>(&dialog)) {
            find->findEdit->setText(QStringLiteral("gamma"));
            return int(QDialog::Accepted);
        }
        if (auto *replace = qobject_cast<platform::editor::ReplaceDialog *>(&dialog)) {
            replace->findEdit->setText(QStringLiteral("gamma"));
            replace->replaceEdit->setText(QStringLiteral("гамма"));
            // Replace all changes the text while the dialog is still open; the dialog is then
            // rejected, and the replacement stays.
            replace->replaceAllButton->click();
            return int(QDialog::Rejected);
        }
        if (auto *gotoLine = qobject_cast<platform::editor::GotoLineDialog *>(&dialog)) {
            gotoLine->lineBox->setValue(4);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });

    frmMain *m = main();
    const struct Command {
        const char *name;
        // A pointer to the frmMain member, so that each row names its item before the window
        // exists.
        QAction *frmMain::*item;
        QKeySequence key; // empty for an item without one
        // Set in both documents before each run. For example, {0, 0, 0, 11} covers the whole of
        // "Alpha  beta".
        Range selection;
        QString text; // of the active document afterwards
        // The expected selection in document a afterwards, in the same order as a Range; it is
        // left unchecked when empty.
        std::optional<Selection> selected = {};
        // Runs on both editors after the text and selection are set, to give Undo, Redo or Paste
        // something to act on.
        std::function<void(Editor &)> prepare = {};
        std::optional<QString> clipboard = {};
    } commands[] = {
        {"Undo", &frmMain::mnuEdit_Undo, Qt::CTRL | Qt::Key_Z, alpha, original, {}, typeX},
        {"Redo", &frmMain::mnuEdit_Redo, Qt::CTRL | Qt::Key_Y, alpha,
         QStringLiteral("X  beta\r\n  gamma  \r\n\r\n\r\ndelta"), {}, typeXAndUndo},
        {"Cut", &frmMain::mnuEdit_Cut, Qt::CTRL | Qt::Key_X, alpha, withoutAlpha, {}, {}, QStringLiteral("Alpha")},
        {"Copy", &frmMain::mnuEdit_Copy, Qt::CTRL | Qt::Key_C, alpha, original, {}, {}, QStringLiteral("Alpha")},
        {"Paste", &frmMain::mnuEdit_Paste, Qt::CTRL | Qt::Key_V, alpha, pastedOmega, {}, clipboardOmega},
        {"Del", &frmMain::mnuEdit_Del, Qt::Key_Delete, alpha, withoutAlpha, Selection{0, 0, 0, 0}},
        {"DelLine", &frmMain::mnuEdit_DelLine, Qt::CTRL | Qt::Key_D, {1, 3, 1, 3},
         QStringLiteral("Alpha  beta\r\n\r\n\r\ndelta")},
        {"SelectLine", &frmMain::mnuEdit_SelectLine, Qt::CTRL | Qt::Key_L, {1, 3, 1, 4}, original,
         Selection{1, 0, 1, 9}},
        {"SelectAll", &frmMain::mnuEdit_SelectAll, Qt::CTRL | Qt::Key_A, {1, 3, 1, 3}, original,
         Selection{0, 0, 4, 5}},
        {"Find", &frmMain::mnuSearch_Find, Qt::CTRL | Qt::Key_F, start, original, gamma},
        {"FindNext", &frmMain::mnuSearch_FindNext, Qt::Key_F3, start, original, gamma},
        {"Replace", &frmMain::mnuSearch_Replace, Qt::CTRL | Qt::Key_H, start,
         QStringLiteral("Alpha  beta\r\n  гамма  \r\n\r\n\r\ndelta")},
        {"GotoLine", &frmMain::mnuSearch_GotoLine, Qt::CTRL | Qt::Key_G, start, original, Selection{3, 0, 3, 0}},
        {"Alphabet", &frmMain::mnuView_Registr_Alphabet, Qt::SHIFT | Qt::Key_F1, alpha,
         QStringLiteral("Фдзрф  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"Translit", &frmMain::mnuView_Registr_Translit, Qt::SHIFT | Qt::Key_F2, alpha,
         QStringLiteral("Алпха  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"Big", &frmMain::mnuView_Registr_Big, Qt::SHIFT | Qt::Key_F3, alpha,
         QStringLiteral("ALPHA  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"Small", &frmMain::mnuView_Registr_Small, Qt::SHIFT | Qt::Key_F4, alpha,
         QStringLiteral("alpha  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"First", &frmMain::mnuView_Registr_First, Qt::SHIFT | Qt::Key_F5, {0, 0, 0, 11},
         QStringLiteral("Alpha  Beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"Switch", &frmMain::mnuView_Registr_Switch, Qt::SHIFT | Qt::Key_F6, alpha,
         QStringLiteral("aLPHA  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"Text", &frmMain::mnuView_Registr_Text, {}, {0, 0, 0, 11},
         QStringLiteral("alpha  beta\r\n  gamma  \r\n\r\n\r\ndelta")},
        {"SpaceDouble", &frmMain::mnuView_Space_Double, Qt::CTRL | Qt::Key_F1, {0, 0, 1, 9},
         QStringLiteral("Alpha beta\r\n gamma \r\n\r\n\r\ndelta")},
        {"SpaceLineStart", &frmMain::mnuView_Space_LineStart, Qt::CTRL | Qt::Key_F2, {0, 0, 1, 9},
         QStringLiteral("Alpha  beta\r\ngamma  \r\n\r\n\r\ndelta")},
        {"SpaceLineEnd", &frmMain::mnuView_Space_LineEnd, Qt::CTRL | Qt::Key_F3, {0, 0, 2, 0},
         QStringLiteral("Alpha  beta\r\n  gamma\r\n\r\n\r\ndelta")},
        {"LineJoin", &frmMain::mnuView_Line_Join, {}, {0, 0, 1, 3},
         QStringLiteral("Alpha  beta   gamma  \r\n\r\n\r\ndelta")},
        {"LineDelEmpty", &frmMain::mnuView_Line_DelEmpty, {}, {1, 0, 4, 2},
         QStringLiteral("Alpha  beta\r\n  gamma  \r\ndelta")},
        {"PopupUndo", &frmMain::mnuPopupText_Undo, {}, alpha, original, {}, typeX},
        {"PopupCut", &frmMain::mnuPopupText_Cut, {}, alpha, withoutAlpha, {}, {}, QStringLiteral("Alpha")},
        {"PopupCopy", &frmMain::mnuPopupText_Copy, {}, alpha, original, {}, {}, QStringLiteral("Alpha")},
        {"PopupPaste", &frmMain::mnuPopupText_Paste, {}, alpha, pastedOmega, {}, clipboardOmega},
        {"PopupDel", &frmMain::mnuPopupText_Del, {}, alpha, withoutAlpha},
        {"PopupSelLine", &frmMain::mnuPopupText_SelLine, {}, {1, 3, 1, 4}, original, Selection{1, 0, 1, 9}},
        {"PopupFindNext", &frmMain::mnuPopupText_FindNext, {}, start, original, gamma},
    };

    const int a = open("a.txt", original.toLatin1());
    const int b = open("b.txt", original.toLatin1());
    const auto selection = [](int n) {
        const Range at = editor(n)->GetSel(false);
        return Selection{at.StartLine, at.StartCol, at.EndLine, at.EndCol};
    };
    for (const Command &c : commands) {
        QAction *item = m->*c.item;
        if (!c.key.isEmpty()) {
            // A command with a key must have that key among its item's shortcuts, not only handle
            // it.
            EXPECT_TRUE(item->shortcuts().contains(c.key)) << c.name;
        }
        for (const bool byKey : {false, true}) {
            // Items without a key are run only from the menu.
            if (byKey && c.key.isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.name) + (byKey ? " by its key" : " from the menu"));
            // Cleared before the prepare step, so Paste's prepared text survives, while Cut and
            // Copy cannot pass on a leftover clipboard.
            QApplication::clipboard()->clear();
            // Both documents get the same text, selection and preparation, so any command that
            // reaches the wrong document shows up as a change in b.
            for (const int n : {a, b}) {
                editor(n)->SetText(original);
                editor(n)->SetSel(c.selection);
                if (c.prepare)
                    c.prepare(*editor(n));
            }
            // Document a is activated last, and this is asserted, so every command is aimed at it.
            document(a)->SetFocusForm();
            QApplication::processEvents();
            ASSERT_EQ(m->ActiveFileIndex, a);
            const QString otherText = text(b);
            const Selection otherSelection = selection(b);

            if (byKey) {
                // The key must go to the focused editor control, as when the user types, so it
                // passes through the window's shortcuts.
                editor(a)->Control()->setFocus();
                QTest::keySequence(editor(a)->Control(), c.key);
            } else {
                item->trigger();
            }
            QApplication::processEvents();

            EXPECT_EQ(text(a), c.text);
            if (c.selected) {
                EXPECT_EQ(selection(a), *c.selected);
            }
            if (c.clipboard) {
                EXPECT_EQ(QApplication::clipboard()->text(), *c.clipboard);
            }
            // b's text and selection were taken before the command ran, so any change to b fails
            // here.
            EXPECT_EQ(text(b), otherText) << "the other document's text";
            EXPECT_EQ(selection(b), otherSelection) << "the other document's selection";
            EXPECT_EQ(m->ActiveFileIndex, a);
        }
    }
}

// Checks that the line end goes with a deleted line except on the last line, and that Ctrl+D is
// the menu's binding.
TEST_F(MenuCommands, DeleteLineTakesTheLineEndExceptOnTheLastLine)
{
    const int n = open("lines.txt", "one\r\ntwo\r\nthree");
    editor(n)->SetCaretPos(1, 1);
    QTest::keyClick(editor(n)->Control(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(text(n), "one\r\nthree") << "Ctrl+D is the menu's, not the editor's own binding";
    editor(n)->SetCaretPos(1, 2);
    main()->mnuEdit_DelLine->trigger();
    EXPECT_EQ(text(n), "one\r\n") << "the last line is emptied and stays";
}

// Runs the same delete-empty and join steps for CRLF, LF and CR files, so each line end kind must
// survive them.
TEST_F(MenuCommands, JoinAndDeleteEmptyLinesKeepEveryKindOfLineEnd)
{
    struct Case {
        const char *end;
        const char *name;
    } cases[] = {{"\r\n", "crlf.txt"}, {"\n", "lf.txt"}, {"\r", "cr.txt"}};
    for (const Case &c : cases) {
        const QString e = QString::fromLatin1(c.end);
        // Lines are a, empty, empty, b, empty, c, d, numbered 0 to 6.
        const QString original = "a" + e + e + e + "b" + e + e + "c" + e + "d";
        const int n = open(c.name, original.toLatin1());
        select(n, {0, 0, 5, 1});
        main()->mnuView_Line_DelEmpty->trigger();
        EXPECT_EQ(text(n), "a" + e + "b" + e + "c" + e + "d") << c.name;
        // A single Undo must restore the whole deletion, so the command counts as one undo step.
        main()->mnuEdit_Undo->trigger();
        EXPECT_EQ(text(n), original) << "one undo step: " << c.name;
        select(n, {3, 0, 5, 1});
        main()->mnuView_Line_Join->trigger();
        EXPECT_EQ(text(n), "a" + e + e + e + "b  c" + e + "d") << c.name;
    }
}

// Checks that choosing the file's code page from the menu only changes the document's record: its
// code numbers, the checked items and the status bar panel.
TEST_F(MenuCommands, ChoosingACodePageChangesTheRecordAndNotTheText)
{
    const int n = open("page.txt", "\xcf\xf0\xe8\xe2\xe5\xf2");
    const QString before = text(n);
    ASSERT_GE(mdlLoad::Codes.count(), 2);
    // Item i of the file list stands for code page i, so item 2 sets FileCode to 2. ViewCode then
    // reads 1.
    main()->mnuView_CodeView_File_List[2]->trigger();
    EXPECT_EQ(record(n).FileCode, 2);
    EXPECT_EQ(record(n).ViewCode, 1);
    EXPECT_EQ(text(n), before);
    EXPECT_TRUE(main()->mnuView_CodeView_File_List[2]->isChecked());
    EXPECT_FALSE(main()->mnuView_CodeView_File_List[1]->isChecked());
    EXPECT_TRUE(main()->mnuView_CodeView_View_List[1]->isChecked());
    // Panel 4 shows the file code page's title, " / ", the view code page's title and a trailing
    // blank.
    EXPECT_EQ(main()->sttMain->PanelText(4), mdlLoad::Codes[2].Title + " / " + mdlLoad::Codes[1].Title + ' ');
    // Item 0 is the placeholder; triggering it must leave ViewCode at 1.
    main()->mnuView_CodeView_View_List[0]->trigger();
    EXPECT_EQ(record(n).ViewCode, 1) << "the placeholder item stores nothing";
}

// Rebuilds the program from a code.ini with three code pages and then with none. It checks both
// code page lists in the CodeView menu each time.
TEST_F(MenuCommands, TheCodePageListsHoldEveryCodePageInOrderOrTheEmptyItemAlone)
{
    const struct Case {
        const char *name;
        QByteArray codeIni;
        int pages;
        QStringList shown;
    } cases[] = {
        {"three", "[codes]\r\nA|First\r\nB|Second\r\nC|Third\r\n[symbols]\r\n", 3, {"First", "Second", "Third"}},
        {"none", "[codes]\r\n[symbols]\r\n", 0, {"(пусто)"}},
    };
    for (const Case &c : cases) {
        // The lists are filled once, as the program starts.
        UnloadProgramWindows();
        // Each row under [codes] is one code page. The second case has no rows, so Codes ends up
        // empty.
        folder.write("setting/code.ini", c.codeIni);
        mdlLoad::InitPathsAndLoad();
        main()->show();
        ASSERT_EQ(mdlLoad::Codes.count(), c.pages) << c.name;
        frmMain *m = main();
        // The file list and the view list are built the same way, so both get the same checks.
        for (const QList<QAction *> *items : {&m->mnuView_CodeView_File_List, &m->mnuView_CodeView_View_List}) {
            // Only visible items count. With code pages loaded the empty item is hidden; with none
            // it is the only one shown.
            QStringList shown;
            for (const QAction *item : *items)
                if (item->isVisible())
                    shown << item->text();
            EXPECT_EQ(shown, c.shown) << c.name;
            // Item i stands for code page i.
            for (int i = 1; i < items->size(); ++i) {
                EXPECT_EQ((*items)[i]->text(), mdlLoad::Codes[i].Name) << c.name;
                EXPECT_TRUE((*items)[i]->isEnabled()) << c.name;
            }
            EXPECT_FALSE(items->first()->isEnabled()) << "the empty item stands for no code page";
        }
    }
}

// As it shows, the Syntax menu lists the languages of language.ini in their order, without the designed
// item "(пусто)"; without languages it shows that item alone, and is disabled also with a document open.
TEST_F(MenuCommands, TheSyntaxMenuShowsTheLanguagesOrTheEmptyItemAlone)
{
    // Pops the menu up for real and keeps the items with a non-empty geometry, because a shown
    // QMenu gives hidden actions none. Emitting aboutToShow alone would not show which items the
    // menu displays.
    const auto shown = [] {
        QMenu *menu = main()->mnuView_Syntax;
        menu->popup(main()->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QStringList items;
        for (QAction *item : menu->actions())
            if (!menu->actionGeometry(item).isEmpty())
                items << item->text();
        menu->hide();
        return items;
    };
    const struct Case {
        const char *name;
        QByteArray list;
        QStringList items;
        bool enabled;
    } cases[] = {
        {"two languages", "Web page|html.ini\r\nPlain|text.ini\r\n", {"Web page", "Plain"}, true},
        {"none", "", {"(пусто)"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is filled once, as the program starts.
        UnloadProgramWindows();
        // Each line of language.ini is a display name and a file, separated by "|"; the empty file
        // gives no languages.
        folder.write("setting/language.ini", c.list);
        start();
        // A document is open, so with no languages only the missing table can disable Syntax.
        open("page.html", "<p>");
        emit main()->mnuView->aboutToShow();
        EXPECT_EQ(shown(), c.items);
        EXPECT_EQ(main()->mnuView_Syntax->menuAction()->isEnabled(), c.enabled);
    }
}

// Checks that the recent-file submenu lists paths newest first, moves an opened path to the top,
// and keeps a missing path listed after a failed open.
TEST_F(MenuCommands, TheRecentFilesSubmenuListsNewestFirstAndOpensTheChoice)
{
    mdlLoad::Magazine.clear();
    const QString first = files.write("first.txt", "1"), second = files.write("second.txt", "2");
    // gone.txt is added but never written, so opening it must fail.
    for (const QString &path : {first, second, files.path("gone.txt")})
        mdlFile::AddToMagazine(path);
    const auto captions = [] {
        emit main()->mnuFile_Magazine->aboutToShow();
        QStringList shown;
        for (QAction *item : main()->mnuFile_Magazine_File)
            if (item->isVisible())
                shown << item->text();
        return shown;
    };
    // The last path added is listed first.
    EXPECT_EQ(captions(), (QStringList{files.path("gone.txt"), second, first}));

    // Item 0 is the empty item, so items 1 to 3 hold the three paths; item 3 is first.txt.
    main()->mnuFile_Magazine_File[3]->trigger();
    ASSERT_EQ(mdlFile::DocumentCount(), 1);
    EXPECT_EQ(record(1).Path, first);
    // Opening first.txt moves it to the top and shifts the other two down, so item 2 is now
    // gone.txt.
    EXPECT_EQ(captions(), (QStringList{first, files.path("gone.txt"), second}));

    main()->mnuFile_Magazine_File[2]->trigger();
    // boxes collects the message boxes shown; the missing file gives exactly one read error box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Ошибка чтения");
    EXPECT_EQ(boxes[0].prompt, mdlLoad::CannotOpenMessage("gone.txt"));
    EXPECT_EQ(mdlLoad::Magazine.count(), 3) << "a missing file stays listed";

    mdlLoad::Magazine.clear();
    EXPECT_EQ(captions(), QStringList{"(пусто)"});
}

// Checks that "&" in a folder or file name shows as "&" in the recent-file item, the Windows menu
// item and the tab. It also checks that triggering the lone empty item reports a file of that
// name.
TEST_F(MenuCommands, ARecentPathAndItsDocumentShowAsTheyAreAndTheEmptyItemReportsAFileOfItsName)
{
    // Menus and tabs show "&&" as "&" and take a single "&" as the mark of a key letter.
    const auto expectShownAsItIs = [](const QString &caption, const QString &text) {
        // An empty mnemonic means no single "&" is left to mark a key letter, so every "&" of the
        // name was doubled.
        EXPECT_EQ(QKeySequence::mnemonic(caption), QKeySequence()) << "no letter taken for a key: " << qPrintable(caption);
        EXPECT_EQ(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), text);
    };
    mdlLoad::Magazine.clear();
    const QString path = files.write("R&D & Co/a&b.txt", "x");
    mdlFile::AddToMagazine(path);
    emit main()->mnuFile_Magazine->aboutToShow();
    QAction *item = main()->mnuFile_Magazine_File.value(1);
    ASSERT_TRUE(item);
    expectShownAsItIs(item->text(), path);
    item->trigger();
    ASSERT_EQ(mdlFile::DocumentCount(), 1);
    EXPECT_EQ(record(1).Path, path);
    EXPECT_TRUE(boxes.isEmpty());
    // MenuIndex picks the document's item in the Windows menu.
    QAction *windowItem = main()->mnuWindows_File.value(record(1).MenuIndex);
    ASSERT_TRUE(windowItem);
    expectShownAsItIs(windowItem->text(), "a&b.txt");
    // TabIndex counts from 1 while the tab strip counts from 0, hence the minus one.
    expectShownAsItIs(main()->tbsFiles->tabText(record(1).TabIndex - 1), "a&b.txt");

    mdlLoad::Magazine.clear();
    emit main()->mnuFile_Magazine->aboutToShow();
    ASSERT_EQ(main()->mnuFile_Magazine_File.size(), 1);
    QAction *empty = main()->mnuFile_Magazine_File.first();
    EXPECT_TRUE(empty->isVisible());
    // With an empty list the "(пусто)" item stays enabled; triggering it tries to open a file by
    // that name and shows a critical box.
    ASSERT_TRUE(empty->isEnabled());
    empty->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Ошибка чтения");
    EXPECT_EQ(boxes[0].prompt, mdlLoad::CannotOpenMessage("(пусто)"));
    EXPECT_EQ(boxes[0].buttons, dialogs::vbCritical);
    EXPECT_EQ(mdlFile::DocumentCount(), 1) << "nothing opened";
}

// Opens three documents and checks horizontal, vertical and cascade layouts, the minimising and
// arranging of icons, and maximising.
TEST_F(MenuCommands, TheWindowsMenuArrangesEveryDocumentWindow)
{
    for (const char *name : {"1.txt", "2.txt", "3.txt"})
        open(name, "x");
    // The viewport rectangle is the space the layouts share out among the three windows.
    const QRect area = main()->mdiArea->viewport()->rect();
    const auto windows = [] { return main()->mdiArea->subWindowList(QMdiArea::CreationOrder); };

    main()->mnuWindows_Horizontal->trigger();
    for (QMdiSubWindow *window : windows()) {
        EXPECT_EQ(window->width(), area.width());
        // Three windows share the height; the tolerance of 1 allows for a height that does not
        // divide by 3.
        EXPECT_NEAR(window->height(), area.height() / 3, 1);
    }
    EXPECT_LT(windows()[0]->y(), windows()[1]->y()) << "top to bottom in document order";

    main()->mnuWindows_Vertical->trigger();
    for (QMdiSubWindow *window : windows()) {
        EXPECT_EQ(window->height(), area.height());
        EXPECT_NEAR(window->width(), area.width() / 3, 1);
    }
    EXPECT_LT(windows()[1]->x(), windows()[2]->x()) << "left to right";

    // From side by side to a cascade: one size for all, most of the area, each window a step further
    // down and right, the last one on top.
    main()->mnuWindows_Cascade->trigger();
    const QSize cascaded = windows()[0]->size();
    EXPECT_GE(cascaded.width(), area.width() / 2);
    EXPECT_GE(cascaded.height(), area.height() / 2);
    for (int k = 0; k < 3; ++k) {
        QMdiSubWindow *window = windows()[k];
        EXPECT_TRUE(area.contains(window->geometry())) << k;
        EXPECT_EQ(window->size(), cascaded) << k;
        if (k > 0) {
            const QPoint step = window->pos() - windows()[k - 1]->pos();
            EXPECT_GT(step.x(), 0) << k;
            EXPECT_EQ(step.x(), step.y()) << k;
            EXPECT_EQ(step, windows()[1]->pos() - windows()[0]->pos()) << k;
        }
    }
    // In a cascade, the last document window in creation order must be at the top of the stacking
    // order.
    EXPECT_EQ(main()->mdiArea->subWindowList(QMdiArea::StackingOrder).last(), windows()[2]);

    main()->mnuWindows_Min->trigger();
    for (QMdiSubWindow *window : windows())
        EXPECT_TRUE(window->isMinimized());
    // Scattered over the area, the minimised windows come back to one row along its bottom edge, in
    // document order from the left.
    for (int k = 0; k < 3; ++k)
        windows()[k]->move(area.width() / 2 - 40 * k, 20 * k);
    // The first window must start above the bottom edge; otherwise the bottom-row check would pass
    // without Arrange doing anything.
    ASSERT_LT(windows()[0]->geometry().bottom(), area.bottom());
    main()->mnuWindows_Arrange->trigger();
    // Arranged icons sit side by side from x = 0, each starting where the previous one ends.
    int left = 0;
    for (QMdiSubWindow *window : windows()) {
        EXPECT_TRUE(window->isMinimized());
        EXPECT_EQ(window->geometry().bottom(), area.bottom());
        EXPECT_EQ(window->x(), left);
        left += window->width();
    }
    EXPECT_LE(left, area.width());

    // Maximise acts on the active document, so document 2 is made active first.
    document(2)->SetFocusForm();
    main()->mnuWindows_Max->trigger();
    EXPECT_TRUE(document(2)->subWindow->isMaximized());
}

// Edits three documents, the middle one never saved. It then checks that Save all writes a.txt,
// stops at the Save dialog that the user cancels, and leaves c.txt unwritten.
TEST_F(MenuCommands, SaveAllStopsAtTheFirstDocumentLeftUnsaved)
{
    const int a = open("a.txt", "a");
    mdlFile::NewDocumentEmpty("new", "html", "HTML", false);
    const int fresh = mdlFile::DocumentCount();
    const int c = open("c.txt", "c");
    for (int n : {a, fresh, c}) {
        // Appending through the control and flushing marks each document changed, so Save all must
        // deal with all three.
        editor(n)->Control()->append(QStringLiteral("!"));
        editor(n)->FlushChange();
    }
    QStringList shown;
    // Records each dialog's class name and cancels it, so only the new document's Save dialog
    // should appear.
    dialogs::SetDialogHook([&](QDialog &dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    main()->mnuFile_SaveAll->trigger();
    EXPECT_EQ(files.read("a.txt"), "a!");
    EXPECT_EQ(shown, QStringList{"frmFileSave"}) << "the new document asks where to go";
    EXPECT_EQ(files.read("c.txt"), "c") << "the round stops at the document left unsaved";
    // c stays in the state of a changed document that was saved before, since the round never
    // reached it.
    EXPECT_EQ(record(c).State, mdlFile::DocumentState::SavedChanged);
}

// Inserts the same file three times with different code page choices. Only the case with both
// chosen gives the recoded text; the others give the bytes read as ANSI.
TEST_F(MenuCommands, InsertFromFileRecodesOnlyWhenBothCodePagesAreChosen)
{
    // "Привет" in KOI8-R.
    const QString koi = files.write("koi.txt", "\xf0\xd2\xc9\xd7\xc5\xd4");
    const int n = open("target.txt", "");
    struct Case {
        int from, to;
        QString inserted;
    };
    // When from is 0, the bytes are read as ANSI whatever to is, so the last two rows expect the
    // same text.
    const Case cases[] = {{2, 1, QStringLiteral("Привет")},
                          {0, 1, platform::text::AnsiToString("\xf0\xd2\xc9\xd7\xc5\xd4")},
                          {0, 0, platform::text::AnsiToString("\xf0\xd2\xc9\xd7\xc5\xd4")}};
    for (const Case &c : cases) {
        // The text is emptied before each round, so the check sees only the inserted file.
        editor(n)->SetText(QString());
        answerOpenDialog(koi, c.from, c.to);
        main()->mnuServis_FileInset->trigger();
        EXPECT_EQ(text(n), c.inserted) << c.from << " to " << c.to;
    }
}

// Inserts a file with foreign line ends at the end of "one" in LF, CRLF and CR documents. The
// inserted line ends must become the document's own.
TEST_F(MenuCommands, InsertFromFileGivesTheInsertedLinesTheDocumentsLineEnd)
{
    struct Case {
        const char *name;
        QByteArray document;
        QByteArray file;
        QString expected;
        platform::editor::Range caret;
    };
    const Case cases[] = {
        {"lf.txt", "one\ntwo", "A\r\nB\r\n", QStringLiteral("oneA\nB\n\ntwo"), {2, 0, 2, 0}},
        {"crlf.txt", "one\r\ntwo", "A\nB\rC", QStringLiteral("oneA\r\nB\r\nC\r\ntwo"), {2, 1, 2, 1}},
        {"cr.txt", "one\rtwo", "A\r\nB", QStringLiteral("oneA\rB\rtwo"), {1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        const QString inserted = files.write(QStringLiteral("inserted-") + c.name, c.file);
        const int n = open(c.name, c.document);
        // Column 3 is the end of "one", so the inserted text starts right after it.
        editor(n)->SetCaretPos(0, 3);
        answerOpenDialog(inserted, 0, 0);
        main()->mnuServis_FileInset->trigger();
        EXPECT_EQ(text(n), c.expected) << c.name;
        const platform::editor::Range caret = editor(n)->GetSel();
        EXPECT_EQ(std::pair(caret.StartLine, caret.StartCol), std::pair(c.caret.StartLine, c.caret.StartCol))
            << "the caret after the inserted text: " << c.name;
        EXPECT_FALSE(editor(n)->HasSelection()) << c.name;
        // One Undo must remove the whole insertion, so the insertion counts as one undo step.
        main()->mnuEdit_Undo->trigger();
        EXPECT_EQ(text(n), QString::fromLatin1(c.document)) << "one undo step: " << c.name;
    }
}

// Joining lines, pasting and inserting a file may make a line as long as an open takes, and no longer: the
// control lays a line out whole, and a line far longer would end the program when shown. The document's
// one line, of NUL characters in a sparse file, ends three characters short of the limit, the caret at its
// end; the edit adds three characters, or four.
TEST_F(MenuCommands, AnEditMakesALineAsLongAsAnOpenTakesAndNoLonger)
{
    // The longest line an open accepts; the edits are checked against exactly this length.
    const qint64 limit = mdlFile::MaxOpenLineLength;
    struct Case {
        const char *name;
        const char *refused;
        // Adds `added` to the document's line, as the user does.
        std::function<void(int n, const QString &added)> edit;
    } cases[] = {
        {"paste", "Не удается вставить текст",
         [](int, const QString &added) {
             QGuiApplication::clipboard()->setText(added);
             main()->mnuEdit_Paste->trigger();
         }},
        {"insert a file", "Не удается вставить текст",
         [this](int, const QString &added) {
             // The added text is written as a file and inserted through the Open dialog. The hook
             // is then cleared so that the next case sees no leftover answer.
             answerOpenDialog(files.write("added.txt", added.toLatin1()), 0, 0);
             main()->mnuServis_FileInset->trigger();
             dialogs::SetDialogHook(nullptr);
         }},
        // The added text on a line of its own, but for the blank that the join puts in place of the line end.
        {"join lines", "Не удается объединить строки",
         [](int n, const QString &added) {
             // Puts the added text, less its last character, on a new line; the join's blank takes
             // the place of that character. For "abc" the line grows by 1 + 2 = 3, reaching
             // exactly the limit; for "abcd" by 4, one over it.
             editor(n)->SetSelText(u'\n' + added.chopped(1));
             select(n, {0, 0, 1, 1 << 30});
             main()->mnuView_Line_Join->trigger();
         }},
    };
    for (const Case &c : cases) {
        for (const QString &added : {QStringLiteral("abc"), QStringLiteral("abcd")}) {
            SCOPED_TRACE(std::string(c.name) + ", adding " + added.toStdString());
            const QString path = files.write("long.txt", QByteArray());
            // Truncating an empty file to limit - 3 bytes gives a sparse file of that many NUL
            // bytes without writing them.
            ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), limit - 3), 0);
            ASSERT_TRUE(mdlFile::OpenDocumentFile(path, QStringLiteral("long.txt"), 0, 0));
            const int n = mdlFile::DocumentCount();
            editor(n)->SetCaretPos(0, int(limit));
            boxes.clear();
            c.edit(n, added);
            // Three added characters bring the line exactly to the limit, which must be accepted
            // without a box.
            if (added.size() == 3) {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
                EXPECT_EQ(editor(n)->GetLineLength(0), limit);
                EXPECT_EQ(editor(n)->LineCount(), 1);
            } else {
                ASSERT_EQ(boxes.size(), 1);
                // Four characters would make a line of limit + 1; the warning names that length
                // and the edit is refused.
                EXPECT_EQ(boxes[0].prompt, mdlFile::LongLineEditMessage(QString::fromUtf8(c.refused), limit + 1));
                EXPECT_EQ(boxes[0].title, QStringLiteral("Предупреждение"));
                EXPECT_EQ(editor(n)->GetLineLength(0), limit - 3) << "the line stays as it was";
            }
            // The document is unloaded and its record marked closed, so each round starts from a
            // new open of a new long.txt.
            mdlFile::UnloadDocument(n);
            mdlFile::DocumentRecords[n].Closed = true;
        }
    }
}

} // namespace
