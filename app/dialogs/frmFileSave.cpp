/*
 * Runs the Save dialog for one document. ShowSave stores the document number and save mode, shows
 * the dialog modal, and returns the path written. On each showing the program asks for,
 * Form_Activate fills the folder, name, file type and code page from the document's record and the
 * shared mdlLoad settings. cmmSave_Click checks the typed name, asks before overwriting, writes
 * through WriteDocument and updates the record. Saving, Cancel, Esc and the close box each end in
 * Form_Deactivate, which writes the folder, tab and rectangle back into the settings. While
 * PathOsEqual is set, PathSave and PathOpen are kept in step.
 */
#include "app/dialogs/frmFileSave.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/core/mdlLoadTypeFiles.h"
#include "app/dialogs/DialogLists.h"
#include "app/dialogs/FolderPane.h"
#include "app/dialogs/MwFSOControls.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileSave.h"
#include "app/documents/mdlLanguage.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/StoredRect.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/TabStrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace dialogs = platform::dialogs;
namespace fso = MwFSOControls;
using mdlFile::DocumentRecord;

namespace {

// The dialog's rectangle in the settings.
platform::forms::StoredRect StoredPosition()
{
    // The same four settings are read by RestoreRect in Form_Load and written by StoreRect in
    // Form_Deactivate, so the dialog reopens where it was left.
    return {mdlLoad::FilesaveLeft, mdlLoad::FilesaveTop, mdlLoad::FilesaveWidth, mdlLoad::FilesaveHeight};
}

} // namespace

// frame_ supplies the tab strip, the pages and the accept and cancel buttons that Form_Load takes
// over.
frmFileSave::frmFileSave()
    : QDialog(forms::frmMain.loaded()), frame_(this, QStringLiteral("Сохранить"), QStyle::SP_DialogSaveButton)
{
    // Runs once, at construction; everything that depends on the document is set later, in
    // Form_Activate, on each showing.
    Form_Load();
}

frmFileSave::~frmFileSave() = default;

std::optional<QString> frmFileSave::ShowSave(int number, mdlFile::SaveMode mode)
{
    number_ = number;
    mode_ = mode;
    // A path from an earlier showing is cleared, so only a write made in this showing is returned.
    written_.reset();
    platform::dialogs::ShowModal(*this);
    // DocumentNumber reports 0 again once the modal loop is over.
    number_ = 0;
    // Hands out the path and leaves written_ empty for the next call.
    return std::exchange(written_, std::nullopt);
}

void frmFileSave::Form_Load()
{
    setWindowTitle(QStringLiteral("Сохранить файл"));
    setModal(true);
    tbsListFiles = frame_.tbsListFiles;
    cmmSave = frame_.cmmAccept;
    cmmCancel = frame_.cmmCancel;
    // Save stays off until the name box has text; the textChanged connection turns it on.
    cmmSave->setEnabled(false);
    tbsListFiles->Add(1, QStringLiteral("disk"), QStringLiteral("На диске"));

    picListFiles = new FolderPane(mdlLoad::TypeviewSave, frame_.pages);
    lblFileName = new QLabel(QStringLiteral("Имя файла:"), picListFiles);
    txtFileName = new QLineEdit(picListFiles);
    lblFilter = new QLabel(QStringLiteral("Тип файлов:"), picListFiles);
    cmbFilter = new ComboBox(picListFiles);
    lblCode = new QLabel(QStringLiteral("В кодировке:"), picListFiles);
    cmbCode = new ComboBox(picListFiles);
    picListFiles->AddField(lblFileName, txtFileName);
    picListFiles->AddField(lblFilter, cmbFilter);
    picListFiles->AddField(lblCode, cmbCode);
    frame_.AddPage(picListFiles);

    platform::forms::RestoreRect(*this, StoredPosition());
    // Both combos are filled once, here; Form_Activate picks the entries for each document.
    mdlLoad::FillTypeFileCombo(cmbFilter, QString());
    mdlLoad::FillCodeCombo(cmbCode, QString());
    // The first code page is the fallback until Form_Activate picks one.
    if (cmbCode->count() > 0)
        cmbCode->setCurrentIndex(0);
    ConnectControls();
}

void frmFileSave::ConnectControls()
{
    connect(cmmSave, &QPushButton::clicked, this, &frmFileSave::cmmSave_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmFileSave::cmmCancel_Click);
    connect(tbsListFiles, &TabStrip::Click, this, [this] { picListFiles->FocusList(); });
    // Picking a file type narrows the file list to that type's pattern.
    connect(cmbFilter, &QComboBox::currentIndexChanged, this,
            [this](int index) { picListFiles->SetPattern(mdlLoad::GetTypeFileFilter(index)); });
    // This also fires when Form_Activate or a double-click sets the name, so Save follows every
    // change to the name.
    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmmSave->setEnabled(!text.isEmpty()); });

    picListFiles->OnDriveEvent(fso::TreeOrComboEvent::ItemClick, [this](const QString &path, int) {
        picListFiles->SetDrivePath(path);
        picListFiles->SetListPath(path);
    });
    // At the computer level there is no folder to save into, so Save is turned off there.
    picListFiles->OnDriveEvent(fso::TreeOrComboEvent::ItemGoto, [this](const QString &path, int typeItem) {
        cmmSave->setEnabled(typeItem != fso::ElementTypePathComputer);
        picListFiles->SetListPath(path);
        // While open and save share one folder, moving here also moves the open folder.
        if (mdlLoad::PathOsEqual)
            mdlLoad::PathOpen = path;
    });
    // Double-clicking a file takes its name into the name box; double-clicking a folder enters it
    // in both the list and the drive view.
    picListFiles->OnListEvent(fso::ListEvent::ItemDblClick, [this](const QString &path, int typeItem) {
        if (typeItem == fso::ElementTypePathFile) {
            txtFileName->setText(mdlLibrary::GetFileNameOf(path));
        } else {
            picListFiles->SetListPath(path);
            picListFiles->SetDrivePath(path);
        }
    });
    picListFiles->OnListEvent(fso::ListEvent::ItemGoto,
                              [this](const QString &path, int) { picListFiles->SetDrivePath(path); });
}

void frmFileSave::Form_Activate()
{
    // A wait cursor covers the folder read; it is restored at the end of this method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A number with no record gives an empty record: the folder then comes from the settings, and
    // the name box is left blank.
    const DocumentRecord record = mdlFile::DocumentRecords.contains(number_) ? mdlFile::DocumentRecords[number_]
                                                                              : DocumentRecord();
    if (mdlLoad::PathOsEqual)
        mdlLoad::PathSave = mdlLoad::PathOpen;
    // The tab comes back as Form_Deactivate stored it.
    tbsListFiles->Select(mdlLoad::SaveDialog);
    // A document that already has a file opens in that file's folder. A path made only of spaces
    // counts as no path.
    if (!mdlLibrary::TrimSpaces(record.Path).isEmpty())
        mdlLoad::PathSave = mdlLibrary::GetFolderOf(record.Path);
    picListFiles->ShowFolder(mdlLoad::PathSave);
    picListFiles->ApplyTypeView(mdlLoad::TypeviewSave);
    txtFileName->setText(record.Name);
    mdlLoad::SelectListIndex(cmbFilter, GetFilterIndex(record.Language));
    // Code pages count from 1 and combo entries from 0: code page 1 is entry 0. cmmSave_Click adds
    // the 1 back.
    if (cmbCode->count() > 0)
        mdlLoad::SelectListIndex(cmbCode, mdlFile::SaveCodePage(record) - 1);
    QApplication::restoreOverrideCursor();
}

int frmFileSave::GetFilterIndex(int language) const
{
    // A negative language, or one beyond the header count, falls back to entry 0.
    if (language < 0 || language > mdlLanguage::LangHeader.count())
        return 0;
    const QString &syntaxName = mdlLanguage::LangHeader[language].SyntaxName;
    // TypeFiles is indexed from 1 here. The last type with the same syntax wins, then it shifts to
    // a combo index: matches at 3 and 5 give 4; no match gives 0.
    int match = 0;
    for (int i = 1; i <= mdlLoad::TypeFiles.count(); ++i)
        if (mdlLoad::TypeFiles[i].Language == syntaxName)
            match = i;
    return match > 0 ? match - 1 : 0;
}

void frmFileSave::cmmSave_Click()
{
    // If the document's window cannot be opened, nothing is saved and the dialog stays open.
    if (!mdlFile::OpenDocumentWindow(number_))
        return;
    // The name may be a path of its own, from "/" or relative to the list's folder. At the computer level
    // there is no folder: only a path from "/" says where the file goes, and a bare name would land in
    // whatever folder the program runs in.
    QString folder = picListFiles->ListPath();
    // The folder gets a trailing slash: "/home/u" becomes "/home/u/". At the computer level it
    // stays empty.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString typed = txtFileName->text();
    const bool placed = folder.startsWith(u'/') || typed.startsWith(u'/');
    // A folder typed as the name is where the user wants to be, not a file to write: with the default
    // extension appended, "sub/" would become the hidden file "sub/.html".
    if (placed) {
        // The name typed, taken against the list's folder, is checked before any extension is
        // added.
        const QString typedPath = mdlLibrary::OutsidePath(typed, folder);
        if (QFileInfo(typedPath).isDir()) {
            OpenTypedFolder(typedPath);
            return;
        }
        // A name ending in "/" that is not an existing folder is refused rather than saved as a
        // file.
        if (typed.endsWith(u'/')) {
            RefuseName(QStringLiteral("Папка ") + typedPath +
                       QStringLiteral("/ не найдена.\r\nВыберите папку или введите имя файла."));
            return;
        }
    }
    // The name box is updated too, so the user sees the name that is written.
    txtFileName->setText(mdlLoad::GetTypeFileExt(cmbFilter->currentIndex(), typed));
    const QString name = txtFileName->text();
    if (name.isEmpty())
        return;
    if (!placed) {
        RefuseName(QStringLiteral("Не выбрана папка, в которую записать файл ") + name +
                   QStringLiteral(".\r\nВыберите папку или введите полный путь к файлу, начиная с \"/\"."));
        return;
    }
    const QString path = mdlLibrary::OutsidePath(name, folder);
    const QString fileName = mdlLibrary::GetFileNameOf(path);
    // A name such as ".html", which is only an extension, is refused.
    if (mdlLoad::IsOnlyExtension(fileName)) {
        RefuseName(QStringLiteral("Не указано имя файла, только расширение ") + fileName +
                   QStringLiteral(".\r\nВведите имя файла перед расширением."));
        return;
    }

    // Every existing file is asked about, hidden ones too. What the question is about is the file as it is
    // now: the save asks again about one that another program changes (or makes) while it is open.
    const platform::files::FileStamp found = platform::files::StampOf(path);
    // No is the default button, and any answer but Yes leaves the dialog open with nothing
    // written.
    if (QFileInfo(path).isFile() &&
        dialogs::MsgBox(QStringLiteral("Файл с именем ") + name + QStringLiteral(" уже существует.\r\nПерезаписать файл?"),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                        QStringLiteral("Предупреждение"), this) != dialogs::vbYes)
        return;
    // The combo entry goes back to a code page counted from 1.
    const int code = cmbCode->currentIndex() + 1;
    platform::files::FileStamp stamp;
    // On false the user declined, or has already been told of the failure; the dialog stays open
    // for another try.
    if (!WriteDocument(path, code, found, stamp))
        return;

    DocumentRecord &record = mdlFile::DocumentRecords[number_];
    // A copy that lands on the document's own file leaves the document the name it has.
    if (mdlFile::SaveBindsDocument(mode_, path, record))
        mdlFile::MarkSaved(record, mode_ == mdlFile::SaveMode::SaveCopy ? record.Path : path, code, stamp);
    written_ = path;
    // The next save starts in the folder of the file just written.
    mdlLoad::PathSave = mdlLibrary::GetFolderOf(path);
    mdlFile::AddToMagazine(path);
    // The settings are stored before done() hides the dialog, as on Cancel.
    Form_Deactivate();
    done(QDialog::Accepted);
}

void frmFileSave::OpenTypedFolder(const QString &folder)
{
    picListFiles->ShowFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    // The name the document has comes back, ready to be saved there or typed over.
    txtFileName->setText(mdlFile::DocumentRecords[number_].Name);
    // The whole name is selected, so typing replaces it.
    txtFileName->selectAll();
    txtFileName->setFocus();
}

void frmFileSave::RefuseName(const QString &why)
{
    dialogs::MsgBox(why, dialogs::vbExclamation, QStringLiteral("Предупреждение"), this);
    // The user goes on at the name, in the dialog that the message stood over.
    activateWindow();
    txtFileName->setFocus();
}

bool frmFileSave::WriteDocument(const QString &path, int code, const platform::files::FileStamp &found,
                                platform::files::FileStamp &stamp)
{
    const mdlFile::SaveResult result = mdlFile::WriteDocumentText(number_, path, code, found, this);
    // The stamp is passed back whatever the outcome; callers use it only after a true return.
    stamp = result.stamp;
    if (result.outcome == mdlFile::SaveResult::Failed)
        dialogs::MsgBox(mdlFile::WriteFailureText(QStringLiteral("Файл не удалось записать,"), result, path),
                        dialogs::vbCritical | dialogs::vbCancelTryContinue, QStringLiteral("Ошибка записи"), this);
    return result.written();
}

void frmFileSave::Form_Deactivate()
{
    // The list's folder becomes the save folder only when a list is shown.
    if (picListFiles->HasList()) {
        mdlLoad::PathSave = picListFiles->ListPath();
        if (mdlLoad::PathOsEqual)
            mdlLoad::PathOpen = mdlLoad::PathSave;
    }
    // Read back by Form_Activate on the next showing.
    mdlLoad::SaveDialog = tbsListFiles->SelectedPosition();
    platform::forms::StoreRect(*this, StoredPosition());
}

void frmFileSave::cmmCancel_Click()
{
    Form_Deactivate();
    done(QDialog::Rejected);
}

void frmFileSave::reject()
{
    // Esc takes the Cancel path, so the settings are stored then too.
    cmmCancel_Click();
}

void frmFileSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the program's own show calls refill the fields. A show that comes from the window
    // system leaves a typed name as it is.
    if (!event->spontaneous())
        Form_Activate();
}

void frmFileSave::closeEvent(QCloseEvent *event)
{
    // The close is ignored; cmmCancel_Click stores the settings and hides the dialog through
    // done().
    event->ignore();
    cmmCancel_Click();
}

void frmFileSave::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the focus on the file list after resizes, but only once the program has loaded and the
    // dialog is on screen.
    if (mdlLoad::ProgramLoaded && isVisible())
        picListFiles->FocusList();
}
