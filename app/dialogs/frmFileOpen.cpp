/*
 * Runs the modal Open File dialog, which has a disk page built on FolderPane with file type and
 * encoding combos, and a recent-files page listing the magazine table newest first. ShowOpen shows
 * the dialog and returns what cmmOpen_Click stored in choice_. Each show the program makes runs
 * Form_Activate, which restores the stored folder, combo indexes, tab and column widths. Open,
 * Cancel, Escape and the close box all call Form_Deactivate before ending the dialog, so those
 * settings are written back. strFileSelected (disk page) and the magazine's current row decide
 * whether Open is enabled.
 */
#include "app/dialogs/frmFileOpen.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileOpen.h"
#include "app/dialogs/DialogLists.h"
#include "app/dialogs/FolderPane.h"
#include "app/dialogs/MwFSOControls.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/StoredRect.h"
#include "platform/forms/Twips.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/RowItemsView.h"
#include "platform/widgets/TabStrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace fso = MwFSOControls;

namespace {

// Item data role for the magazine header keys and the row keys ("n_" or "f_" followed by the table
// index).
constexpr int KeyRole = Qt::UserRole;

// Compared with the key of the selected tab in SelectedTabKey; any other key enables no page and
// no Open.
const QString DiskKey = QStringLiteral("disk");
const QString MagazineKey = QStringLiteral("magazine");

// A stored list index for a combo: selected when below the item count, else the setting becomes "0".
void SelectStored(QComboBox *combo, QString &setting)
{
    // A setting that is not a whole number counts as 0. With 5 items, "7" resets the setting to
    // "0" and leaves the combo as it was. An empty combo resets even "0".
    const int index = mdlLibrary::ToWholeNumber(setting).value_or(0);
    if (index < combo->count())
        mdlLoad::SelectListIndex(combo, index);
    else
        setting = QStringLiteral("0");
}

// The dialog's rectangle in the settings.
platform::forms::StoredRect StoredPosition()
{
    return {mdlLoad::FileopenLeft, mdlLoad::FileopenTop, mdlLoad::FileopenWidth, mdlLoad::FileopenHeight};
}

} // namespace

// frame_ provides the tab strip, the accept and cancel buttons and the page area. Form_Load runs
// once, here.
frmFileOpen::frmFileOpen()
    : QDialog(forms::frmMain.loaded()), frame_(this, QStringLiteral("Открыть"), QStyle::SP_DialogOpenButton)
{
    Form_Load();
}

frmFileOpen::~frmFileOpen() = default;

// choice_ is emptied before and after the showing, so a cancelled showing returns nullopt even
// after an earlier Open.
std::optional<mdlFile::OpenChoice> frmFileOpen::ShowOpen()
{
    choice_.reset();
    platform::dialogs::ShowModal(*this);
    return std::exchange(choice_, std::nullopt);
}

void frmFileOpen::Form_Load()
{
    setWindowTitle(QStringLiteral("Открыть файл"));
    setModal(true);
    tbsListFiles = frame_.tbsListFiles;
    cmmOpen = frame_.cmmAccept;
    cmmCancel = frame_.cmmCancel;
    // Stays disabled until UpdateOpenButton finds a chosen file or a named recent row.
    cmmOpen->setEnabled(false);
    tbsListFiles->Add(1, DiskKey, QStringLiteral("На диске"));
    tbsListFiles->Add(2, MagazineKey, QStringLiteral("Журнал"));

    picListFiles = new FolderPane(mdlLoad::TypeviewOpen, frame_.pages);
    lblFilter = new QLabel(QStringLiteral("Тип файлов:"), picListFiles);
    cmbFilter = new ComboBox(picListFiles);
    lblCode = new QLabel(QStringLiteral("Кодировка файла:"), picListFiles);
    cmbCode = new ComboBox(picListFiles);
    lblCode2 = new QLabel(QStringLiteral("Открыть в кодировке:"), picListFiles);
    cmbCode2 = new ComboBox(picListFiles);
    picListFiles->AddField(lblFilter, cmbFilter);
    picListFiles->AddField(lblCode, cmbCode);
    picListFiles->AddField(lblCode2, cmbCode2);

    picMagazine = new QWidget(frame_.pages);
    lstMagazine = new platform::widgets::RowItemsView<QTreeWidget>(picMagazine);
    lstMagazine->setAccessibleName(QStringLiteral("Журнал"));
    lstMagazine->setHeaderLabels({QStringLiteral("Имя файла"), QStringLiteral("Путь к файлу")});
    lstMagazine->headerItem()->setData(0, KeyRole, QStringLiteral("namefile"));
    lstMagazine->headerItem()->setData(1, KeyRole, QStringLiteral("pathfile"));
    lstMagazine->setRootIsDecorated(false);
    lstMagazine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMagazine->installEventFilter(this);
    auto *magazineLayout = new QVBoxLayout(picMagazine);
    magazineLayout->setContentsMargins(0, 0, 0, 0);
    magazineLayout->addWidget(lstMagazine);

    frame_.AddPage(picListFiles);
    frame_.AddPage(picMagazine);
    picMagazine->hide();

    platform::forms::RestoreRect(*this, StoredPosition());
    // The combos are filled before ConnectControls, so filling them does not overwrite FilterMain,
    // Code1Main or Code2Main.
    mdlLoad::FillTypeFileCombo(cmbFilter, QString());
    mdlLoad::FillCodeCombo(cmbCode, QString());
    mdlLoad::FillCodeCombo(cmbCode2, QString());
    ConnectControls();
}

void frmFileOpen::ConnectControls()
{
    connect(cmmOpen, &QPushButton::clicked, this, &frmFileOpen::cmmOpen_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmFileOpen::cmmCancel_Click);
    connect(tbsListFiles, &TabStrip::Click, this, &frmFileOpen::tbsListFiles_Click);
    // This also fires when SelectStored changes the index, which applies the stored filter to the
    // list.
    connect(cmbFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        picListFiles->SetPattern(mdlLoad::GetTypeFileFilter(index));
        mdlLoad::FilterMain = QString::number(index);
    });
    connect(cmbCode, &QComboBox::currentIndexChanged, this,
            [](int index) { mdlLoad::Code1Main = QString::number(index); });
    connect(cmbCode2, &QComboBox::currentIndexChanged, this,
            [](int index) { mdlLoad::Code2Main = QString::number(index); });
    connect(lstMagazine, &QTreeWidget::itemSelectionChanged, this, &frmFileOpen::UpdateOpenButton);
    connect(lstMagazine, &QTreeWidget::itemDoubleClicked, this, &frmFileOpen::lstMagazine_DblClick);

    // A click on a drive moves both controls there. A goto moves only the list and drops the
    // chosen file.
    picListFiles->OnDriveEvent(fso::TreeOrComboEvent::ItemClick, [this](const QString &path, int) {
        picListFiles->SetDrivePath(path);
        picListFiles->SetListPath(path);
    });
    picListFiles->OnDriveEvent(fso::TreeOrComboEvent::ItemGoto, [this](const QString &path, int) {
        SelectFile(QString());
        picListFiles->SetListPath(path);
    });
    // Clicking anything but a file clears the choice, which disables Open.
    picListFiles->OnListEvent(fso::ListEvent::ItemClick, [this](const QString &path, int typeItem) {
        SelectFile(typeItem == fso::ElementTypePathFile ? path : QString());
    });
    // A file is opened directly, without going through SelectFile. A folder is entered in both
    // controls.
    picListFiles->OnListEvent(fso::ListEvent::ItemDblClick, [this](const QString &path, int typeItem) {
        if (typeItem == fso::ElementTypePathFile) {
            strFileSelected = path;
            cmmOpen_Click();
        } else {
            picListFiles->SetDrivePath(path);
            picListFiles->SetListPath(path);
        }
    });
    picListFiles->OnListEvent(fso::ListEvent::ItemGoto, [this](const QString &path, int) {
        picListFiles->SetDrivePath(path);
        SelectFile(QString());
    });
}

void frmFileOpen::Form_Activate()
{
    // Paired with the restore at the end of this method; no step in between returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A file chosen in an earlier showing is not the user's choice now.
    strFileSelected.clear();
    picListFiles->ShowFolder(mdlLoad::PathOpen);
    SelectStored(cmbFilter, mdlLoad::FilterMain);
    SelectStored(cmbCode, mdlLoad::Code1Main);
    SelectStored(cmbCode2, mdlLoad::Code2Main);
    choice_.reset();
    tbsListFiles->Select(mdlLoad::OpenDialog);
    // Widths are stored in twips and converted back to pixels here; Form_Deactivate stores them as
    // twips again.
    lstMagazine->setColumnWidth(0, platform::forms::PixelsTowardZero(mdlLoad::MagazineName));
    lstMagazine->setColumnWidth(1, platform::forms::PixelsTowardZero(mdlLoad::MagazinePath));
    FillMagazine();
    picListFiles->ApplyTypeView(mdlLoad::TypeviewOpen);
    SetFocusToPage();
    QApplication::restoreOverrideCursor();
}

// Lists at most MaxMagazine entries, last entry first. For example, with 12 entries and a limit of
// 10, rows show entries 12 down to 3. An empty table leaves no current item.
void frmFileOpen::FillMagazine()
{
    // Filling is no click: the Open button keeps its state.
    const QSignalBlocker blocker(lstMagazine);
    lstMagazine->clear();
    const Table<StringPair> &magazine = mdlLoad::Magazine;
    const int rows = std::min(magazine.count(), mdlLoad::MaxMagazine);
    for (int r = 1; r <= rows; ++r) {
        const int e = magazine.count() - r + 1;
        auto *row = new QTreeWidgetItem(lstMagazine, {magazine[e].First, magazine[e].Second});
        row->setData(0, KeyRole, QStringLiteral("n_") + QString::number(e));
        row->setData(1, KeyRole, QStringLiteral("f_") + QString::number(e));
        row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    // Runs under the blocker, so itemSelectionChanged does not fire. The button is brought up to
    // date on focus-in or a tab click.
    if (QTreeWidgetItem *top = lstMagazine->topLevelItem(0))
        lstMagazine->setCurrentItem(top);
}

void frmFileOpen::Form_Deactivate()
{
    // Without a list control the stored folder stays unchanged.
    if (picListFiles->HasList())
        mdlLoad::PathOpen = mdlLibrary::GetFolderOf(picListFiles->ListPath());
    mdlLoad::OpenDialog = tbsListFiles->SelectedPosition();
    mdlLoad::MagazineName = platform::forms::Twips(lstMagazine->columnWidth(0));
    mdlLoad::MagazinePath = platform::forms::Twips(lstMagazine->columnWidth(1));
    platform::forms::StoreRect(*this, StoredPosition());
}

void frmFileOpen::cmmOpen_Click()
{
    QString path;
    const QString key = SelectedTabKey();
    if (key == DiskKey) {
        path = strFileSelected;
    } else if (key == MagazineKey) {
        // The path column is joined directly to the name, with no separator added.
        if (const QTreeWidgetItem *row = lstMagazine->currentItem())
            path = row->text(1) + row->text(0);
    }
    if (path.isEmpty())
        return;
    const QString name = mdlLibrary::GetFileNameOf(path);
    // Stored before the checks, so a refused file still moves the remembered folder.
    mdlLoad::PathOpen = mdlLibrary::GetFolderOf(path);
    // A file that is not text is refused with a message, and the dialog stays open.
    if (!mdlLibrary::IsTextFile(path)) {
        platform::dialogs::MsgBox(mdlLoad::CannotOpenMessage(name), platform::dialogs::vbCritical,
                                  QStringLiteral("Ошибка чтения"), this);
        return;
    }
    if (mdlFile::RefuseTooLargeFile(path, this))
        return;
    // Encodings are passed as combo index plus one; a combo with no current item gives 0.
    choice_ = mdlFile::OpenChoice{path, name, cmbCode->currentIndex() + 1, cmbCode2->currentIndex() + 1};
    // State is saved before done, because done ends the modal loop in ShowOpen.
    Form_Deactivate();
    done(QDialog::Accepted);
}

void frmFileOpen::cmmCancel_Click()
{
    Form_Deactivate();
    done(QDialog::Rejected);
}

void frmFileOpen::reject()
{
    cmmCancel_Click();
}

void frmFileOpen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimized, and
    // must not reset the page or the choice.
    if (!event->spontaneous())
        Form_Activate();
}

void frmFileOpen::closeEvent(QCloseEvent *event)
{
    // The close box is handled like Cancel, so Form_Deactivate runs and the result is Rejected.
    event->ignore();
    cmmCancel_Click();
}

void frmFileOpen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Skipped during start-up and while hidden, so a restored size does not move the focus.
    if (mdlLoad::ProgramLoaded && isVisible())
        SetFocusToPage();
}

bool frmFileOpen::eventFilter(QObject *watched, QEvent *event)
{
    // Switching into the list re-enables Open when the current row has a name.
    if (watched == lstMagazine && event->type() == QEvent::FocusIn)
        UpdateOpenButton();
    // Enter opens the recent file as it opens the file chosen on the disk page.
    if (watched == lstMagazine && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lstMagazine_DblClick();
            // Returning true consumes the key, so it goes no further after the open attempt.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmFileOpen::SelectedTabKey() const
{
    return tbsListFiles->Key(tbsListFiles->SelectedPosition());
}

void frmFileOpen::SetFocusToPage()
{
    const QString key = SelectedTabKey();
    if (key == DiskKey)
        picListFiles->FocusList();
    else if (key == MagazineKey)
        lstMagazine->setFocus();
}

void frmFileOpen::tbsListFiles_Click()
{
    picListFiles->hide();
    picMagazine->hide();
    const QString key = SelectedTabKey();
    if (key == DiskKey)
        picListFiles->show();
    else if (key == MagazineKey)
        picMagazine->show();
    UpdateOpenButton();
    SetFocusToPage();
}

void frmFileOpen::SelectFile(const QString &path)
{
    strFileSelected = path;
    UpdateOpenButton();
}

void frmFileOpen::UpdateOpenButton()
{
    const QString key = SelectedTabKey();
    const QTreeWidgetItem *row = lstMagazine->currentItem();
    // The disk page needs a chosen file; the magazine page needs a current row with a non-empty
    // name.
    cmmOpen->setEnabled(key == DiskKey     ? !strFileSelected.isEmpty()
                        : key == MagazineKey ? row && !row->text(0).isEmpty()
                                             : false);
}

void frmFileOpen::lstMagazine_DblClick()
{
    const QTreeWidgetItem *row = lstMagazine->currentItem();
    // Same guard as the Open button, so Enter or a double-click on an empty or nameless row does
    // nothing.
    if (lstMagazine->topLevelItemCount() > 0 && row && !row->text(0).isEmpty())
        cmmOpen_Click();
}
