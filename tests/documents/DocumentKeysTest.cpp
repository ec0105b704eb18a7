/*
 * Drives the editor of open documents with real key events and menu commands, then checks the
 * text, the caret, the document's state, the clipboard and the files written. The fixture supplies
 * open, key, select, editor, record, files and settle. This class adds helpers that read the
 * caret, send a key with a chosen X11 key code the way a non-Latin layout delivers it, and find
 * the document whose window the MDI area shows active. The cases cover tag shortcuts, commands
 * known by a key's place, pasting with code-page loss, undo, redo and clipboard keys routed
 * through the Edit menu, comment markers per language, enabling that depends on a selection, digit
 * tab keys, and printing to PDF read back with pdftotext and PrintedPdf.
 */
#include "app/core/mdlLoad.h"
#include "app/documents/mdlLanguage.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/StatusBar.h"
#include "tests/PrintedPdf.h"
#include "tests/documents/OpenDocumentsFixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using platform::editor::Range;

// Adds caret, key-place and active-window helpers to the document fixture.
class DocumentKeys : public OpenDocuments {
protected:
    // The caret's line and column.
    static std::pair<int, int> caret(int number)
    {
        // The caret is the selection's end, whichever way the selection was made.
        const Range at = editor(number)->GetSel(false);
        return {at.EndLine, at.EndCol};
    }

    // A key as a Russian keyboard layout delivers it: the character of that layout, and the place of the
    // key on the keyboard (its X11 key code).
    static void russianKey(int number, Qt::Key key, const QString &text, quint32 place,
                           Qt::KeyboardModifiers modifiers)
    {
        // Focus goes to the editor control first, so the events take the same route as typed keys.
        QsciScintilla *control = editor(number)->Control();
        control->setFocus();
        // `place` becomes the native scan code. Commands are matched by it, while `text` carries
        // what the layout types.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, place, 0, 0, text);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, place, 0, 0, text);
        QApplication::sendEvent(control, &release);
        // Lets the actions and edits that the key started finish before the caller checks.
        settle();
    }

    // The number of the document whose window the frame shows active.
    static int shownActive()
    {
        // Documents counts from 1, and an entry may be null. 0 means no document's window is
        // active.
        for (int i = 1; i <= mdlFile::Documents.count(); ++i)
            if (mdlFile::Documents[i] && mdlFile::Documents[i]->subWindow == main()->mdiArea->activeSubWindow())
                return i;
        return 0;
    }
};

TEST_F(DocumentKeys, ControlEnterAndControlSpaceInsertABreakAndASpaceThatDoesNotBreak)
{
    const int n = open("page.html", "one word two");
    // Columns 4 to 8 select "word".
    select(n, 0, 4, 0, 8);
    key(n, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor(n)->Text(), "one <br> two") << "the selection gives way";
    // The caret follows "<br>": 4 + 4 = 8.
    EXPECT_EQ(caret(n), std::pair(0, 8));

    // The caret stands after "one"; the non-breaking space goes before the existing space.
    select(n, 0, 3, 0, 3);
    key(n, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(editor(n)->Text(), "one&nbsp; <br> two");
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged);
}

TEST_F(DocumentKeys, ATagPairWrapsTheSelectionOrIsInsertedWithTheCaretAfterIt)
{
    // One shortcut per case, with its expected text and caret column.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool wordSelected;
        const char *text;
        int caretColumn;
    } cases[] = {
        {Qt::Key_B, Qt::ControlModifier, true, "one <b>word</b> two", 15},
        {Qt::Key_B, Qt::ControlModifier, false, "one <b></b>word two", 11},
        {Qt::Key_Comma, Qt::ControlModifier, true, "one <word> two", 10},
        {Qt::Key_Period, Qt::ControlModifier, true, "one </word> two", 11},
        {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, true, "one <!--word--> two", 15},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false, "one <center></center>word two", 21},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, false, "one <a href=\"\"></a>word two", 19},
        {Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, true, "one <div>word</div> two", 19},
    };
    const int n = open("page.html", "");
    for (const Case &c : cases) {
        // Each case starts again from the same text and from column 4.
        editor(n)->SetText("one word two");
        select(n, 0, 4, 0, c.wordSelected ? 8 : 4);
        key(n, c.key, c.modifiers);
        EXPECT_EQ(editor(n)->Text(), c.text);
        EXPECT_EQ(caret(n), std::pair(0, c.caretColumn)) << c.text;
        EXPECT_EQ(editor(n)->SelLength(), 0) << c.text;
    }
}

TEST_F(DocumentKeys, KeysAreKnownByTheirPlaceUnderARussianLayout)
{
    const int page = open("page.html", "");
    struct Case {
        char16_t key; // the upper-case letter, as Qt names a key outside Latin-1
        const char *text;
        quint32 place;
        Qt::KeyboardModifiers modifiers;
        const char *result;
    } cases[] = {
        {u'И', "и", 56, Qt::ControlModifier, "<b>word</b>"}, // the key of B
        {u'Б', "б", 59, Qt::ControlModifier, "<word>"},     // the key of ","
        {u'Ю', "ю", 60, Qt::ControlModifier, "</word>"},    // the key of "."
        {u'С', "С", 54, Qt::ControlModifier | Qt::ShiftModifier, "<center>word</center>"},
    };
    for (const Case &c : cases) {
        editor(page)->SetText("word");
        select(page, 0, 0, 0, 4);
        // Qt names the key by the layout's letter, so only `place` can identify the command.
        russianKey(page, Qt::Key(c.key), QString::fromUtf8(c.text), c.place, c.modifiers);
        EXPECT_EQ(editor(page)->Text(), c.result);
    }

    // The key of "/" types "." under that layout, and comments the line all the same.
    const int script = open("code.js", "var a;");
    // Key code 61 comes with the "." key name and text, yet the line gets the line marker, the way
    // the key of "/" does.
    russianKey(script, Qt::Key_Period, ".", 61, Qt::ControlModifier);
    EXPECT_EQ(editor(script)->Text(), "//var a;");
}

TEST_F(DocumentKeys, ACharacterOnAKeyThatTheKeyboardMapAddedTypesItsText)
{
    // Remote-desktop servers, on-screen keyboards and input tools bind a spare key code to each character
    // they send: a place that no US key has, named by the character's own key symbol.
    constexpr quint32 spare = 250;
    struct Case {
        const char *what;
        int key;
        const char *text;
        Qt::KeyboardModifiers modifiers;
        const char *typed;
    } cases[] = {
        {"a Cyrillic letter", 0x041F, "п", Qt::NoModifier, "<п>"},
        {"a capital with Shift", 0x041F, "П", Qt::ShiftModifier, "<П>"},
        {"a sign of the code page", 0x20AC, "€", Qt::NoModifier, "<€>"},
        {"a key that Qt has no name for", 0, "ж", Qt::NoModifier, "<ж>"},
        {"a character the code page lacks", 0x65E5, "日", Qt::NoModifier, "<?>"},
        {"a Latin letter on a spare key", Qt::Key_Q, "q", Qt::NoModifier, "<q>"},
        // With Ctrl a key is a command, never a character.
        {"Ctrl and a spare key", 0x041F, "п", Qt::ControlModifier, "<>"},
    };
    const int n = open("page.html", "");
    for (const Case &c : cases) {
        // Each case types between the brackets, at column 1.
        editor(n)->SetText("<>");
        select(n, 0, 1, 0, 1);
        russianKey(n, Qt::Key(c.key), QString::fromUtf8(c.text), spare, c.modifiers);
        EXPECT_EQ(editor(n)->Text(), QString::fromUtf8(c.typed)) << c.what;
    }
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged) << "typing changes the document";

    // Commands still go by the key's place: Ctrl and the key of B makes a bold pair whatever it types.
    editor(n)->SetText("word");
    select(n, 0, 0, 0, 4);
    // The spare key is not in play here: the key of B with Ctrl makes the bold pair, whatever
    // letter the event names.
    russianKey(n, Qt::Key(0x0418), "и", 56, Qt::ControlModifier);
    EXPECT_EQ(editor(n)->Text(), "<b>word</b>");
}

TEST_F(DocumentKeys, FTwoSavesOnlyWhenTheSettingSaysSo)
{
    const int n = open("page.html", "<p>x</p>");
    // The caret is at the start, so this types "a" in front of the text.
    key(n, Qt::Key_A);
    ASSERT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged);

    mdlLoad::SaveF2 = false;
    key(n, Qt::Key_F2);
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged);
    // With the setting off, the file keeps its old bytes.
    EXPECT_EQ(files.read("page.html"), "<p>x</p>");

    mdlLoad::SaveF2 = true;
    key(n, Qt::Key_F2);
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::Saved);
    EXPECT_EQ(files.read("page.html"), "a<p>x</p>");
    // F2 saved the text as it was and added nothing to it.
    EXPECT_EQ(editor(n)->Text(), "a<p>x</p>") << "F2 itself types nothing";
}

TEST_F(DocumentKeys, ControlKeysReachTheMenusButNeverTheEditorItself)
{
    const int n = open("page.html", "");
    // Two separate inserts give the undo history two steps, so handling Ctrl+Z twice would empty
    // the text.
    editor(n)->SetSelText("one");
    select(n, 0, 3, 0, 3);
    editor(n)->SetSelText(" two");
    select(n, 0, 7, 0, 7);
    // The Undo menu must fire exactly once. If the editor also handled the key, the second step
    // would be undone too.
    QSignalSpy undo(main()->mnuEdit_Undo, &QAction::triggered);
    key(n, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(editor(n)->Text(), "one") << "one step undone, by the menu alone";

    // An empty clipboard makes sure the text checked below comes from this copy.
    QApplication::clipboard()->clear();
    select(n, 0, 0, 0, 2);
    QSignalSpy copy(main()->mnuEdit_Copy, &QAction::triggered);
    key(n, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "on");

    // Keys that only the editor's own bindings know (lower case, swapping lines) do nothing.
    editor(n)->SetText("ABC\ndef");
    select(n, 0, 0, 0, 3);
    // If the editor handled these keys, the line would turn lower case and the two lines would
    // swap.
    key(n, Qt::Key_U, Qt::ControlModifier);
    key(n, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(editor(n)->Text(), "ABC\ndef");

    // Deleting the word before the caret is left to the editor.
    editor(n)->SetText("one two");
    select(n, 0, 7, 0, 7);
    // Ctrl+Backspace is the one shortcut the editor keeps, and it removes "two".
    key(n, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor(n)->Text(), "one ");
}

TEST_F(DocumentKeys, BothRedoKeysRedoThroughTheEditMenuWhichShowsControlY)
{
    EXPECT_EQ(main()->mnuEdit_Redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    const int n = open("page.html", "");
    QSignalSpy redo(main()->mnuEdit_Redo, &QAction::triggered);
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
                 {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const Case &c : cases) {
        // Clearing the text and the undo history leaves one undoable insert, so each redo key has
        // exactly one step to bring back.
        editor(n)->SetText(QString());
        editor(n)->ClearUndo();
        editor(n)->SetSelText("one");
        key(n, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(editor(n)->Text(), "");
        // Counting from `before` checks this case's key alone, since the spy counts across the
        // cases.
        const int before = redo.count();
        key(n, c.key, c.modifiers);
        EXPECT_EQ(redo.count(), before + 1) << c.name;
        EXPECT_EQ(editor(n)->Text(), "one") << c.name;
    }
}

TEST_F(DocumentKeys, TheClipboardKeysOfInsertAndDeleteGoThroughTheEditMenu)
{
    const int n = open("page.html", "one two");
    select(n, 0, 0, 0, 3);
    // Ctrl+Insert copies, Shift+Delete cuts, and Shift+Insert pastes at the start of the line.
    key(n, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
    select(n, 0, 3, 0, 7);
    key(n, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(editor(n)->Text(), "one");
    EXPECT_EQ(QApplication::clipboard()->text(), " two");
    select(n, 0, 0, 0, 0);
    key(n, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor(n)->Text(), " twoone");
}

// Ctrl+V pastes the clipboard's whole text in place of the selection: a NUL character does not end it,
// every line end is the document's own, and a character that the code page lacks is one "?", also one of
// two code units. Ctrl+Z takes the paste back in one step, and the save writes what the page shows.
TEST_F(DocumentKeys, ControlVPastesTheWholeTextWithOneQuestionMarkForEachCharacterThePageLacks)
{
    // `saved` holds the bytes the file must contain after the paste and a save; the expected text
    // is those bytes decoded.
    struct Case {
        const char *name;
        QString clipboard;
        QByteArray saved;
    } cases[] = {
        {"NUL characters", QString::fromUtf16(u"A\0B\0C", 5), QByteArray("<A\0B\0C>\r\n", 9)},
        {"a NUL first", QString::fromUtf16(u"\0A", 2), QByteArray("<\0A>\r\n", 6)},
        {"line ends around a NUL", QString::fromUtf16(u"A\nB\0C\rD\nE\r\nF", 12),
         QByteArray("<A\r\nB\0C\r\nD\r\nE\r\nF>\r\n", 19)},
        {"a character of two code units", QStringLiteral("A\U0001F600B\U0001F600"), "<A?B?>\r\n"},
        {"half of a pair alone", QString::fromUtf16(u"A\xD83D" u"B", 3), "<A?B>\r\n"},
        {"letters of the page and one it lacks", QStringLiteral("Жук ӂ"), "<\xc6\xf3\xea ?>\r\n"},
    };
    const int n = open("page.txt", "<x>\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor(n)->SetText("<x>\r\n");
        // The selection covers the "x" between the brackets, so the paste replaces it.
        select(n, 0, 1, 0, 2);
        QApplication::clipboard()->setText(c.clipboard);
        key(n, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = platform::text::AnsiToString(c.saved);
        EXPECT_EQ(editor(n)->Text(), pasted);
        // The length must match as well as the text, so a NUL character that ended the text early
        // would fail here.
        EXPECT_EQ(editor(n)->TextLength(), pasted.size());
        // The caret stands after the pasted text.
        const QString before = pasted.left(pasted.lastIndexOf(u'>'));
        const qsizetype lineStart = before.lastIndexOf(QStringLiteral("\r\n"));
        EXPECT_EQ(caret(n), std::pair(int(before.count(QStringLiteral("\r\n"))),
                                      int(lineStart < 0 ? before.size() : before.size() - lineStart - 2)));
        key(n, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor(n)->Text(), "<x>\r\n") << "one step";
        // The paste is redone and then saved, so the file shows what the redo brought back.
        key(n, Qt::Key_Y, Qt::ControlModifier);
        key(n, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(files.read("page.txt"), c.saved);
    }
}

TEST_F(DocumentKeys, ControlAndADigitActivatesTheDocumentOnThatTab)
{
    const int a = open("a.html", "a");
    const int b = open("b.html", "b");
    ASSERT_EQ(shownActive(), b);

    // With only two tabs, Ctrl+3 changes nothing and types no digit.
    key(b, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(shownActive(), b) << "there is no third tab";
    EXPECT_EQ(main()->ActiveFileIndex, b);
    EXPECT_EQ(editor(b)->Text(), "b");

    // Ctrl+1 activates the first tab's document, and neither text gains a digit.
    key(b, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(shownActive(), a);
    EXPECT_EQ(main()->ActiveFileIndex, a);
    EXPECT_EQ(editor(a)->Text(), "a");
    EXPECT_EQ(editor(b)->Text(), "b");
}

TEST_F(DocumentKeys, CommentsUseTheMarkersOfTheDocumentsLanguage)
{
    struct Case {
        const char *file;
        const char *text;
        Range selection;
        const char *commented;
    } cases[] = {
        // HTML has only block markers: the selection, or the caret's place, gets them.
        {"page.html", "<p>one</p>\n<p>two</p>", {0, 3, 0, 6}, "<p><!--one--></p>\n<p>two</p>"},
        {"page.html", "<p>one</p>\n<p>two</p>", {1, 0, 1, 0}, "<p>one</p>\n<!----><p>two</p>"},
        // A language with a line marker comments the caret's whole line with it...
        {"code.js", "var a;\r\nvar b;\r\n", {1, 2, 1, 4}, "var a;\r\n//var b;\r\n"},
        {"code.php", "$a;", {0, 1, 0, 1}, "//$a;"},
        // ...but a selection over several lines gets one block.
        {"code.js", "var a;\nvar b;\n", {0, 2, 1, 3}, "va/*r a;\nvar*/ b;\n"},
        {"notes.txt", "plain\ntext", {0, 0, 1, 2}, "plain\ntext"},
    };
    // Each case opens its own file, so the language comes from the extension.
    for (const Case &c : cases) {
        const int n = open(c.file, c.text);
        editor(n)->SetSel(c.selection);
        key(n, Qt::Key_Slash, Qt::ControlModifier);
        EXPECT_EQ(editor(n)->Text(), c.commented) << c.file;
    }
}

TEST_F(DocumentKeys, WithoutBlockMarkersEveryLineOfASelectionGetsTheLineMarker)
{
    // Emptying Perl's block markers in the shared language table forces the line-marker path for
    // selections over several lines.
    mdlLanguage::LangSyntax[mdlLanguage::FindLanguage("Perl")].MultiLineComments1.clear();
    struct Case {
        const char *text;
        Range selection;
        const char *commented;
    } cases[] = {
        {"a\r\nb\r\nc", {0, 1, 1, 1}, "#a\r\n#b\r\nc"},
        {"a\nb\nc", {0, 1, 2, 0}, "#a\n#b\nc"}, // a selection that ends at a line's start leaves that line
        {"a\rb", {0, 0, 1, 1}, "#a\r#b"},
    };
    for (const Case &c : cases) {
        const int n = open("code.pl", c.text);
        editor(n)->SetSel(c.selection);
        key(n, Qt::Key_Slash, Qt::ControlModifier);
        EXPECT_EQ(editor(n)->Text(), c.commented);
    }
}

TEST_F(DocumentKeys, CutCopyAndDeleteAreEnabledOnlyWithASelection)
{
    const int n = open("page.html", "one two");
    frmMain *m = main();
    // Cut, Copy and Delete in both the Edit menu and the text popup, in a fixed order of six.
    const auto selectionCommands = [m] {
        return QList<bool>{m->mnuEdit_Cut->isEnabled(),      m->mnuEdit_Copy->isEnabled(),
                           m->mnuEdit_Del->isEnabled(),      m->mnuPopupText_Cut->isEnabled(),
                           m->mnuPopupText_Copy->isEnabled(), m->mnuPopupText_Del->isEnabled()};
    };
    const QList<bool> none(6, false), all(6, true);

    key(n, Qt::Key_Right);
    EXPECT_EQ(selectionCommands(), none);
    // Paste, Undo and Redo stay enabled without a selection.
    EXPECT_TRUE(m->mnuEdit_Paste->isEnabled());
    EXPECT_TRUE(m->mnuEdit_Undo->isEnabled());
    EXPECT_TRUE(m->mnuEdit_Redo->isEnabled());

    key(n, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selectionCommands(), all);
    key(n, Qt::Key_Left);
    EXPECT_EQ(selectionCommands(), none);

    key(n, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(selectionCommands(), all);
    // Inside the selection: the editor drops it only as the button comes up.
    QTest::mouseClick(editor(n)->Control()->viewport(), Qt::LeftButton, {}, QPoint(60, 8));
    settle();
    EXPECT_EQ(selectionCommands(), none) << "a click that leaves no selection";
}

TEST_F(DocumentKeys, MenuCommandsReachOnlyTheActiveDocument)
{
    const int a = open("a.html", "alpha");
    const int b = open("b.html", "beta");
    ASSERT_EQ(main()->ActiveFileIndex, b);
    // a gets a selection while b stays active: Delete must act on b's selection alone.
    select(a, 0, 0, 0, 5);
    key(b, Qt::Key_End, Qt::ShiftModifier);
    main()->mnuEdit_Del->trigger();
    EXPECT_EQ(editor(b)->Text(), "");
    EXPECT_EQ(editor(a)->Text(), "alpha");

    // The case command also acts only on b, so a's text and saved state stay as they were.
    main()->mnuView_Registr_Big->trigger();
    EXPECT_EQ(editor(a)->Text(), "alpha");
    EXPECT_EQ(record(a).State, mdlFile::DocumentState::Saved);
}

TEST_F(DocumentKeys, TheFirstEditMarksTheDocumentChangedAndTheStatusBarFollowsTheCaret)
{
    const int n = open("page.html", "one\ntwo");
    ASSERT_EQ(record(n).State, mdlFile::DocumentState::Saved);
    key(n, Qt::Key_Down);
    key(n, Qt::Key_X);
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged);
    EXPECT_EQ(main()->sttMain->PanelText(3), " 2 : 2 ");
    EXPECT_EQ(main()->sttMain->PanelText(2), "0,01 Kb ");
    // A further edit keeps the state at SavedChanged.
    key(n, Qt::Key_Y);
    EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged);
}

TEST_F(DocumentKeys, ARightClickShowsTheTextMenuAtTheMouse)
{
    const int n = open("page.html", "text");
    QWidget *viewport = editor(n)->Control()->viewport();
    const QPoint global = viewport->mapToGlobal(QPoint(30, 10));
    // Moving the real cursor first puts the menu at the mouse's place.
    QCursor::setPos(global);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(30, 10), global);
    QApplication::sendEvent(viewport, &click);
    settle();
    EXPECT_TRUE(main()->mnuPopupText->isVisible());
    // Hiding the menu keeps it from staying open into the next test.
    main()->mnuPopupText->hide();
}

TEST_F(DocumentKeys, PrintsTheTextThroughThePrintDialogToAPdfFile)
{
    QString text;
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("Печать строки %1\r\n").arg(i);
    const int n = open("print.html", platform::text::StringToAnsi(text));
    const QString pdf = files.path("out.pdf");
    int dialogs = 0;
    // The hook stands in for every dialog. A print dialog is sent to a PDF file and accepted; any
    // other dialog is rejected.
    platform::dialogs::SetDialogHook([&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        ++dialogs;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    // With PrintSetup on, printing goes through the print dialog, so the hook must run exactly
    // once.
    mdlLoad::PrintSetup = true;
    main()->mnuFile_Print->trigger();
    platform::dialogs::SetDialogHook(nullptr);
    EXPECT_EQ(dialogs, 1);

    QProcess extract;
    // With "-", pdftotext writes the text to standard output. It separates pages with form feeds,
    // which gives the page count checked below.
    extract.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    const QString printed = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Печать строки 1\n")) << printed.left(200).toStdString();
    EXPECT_TRUE(printed.contains("Печать строки 150"));
    EXPECT_GE(printed.count(u'\f'), 2) << "150 lines take more than one page";
    EXPECT_EQ(editor(n)->Text(), text) << "printing leaves the text alone";
}

TEST_F(DocumentKeys, APrintHasThePagesChosenInThePrintDialogAndNoneOfTheScreensMarks)
{
    QString text;
    // The tabs and double spaces give the whitespace marks something to show, had they been
    // printed.
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("\tСтрока %1  с двумя пробелами\r\n").arg(i);
    const int n = open("print.html", platform::text::StringToAnsi(text));
    mdlLoad::PrintSetup = true;
    const auto printThroughDialog = [&](const PrintDialogChoice &choice) {
        // The hook is removed again after the one print, so later dialogs are unaffected.
        platform::dialogs::SetDialogHook([&](QDialog &dialog) {
            auto *print = qobject_cast<QPrintDialog *>(&dialog);
            return print ? ChooseInPrintDialog(*print, choice) : int(QDialog::Rejected);
        });
        main()->mnuFile_Print->trigger();
        platform::dialogs::SetDialogHook(nullptr);
        return PrintedPdf(choice.file);
    };
    const PrintedPdf all = printThroughDialog({files.path("all.pdf")});
    // A full print of at least three pages gives a second page with pages around it.
    ASSERT_GE(all.pages().size(), 3);

    // The marks that the screen shows on the second page: whitespace, a bookmark, a selection.
    if (!record(n).ViewSpace)
        main()->mnuView_ViewSpace->trigger();
    ASSERT_TRUE(editor(n)->DisplayWhitespace());
    // The caret is placed 5 lines into the second page: the first page's line count plus 5.
    document(n)->PositionCursor(all.pages()[0].count(u'\n') + 5, 0);
    QToolBar *panel = document(n)->tlbPanel;
    QTest::mouseClick(panel->widgetForAction(panel->findChild<QAction *>("create")), Qt::LeftButton);
    ASSERT_EQ(editor(n)->GetAllBookmarks().size(), 1);
    select(n, 100, 2, 110, 4);

    // Only page 2 is printed. Its text and picture must equal page 2 of the full print made before
    // the marks.
    const PrintedPdf second = printThroughDialog({files.path("second.pdf"), 2, 2});
    EXPECT_EQ(second.pages(), QStringList{all.pages()[1]}) << "pages from 2 to 2";
    EXPECT_EQ(second.picture(1), all.picture(2)) << "no whitespace mark, bookmark or selection on paper";
    EXPECT_TRUE(editor(n)->DisplayWhitespace()) << "the screen keeps its marks";
}

} // namespace
