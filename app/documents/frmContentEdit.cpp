// The document window's editing commands, which the main window's menus and tool bars run on the active
// document.
#include "app/documents/frmContent.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileLimit.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

using platform::editor::Range;

// Each search command runs inside the editor and then calls Change_Position and Size_Exchange, so
// what those two track follows wherever the search left the caret.
void frmContent::FindText()
{
    txtContent->ExecuteCmd(platform::editor::CmdFind);
    Change_Position();
    Size_Exchange();
}

void frmContent::FindNextText()
{
    txtContent->ExecuteCmd(platform::editor::CmdFindNext);
    Change_Position();
    Size_Exchange();
}

void frmContent::ReplaceText()
{
    txtContent->ExecuteCmd(platform::editor::CmdReplace);
    Change_Position();
    Size_Exchange();
}

void frmContent::GotoLine()
{
    txtContent->ExecuteCmd(platform::editor::CmdGotoLine, -1);
    Change_Position();
    Size_Exchange();
}

void frmContent::PrintText()
{
    // The editor font's size is rounded to a whole point before printing, half away from zero:
    // 10.5 becomes 11.
    const int pointSize = static_cast<int>(std::lround(txtContent->Font().pointSizeF()));
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Without a printer the dialog is the only way to print (to a file).
    if (mdlLoad::PrintSetup || printer.isNull()) {
        QPrinter chosen(QPrinter::HighResolution);
        txtContent->PrintContents(chosen, 0, pointSize);
    } else {
        QPrinter standard(printer, QPrinter::HighResolution);
        txtContent->PrintContents(standard, 1, pointSize);
    }
}

void frmContent::PasteReCode(const QString &newText)
{
    // The whole text is replaced by selecting all of it and writing over the selection.
    SelectAllText();
    txtContent->SetSelText(newText);
    ShowCodePages();
}

void frmContent::SelectAllText()
{
    // The selection runs from the first character to the end of the last line: three lines, the
    // last five long, give {0, 0, 2, 5}.
    const int lastLine = txtContent->LineCount() - 1;
    txtContent->SetSel({0, 0, lastLine, txtContent->GetLineLength(lastLine)});
}

void frmContent::SelectLineText()
{
    const Range selection = txtContent->GetSel(true);
    // A selection that ends at the very start of a line does not take that line.
    const int last = selection.EndLine > selection.StartLine && selection.EndCol == 0 ? selection.EndLine - 1
                                                                                       : selection.EndLine;
    txtContent->SetSel({selection.StartLine, 0, last, txtContent->GetLineLength(last)});
}

void frmContent::SpaceDelText(int typeDel)
{
    txtContent->SetSelText(mdlLibrary::SpaceDelete(txtContent->SelText(), typeDel));
}

void frmContent::PasteText(const QString &phraseText)
{
    // An empty text does nothing, and a text that would make a line longer than MaxOpenLineLength
    // is refused with a message.
    if (phraseText.isEmpty() || RefuseLongLine(phraseText, QStringLiteral("Не удается вставить текст")))
        return;
    InsertText(mdlLibrary::WithLineEnds(phraseText, txtContent->LineEnd()));
}

void frmContent::PasteText2(const QString &center, const QString &before, const QString &after)
{
    // A non-empty center wins and is pasted alone; otherwise before and after wrap the current
    // selection, and if all three are empty nothing happens.
    if (!center.isEmpty()) {
        PasteText(center);
    } else if (!before.isEmpty() || !after.isEmpty()) {
        // The selection goes back as it was; only the wrapping takes the document's line end.
        const QString lineEnd = txtContent->LineEnd();
        InsertText(mdlLibrary::WithLineEnds(before, lineEnd) + txtContent->SelText() +
                   mdlLibrary::WithLineEnds(after, lineEnd));
    }
}

void frmContent::InsertText(const QString &text)
{
    // After the text replaces the selection, the selection is collapsed to its end, so the caret
    // lands just after what was inserted.
    txtContent->SetSelText(text);
    Range caret = txtContent->GetSel(true);
    caret.StartLine = caret.EndLine;
    caret.StartCol = caret.EndCol;
    txtContent->SetSel(caret);
}

void frmContent::Undo()
{
    if (txtContent->CanUndo())
        txtContent->Undo();
}

void frmContent::Redo()
{
    if (txtContent->CanRedo())
        txtContent->Redo();
}

void frmContent::ClipboardCopy()
{
    if (txtContent->CanCopy())
        txtContent->Copy();
}

void frmContent::ClipboardCut()
{
    if (txtContent->CanCut())
        txtContent->Cut();
}

void frmContent::ClipboardPaste()
{
    // The clipboard's text is checked against the line limit before the editor pastes it.
    if (txtContent->CanPaste() &&
        !RefuseLongLine(QGuiApplication::clipboard()->text(), QStringLiteral("Не удается вставить текст")))
        txtContent->Paste();
}

bool frmContent::RefuseLongLine(const QString &text, const QString &refused)
{
    // The inserted text joins the columns before the selection's start and the characters after
    // its end on its last line: an end line of 30 characters with the selection ending at column
    // 20 leaves 10.
    const Range selection = txtContent->GetSel(true);
    const qsizetype longest = mdlLibrary::LongestLineAmong(
        selection.StartCol, text, txtContent->GetLineLength(selection.EndLine) - selection.EndCol);
    // A line of exactly MaxOpenLineLength is still allowed; a true result tells the caller to drop
    // the edit.
    if (longest <= mdlFile::MaxOpenLineLength)
        return false;
    platform::dialogs::MsgBox(mdlFile::LongLineEditMessage(refused, longest), platform::dialogs::vbExclamation,
                              QStringLiteral("Предупреждение"), forms::frmMain.get());
    return true;
}

void frmContent::ClipboardDel()
{
    // The start is read before the deletion so the caret can be put back there afterwards.
    const Range selection = txtContent->GetSel(true);
    txtContent->DeleteSel();
    txtContent->SetSel({selection.StartLine, selection.StartCol, selection.StartLine, selection.StartCol});
}

void frmContent::RegistrText(int typeRegistr)
{
    // Type 0, or no selection, leaves the text untouched.
    if (typeRegistr == 0 || !txtContent->HasSelection())
        return;
    txtContent->SetSelText(mdlLibrary::RegistrConvert(txtContent->SelText(), typeRegistr));
}

void frmContent::PositionCursor(int newLine, int newCol)
{
    // -1 for either argument keeps the caret's current line or column.
    if (newLine == -1)
        newLine = PositionLine();
    if (newCol == -1)
        newCol = PositionCol();
    newLine = std::min(newLine, txtContent->LineCount() - 1);
    txtContent->SetCaretPos(newLine, newCol);
}

int frmContent::PositionLine() const
{
    return txtContent->GetSel(false).EndLine;
}

int frmContent::PositionCol() const
{
    return txtContent->GetSel(false).EndCol;
}
