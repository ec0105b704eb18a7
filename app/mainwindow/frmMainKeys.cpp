// Keys that reach the window's parts without a mouse: F6 moves the focus on from the editor to the work
// panel and the tag panel in turn, and F10 opens the menu bar.
#include "app/mainwindow/frmMain.h"

#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "platform/widgets/MultiRowTabStrip.h"
#include "platform/widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

// Whether the focus is within `part`.
bool HasFocusWithin(const QWidget *part)
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && part && (focused == part || part->isAncestorOf(focused));
}

} // namespace

void frmMain::CreateKeys()
{
    // Window keys outside the menus: F6 alone (Shift+F6 is the menu's change of letter case).
    auto *nextPart = new QAction(this);
    nextPart->setShortcut(Qt::Key_F6);
    connect(nextPart, &QAction::triggered, this, &frmMain::FocusNextPart);
    addAction(nextPart);
    auto *menus = new QAction(this);
    menus->setShortcut(Qt::Key_F10);
    connect(menus, &QAction::triggered, this, [this] {
        for (QAction *menu : menuBar()->actions())
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar()->setActiveAction(menu);
                return;
            }
    });
    addAction(menus);
}

void frmMain::FocusNextPart()
{
    // The parts in their turn; a part not shown is passed over.
    enum Part { Editor, WorkPanel, TagPanel, PartCount };
    frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex);
    const auto shown = [&](int part) {
        switch (part) {
        case Editor:
            return document && !document->subWindow->isMinimized();
        case WorkPanel:
            return picServise->isVisible();
        default:
            return tbsTegs->isVisible();
        }
    };
    int from = Editor;
    if (HasFocusWithin(picServise))
        from = WorkPanel;
    else if (HasFocusWithin(tbsTegs) || HasFocusWithin(picTegs))
        from = TagPanel;
    for (int step = 1; step <= PartCount; ++step) {
        const int part = (from + step) % PartCount;
        if (!shown(part))
            continue;
        if (part == Editor)
            document->SetFocusForm();
        else if (part == WorkPanel)
            sstServise->setFocus(Qt::TabFocusReason);
        else
            tbsTegs->setFocus(Qt::TabFocusReason);
        return;
    }
}
