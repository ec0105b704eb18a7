/*
 * Shows a folder as a drop-down chain: FillComboRoot fills the root entries and FillComboPath adds
 * the levels of the current path, each item indented by its level. SetPath normalizes and checks
 * the path, then rebuilds the chain. Only when the item it reaches differs from current_ does it
 * bump the generation and report Path and ItemGoto. Refresh forces that rebuild for
 * GetExistingFolder's answer, or falls back to the computer. A pick by the user comes back as
 * ItemClick.
 */
#include "controls/MwFSOCombo.h"

#include "controls/MwFSOFolders.h"
#include "controls/MwFSOPaths.h"
#include "platform/widgets/ClippedTextTip.h"
#include "platform/widgets/ComboBox.h"

#include <QLayout>
#include <QComboBox>
#include <QStyledItemDelegate>

namespace MwFSO {

namespace {

// Stands for "some path other than the computer" when a refresh must make the computer a change.
const QString NotTheComputer = QStringLiteral("/");

// Indents each item of the drop-down list by its level.
class LevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        // Moves the item's left edge right by Step pixels per level, so a level-2 item starts 20
        // pixels in; an item with no level reads as 0.
        indented.rect.adjust(Step * index.data(ItemLevelRole).toInt(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Widens the hint by the same indent, so the drop-down leaves room for the deepest item's
        // text.
        return {size.width() + Step * index.data(ItemLevelRole).toInt(), size.height()};
    }

private:
    static constexpr int Step = 10;
};

} // namespace

MwFSOCombo::MwFSOCombo(QWidget *parent) : FileSystemControl(parent), combo_(new ComboBox(this))
{
    combo_->setIconSize(QSize(16, 16));
    combo_->setItemDelegate(new LevelDelegate(combo_));
    combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout()->addWidget(combo_);
    setFocusProxy(combo_);
    WatchView(combo_, nullptr);
    FillComboRoot(*combo_, Fso());
    ClippedTextTip::Attach(combo_);
    // Only a pick by the user: selecting from code never reports one.
    connect(combo_, &QComboBox::activated, this, &MwFSOCombo::Picked);
}

bool MwFSOCombo::HasSelectedItem() const
{
    return combo_->currentIndex() >= 0;
}

void MwFSOCombo::Picked(int index)
{
    // Index -1 is ignored; otherwise the host gets the item's key, not its caption.
    if (index >= 0)
        RaiseItem(QStringLiteral("ItemClick"), combo_->itemData(index, ItemKeyRole).toString());
}

void MwFSOCombo::SetPath(const QString &value)
{
    const Hourglass wait(this, combo_);
    QString path = value;
    // The raw value is compared first, so an unchanged path costs no normalizing; the second check
    // catches spellings that normalize to the current path.
    if (path == current_)
        return;
    NormalizePath(path);
    if (path == current_)
        return;
    if (!path.isEmpty()) {
        // When CurrentDriveLost holds, the combo falls back to the computer through an empty path,
        // and path is not opened.
        if (CurrentDriveLost(Fso(), ComboDrives(*combo_), current_, path)) {
            SetPath(QString());
            return;
        }
        // A folder that does not exist leaves the combo and current_ as they are.
        if (!Ask<bool>([&] { return Fso().FolderExists(path); }))
            return;
        // A drive mounted since the drives were read: read them again (the chain follows below).
        if (!KnowsDriveOf(Fso(), ComboDrives(*combo_), path))
            FillComboRoot(*combo_, Fso());
    }
    ClearComboPath(*combo_);
    if (path.isEmpty()) {
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(0);
    } else {
        // The folder's spelling as the file system returns it, with a trailing separator, replaces
        // the normalized path; an empty answer keeps the normalized one.
        const QString spelled = Ask<QString>([&] { return Fso().GetFolderInfoStr(path, FolderInfoPath); });
        if (!spelled.isEmpty())
            path = WithSeparator(spelled);
        FillComboPath(path, *combo_, Fso());
    }
    const QString reached = combo_->itemData(combo_->currentIndex(), ItemKeyRole).toString();
    // Only an item key that differs from current_ counts as a change; otherwise nothing is
    // reported.
    if (reached == current_)
        return;
    current_ = reached;
    NextGeneration();
    Changed(QStringLiteral("Path"));
    RaiseItem(QStringLiteral("ItemGoto"), current_);
}

void MwFSOCombo::Refresh()
{
    if (!current_.isEmpty()) {
        QString path = current_;
        NormalizePath(path);
        const QString existing = GetExistingFolder(Fso(), path);
        if (!existing.isEmpty()) {
            // Clearing current_ keeps SetPath from returning early on an unchanged path, so the
            // chain is rebuilt.
            current_.clear();
            SetPath(existing);
            return;
        }
    }
    current_ = NotTheComputer;
    SetPath(QString());
}

} // namespace MwFSO
