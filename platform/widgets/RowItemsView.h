#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelection>
#include <QList>
#include <QTreeView>

#include <type_traits>

// An item view over a flat list (a list view, or a tree view of one level that shows its columns) that
// assistive technology meets as a list whose items are its rows: each row one item, named by its text in
// the view's first column (a list view's model column), with the other columns that hold a text in its
// description under their headers; a row the user can check is a check box, checked or not, whose toggle
// action checks it as Space does. Qt's own description makes every column of every row an item, so that
// a file of the list view read as five items, four of them the hidden columns, the empty ones nameless;
// and Qt's bridge to the bus never says that a row can be checked until it is. The view's notices of the
// item in focus and of the selection count rows, as its description does (a tree view's own count cells
// and its header). A library of its own, so that the file-system control library shares it.
namespace platform::widgets {

// Known to assistive technology as a list of rows from now on; called by RowItemsView.
void ShowRowsAsItems(QAbstractItemView &view);
// Tells assistive technology of `event` (the focus, a selection, a state) on the item of `row`.
void NotifyRow(QAbstractItemView &view, QAccessible::Event event, int row);
// Tells assistive technology that the rows from `first` to `last` were checked or unchecked.
void NotifyRowsChecked(QAbstractItemView &view, int first, int last);

template <class View>
class RowItemsView : public View {
public:
    explicit RowItemsView(QWidget *parent = nullptr) : View(parent) { ShowRowsAsItems(*this); }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        // The base of every view, past the view's own notice, which counts cells.
        this->QAbstractItemView::currentChanged(current, previous);
        // The focus frame spans the row, as a tree view draws it.
        if constexpr (std::is_base_of_v<QTreeView, View>)
            if (this->allColumnsShowFocus())
                this->viewport()->update();
        if (current.isValid() && this->hasFocus())
            NotifyRow(*this, QAccessible::Focus, current.row());
    }

    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        this->QAbstractItemView::selectionChanged(selected, deselected);
        if (const QModelIndex first = selected.indexes().value(0); first.isValid())
            NotifyRow(*this, QAccessible::SelectionAdd, first.row());
        if (const QModelIndex first = deselected.indexes().value(0); first.isValid())
            NotifyRow(*this, QAccessible::SelectionRemove, first.row());
    }

    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override
    {
        View::dataChanged(topLeft, bottomRight, roles);
        if (roles.contains(Qt::CheckStateRole))
            NotifyRowsChecked(*this, topLeft.row(), bottomRight.row());
    }
};

} // namespace platform::widgets
