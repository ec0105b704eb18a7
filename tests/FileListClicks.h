#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// A file list as the user meets it in a dialog or the file panel: the shown view of the MwFSO list inside
// `pane`, its row that shows `name`, and a double-click on a row.
inline QAbstractItemView *ListView(QWidget *pane)
{
    for (QAbstractItemView *view : pane->findChildren<QAbstractItemView *>())
        if (view->isVisible())
            return view;
    return nullptr;
}

inline QModelIndex Row(QAbstractItemView *view, const QString &name)
{
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    return found.value(0);
}

// Clicks the row, then double-clicks it, as the user would.
inline void DoubleClick(QAbstractItemView *view, const QModelIndex &row)
{
    const QPoint at = view->visualRect(row).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks the row of the file list in `pane` that shows `name`.
inline void DoubleClickFile(QWidget *pane, const QString &name)
{
    QAbstractItemView *view = ListView(pane);
    ASSERT_NE(view, nullptr);
    const QModelIndex row = Row(view, name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    DoubleClick(view, row);
}
