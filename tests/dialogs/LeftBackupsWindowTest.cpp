#include "app/dialogs/frmLeftBackups.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/CaseNames.h"
#include "tests/ShownTip.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>

// The pointer resting on a file or a backup whose name looks like markup shows the path as it stands.
TEST(LeftBackupsWindow, TheTipsOfNamesLikeMarkupShowThePaths)
{
    const QString file = QStringLiteral("/site/<i>страница<br>новая.html");
    const QString backup = QStringLiteral("/program/tmp/<i>страница<br>новая.html.bak");
    frmLeftBackups window({{backup, file}}, {}, QStringLiteral("/program/tmp/"));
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

// To assistive technology the list is named as the window, and each file that can have its old content
// back is a check box named by the file, its backup in its description; its toggle checks it as the
// user's Space does, and the put back is offered. A backup of an unknown file is an item that cannot be
// checked.
TEST(LeftBackupsWindow, EachFileIsACheckBoxToAssistiveTechnology)
{
    frmLeftBackups window({{"/program/tmp/a.html.bak", "/site/a.html"}, {"/program/tmp/b.bak", QString()}}, {},
                          QStringLiteral("/program/tmp/"));
    window.show();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window.lstBackups);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Прежнее содержимое файлов"));
    ASSERT_EQ(list->childCount(), 2);
    const struct {
        QAccessible::Role role;
        const char *name;
        const char *description;
        bool checkable;
    } rows[] = {
        {QAccessible::CheckBox, "/site/a.html", "Копия прежнего содержимого: a.html.bak", true},
        {QAccessible::ListItem, "(имя файла неизвестно)", "Копия прежнего содержимого: b.bak", false},
    };
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface *item = list->child(row);
        EXPECT_EQ(item->role(), rows[row].role) << row;
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(rows[row].name)) << row;
        EXPECT_EQ(item->text(QAccessible::Description), QString::fromUtf8(rows[row].description)) << row;
        EXPECT_EQ(item->state().checkable, rows[row].checkable) << row;
        EXPECT_FALSE(item->state().checked) << row;
        EXPECT_EQ(item->actionInterface()->actionNames().isEmpty(), !rows[row].checkable) << row;
    }

    QAccessibleInterface *file = list->child(0);
    file->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(file->state().checked);
    EXPECT_EQ(window.lstBackups->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(window.cmmPutBack->isEnabled());
    file->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(file->state().checked);
    EXPECT_FALSE(window.cmmPutBack->isEnabled());
}

namespace {

const platform::files::LeftBackup Backup{"/program/tmp/a.html.bak", "/site/a.html"};

platform::files::KeptText KeptFile()
{
    platform::files::KeptText kept{"/program/tmp/b.html.unsaved", {}};
    kept.document.file = QStringLiteral("/site/b.html");
    return kept;
}

platform::files::KeptText KeptNewDocument()
{
    platform::files::KeptText kept{"/program/tmp/Новый1.html.unsaved", {}};
    kept.document.name = QStringLiteral("Новый1.html");
    return kept;
}

struct ShownCase {
    const char *name;
    QList<platform::files::LeftBackup> left;
    QList<platform::files::KeptText> texts;
    const char *title;
};

void PrintTo(const ShownCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

class LeftBackupsShown : public testing::TestWithParam<ShownCase> {};

// The window's title says what it lists, and a list with nothing in it is not shown. A text is named by its
// document: the file, or the new document's name. Whichever line the user checks, bringing back is offered
// and is the default, and what is checked comes back, in each list's order.
TEST_P(LeftBackupsShown, TitleAndListsFollowWhatIsLeft)
{
    const ShownCase &c = GetParam();
    frmLeftBackups window(c.left, c.texts, QStringLiteral("/program/tmp/"));
    window.show();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(window.lstBackups->isVisible(), !c.left.isEmpty());
    EXPECT_EQ(window.lblReport->isVisible(), !c.left.isEmpty());
    EXPECT_EQ(window.lstTexts->isVisible(), !c.texts.isEmpty());
    EXPECT_EQ(window.lblTexts->isVisible(), !c.texts.isEmpty());
    ASSERT_EQ(window.lstTexts->topLevelItemCount(), c.texts.size());
    for (int row = 0; row < c.texts.size(); ++row) {
        const platform::files::KeptDocument &document = c.texts[row].document;
        QTreeWidgetItem *item = window.lstTexts->topLevelItem(row);
        EXPECT_EQ(item->text(0), document.isNew() ? document.name + QStringLiteral(" (новый документ)") : document.file);
        EXPECT_EQ(item->text(1), QFileInfo(c.texts[row].copy).fileName());
    }
    EXPECT_FALSE(window.cmmPutBack->isEnabled());
    EXPECT_TRUE(window.cmmKeep->isDefault());

    QTreeWidget *checked = c.texts.isEmpty() ? window.lstBackups : window.lstTexts;
    checked->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window.cmmPutBack->isEnabled());
    EXPECT_TRUE(window.cmmPutBack->isDefault());
    window.hide();
    platform::dialogs::SetDialogHook([&window](QDialog &) {
        window.cmmPutBack->click();
        return window.result();
    });
    const frmLeftBackups::Choice choice = window.ShowChoice();
    platform::dialogs::SetDialogHook(nullptr);
    EXPECT_EQ(choice.backups.size(), c.texts.isEmpty() ? 1 : 0);
    ASSERT_EQ(choice.texts.size(), c.texts.isEmpty() ? 0 : 1);
    if (!c.texts.isEmpty()) {
        EXPECT_EQ(choice.texts[0].copy, c.texts[0].copy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LeftBackupsShown,
    testing::Values(ShownCase{"Backups", {Backup}, {}, "Прежнее содержимое файлов"},
                    ShownCase{"Texts", {}, {KeptNewDocument(), KeptFile()}, "Несохраненный текст документов"},
                    ShownCase{"Both", {Backup}, {KeptFile()}, "Прежнее содержимое файлов и несохраненный текст документов"}),
    casenames::Named(&ShownCase::name));

} // namespace
