/*
 * Runs a modal dialog that converts a text from one code page to another. ShowRecode stores the
 * text and a shorter sample, selects the caller's page in both lists, and blocks until the dialog
 * ends. Each list pick re-renders the preview from the stored sample, never from the shown text,
 * so repeated picks do not compound. Convert recodes the whole text into result_. Every way out
 * goes through cmmCancel_Click, which saves the window rectangle and ends the modal run, after
 * which ShowRecode returns result_ and unloads the form.
 */
#include "app/documents/frmCode.h"

#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadStart.h"
#include "app/dialogs/DialogLists.h"
#include "app/dialogs/TwipLayout.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileRecode.h"
#include "app/documents/mdlFileSave.h"
#include "app/documents/mdlLanguageApply.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/EnterPresses.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/forms/StoredRect.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/WaitPointer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <Qsci/qsciscintilla.h>

#include <utility>

using TwipLayout::Box;
using TwipLayout::BoxOf;
using TwipLayout::Pixels;
using TwipLayout::Place;
using TwipLayout::Twips;

namespace {

// Designed sizes in twips.
constexpr int PictureWidth = 360;
constexpr int LabelHeight = 255;

QPushButton *Button(const QString &caption, QWidget *parent)
{
    QPushButton *button = TwipLayout::Button(caption, parent);
    // Enter elsewhere does not convert: only a click, Space or Enter on the button does.
    button->setAutoDefault(false);
    platform::dialogs::EnterPresses(*button);
    return button;
}

} // namespace

// The controls are built here through Form_Load, so they already exist when ShowRecode fills them.
frmCode::frmCode() : ContainerWindow(forms::frmMain.loaded())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Перевод кодировки"));
    Form_Load();
}

// Restores the stored rectangle and builds and lays out the controls before filling the lists.
// Index 0 can only be selected in both when the lists hold the same non-zero number of entries;
// otherwise Convert stays disabled.
void frmCode::Form_Load()
{
    platform::forms::RestoreRect(*this, {mdlLoad::CodeLeft, mdlLoad::CodeTop, mdlLoad::CodeWidth, mdlLoad::CodeHeight});
    SetCodeContainers();
    Form_Resize();

    mdlLoad::FillCodeCombo(cmbCodeOld, QString());
    mdlLoad::FillCodeCombo(cmbCodeNew, QString());
    if (cmbCodeOld->count() > 0 && cmbCodeOld->count() == cmbCodeNew->count())
        SelectCodes(0);
    else
        cmmCode->setEnabled(false);
}

// `code` is 1-based, as the lists' handlers store it, so code 3 selects index 2 in both lists.
std::optional<mdlFile::RecodedText> frmCode::ShowRecode(QString text, int code)
{
    text_ = std::move(text);
    // With CodeMaxlen 1000 and a 5000-character text, the sample is its first 1000 characters; a
    // CodeMaxlen below 1 shows the whole text.
    sample_ = mdlLoad::CodeMaxlen >= 1 && text_.size() > mdlLoad::CodeMaxlen ? text_.left(mdlLoad::CodeMaxlen)
                                                                             : text_;
    txtCode->SetText(sample_);

    const int active = forms::frmMain->ActiveFileIndex;
    const auto &records = mdlFile::DocumentRecords;
    // Takes the active document's language when its record exists, else 0.
    mdlLanguage::SetDocumentLanguage(txtCode, records.contains(active) ? records[active].Language : 0, QString(),
                                     false);

    // The document's own page in both lists: the sample shows unconverted.
    SelectCodes(code - 1);
    // Cleared before showing, so only a Convert during this run can fill it.
    result_.reset();
    platform::dialogs::ShowModal(*this);
    // Exchanging leaves result_ empty for the next showing.
    std::optional<mdlFile::RecodedText> result = std::exchange(result_, std::nullopt);
    text_.clear();
    mdlLoad::UnloadForm(forms::frmCode);
    return result;
}

void frmCode::SetCodeContainers()
{
    imgPicture = new QLabel(picBox);
    imgPicture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    imgPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The picture's width and the labels' and lists' heights set here are read back by
    // picBox_Resize, which only positions controls.
    imgPicture->resize(Pixels(PictureWidth), imgPicture->height());
    lblCodeOld = new QLabel(QStringLiteral("Текущая кодировка:"), picBox);
    lblCodeOld->resize(lblCodeOld->width(), Pixels(LabelHeight));
    cmbCodeOld = new ComboBox(picBox);
    lblCodeNew = new QLabel(QStringLiteral("Новая кодировка:"), picBox);
    lblCodeNew->resize(lblCodeNew->width(), Pixels(LabelHeight));
    cmbCodeNew = new ComboBox(picBox);
    for (QComboBox *list : {cmbCodeOld, cmbCodeNew})
        list->resize(list->width(), list->sizeHint().height());
    lblCodeOld->setBuddy(cmbCodeOld);
    lblCodeNew->setBuddy(cmbCodeNew);
    txtCode = new platform::editor::Editor(picBox);
    txtCode->Control()->setAccessibleName(QStringLiteral("Образец текста"));
    txtCode->SetFont(QFont(QStringLiteral("Courier New"), 10));
    txtCode->SetDialogKeys(true);
    cmmCode = Button(QStringLiteral("Перевести"), picBox);
    cmmCancel = Button(QStringLiteral("Отменить"), picBox);

    // activated fires only on a user's pick, not on a selection made in code, which is why
    // SelectCodes calls both handlers itself.
    connect(cmbCodeOld, &QComboBox::activated, this, &frmCode::cmbCodeOld_Click);
    connect(cmbCodeNew, &QComboBox::activated, this, &frmCode::cmbCodeNew_Click);
    connect(cmmCode, &QPushButton::clicked, this, &frmCode::cmmCode_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmCode::cmmCancel_Click);
}

// Old list first: during that call codeNew_ still holds its earlier value, so the sample may be
// recoded once before the second call makes both codes equal and shows it unconverted.
void frmCode::SelectCodes(int index)
{
    mdlLoad::SelectListIndex(cmbCodeOld, index);
    cmbCodeOld_Click();
    mdlLoad::SelectListIndex(cmbCodeNew, index);
    cmbCodeNew_Click();
}

void frmCode::cmbCodeOld_Click()
{
    CodeListClick(cmbCodeOld, codeOld_);
}

void frmCode::cmbCodeNew_Click()
{
    CodeListClick(cmbCodeNew, codeNew_);
}

// An empty list gives currentIndex -1, stored as code 0. Picking the stored code again does
// nothing. With old 2 and new 5, the sample is shown recoded from 2 to 5, with characters page 5
// lacks as "?".
void frmCode::CodeListClick(const QComboBox *list, int &code)
{
    const int picked = list->currentIndex() + 1;
    if (picked == code)
        return;
    code = picked;
    if (sample_.isEmpty() || codeOld_ == codeNew_) {
        txtCode->SetText(sample_);
        return;
    }
    // A busy pointer is shown for the rest of this scope, covering the recode.
    const platform::widgets::WaitPointer wait;
    txtCode->SetText(mdlFile::RecodeText(sample_, codeOld_, codeNew_, QStringLiteral("?")));
}

void frmCode::cmmCode_Click()
{
    // With equal codes, the text is handed back untouched under that code.
    if (codeOld_ != codeNew_) {
        // Nothing is converted unless the user lets the characters that the new page lacks become "?";
        // the dialog stays open for another choice.
        const mdlFile::LostCharacters lost = [&] {
            const platform::widgets::WaitPointer wait;
            return mdlFile::FindLostCharacters(text_, codeOld_, codeNew_);
        }();
        if (lost.count > 0 &&
            !mdlFile::AskToLoseCharacters(lost, codeNew_,
                                          QStringLiteral("При переводе они будут заменены знаком \"?\"."),
                                          QStringLiteral("Перевести текст?"), this))
            return;
        const platform::widgets::WaitPointer wait;
        // Assigned over itself, so that no second copy of a large text outlives the conversion.
        text_ = mdlFile::RecodeText(text_, codeOld_, codeNew_, QStringLiteral("?"));
    }
    // The text is moved out; a filled result_ is what makes cmmCancel_Click end the dialog as
    // accepted.
    result_ = mdlFile::RecodedText{std::move(text_), codeNew_};
    cmmCancel_Click();
}

void frmCode::cmmCancel_Click()
{
    // The rectangle is stored whether the user converted or cancelled.
    SaveCodeSetting();
    // The modal showing ends; its caller unloads the window.
    done(result_ ? QDialog::Accepted : QDialog::Rejected);
}

// Escape arrives here, so it too stores the rectangle and reports by result_.
void frmCode::reject()
{
    cmmCancel_Click();
}

void frmCode::closeEvent(QCloseEvent *event)
{
    // Unloading hides the window itself; the close box ends the same way as Cancel.
    event->ignore();
    cmmCancel_Click();
}

void frmCode::SaveCodeSetting()
{
    // Writes to the same mdlLoad fields that Form_Load restores from.
    platform::forms::StoreRect(*this, {mdlLoad::CodeLeft, mdlLoad::CodeTop, mdlLoad::CodeWidth, mdlLoad::CodeHeight});
}

// The picture down the left, the buttons at the lower right, the two lists side by side across the top
// with the sample below them. Lengths come from the window's inner area (its top and left are 0), which
// is picBox's with the margins added; a step without room leaves its controls where they were.
void frmCode::picBox_Resize()
{
    const int innerWidth = Twips(width());
    const int innerHeight = Twips(height());
    const int boxWidth = Twips(picBox->width());
    const int boxHeight = Twips(picBox->height());

    Box cancel = BoxOf(cmmCancel);
    // The picture runs from the top to 180 twips above Cancel's height: an inner height of 3000
    // with a 375-twip Cancel gives 2445.
    if (innerHeight - cancel.height > 180)
        Place(imgPicture, 0, 0, Twips(imgPicture->width()), innerHeight - cancel.height - 180);
    if (cancel.height < boxHeight)
        Place(cmmCancel, boxWidth - cancel.width, boxHeight - cancel.height, cancel.width, cancel.height);
    // Re-read so that Convert lines up with where Cancel now is.
    cancel = BoxOf(cmmCancel);
    const Box code = BoxOf(cmmCode);
    // Convert sits 120 twips left of Cancel, sharing its top.
    if (cancel.left - code.width >= 120)
        Place(cmmCode, cancel.left - 120 - code.width, cancel.top, code.width, code.height);

    const Box picture = BoxOf(imgPicture);
    const int left = picture.Right() + 60;
    // With the picture's right edge at 360 and an inner width of 6000: left is 420, width 5460,
    // half 2730, each list 2670 wide, and the new list starts at 3150.
    const int width = innerWidth - left - 120;
    const int half = width / 2;
    if (half <= 30)
        return;
    const int labelHeight = Twips(lblCodeOld->height());
    Place(lblCodeOld, left, 0, half - 60, labelHeight);
    Place(lblCodeNew, left + half, 0, half - 60, labelHeight);
    const int listHeight = Twips(cmbCodeOld->height());
    Place(cmbCodeOld, left, labelHeight, half - 60, listHeight);
    Place(cmbCodeNew, left + half, labelHeight, half - 60, listHeight);
    const int listBottom = BoxOf(cmbCodeOld).Bottom();
    // The sample spans the full width from 60 twips below the lists to 120 twips above Convert's
    // top.
    Place(txtCode, left, listBottom + 60, width, BoxOf(cmmCode).top - listBottom - 120);
}
