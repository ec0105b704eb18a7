#include "app/core/mdlLoad.h"
#include "app/dialogs/FolderPane.h"
#include "app/dialogs/MwFSOHost.h"
#include "app/dialogs/frmFileNew.h"
#include "app/dialogs/frmFileOpen.h"
#include "app/dialogs/frmFileSave.h"
#include "app/dialogs/frmLeftBackups.h"
#include "app/dialogs/frmSelColor.h"
#include "app/dialogs/frmSetting.h"
#include "app/documents/frmCode.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFileOpen.h"
#include "app/mainwindow/frmMain.h"
#include "platform/editor/Editor.h"
#include "platform/widgets/TabStrip.h"
#include "platform/widgets/ToolBar.h"
#include "tests/AccessibleTree.h"
#include "tests/LoadedProgram.h"
#include "tests/ShownTip.h"
#include "tests/TempRegistry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// The program's windows as a screen reader meets them, with MwFSO's controls in the file panel and the
// file dialogs.
class AccessibleNames : public LoadedProgram {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registry.Register(QStringLiteral(VELLICOR_PROGRAM_FOLDER "/MwFSO.so")));
        LoadedProgram::SetUp();
    }

    void TearDown() override
    {
        forms::frmSetting.unload();
        forms::frmSelColor.unload();
        forms::frmCode.unload();
        LoadedProgram::TearDown();
    }

    // Every button that shows on the window, by kind: its name, the tip the mouse would show and its caption.
    struct Button {
        QString name, tip, caption;
    };
    static QList<Button> Buttons(QWidget *window)
    {
        QList<QAccessibleInterface *> found;
        // A button that opens a menu (a tool bar's button for the buttons out of room) is one too.
        for (const QAccessible::Role role : {QAccessible::Button, QAccessible::ButtonMenu, QAccessible::ButtonDropDown})
            Collect(QAccessible::queryAccessibleInterface(window), role, found);
        QList<Button> buttons;
        for (QAccessibleInterface *button : found) {
            auto *widget = qobject_cast<QAbstractButton *>(button->object());
            if (widget && !button->state().invisible)
                buttons.append({button->text(QAccessible::Name), widget->toolTip(), widget->text()});
        }
        return buttons;
    }

    // Switches the tag panel on from the View menu, unless the settings showed it at the start.
    static void ShowTagPanel()
    {
        if (!main()->mnuView_ToolBar_Tegs->isChecked())
            main()->mnuView_ToolBar_Tegs->trigger();
    }

    // Clicks the tag group at `position` as the user does.
    static void ChooseTagGroup(int position)
    {
        TabStrip *groups = main()->tbsTegs;
        QTest::mouseClick(groups, Qt::LeftButton, {}, groups->tabRect(position - 1).center());
        QCoreApplication::processEvents();
    }

    // Shows the settings dialog's page with this key, as a click on its node does.
    static frmSetting *SettingPage(const QString &key)
    {
        frmSetting *dialog = forms::frmSetting.get();
        dialog->show();
        QTreeWidget *tree = dialog->trvSetting;
        for (QTreeWidgetItem *node : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (node->data(0, Qt::UserRole).toString() == key)
                tree->setCurrentItem(node);
        QCoreApplication::processEvents();
        return dialog;
    }

    // The text a tip shows as the user reads it, after the pointer rested on `widget` at `point`; empty
    // when no tip shows.
    static QString ShownTip(QWidget *widget, const QPoint &point)
    {
        QToolTip::hideText();
        QHelpEvent rest(QEvent::ToolTip, point, widget->mapToGlobal(point));
        QCoreApplication::sendEvent(widget, &rest);
        return QToolTip::isVisible() ? ShownTipText() : QString();
    }

    TempRegistry registry;
};

// The tag buttons show only their pictures: each is named by its tip, in every group the user chooses.
TEST_F(AccessibleNames, EveryTagButtonIsNamedByItsTip)
{
    ShowTagPanel();
    ASSERT_TRUE(main()->tlbTegs->isVisible());
    TabStrip *groups = main()->tbsTegs;
    ASSERT_GE(groups->Count(), 2);
    for (int group = 1; group <= groups->Count(); ++group) {
        QTest::mouseClick(groups, Qt::LeftButton, {}, groups->tabRect(group - 1).center());
        QCoreApplication::processEvents();
        const QList<Button> buttons = Buttons(main()->tlbTegs);
        EXPECT_FALSE(buttons.isEmpty()) << group;
        for (const Button &button : buttons) {
            EXPECT_FALSE(button.tip.isEmpty()) << group;
            EXPECT_EQ(button.name, button.tip) << group;
        }
        if (group == 1 && buttons.size() >= 3) {
            EXPECT_EQ((QStringList{buttons[0].name, buttons[1].name, buttons[2].name}),
                      (QStringList{"Полужирный <b>", "Курсив <i>", "Подчёркнутый <u>"}));
        }
    }
}

// No button of the main window, the Open dialog or the settings dialog's folder page is nameless: one
// that shows only a picture is named by its tip.
TEST_F(AccessibleNames, EveryButtonOfTheWindowsHasAName)
{
    ShowTagPanel();
    for (QWidget *window : std::initializer_list<QWidget *>{main(), forms::frmFileOpen.get(), SettingPage("dialogs")}) {
        window->show();
        for (const Button &button : Buttons(window)) {
            EXPECT_FALSE(button.name.isEmpty()) << window->windowTitle().toStdString() << ", tip "
                                                << button.tip.toStdString();
            if (button.caption.isEmpty() && !button.tip.isEmpty()) {
                EXPECT_EQ(button.name, button.tip) << window->windowTitle().toStdString();
            }
        }
    }
}

// The two folder pickers of the settings dialog's page "Диалоги" say whose folder they pick, in their
// tips and their names alike.
TEST_F(AccessibleNames, TheFolderPickersOfTheSettingsAreNamedByTheirTips)
{
    QStringList names;
    for (const Button &button : Buttons(SettingPage("dialogs")))
        if (button.caption.isEmpty()) {
            EXPECT_EQ(button.name, button.tip);
            names << button.name;
        }
    EXPECT_EQ(names, (QStringList{"Выбрать каталог для открытия файлов", "Выбрать каталог для сохранения файлов"}));
}

// A tool bar too narrow for its buttons shows a button that reaches the rest: it is named for that.
TEST_F(AccessibleNames, TheButtonForTheButtonsOutOfRoomHasAName)
{
    ShowTagPanel();
    ChooseTagGroup(1);
    main()->showNormal();
    main()->resize(320, 500);
    QCoreApplication::processEvents();
    const QList<Button> buttons = Buttons(main()->tlbTegs);
    QStringList names;
    for (const Button &button : buttons)
        names << button.name;
    EXPECT_TRUE(names.contains(QStringLiteral("Остальные кнопки"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QString())) << names.join(u',').toStdString();
}

// What the tag buttons' tips and the document tabs' tips show is the text of the list file or the path,
// tags and all: nothing in them is taken as markup.
TEST_F(AccessibleNames, TipsShowTheirTextsAsTheyStand)
{
    ShowTagPanel();
    int tips = 0;
    for (int group = 1; group <= main()->tbsTegs->Count(); ++group) {
        ChooseTagGroup(group);
        for (QAction *action : main()->tlbTegs->actions()) {
            QWidget *button = main()->tlbTegs->widgetForAction(action);
            if (action->isSeparator() || !button || action->toolTip().isEmpty())
                continue;
            EXPECT_EQ(ShownTip(button, button->rect().center()), action->toolTip()) << group;
            ++tips;
        }
    }
    EXPECT_GT(tips, 10) << "the shipped groups have buttons with tips";

    const QString page = folder.write("<b>страница</b><br>.html", "<p>");
    ASSERT_TRUE(mdlFile::OpenDocumentFile(page, QStringLiteral("<b>страница</b><br>.html"), 0, 0));
    TabStrip *tabs = main()->tbsFiles;
    ASSERT_EQ(tabs->Count(), 1);
    EXPECT_EQ(ShownTip(tabs, tabs->TabRect(1).center()), page);
}

// Every text field, list, tree and tool bar of the program's windows has a name, and no drop-down list is
// named by the entry it shows.
TEST_F(AccessibleNames, NoFieldListOrBarIsNameless)
{
    ShowTagPanel();
    createDocument();
    QWidget *windows[] = {main(), forms::frmFileOpen.get(), forms::frmFileSave.get(), SettingPage("index"),
                          forms::frmSelColor.get(), forms::frmCode.get(), forms::frmFileNew.get()};
    int seen = 0;
    for (QWidget *window : windows) {
        for (const QAccessible::Role role : {QAccessible::EditableText, QAccessible::ComboBox, QAccessible::Tree,
                                             QAccessible::List, QAccessible::Table, QAccessible::ToolBar}) {
            QList<QAccessibleInterface *> found;
            Collect(QAccessible::queryAccessibleInterface(window), role, found);
            for (QAccessibleInterface *control : found) {
                const QString where = window->windowTitle() + QStringLiteral(": ") +
                                      QString::fromLatin1(control->object()->metaObject()->className()) + u' ' +
                                      control->text(QAccessible::Value);
                EXPECT_FALSE(control->text(QAccessible::Name).isEmpty()) << where.toStdString();
                if (role == QAccessible::ComboBox && !control->text(QAccessible::Value).isEmpty()) {
                    EXPECT_NE(control->text(QAccessible::Name), control->text(QAccessible::Value)) << where.toStdString();
                }
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 40);
}

// No item of a tree or list of the program's windows is nameless: a hidden header's one column is named as
// its tree, never by its number, a visible header's columns by their captions, and a list of rows in
// columns has one item for each row, whatever columns the row leaves empty.
TEST_F(AccessibleNames, NoItemOfATreeOrListIsNameless)
{
    createDocument();
    platform::files::KeptDocument newDocument;
    newDocument.name = QStringLiteral("new1.html");
    platform::files::KeptDocument fileDocument;
    fileDocument.file = QStringLiteral("/site/c.html");
    frmLeftBackups backups({{"/program/tmp/a.html.bak", "/site/a.html"}, {"/program/tmp/b.bak", QString()}},
                           {{"/program/tmp/new1.html.unsaved", newDocument}, {"/program/tmp/c.html.unsaved", fileDocument}},
                           QStringLiteral("/program/tmp/"));
    QWidget *windows[] = {main(), forms::frmFileOpen.get(), forms::frmFileSave.get(), SettingPage("index"),
                          forms::frmSelColor.get(), forms::frmCode.get(), forms::frmFileNew.get(), &backups};
    QStringList hiddenHeaders;
    int items = 0;
    for (QWidget *window : windows) {
        window->show();
        for (const QAccessible::Role role : {QAccessible::Tree, QAccessible::List, QAccessible::Table}) {
            QList<QAccessibleInterface *> found;
            Collect(QAccessible::queryAccessibleInterface(window), role, found);
            for (QAccessibleInterface *control : found) {
                const QString where = window->windowTitle() + QStringLiteral(": ") + control->text(QAccessible::Name);
                for (int i = 0; i < control->childCount(); ++i) {
                    QAccessibleInterface *item = control->child(i);
                    ASSERT_NE(item, nullptr) << where.toStdString() << " " << i;
                    const QString name = item->text(QAccessible::Name);
                    EXPECT_FALSE(name.isEmpty()) << where.toStdString() << ", item " << i;
                    if (item->role() == QAccessible::ColumnHeader && item->state().invisible) {
                        EXPECT_EQ(name, control->text(QAccessible::Name)) << where.toStdString();
                        hiddenHeaders << name;
                    }
                    ++items;
                }
            }
        }
    }
    hiddenHeaders.sort();
    EXPECT_EQ(hiddenHeaders, (QStringList{"Дерево автотекста", "Дерево папок", "Дерево символов", "Дерево цветов",
                                          "Разделы параметров"}));
    EXPECT_GT(items, 50);
}

// Each text field and drop-down list is named as the label beside it reads (a drop-down list keeps the entry
// it shows as its value), the editor as its document, and each tree, list and tool bar as the panel it is.
TEST_F(AccessibleNames, EachControlIsNamedAsTheUserSeesIt)
{
    const int number = createDocument();
    frmFileOpen *open = forms::frmFileOpen.get();
    frmFileSave *save = forms::frmFileSave.get();
    frmSetting *setting = forms::frmSetting.get();
    frmSelColor *color = forms::frmSelColor.get();
    frmCode *code = forms::frmCode.get();
    // The view of an MwFSO control that the user works in.
    const auto view = [](const MwFSOHost &control) { return control.Widget() ? control.Widget()->focusProxy() : nullptr; };
    // The shown view of a disk page's file list (a drop-down list's views are windows of their own).
    const auto diskList = [](FolderPane *pane) -> QWidget * {
        for (QAbstractItemView *view : pane->findChildren<QAbstractItemView *>())
            if (view->window() == pane->window() && view->isVisibleTo(pane))
                return view;
        return nullptr;
    };
    const struct Case {
        const char *name;
        QWidget *control;
        const char *accessibleName;
    } cases[] = {
        {"OpenFileType", open->cmbFilter, "Тип файлов:"},
        {"OpenFileCode", open->cmbCode, "Кодировка файла:"},
        {"OpenShownCode", open->cmbCode2, "Открыть в кодировке:"},
        {"OpenRecentFiles", open->lstMagazine, "Журнал"},
        {"OpenFileList", diskList(open->picListFiles), "Список файлов"},
        {"OpenListBar", open->picListFiles->tlbMenu, "Кнопки списка файлов"},
        {"SaveName", save->txtFileName, "Имя файла:"},
        {"SaveFileType", save->cmbFilter, "Тип файлов:"},
        {"SaveCode", save->cmbCode, "В кодировке:"},
        {"SaveFileList", diskList(save->picListFiles), "Список файлов"},
        {"SettingPages", setting->trvSetting, "Разделы параметров"},
        {"SettingEmptyKind", setting->cmbStart_New[0], "Пустой файл"},
        {"SettingPatternKind", setting->cmbStart_New[1], "По шаблону"},
        {"SettingTabsPlace", setting->cmbMain_Files_Place, "Месторасположение панели"},
        {"SettingNameLength", setting->txtMain_Files_LenFile, "Максимальная длина имени документа"},
        {"SettingOpenFolder", setting->txtDialogs_Open_Path, "Путь по умолчанию"},
        {"SettingSaveFolder", setting->txtDialogs_Save_Path, "Путь по умолчанию"},
        {"SettingOpenView", setting->cmbDialogs_Open_View, "Вид файлов и папок"},
        {"SettingSaveView", setting->cmbDialogs_Save_View, "Вид файлов и папок"},
        {"SettingSampleLength", setting->txtDialogs_CodeMax,
         "Максимальная длина текста для просмотра в окне изменения кодировки"},
        {"SettingRecentCount", setting->txtFiles_Magazin_Count, "Количество файлов в журнале"},
        {"SettingSaveCode", setting->cmbFiles_SaveCode, "Сохранять в кодировке"},
        {"ColorChosen", color->txtColorSelect, "Цвет"},
        {"ColorNegative", color->txtColorNegative, "Негатив"},
        {"RecodeOld", code->cmbCodeOld, "Текущая кодировка:"},
        {"RecodeNew", code->cmbCodeNew, "Новая кодировка:"},
        {"RecodeSample", code->txtCode->Control(), "Образец текста"},
        {"PanelFileType", main()->cmbFilter, "Тип файлов"},
        {"PanelFileCode", main()->cmbCode, "Кодировка файла"},
        {"PanelShownCode", main()->cmbCode2, "Открыть в кодировке"},
        {"PanelFolder", view(*main()->cmbDrive), "Папка"},
        {"PanelFolderTree", view(*main()->trvDir), "Дерево папок"},
        {"PanelFileList", view(*main()->lstDirFiles), "Список файлов"},
        {"PanelUpBar", main()->tlbPathUp, "Кнопки выбора файлов"},
        {"PanelAutotext", main()->trvPhrase, "Дерево автотекста"},
        {"PanelColors", main()->trvColor, "Дерево цветов"},
        {"PanelSymbols", main()->trvSymbol, "Дерево символов"},
        {"FileCommands", main()->tlbMenuFile, "Команды файлов"},
        {"EditCommands", main()->tlbMenuAction, "Команды правки и поиска"},
        {"TagButtons", main()->tlbTegs, "Кнопки тегов"},
        {"DocumentPanel", document(number)->tlbPanel, "Панель инструментов документа"},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.control, nullptr) << c.name;
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(c.control);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.accessibleName)) << c.name;
        if (auto *list = qobject_cast<QComboBox *>(c.control)) {
            EXPECT_EQ(control->role(), QAccessible::ComboBox) << c.name;
            EXPECT_EQ(control->text(QAccessible::Value), list->currentText()) << c.name;
        }
    }

    QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(document(number)->txtContent->Control());
    EXPECT_EQ(editor->role(), QAccessible::EditableText);
    EXPECT_EQ(editor->text(QAccessible::Name), record(number).Name);
}

// A drop-down list keeps what a screen reader does with Qt's own: its entries are the list it opens, and
// its default action opens that list, which shows its entries.
TEST_F(AccessibleNames, ADropDownListOpensItsEntriesAsQtsOwnDoes)
{
    QComboBox *codes = main()->cmbCode;
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(codes);
    ASSERT_EQ(box->childCount(), 1);
    QAccessibleInterface *entries = box->child(0);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->object(), codes->view());
    EXPECT_EQ(box->indexOfChild(entries), 0);
    EXPECT_TRUE(box->state().collapsed);

    ASSERT_NE(box->actionInterface(), nullptr);
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(codes->view()->isVisible());
    EXPECT_TRUE(box->state().expanded);
    EXPECT_EQ(entries->childCount(), codes->count());
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(codes->view()->isVisible());
}

// Each tab list says which strip it is, whatever tab is selected.
TEST_F(AccessibleNames, EveryTabListIsNamedAsTheStripItIs)
{
    QStringList tagGroups;
    for (const NamedList &group : mdlLoad::Panels)
        tagGroups << group.Title;
    const struct Case {
        QWidget *window;
        const char *name;
        QStringList tabs;
    } cases[] = {
        {main(), "Рабочая панель", {"Выбор файлов", "Дерево автотекста", "Дерево цветов", "Дерево символов"}},
        {main(), "Панель тегов", tagGroups},
        {main(), "Перечень файлов", {"файлов нет"}},
        {forms::frmFileOpen.get(), "Списки файлов", {"На диске", "Журнал"}},
        {forms::frmFileNew.get(), "Виды файлов", {"Стандартные", "Шаблоны"}},
    };
    for (const Case &c : cases) {
        QList<QAccessibleInterface *> lists;
        Collect(QAccessible::queryAccessibleInterface(c.window), QAccessible::PageTabList, lists);
        QStringList shown; // for a failure's message
        QAccessibleInterface *named = nullptr;
        for (QAccessibleInterface *list : lists) {
            shown << list->text(QAccessible::Name) + u':' + TabNames(list).join(u',');
            if (list->text(QAccessible::Name) == QString::fromUtf8(c.name))
                named = list;
        }
        ASSERT_NE(named, nullptr) << c.name << " among " << shown.join(u';').toStdString();
        EXPECT_EQ(TabNames(named), c.tabs) << c.name;
    }
}

// Pressing a document's tab, as assistive technology does, is the user's click on it: the document
// becomes the active one and comes back into sight from its minimised window.
TEST_F(AccessibleNames, PressingADocumentsTabIsTheUsersClickOnIt)
{
    createDocument();
    createDocument();
    ASSERT_EQ(main()->ActiveFileIndex, 2);
    document(1)->subWindow->showMinimized();
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(main()->tbsFiles);
    ASSERT_EQ(TabNames(tabs).size(), 2);
    QAccessibleInterface *first = tabs->child(0);
    ASSERT_EQ(first->role(), QAccessible::PageTab);
    ASSERT_EQ(first->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(main()->ActiveFileIndex, 1);
    EXPECT_FALSE(document(1)->subWindow->isMinimized());
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(tabs->child(1)->state().selected);
}

} // namespace
