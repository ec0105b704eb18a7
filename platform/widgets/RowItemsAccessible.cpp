#include "platform/widgets/RowItemsView.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

namespace platform::widgets {

namespace {

// The column that names a row: a list view shows one column of its model, the other views their first.
int NameColumn(const QAbstractItemView &view)
{
    const auto *list = qobject_cast<const QListView *>(&view);
    return list ? list->modelColumn() : 0;
}

// The header over the columns a tree view shows; none for a list view or a hidden header.
const QHeaderView *ShownHeader(const QAbstractItemView &view)
{
    const auto *tree = qobject_cast<const QTreeView *>(&view);
    return tree && !tree->isHeaderHidden() ? tree->header() : nullptr;
}

QModelIndex RowIndex(const QAbstractItemView &view, int row)
{
    const QAbstractItemModel *model = view.model();
    return model ? model->index(row, NameColumn(view), view.rootIndex()) : QModelIndex();
}

bool IsCheckable(const QModelIndex &index)
{
    return (index.flags() & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
}

// One row of the view; it lives as long as the list's own interface, or until its row is gone.
class RowItem : public QAccessibleInterface,
                public QAccessibleActionInterface,
                public QAccessibleTableCellInterface {
public:
    RowItem(QAbstractItemView *view, const QModelIndex &index) : view_(view), index_(index) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isValid() const override { return view_ && index_.isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int Row() const { return index_.row(); }
    const QAbstractItemView *View() const { return view_; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name) {
            const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
        }
        if (kind == QAccessible::Description)
            return Columns();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect row = view_->visualRect(index_);
        if (const QHeaderView *header = ShownHeader(*view_))
            row = QRect(0, row.top(), header->length(), row.height()).translated(-header->offset(), 0);
        return {view_->viewport()->mapToGlobal(row.topLeft()), row.size()};
    }

    QAccessible::Role role() const override
    {
        return isValid() && IsCheckable(index_) ? QAccessible::CheckBox : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = index_.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled) || !view_->isEnabled();
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentIndex().row() == Row();
        state.invisible = !view_->isVisible();
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        if (IsCheckable(index_)) {
            state.checkable = true;
            const auto check = Qt::CheckState(index_.data(Qt::CheckStateRole).toInt());
            state.checked = check == Qt::Checked;
            state.checkStateMixed = check == Qt::PartiallyChecked;
        }
        return state;
    }

    // A row that can be checked is toggled as the user's Space toggles it.
    QStringList actionNames() const override
    {
        return isValid() && IsCheckable(index_) && !state().disabled ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        const bool checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        view_->model()->setData(index_, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isRowSelected(Row(), index_.parent());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return Row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // The other columns the view shows, those that hold a text, each under its header, in the order shown.
    QString Columns() const
    {
        const QHeaderView *header = ShownHeader(*view_);
        if (!header)
            return {};
        QStringList columns;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (column == index_.column() || header->isSectionHidden(column))
                continue;
            const QString value = index_.sibling(index_.row(), column).data(Qt::DisplayRole).toString();
            if (!value.isEmpty())
                columns << view_->model()->headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") + value;
        }
        return columns.join(QStringLiteral(", "));
    }

    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
};

class RowList : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit RowList(QAbstractItemView *view) : QAccessibleWidget(view, QAccessible::List) {}

    ~RowList() override { Forget(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The rows are the children; the view's scroll bars and header are not items of the list.
    int childCount() const override { return rowCount(); }

    QAccessibleInterface *child(int row) const override
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        if (const QAccessible::Id id = items_.value(row)) {
            auto *item = static_cast<RowItem *>(QAccessible::accessibleInterface(id));
            if (item && item->isValid() && item->Row() == row)
                return item;
            QAccessible::deleteAccessibleInterface(id);
        }
        auto *item = new RowItem(view(), RowIndex(*view(), row));
        items_.insert(row, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const RowItem *>(child);
        return item && item->isValid() && item->View() == view() ? item->Row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = view()->selectionMode() == QAbstractItemView::ExtendedSelection;
        return state;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const int row : selectedRows())
            cells << child(row);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return rowCount() > 0 ? 1 : 0; }
    int rowCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (view()->selectionModel())
            for (const QModelIndex &index : view()->selectionModel()->selectedRows(NameColumn(*view())))
                if (index.parent() == view()->rootIndex())
                    rows << index.row();
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override
    {
        const QModelIndex index = RowIndex(*view(), row);
        if (!index.isValid() || !view()->selectionModel() || view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const bool single = view()->selectionMode() == QAbstractItemView::SingleSelection;
        view()->selectionModel()->select(index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                                                    QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        const QModelIndex index = RowIndex(*view(), row);
        if (!index.isValid() || !view()->selectionModel())
            return false;
        view()->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    // Rows inserted, removed or moved leave the items made for them at their old places; they are made anew.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Forget();
    }

private:
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(widget()); }

    void Forget() const
    {
        for (const QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    // By row, made when first asked for.
    mutable QHash<int, QAccessible::Id> items_;
};

// The views of this library that show their rows as items. Each library that shares this code (the
// program, the file-system control library) answers only for its own views, so that no view of one is
// described by code of another that may be unloaded first.
QSet<const QObject *> &Views()
{
    static QSet<const QObject *> views;
    return views;
}

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // Asked first with the class the object is, so that no other description comes before this one. Most
    // objects asked about are none of these views, and the set answers them without touching the object.
    if (Views().contains(object) && className == QLatin1String(object->metaObject()->className()))
        return new RowList(static_cast<QAbstractItemView *>(object));
    return nullptr;
}

// Installed while this library is loaded; it may be unloaded while the program runs on.
struct InstalledFactory {
    InstalledFactory() { QAccessible::installFactory(Factory); }
    ~InstalledFactory()
    {
        // At the end of the process nothing asks for descriptions any more, and Qt's list of factories
        // may be gone before this library's statics.
        if (QCoreApplication::instance())
            QAccessible::removeFactory(Factory);
    }
};

} // namespace

void ShowRowsAsItems(QAbstractItemView &view)
{
    static const InstalledFactory installed;
    Views().insert(&view);
    QObject::connect(&view, &QObject::destroyed, [object = static_cast<const QObject *>(&view)] { Views().remove(object); });
    // A tree widget sets its model as it is made, which tells assistive technology and so makes Qt's own
    // description of the view before this one could be asked for: that one makes way.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&view);
    if (made && !dynamic_cast<RowList *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void NotifyRow(QAbstractItemView &view, QAccessible::Event event, int row)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent notice(&view, event);
    notice.setChild(row);
    QAccessible::updateAccessibility(&notice);
}

void NotifyRowsChecked(QAbstractItemView &view, int first, int last)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State checked;
    checked.checked = true;
    for (int row = first; row <= last; ++row) {
        QAccessibleStateChangeEvent notice(&view, checked);
        notice.setChild(row);
        QAccessible::updateAccessibility(&notice);
    }
}

} // namespace platform::widgets
