/*
 * Shows the file system as a tree whose single top node has an empty key and stands for the
 * computer, with drives below it and folders below those. `current_` holds the key of the node
 * last taken as current. Folders are read lazily: a clicked leaf found to have subfolders gets an
 * unread mark, which `ReadChildren` replaces with real children when the node is expanded or
 * walked through. `SetPath`, clicks, expansion, collapse and `Refresh` all raise item events to
 * the host. After each raise, a changed `Generation()` means a handler navigated elsewhere, and
 * the caller stops there.
 */
#include "controls/MwFSOTree.h"

#include "controls/MwFSOFolders.h"
#include "controls/MwFSOPaths.h"
#include "platform/widgets/TreeHeader.h"

#include <QLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace MwFSO {

// Fills the root at once, so a new control already shows the drives.
MwFSOTree::MwFSOTree(QWidget *parent) : FileSystemControl(parent), tree_(new QTreeWidget(this))
{
    platform::widgets::HideTreeHeader(*tree_);
    tree_->setUniformRowHeights(true);
    tree_->setIconSize(QSize(16, 16));
    layout()->addWidget(tree_);
    setFocusProxy(tree_);
    WatchView(tree_, tree_->viewport());
    FillTreeRoot(*tree_, Fso());
    // Only a real node is clicked; a null one, as when the current item goes away, is dropped.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node)
            NodeClick(node);
    });
    // A click on the node that is already current still delivers a pending right press.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (node == tree_->currentItem())
            NodeClick(node);
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, &MwFSOTree::NodeExpanded);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &MwFSOTree::NodeCollapsed);
}

bool MwFSOTree::HasSelectedItem() const
{
    // An empty tree counts as having nothing selected, even if a current item is set.
    return tree_->topLevelItemCount() > 0 && tree_->currentItem();
}

void MwFSOTree::ReadDrives()
{
    FillTreeRoot(*tree_, Fso());
}

void MwFSOTree::SelectQuietly(QTreeWidgetItem *node)
{
    // Blocking the tree's signals keeps this move from coming back through `currentItemChanged`
    // into `NodeClick`.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(node);
}

void MwFSOTree::SetPath(const QString &value)
{
    const Hourglass wait(this, tree_);
    QString path = value;
    // The path is checked before and after `NormalizePath`, so both an identical path and one that
    // normalises to the current path raise nothing.
    if (path == current_)
        return;
    NormalizePath(path);
    if (path == current_)
        return;
    if (!path.isEmpty()) {
        // When the drive of the current path has gone, the control falls back to the root, which
        // is the empty path.
        if (CurrentDriveLost(Fso(), TreeDrives(*tree_), current_, path)) {
            SetPath(QString());
            return;
        }
        // A folder that does not exist leaves the control where it was, and no event is raised.
        if (!Ask<bool>([&] { return Fso().FolderExists(path); }))
            return;
        // A drive mounted since the drives were read: read them again, or the path could never be shown.
        if (!KnowsDriveOf(Fso(), TreeDrives(*tree_), path))
            ReadDrives();
    }
    QStringList expanded;
    if (path.isEmpty())
        SelectQuietly(tree_->topLevelItem(0));
    else
        expanded = SelectTreePath(path);
    // A path whose nearest shown folder is the current one (a hidden folder below it) changes nothing
    // and raises nothing, so that hosts keeping several controls in step come to rest.
    const QString reached = NodeKey(tree_->currentItem());
    if (reached == current_) {
        NodeClick(tree_->currentItem());
        return;
    }
    // Captured before the `ItemExpand` events: if a handler navigates, the generation moves on and
    // the rest of this call is dropped, including setting `current_`.
    const quint64 generation = Generation();
    for (const QString &key : expanded) {
        RaiseItem(QStringLiteral("ItemExpand"), key);
        if (Generation() != generation)
            return;
    }
    // `current_` is set and the generation advanced before `Path` changes and the events are
    // raised, so handlers already read the new path.
    current_ = reached;
    NextGeneration();
    const quint64 navigation = Generation();
    Changed(QStringLiteral("Path"));
    if (eventsOn_) {
        RaiseItem(QStringLiteral("ItemGoto"), current_);
        if (Generation() != navigation)
            return;
        RaiseItem(QStringLiteral("ItemClick"), current_);
        if (Generation() != navigation)
            return;
    }
    // `current_` now equals this node's key, so `NodeClick` only delivers a pending right click.
    NodeClick(tree_->currentItem());
}

bool MwFSOTree::OnTheWay(const QTreeWidgetItem *node, const QString &path) const
{
    // The root lies on the way to every path.
    const QString key = NodeKey(node);
    if (key.isEmpty())
        return true;
    const QTreeWidgetItem *drive = node;
    // Climbs to the node whose parent is the root, which is the drive that holds `node`.
    while (drive->parent() && drive->parent()->parent())
        drive = drive->parent();
    // The drive check is needed because a folder of one drive can be a text prefix of a path on a
    // drive mounted beneath it.
    return path.startsWith(key) && NodeKey(drive) == KnownDriveOf(TreeDrives(*tree_), path);
}

QStringList MwFSOTree::SelectTreePath(const QString &path)
{
    QStringList expanded;
    // Starting from the current node reuses the branch that is already open; the walk climbs until
    // it reaches a node that lies on the way to `path`.
    QTreeWidgetItem *node = tree_->currentItem() ? tree_->currentItem() : tree_->topLevelItem(0);
    while (node && node->parent() && !OnTheWay(node, path))
        node = node->parent();
    while (node && NodeKey(node) != path) {
        if (!node->isExpanded()) {
            if (!ReadChildren(node)) {
                // The drive went away: its node is all that is left of the way.
                node = DriveNodeOf(*tree_, path);
                break;
            }
            const QSignalBlocker quiet(tree_);
            node->setExpanded(true);
            // Only nodes expanded here are returned, so `SetPath` raises `ItemExpand` just for
            // them and never for the root.
            if (!NodeKey(node).isEmpty())
                expanded.append(NodeKey(node));
        }
        // The child on the way: the longest key that the path begins with (a drive mounted inside another
        // drive is that drive's own node, not a folder of the outer one).
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem *child = node->child(i);
            const QString key = NodeKey(child);
            // For example, with children `/data` (a folder) and `/data/disk` (a drive) and the
            // path `/data/disk/x`, both keys are prefixes, and `/data/disk` wins because it is
            // longer.
            if (!IsUnreadMark(child) && !key.isEmpty() && path.startsWith(key)
                && (!next || key.size() > NodeKey(next).size()))
                next = child;
        }
        // When no child leads on, because the folder is hidden or not listed, the walk stops at
        // the nearest shown ancestor.
        if (!next)
            break;
        node = next;
    }
    // The root is selected when the drive node could not be found.
    SelectQuietly(node ? node : tree_->topLevelItem(0));
    return expanded;
}

bool MwFSOTree::ReadChildren(QTreeWidgetItem *node)
{
    if (!IsUnread(node))
        return true;
    const QString key = NodeKey(node);
    // Drops the unread mark, which is the node's first child, before the node is filled.
    delete node->takeChild(0);
    // If the drive is not ready, its node is reset, and `false` tells the caller the way ends
    // here.
    if (!Ask<bool>([&] { return Fso().DriveIsReady(key); })) {
        ResetTreeDriveNode(key, *tree_, false);
        return false;
    }
    FillTreeChildren(*tree_, node, Fso());
    return true;
}

void MwFSOTree::NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString key = NodeKey(node);
    // A repeated click on the current node raises no `ItemClick` and only hands over the right
    // click.
    if (key == current_) {
        DeliverRightClick(current_);
        return;
    }
    // The root has no drive to ask about.
    if (!key.isEmpty() && !Ask<bool>([&] { return Fso().DriveIsReady(key); })) {
        ResetTreeDriveNode(key, *tree_, false);
        SelectQuietly(tree_->topLevelItem(0));
        current_.clear();
    } else {
        // A leaf that has subfolders gets an unread mark, so it can be expanded and read later.
        if (!key.isEmpty() && node->childCount() == 0
            && Ask<qint64>([&] { return Fso().GetFolderInfoLng(key, FolderInfoCountSubFolders); }) > 0)
            AddUnreadMark(node);
        current_ = key;
    }
    NextGeneration();
    const quint64 generation = Generation();
    RaiseItem(QStringLiteral("ItemClick"), current_);
    // The right click is delivered only if the `ItemClick` handler did not navigate.
    if (Generation() == generation)
        DeliverRightClick(current_);
}

void MwFSOTree::NodeExpanded(QTreeWidgetItem *node)
{
    const Hourglass wait(this, tree_);
    const QString key = NodeKey(node);
    // The root is read once at construction and raises no `ItemExpand`.
    if (key.isEmpty())
        return;
    if (!ReadChildren(node))
        return;
    RaiseItem(QStringLiteral("ItemExpand"), key);
}

void MwFSOTree::NodeCollapsed(QTreeWidgetItem *node)
{
    const QString key = NodeKey(node);
    if (key.isEmpty()) {
        // The computer stays open.
        const QSignalBlocker quiet(tree_);
        node->setExpanded(true);
        return;
    }
    // Collapsing a folder that holds the current path, or is that path, moves the selection up to
    // it, since the current node is now hidden.
    if (current_.startsWith(key)) {
        SelectQuietly(node);
        current_ = key;
        NextGeneration();
        const quint64 generation = Generation();
        RaiseItem(QStringLiteral("ItemClick"), key);
        if (Generation() != generation)
            return;
    }
    RaiseItem(QStringLiteral("ItemCollapse"), key);
}

void MwFSOTree::Refresh()
{
    // At the root there is nothing to read again.
    if (current_.isEmpty())
        return;
    QString path = current_;
    NormalizePath(path);
    // The current folder may have been removed since, so the nearest folder that still exists is
    // shown instead.
    const QString existing = GetExistingFolder(Fso(), path);
    // Events are turned off so that the two `SetPath` calls raise no `ItemGoto` or `ItemClick`;
    // that pair is raised once at the end.
    const bool wasOn = std::exchange(eventsOn_, false);
    // Leaving for the root first means the drive node is reset while it holds no current node.
    SetPath(QString());
    ResetTreeDriveNode(existing, *tree_, true);
    SetPath(existing);
    eventsOn_ = wasOn;
    NextGeneration();
    const quint64 generation = Generation();
    RaiseItem(QStringLiteral("ItemGoto"), current_);
    if (Generation() == generation)
        RaiseItem(QStringLiteral("ItemClick"), current_);
}

} // namespace MwFSO
