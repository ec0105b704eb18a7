#include "app/dialogs/frmLeftBackups.h"
#include "tests/ShownTip.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>

// The pointer resting on a file or a backup whose name looks like markup shows the path as it stands.
TEST(LeftBackupsWindow, TheTipsOfNamesLikeMarkupShowThePaths)
{
    const QString file = QStringLiteral("/site/<i>страница<br>новая.html");
    const QString backup = QStringLiteral("/program/tmp/<i>страница<br>новая.html.bak");
    frmLeftBackups window({{backup, file}}, QStringLiteral("/program/tmp/"));
    window.show();
    QTreeWidget *list = window.lstBackups;
    QTreeWidgetItem *item = list->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    for (const auto &[column, path] : {std::pair{0, file}, std::pair{1, backup}}) {
        QToolTip::hideText();
        const QPoint at = list->visualItemRect(item).topLeft() +
                          QPoint(list->header()->sectionViewportPosition(column) + 4, 4);
        QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &rest);
        ASSERT_TRUE(QToolTip::isVisible()) << column;
        EXPECT_EQ(ShownTipText(), path) << column;
    }
    QToolTip::hideText();
}
