/*
 * Tests the dialog that the Service command opens to re-encode the active document from one code
 * page to another. The CodeDialog fixture writes a file and opens it under a chosen code page
 * without recoding. It then runs the menu command with a dialog hook in place of the modal loop,
 * so a callback can act as the user while the dialog is visible, and it records whether a dialog
 * appeared and whether it ended accepted. The tests then check the document's text, view code,
 * state and undo history, plus the stored window rectangle and layout. TearDown unloads the form
 * and flushes deferred deletes, so no dialog carries over into the next test.
 */
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadCodes.h"
#include "app/dialogs/frmSelColor.h"
#include "app/documents/frmCode.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileOpen.h"
#include "app/documents/mdlFileRecode.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/StatusBar.h"
#include "tests/LoadedProgram.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

namespace dialogs = platform::dialogs;
using platform::text::AnsiToString;

namespace {

// Code pages of the shipped code.ini.
constexpr int Windows1251 = 1;
// Code pages are numbered from 1, as mdlLoad::Codes is read from 1 to count, while combo box
// entries start at 0, so page k sits at index k - 1 throughout these tests.
constexpr int Koi8R = 2;

// The lines end in CRLF, and both texts keep it, so the comparisons also check that conversion
// leaves line ends alone.
const QString WindowsText = QStringLiteral("Привет, мир!\r\nline 2\r\n");
// The same text as KOI8-R bytes, as a document opened without recoding shows them.
const QString KoiText = AnsiToString("\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\r\nline 2\r\n");

// The Service command's re-encoding of the active document, with the dialog answered by the test.
class CodeDialog : public LoadedProgram {
protected:
    // A failing test can leave the form loaded; unloading it here keeps the next test's isLoaded
    // checks meaningful.
    void TearDown() override
    {
        forms::frmCode.unload();
        // Widgets queued with deleteLater are only destroyed when their DeferredDelete events run,
        // and no event loop runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoadedProgram::TearDown();
    }

    // Opens a file holding `text` in code page `viewCode`, without recoding; returns its number.
    int open(const QString &text, int viewCode, const QString &name = QStringLiteral("page.html"))
    {
        // The text goes to disk as bytes through StringToAnsi, and viewCode is passed for both
        // code arguments so that the file opens without recoding.
        const QString path = files.write(name, platform::text::StringToAnsi(text));
        EXPECT_TRUE(mdlFile::OpenDocumentFile(path, name, viewCode, viewCode));
        // The new document is assumed to take the highest number, so the count is its number.
        return mdlFile::DocumentCount();
    }

    // Runs the Service command; `act` stands in for the user while the dialog is shown, and `converted`
    // says whether the dialog ended by converting. False when no dialog was shown.
    bool recode(const std::function<void(frmCode &)> &act)
    {
        bool shown = false;
        // Both flags are reset on each call, so a run that shows no dialog cannot report an
        // earlier result.
        converted = false;
        dialogs::SetDialogHook([&](QDialog &dialog) {
            shown = true;
            // The result is cleared before the user acts, so a dialog that closes without
            // accepting reads as not converted.
            dialog.setResult(0);
            // The dialog must be visible for focus, key clicks and the isVisible checks to behave
            // as they do for the user.
            dialog.show();
            act(static_cast<frmCode &>(dialog));
            // The result is read only after act returns, because only then has the dialog been
            // accepted, rejected or left open.
            converted = dialog.result() == QDialog::Accepted;
            return dialog.result();
        });
        // The command decides by itself whether to show the dialog; with no active document the
        // hook is never called and shown stays false.
        main()->mnuServis_Code_Click();
        dialogs::SetDialogHook(nullptr);
        // This flush lets the isLoaded checks and the next open see the dialog already gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }

    // The user's pick of entry `index`.
    static void pick(QComboBox *list, int index)
    {
        // setCurrentIndex alone does not emit activated, and the dialog reacts to activated, so
        // both steps are needed to count as the user's pick.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    static QString text(int number) { return document(number)->txtContent->Text(); }

    TempFolder files;
    bool converted = false;
};

// A file viewed as KOI8-R opens the dialog with both lists on that page, so old and new agree and
// the sample is the text as it stands.
TEST_F(CodeDialog, ItOpensWithTheDocumentsCodePageInBothListsAndTheSampleUnconverted)
{
    const int n = open(WindowsText, Koi8R);
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Перевод кодировки");
        EXPECT_EQ(dialog.lblCodeOld->text(), "Текущая кодировка:");
        EXPECT_EQ(dialog.lblCodeNew->text(), "Новая кодировка:");
        EXPECT_EQ(dialog.cmmCode->text(), "Перевести");
        EXPECT_EQ(dialog.cmmCancel->text(), "Отменить");
        for (QComboBox *list : {dialog.cmbCodeOld, dialog.cmbCodeNew}) {
            ASSERT_EQ(list->count(), mdlLoad::Codes.count());
            // Entry i - 1 of each list holds Codes[i].Name; for example, entry 1 holds the name of
            // page 2.
            for (int i = 1; i <= mdlLoad::Codes.count(); ++i)
                EXPECT_EQ(list->itemText(i - 1), mdlLoad::Codes[i].Name);
            EXPECT_EQ(list->currentIndex(), Koi8R - 1);
        }
        EXPECT_TRUE(dialog.cmmCode->isEnabled());
        EXPECT_EQ(dialog.txtCode->Text(), WindowsText);
        // The sample takes the document's syntax colouring, and the next check makes sure that
        // colouring is not just empty on both sides.
        EXPECT_EQ(dialog.txtCode->Language(), document(n)->txtContent->Language())
            << "the sample is coloured as the document is";
        EXPECT_FALSE(dialog.txtCode->Language().isEmpty());
        dialog.cmmCancel->click();
    }));
}

// Enter on a button that has the focus presses it, as Space does; Enter elsewhere converts nothing.
TEST_F(CodeDialog, EnterPressesTheButtonThatHasTheFocusAndNothingElse)
{
    const struct Case {
        const char *name;
        QWidget *(*focused)(frmCode &);
        bool converts;
        bool closes;
    } cases[] = {
        {"Перевести", [](frmCode &d) -> QWidget * { return d.cmmCode; }, true, true},
        {"Отменить", [](frmCode &d) -> QWidget * { return d.cmmCancel; }, false, true},
        {"the new code page's list", [](frmCode &d) -> QWidget * { return d.cmbCodeNew; }, false, false},
    };
    for (const Case &c : cases) {
        const int n = open(WindowsText, Koi8R);
        bool closed = false;
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            // The document is viewed as KOI8-R, so picking Windows-1251 makes any conversion
            // change the text; that lets the check below see whether one happened.
            pick(dialog.cmbCodeNew, Windows1251 - 1);
            QWidget *target = c.focused(dialog);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // The dialog is closed when it is hidden right after the key press.
            closed = !dialog.isVisible();
            // An Enter that left the dialog open is followed by Cancel, so that recode can return.
            if (!closed)
                dialog.cmmCancel->click();
        }));
        EXPECT_EQ(closed, c.closes) << c.name;
        EXPECT_EQ(converted, c.converts) << c.name;
        // The text stays the same only when nothing was converted; this holds because the two
        // pages differ.
        EXPECT_EQ(text(n) == WindowsText, !c.converts) << c.name;
    }
}

TEST_F(CodeDialog, ConvertReplacesTheTextAndTheViewCodeAsOneUndoableEdit)
{
    struct Case {
        const char *name;
        const QString &text;
        int viewCode;
        // A pick is a code page number, selected at index pick - 1.
        int pickOld, pickNew; // 0: left as the dialog opened
        const QString &expected;
        int expectedView;
    };
    // The third case opens KOI8-R bytes as if they were Windows-1251; correcting the old page to
    // KOI8-R and keeping Windows-1251 as the new page gives the readable text back.
    const Case cases[] = {
        {"Windows-1251 to KOI8-R", WindowsText, Windows1251, 0, Koi8R, KoiText, Koi8R},
        {"KOI8-R to Windows-1251", KoiText, Koi8R, 0, Windows1251, WindowsText, Windows1251},
        {"read as Windows-1251, really KOI8-R", KoiText, Windows1251, Koi8R, Windows1251, WindowsText, Windows1251},
    };
    for (const Case &c : cases) {
        const int n = open(c.text, c.viewCode);
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            if (c.pickOld)
                pick(dialog.cmbCodeOld, c.pickOld - 1);
            pick(dialog.cmbCodeNew, c.pickNew - 1);
            // The sample already shows the converted text before Convert is pressed.
            EXPECT_EQ(dialog.txtCode->Text(), c.expected) << c.name << ": the sample shows the conversion";
            dialog.cmmCode->click();
        })) << c.name;

        EXPECT_EQ(text(n), c.expected) << c.name;
        EXPECT_EQ(record(n).ViewCode, c.expectedView) << c.name;
        EXPECT_EQ(record(n).State, mdlFile::DocumentState::SavedChanged)
            << c.name << ": the document counts as changed";
        EXPECT_TRUE(converted) << c.name;
        // Status panel 4 shows the old and new titles; for the first case that is Codes[1].Title,
        // " / ", Codes[2].Title and a trailing space.
        EXPECT_EQ(main()->sttMain->PanelText(4), mdlLoad::Codes[c.viewCode].Title + " / " +
                                                     mdlLoad::Codes[c.expectedView].Title + ' ')
            << c.name;
        EXPECT_FALSE(forms::frmCode.isLoaded()) << c.name;

        // One undo restores the whole old text, so the replacement went into the undo history as a
        // single step.
        document(n)->txtContent->Undo();
        EXPECT_EQ(text(n), c.text) << c.name << ": one undo brings the old text back";
    }
}

// Characters that the new page lacks become "?" only when the user agrees; No converts nothing and
// leaves the dialog open for another choice.
TEST_F(CodeDialog, ConvertAsksBeforeCharactersAreLost)
{
    // The text holds six characters missing from KOI8-R: two dashes, the number sign, two
    // guillemets and the euro sign.
    const QString original = QStringLiteral("Тире — и номер №1, «кавычки», €5 — ещё раз\r\n");
    const int n = open(original, Windows1251);
    // The prompt lists each missing character once, joined by no-break spaces, and gives the total
    // count of 6.
    const QString question = QStringLiteral("В кодировке ") + mdlLoad::Codes[Koi8R].Name +
                             QStringLiteral(u" нет символов —\u00A0№\u00A0«\u00A0»\u00A0€ (в тексте их\u00A06).\r\n"
                                            "При переводе они будут заменены знаком \"?\".\r\nПеревести текст?");

    // The first answer is No, so nothing may change and the dialog must stay open for another
    // choice.
    answers = {dialogs::vbNo};
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        pick(dialog.cmbCodeNew, Koi8R - 1);
        dialog.cmmCode->click();
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        dialog.cmmCancel->click();
    }));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, question);
    // No is the default button, so a plain Enter in the box does not lose characters.
    EXPECT_EQ(boxes[0].buttons, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
    EXPECT_FALSE(converted);
    EXPECT_EQ(text(n), original);
    EXPECT_EQ(record(n).ViewCode, Windows1251);

    answers = {dialogs::vbYes};
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        pick(dialog.cmbCodeNew, Koi8R - 1);
        dialog.cmmCode->click();
    }));
    // The box records add up across both recode calls, so the Yes run brings the count to two.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(text(n), mdlFile::RecodeText(original, Windows1251, Koi8R, QStringLiteral("?")));
    EXPECT_EQ(text(n).count(u'?'), 6);
    EXPECT_EQ(record(n).ViewCode, Koi8R);
}

TEST_F(CodeDialog, CancelAndTheCloseBoxChangeNothing)
{
    struct Case {
        const char *name;
        std::function<void(frmCode &)> close;
    };
    const Case cases[] = {
        {"the cancel button", [](frmCode &dialog) { dialog.cmmCancel->click(); }},
        {"the close box", [](frmCode &dialog) { dialog.close(); }},
        {"Esc", [](frmCode &dialog) { QTest::keyClick(dialog.cmbCodeNew, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        const int n = open(WindowsText, Windows1251);
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            pick(dialog.cmbCodeNew, Koi8R - 1);
            c.close(dialog);
        })) << c.name;
        EXPECT_EQ(text(n), WindowsText) << c.name;
        EXPECT_EQ(record(n).ViewCode, Windows1251) << c.name;
        EXPECT_EQ(record(n).State, mdlFile::DocumentState::Saved) << c.name;
        // No undo step means the cancelled dialog left no edit in the history.
        EXPECT_FALSE(document(n)->txtContent->CanUndo()) << c.name;
        EXPECT_FALSE(converted) << c.name;
        EXPECT_FALSE(forms::frmCode.isLoaded()) << c.name;
    }
}

// A cancelled dialog gives the user's selection back, however it closed: the next key typed, or the colour
// that the picker inserts next, replaces what the user had selected, and no more.
TEST_F(CodeDialog, ACancelledDialogGivesTheSelectionBack)
{
    using platform::editor::Range;
    // Typing replaces the selection, so the resulting text shows which range was selected.
    const auto typeZ = [](int n) { QTest::keyClick(document(n)->txtContent->Control(), 'z'); };
    // ColorPink is set to a known value, and the hook clicks Select; the expected text shows that
    // value inserted where the caret was.
    const auto pickColour = [](int) {
        mdlLoad::ColorPink = QStringLiteral("#336699");
        dialogs::SetDialogHook([](QDialog &dialog) {
            dialog.show();
            static_cast<frmSelColor &>(dialog).cmmSelect->click();
            return 0;
        });
        main()->mnuServis_SelColor_Click();
        dialogs::SetDialogHook(nullptr);
    };
    struct Case {
        const char *name;
        Range selection;
        std::function<void(frmCode &)> close;
        std::function<void(int)> then;
        QString expected;
    };
    // Ranges are start line, start column, end line and end column. For example, {0, 0, 0, 6}
    // covers the first word, so typing z gives "z, мир!". {1, 4, 1, 4} is a caret after "line", so
    // the colour lands there.
    const Case cases[] = {
        {"a word, Esc in the sample, a key", {0, 0, 0, 6},
         [](frmCode &dialog) { QTest::keyClick(dialog.txtCode->Control(), Qt::Key_Escape); }, typeZ,
         "z, мир!\r\nline 2\r\n"},
        {"a word selected backwards, Cancel, a key", {0, 11, 0, 8},
         [](frmCode &dialog) { dialog.cmmCancel->click(); }, typeZ, "Привет, z!\r\nline 2\r\n"},
        {"the caret alone, the close box, a key", {1, 0, 1, 0}, [](frmCode &dialog) { dialog.close(); }, typeZ,
         "Привет, мир!\r\nzline 2\r\n"},
        {"the caret alone, Esc in a list, the colour picker", {1, 4, 1, 4},
         [](frmCode &dialog) { QTest::keyClick(dialog.cmbCodeNew, Qt::Key_Escape); }, pickColour,
         "Привет, мир!\r\nline#336699 2\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The count goes into the name, so each case opens a new document instead of reusing a
        // file already open.
        const int n = open(WindowsText, Windows1251, QStringLiteral("sel%1.html").arg(mdlFile::DocumentCount()));
        platform::editor::Editor *editor = document(n)->txtContent;
        editor->SetSel(c.selection);
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            // The sample shows the whole text, not only the selection.
            EXPECT_EQ(dialog.txtCode->Text(), WindowsText) << "the whole text is offered";
            c.close(dialog);
        }));
        EXPECT_FALSE(converted);
        const Range after = editor->GetSel(false);
        // All four coordinates must match, which checks the direction of a backwards selection
        // too.
        EXPECT_EQ(std::tie(after.StartLine, after.StartCol, after.EndLine, after.EndCol),
                  std::tie(c.selection.StartLine, c.selection.StartCol, c.selection.EndLine, c.selection.EndCol));
        c.then(n);
        EXPECT_EQ(text(n), c.expected);
    }
}

// What the dialog hands back to its caller: the whole text converted and its page, only on Convert.
TEST_F(CodeDialog, OnlyConvertHandsTheWholeTextAndItsNewPageBack)
{
    // A 5-character sample is shorter than the text, so a handed-back text equal to the whole
    // conversion proves it is not the sample.
    mdlLoad::CodeMaxlen = 5; // a sample shorter than the text
    struct Case {
        const char *name;
        std::function<void(frmCode &)> act;
        std::optional<mdlFile::RecodedText> expected;
    };
    const Case cases[] = {
        {"convert",
         [](frmCode &dialog) {
             pick(dialog.cmbCodeNew, Koi8R - 1);
             dialog.cmmCode->click();
         },
         mdlFile::RecodedText{KoiText, Koi8R}},
        {"convert to the same page", [](frmCode &dialog) { dialog.cmmCode->click(); },
         mdlFile::RecodedText{WindowsText, Windows1251}},
        {"cancel after a pick",
         [](frmCode &dialog) {
             pick(dialog.cmbCodeNew, Koi8R - 1);
             dialog.cmmCancel->click();
         },
         std::nullopt},
        {"the close box", [](frmCode &dialog) { dialog.close(); }, std::nullopt},
        {"Esc", [](frmCode &dialog) { QTest::keyClick(dialog.cmbCodeNew, Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case &c : cases) {
        dialogs::SetDialogHook([&](QDialog &dialog) {
            dialog.show();
            c.act(static_cast<frmCode &>(dialog));
            return dialog.result();
        });
        // ShowRecode is called directly, without the menu, and returns nullopt unless the dialog
        // ended by converting.
        const std::optional<mdlFile::RecodedText> handed = forms::frmCode->ShowRecode(WindowsText, Windows1251);
        dialogs::SetDialogHook(nullptr);
        ASSERT_EQ(handed.has_value(), c.expected.has_value()) << c.name;
        if (handed) {
            EXPECT_EQ(handed->Text, c.expected->Text) << c.name;
            EXPECT_EQ(handed->Code, c.expected->Code) << c.name;
        }
        EXPECT_FALSE(forms::frmCode.isLoaded()) << c.name << ": the showing ends with the window unloaded";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CodeDialog, TheSamePageOnBothSidesHandsTheTextBackUnchanged)
{
    const int n = open(WindowsText, Windows1251);
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        // Only the old page changes here, so the sample becomes the text read as KOI8-R and
        // written as Windows-1251.
        pick(dialog.cmbCodeOld, Koi8R - 1);
        EXPECT_EQ(dialog.txtCode->Text(), mdlFile::RecodeText(WindowsText, Koi8R, Windows1251));
        // With KOI8-R on both sides the conversion is the identity, so the sample returns to the
        // text as it stands.
        pick(dialog.cmbCodeNew, Koi8R - 1);
        EXPECT_EQ(dialog.txtCode->Text(), WindowsText);
        dialog.cmmCode->click();
    }));
    EXPECT_EQ(text(n), WindowsText);
    EXPECT_TRUE(converted);
    // The text is unchanged, yet the document now carries the new view code, and the edit counts
    // as a conversion.
    EXPECT_EQ(record(n).ViewCode, Koi8R);
}

TEST_F(CodeDialog, PickingThePageAlreadyPickedLeavesTheSampleAlone)
{
    open(WindowsText, Windows1251);
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        pick(dialog.cmbCodeNew, Koi8R - 1);
        dialog.txtCode->SetText(QStringLiteral("edited"));
        // Picking the entry already current leaves the sample as the user edited it; the old list
        // behaves the same way below.
        pick(dialog.cmbCodeNew, Koi8R - 1);
        EXPECT_EQ(dialog.txtCode->Text(), "edited");
        pick(dialog.cmbCodeOld, Windows1251 - 1);
        EXPECT_EQ(dialog.txtCode->Text(), "edited");
        dialog.cmmCancel->click();
    }));
}

// The sample is the text's beginning, as long as the setting allows; Convert converts the whole text.
TEST_F(CodeDialog, TheSampleIsLimitedButTheWholeTextIsConverted)
{
    const QString line = QStringLiteral("Съешь же ещё этих мягких французских булок.\r\n");
    const QString whole = line.repeated(100);
    // The text must exceed 3000 characters for the first case to show a cut.
    ASSERT_GT(whole.size(), 3000);
    struct Case {
        int maxlen;
        qsizetype sample;
    } cases[] = {{3000, 3000}, {0, whole.size()}, {-5, whole.size()}, {100000, whole.size()}};
    for (const Case &c : cases) {
        mdlLoad::CodeMaxlen = c.maxlen;
        const int n = open(whole, Windows1251, QStringLiteral("long%1.txt").arg(mdlFile::DocumentCount()));
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            EXPECT_EQ(dialog.txtCode->Text(), whole.left(c.sample)) << c.maxlen;
            pick(dialog.cmbCodeNew, Koi8R - 1);
            EXPECT_EQ(dialog.txtCode->Text(), mdlFile::RecodeText(whole.left(c.sample), Windows1251, Koi8R))
                << c.maxlen;
            dialog.cmmCode->click();
        }));
        // Whatever the sample limit, Convert converts the whole document.
        EXPECT_EQ(text(n), mdlFile::RecodeText(whole, Windows1251, Koi8R)) << c.maxlen;
    }
}

TEST_F(CodeDialog, TheWindowOpensAtItsStoredRectangleAndStoresItOnClosing)
{
    struct Case {
        const char *name;
        std::function<void(frmCode &)> close;
    };
    const Case cases[] = {
        {"convert", [](frmCode &dialog) { dialog.cmmCode->click(); }},
        {"cancel", [](frmCode &dialog) { dialog.cmmCancel->click(); }},
        {"the close box", [](frmCode &dialog) { dialog.close(); }},
    };
    for (const Case &c : cases) {
        // The rectangle is stored in twips at 15 per pixel, so 2250 twips place the left edge at
        // pixel 150.
        mdlLoad::CodeLeft = 150 * 15;
        mdlLoad::CodeTop = 100 * 15;
        mdlLoad::CodeWidth = 500 * 15;
        mdlLoad::CodeHeight = 400 * 15;
        open(WindowsText, Windows1251, QStringLiteral("rect%1.html").arg(mdlFile::DocumentCount()));
        ASSERT_TRUE(recode([&](frmCode &dialog) {
            EXPECT_EQ(dialog.geometry(), QRect(150, 100, 500, 400)) << c.name;
            // The window is moved and resized while open; each way of closing must store the new
            // rectangle, for example 210 pixels as 3150 twips.
            dialog.setGeometry(210, 130, 520, 410);
            c.close(dialog);
        }));
        EXPECT_EQ(mdlLoad::CodeLeft, 210 * 15) << c.name;
        EXPECT_EQ(mdlLoad::CodeTop, 130 * 15) << c.name;
        EXPECT_EQ(mdlLoad::CodeWidth, 520 * 15) << c.name;
        EXPECT_EQ(mdlLoad::CodeHeight, 410 * 15) << c.name;
    }
}

TEST_F(CodeDialog, TheLayoutFollowsTheWindowUntilItGetsTooSmall)
{
    mdlLoad::CodeWidth = 450 * 15;
    mdlLoad::CodeHeight = 330 * 15;
    open(WindowsText, Windows1251);
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        // 60 twips are 4 pixels.
        EXPECT_EQ(dialog.picBox->geometry(), QRect(4, 4, 442, 322));
        const QRect cancel = dialog.cmmCancel->geometry();
        const QRect convert = dialog.cmmCode->geometry();
        // Cancel's corner is at picBox's own last pixel, 441 by 321, so the buttons sit inside the
        // container with no margin.
        EXPECT_EQ(cancel.bottomRight(), QPoint(441, 321)) << "cancel in the lower right corner";
        // The gap of 8 pixels equals 120 twips.
        EXPECT_EQ(cancel.left() - convert.right() - 1, 8) << "convert 120 twips to its left";
        EXPECT_EQ(convert.top(), cancel.top());
        const QRect picture = dialog.imgPicture->geometry();
        EXPECT_EQ(picture.topLeft(), QPoint(0, 0));
        // The picture starts at the container's corner and stops 4 pixels above the buttons.
        EXPECT_EQ(picture.bottom() + 1, cancel.top() - 4) << "the picture ends 60 twips above the buttons";

        const QRect oldList = dialog.cmbCodeOld->geometry();
        const QRect newList = dialog.cmbCodeNew->geometry();
        const QRect sample = dialog.txtCode->geometry();
        EXPECT_EQ(dialog.lblCodeOld->geometry().left(), picture.right() + 1 + 4);
        EXPECT_EQ(oldList.left(), dialog.lblCodeOld->geometry().left());
        EXPECT_EQ(oldList.top(), dialog.lblCodeOld->geometry().bottom() + 1) << "each list under its label";
        EXPECT_EQ(newList.top(), oldList.top());
        EXPECT_EQ(newList.width(), oldList.width());
        EXPECT_EQ(newList.left() - oldList.right() - 1, 4);
        EXPECT_EQ(sample.left(), oldList.left());
        EXPECT_EQ(sample.top(), oldList.bottom() + 1 + 4);
        // The sample stretches to picBox's last column, so it takes up the width left after the
        // picture.
        EXPECT_EQ(sample.right(), 441) << "the sample reaches picBox's right edge";
        EXPECT_EQ(sample.bottom() + 1, convert.top() - 4);

        const QRect box = dialog.picBox->geometry();
        // 39 pixels is below 600 twips, which is 40 pixels, so the layout is left exactly as it
        // was.
        dialog.resize(39, 300);
        EXPECT_EQ(dialog.picBox->geometry(), box) << "under 600 twips the container stays";

        // Wide enough for the container, too narrow for the lists: they and the sample stay.
        dialog.resize(40, 300);
        // At 40 pixels wide the container shrinks to 40 - 8 by 300 - 8, while the lists and sample
        // keep their earlier places.
        EXPECT_EQ(dialog.picBox->geometry(), QRect(4, 4, 32, 292));
        EXPECT_EQ(dialog.cmbCodeOld->geometry(), oldList);
        EXPECT_EQ(dialog.txtCode->geometry(), sample);
        dialog.cmmCancel->click();
    }));
}

TEST_F(CodeDialog, WithoutCodePagesOnlyCancelWorks)
{
    const int n = open(WindowsText, Windows1251);
    // After loading codes from none.ini both lists are empty; Convert is disabled, yet the sample
    // still shows the text.
    mdlLoad::LoadCodes(files.path("none.ini"));
    ASSERT_TRUE(recode([&](frmCode &dialog) {
        EXPECT_EQ(dialog.cmbCodeOld->count(), 0);
        EXPECT_EQ(dialog.cmbCodeNew->count(), 0);
        EXPECT_FALSE(dialog.cmmCode->isEnabled());
        EXPECT_EQ(dialog.txtCode->Text(), WindowsText);
        dialog.cmmCancel->click();
    }));
    EXPECT_FALSE(converted);
    EXPECT_EQ(text(n), WindowsText);
    EXPECT_FALSE(forms::frmCode.isLoaded());
}

TEST_F(CodeDialog, WithoutAnActiveDocumentNothingShows)
{
    // With no document open, the command shows no dialog.
    EXPECT_FALSE(recode([](frmCode &dialog) { dialog.cmmCode->click(); }));
    const int n = open(WindowsText, Windows1251);
    // Closing the sub-window clears the document's slot, so there is again no active document and
    // no dialog.
    document(n)->subWindow->close();
    ASSERT_EQ(mdlFile::Documents[n], nullptr);
    EXPECT_FALSE(recode([](frmCode &dialog) { dialog.cmmCode->click(); }));
}

} // namespace
