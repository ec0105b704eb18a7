// The main window's two command tool bars and the View menu's switches of its bars. A tool bar button is
// the very action of its menu item, so the two are enabled, checked and pressed together.
#include "app/mainwindow/frmMain.h"

#include "app/core/mdlLoad.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/TabStrip.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/ToolBar.h"

#include <QAction>
#include <QIcon>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One entry of a command bar: the menu item's action, the key that names it, and its tool tip; an
// empty entry {} has a null action and becomes a separator.
struct Button {
    QAction *action;
    const char *key;
    const char *toolTip;
};

// A tool bar named `name` of the menu items' own actions in their designed order; a null action is a
// separator.
QToolBar *CommandBar(QWidget *parent, const QString &name, std::initializer_list<Button> buttons)
{
    auto *bar = new ToolBar(parent);
    bar->setAccessibleName(name);
    bar->setIconSize(QSize(16, 16));
    for (const Button &button : buttons) {
        if (!button.action) {
            bar->addSeparator();
            continue;
        }
        // The key becomes the action's object name, which LoadCommandBarPictures reads to find the
        // picture, so "save" loads menu_save.png from the settings folder.
        const QString key = QString::fromLatin1(button.key);
        button.action->setObjectName(key);
        // The tool tips are Cyrillic UTF-8 literals, so they must be decoded as UTF-8, not Latin-1
        // as the key is.
        button.action->setToolTip(QString::fromUtf8(button.toolTip));
        // The menus show captions only, as designed.
        button.action->setIconVisibleInMenu(false);
        bar->addAction(button.action);
    }
    return bar;
}

} // namespace

void frmMain::CreateCommandBars()
{
    // The two bars stack vertically inside the command box, the file bar above the edit and search
    // bar, with no margins or gaps between them.
    auto *stack = new QVBoxLayout(picToolbar);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    tlbMenuFile = CommandBar(picToolbar, QStringLiteral("Команды файлов"), {{mnuFile_New, "new", "Создать новый файл"},
                                          {mnuFile_Open, "open", "Открыть файл"},
                                          {},
                                          {mnuFile_Save, "save", "Сохранить файл"},
                                          {mnuFile_SaveAll, "saveall", "Сохранить все файлы"},
                                          {},
                                          {mnuFile_Print, "print", "Выдать на печать"},
                                          {},
                                          {mnuView_ToolBar_Servise, "servise", "Показать/скрыть служебную панель"},
                                          {mnuView_ToolBar_Tegs, "tegs", "Показать/скрыть панель тегов"}});
    tlbMenuAction = CommandBar(picToolbar, QStringLiteral("Команды правки и поиска"), {{mnuEdit_Cut, "cut", "Вырезать в буфер"},
                                            {mnuEdit_Copy, "copy", "Скопировать в буфер"},
                                            {mnuEdit_Paste, "paste", "Вставить из буфера"},
                                            {},
                                            {mnuEdit_Undo, "undo", "Отменить последнее действие"},
                                            {mnuEdit_Redo, "redo", "Вернуть последнее действие"},
                                            {},
                                            {mnuSearch_Find, "find", "Найти в тексте"},
                                            {mnuSearch_FindNext, "findnext", "Найти далее"},
                                            {mnuSearch_Replace, "replace", "Заменить в тексте"}});
    stack->addWidget(tlbMenuFile);
    stack->addWidget(tlbMenuAction);
}

void frmMain::LoadCommandBarPictures()
{
    // Runs only after CreateCommandBars has built both bars and named their actions; before that
    // the bar pointers are null. Separators carry no name and get no picture.
    for (QToolBar *bar : {tlbMenuFile, tlbMenuAction})
        for (QAction *button : bar->actions())
            if (!button->isSeparator())
                button->setIcon(platform::widgets::LoadIcon(mdlLoad::SettingFolder + QStringLiteral("menu_%1.png").arg(button->objectName())));
    // The box is as wide as the wider bar, so that every button stays in sight; the tag panel beside it
    // takes what room is left.
    picToolbar->setFixedWidth(std::max(tlbMenuFile->sizeHint().width(), tlbMenuAction->sizeHint().width()));
}

// Each of the five switch handlers triggers its item's action rather than acting itself, so a call
// takes the same path as a click on the menu item or its tool bar button.
void frmMain::mnuView_ToolBar_Standart_Click()
{
    mnuView_ToolBar_Standart->trigger();
}

void frmMain::mnuView_ToolBar_Servise_Click()
{
    mnuView_ToolBar_Servise->trigger();
}

void frmMain::mnuView_ToolBar_Tegs_Click()
{
    mnuView_ToolBar_Tegs->trigger();
}

void frmMain::mnuView_ToolBar_Files_Click()
{
    mnuView_ToolBar_Files->trigger();
}

void frmMain::mnuView_ToolBar_StatusBar_Click()
{
    mnuView_ToolBar_StatusBar->trigger();
}

// Each switch records the new state in its mdlLoad setting and shows or hides its bar; an item
// that is none of the five switches changes nothing but the focus.
void frmMain::SwitchBar(QAction *item, bool shown)
{
    if (item == mnuView_ToolBar_Standart) {
        mdlLoad::ViewPanelStandart = shown;
        picToolbar->setVisible(shown);
        // The top bar holds both the command box and the tag panel, so it stays visible while
        // either is checked: hiding the command bars with the tag panel checked leaves it shown.
        picMain->setVisible(shown || mnuView_ToolBar_Tegs->isChecked());
    } else if (item == mnuView_ToolBar_Servise) {
        mdlLoad::ViewPanelServise = shown;
        // The work panel and the tag panel go through their own show functions, which also
        // rearrange the layout around them.
        ShowServisePanel(shown);
    } else if (item == mnuView_ToolBar_Tegs) {
        mdlLoad::ViewPanelTegs = shown;
        ShowTegsPanel(shown);
    } else if (item == mnuView_ToolBar_Files) {
        mdlLoad::ViewPanelFiles = shown;
        picFiles->setVisible(shown);
    } else if (item == mnuView_ToolBar_StatusBar) {
        mdlLoad::ViewPanelStatus = shown;
        sttMain->setVisible(shown);
    }
    // Afterwards the focus goes back to the active document's window when one is found, since
    // clicking a bar switch takes the focus away from it.
    if (frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex))
        document->SetFocusForm();
}
