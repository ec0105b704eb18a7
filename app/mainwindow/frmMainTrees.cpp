// The work panel's autotext, colour and symbol trees: a double-click inserts the selected entry into the
// active document, the colour tree shows its colour in a swatch, and a right click pops up a menu.
#include "app/mainwindow/frmMain.h"

#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoadTrees.h"
#include "app/core/mdlLoadWorkPanel.h"
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "platform/widgets/ColorNumbers.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/TreeHeader.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

// The colour label's text while no node with a usable colour is selected: set when the label is
// made and again whenever ShowTreeColor finds no colour.
const QString NoColor = QStringLiteral("Цвет не выбран");

// A tree named as the page it fills.
QTreeWidget *NewTree(QWidget *page, const QString &name)
{
    auto *tree = new QTreeWidget(page);
    tree->setAccessibleName(name);
    platform::widgets::HideTreeHeader(*tree);
    // A long caption is scrolled to, never cut off.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    // The custom policy makes a right click raise customContextMenuRequested, which
    // CreateTreePages turns into the tree's popup menu.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    return tree;
}

// The table entry of the tree's selected node, whose key is a letter and the entry's number.
const mdlLoad::TreeItem *SelectedItem(const QTreeWidget *tree, const Table<mdlLoad::TreeItem> &items)
{
    const QTreeWidgetItem *node = tree->currentItem();
    if (!node)
        return nullptr;
    // The key's first character is dropped and the rest read as a number: a key "c12" gives entry
    // 12. A rest that is not a number reads as 0, so such a node finds an entry only if the table
    // holds entry 0.
    const int index = mdlLoad::TreeNodeKey(node).mid(1).toInt();
    return items.contains(index) ? &items[index] : nullptr;
}

} // namespace

void frmMain::CreateTreePages()
{
    trvPhrase = NewTree(picServisePhrase, QStringLiteral("Дерево автотекста"));
    trvColor = NewTree(picServiseColor, QStringLiteral("Дерево цветов"));
    trvSymbol = NewTree(picServiseSymbol, QStringLiteral("Дерево символов"));
    picServiseColorSelect = new PictureBox(picServiseColor);
    // Without a tip: named by what it does.
    picServiseColorSelect->ActAsButton(QStringLiteral("Выбрать HTML-цвет"));
    // The swatch stays disabled until ShowTreeColor finds a colour in the selected node.
    picServiseColorSelect->setEnabled(false);
    lblServiseColor = new QLabel(NoColor, picServiseColor);
    lblServiseColor->setAlignment(Qt::AlignCenter);
    // It shows a value of the colour list as it stands.
    lblServiseColor->setTextFormat(Qt::PlainText);
    // One line of text high: the label only ever holds a colour value or NoColor.
    lblServiseColor->resize(lblServiseColor->width(), lblServiseColor->sizeHint().height());

    // Each menu's items are enabled or disabled again by aboutToShow, just before the menu opens.
    mnuPopupPhrase = new QMenu(QStringLiteral("PopupPhrase"), this);
    mnuPopupPhrase_Expand = mnuPopupPhrase->addAction(QStringLiteral("Раскрыть узел"), this, &frmMain::mnuPopupPhrase_Expand_Click);
    mnuPopupPhrase_Coll = mnuPopupPhrase->addAction(QStringLiteral("Закрыть узел"), this, &frmMain::mnuPopupPhrase_Coll_Click);
    mnuPopupPhrase->addSeparator();
    mnuPopupPhrase_Paste = mnuPopupPhrase->addAction(QStringLiteral("Вставить содержание"), this, &frmMain::mnuPopupPhrase_Paste_Click);
    mnuPopupPhrase_Paste2 = mnuPopupPhrase->addAction(QStringLiteral("Вставить название"), this, &frmMain::mnuPopupPhrase_Paste2_Click);
    mnuPopupColor = new QMenu(QStringLiteral("PopupColor"), this);
    mnuPopupColor_Expand = mnuPopupColor->addAction(QStringLiteral("Раскрыть узел"), this, &frmMain::mnuPopupColor_Expand_Click);
    mnuPopupColor_Coll = mnuPopupColor->addAction(QStringLiteral("Закрыть узел"), this, &frmMain::mnuPopupColor_Coll_Click);
    mnuPopupColor->addSeparator();
    mnuPopupColor_Paste = mnuPopupColor->addAction(QStringLiteral("Вставить HTML-цвет"), this, &frmMain::mnuPopupColor_Paste_Click);
    mnuPopupColor_Paste2 = mnuPopupColor->addAction(QStringLiteral("Вставить название цвета"), this, &frmMain::mnuPopupColor_Paste2_Click);
    // The enabled state depends on the node selected at that moment, so it is worked out on each
    // showing.
    connect(mnuPopupPhrase, &QMenu::aboutToShow, this, &frmMain::mnuPopupPhrase_Click);
    connect(mnuPopupColor, &QMenu::aboutToShow, this, &frmMain::mnuPopupColor_Click);

    connect(trvPhrase, &QTreeWidget::itemDoubleClicked, this, &frmMain::trvPhrase_DblClick);
    connect(trvColor, &QTreeWidget::itemDoubleClicked, this, &frmMain::trvColor_DblClick);
    connect(trvSymbol, &QTreeWidget::itemDoubleClicked, this, &frmMain::trvSymbol_DblClick);
    // A node chosen with the keys is clicked as much as one chosen with the mouse: the swatch then takes its
    // colour for a user who has no mouse.
    connect(trvColor, &QTreeWidget::currentItemChanged, this, &frmMain::trvColor_NodeClick);
    // The lambdas pass 2 so the MouseDown handlers' right-button check lets the popup through; the
    // point is in viewport coordinates.
    connect(trvPhrase, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { trvPhrase_MouseDown(2, at); });
    connect(trvColor, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { trvColor_MouseDown(2, at); });
    connect(picServiseColorSelect, &PictureBox::Click, this, &frmMain::picServiseColorSelect_Click);
}

void frmMain::trvPhrase_DblClick()
{
    frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex);
    const mdlLoad::TreeItem *item = SelectedItem(trvPhrase, mdlLoad::Phrases);
    if (!document || !item)
        return;
    // For "<b>..</b>", dots is 3: "<b>" goes before and "</b>" after, with an empty first
    // argument. For "..x", dots is 0 and the value goes in whole.
    const QString &value = item->Value;
    // ".." inside the value stands for the selection, which the two parts then wrap; at its very start
    // it is text like any other.
    if (const qsizetype dots = value.indexOf(QStringLiteral("..")); dots >= 1)
        document->PasteText2(QString(), value.left(dots), value.mid(dots + 2));
    else
        document->PasteText(value);
    // The double-click left the focus on the tree; it goes back to the editor so typing goes on
    // there.
    document->SetFocusForm();
}

void frmMain::trvSymbol_DblClick()
{
    frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex);
    const mdlLoad::TreeItem *item = SelectedItem(trvSymbol, mdlLoad::Symbols);
    if (!document || !item)
        return;
    document->PasteText(item->Value);
    document->SetFocusForm();
}

// Returns true only when the selected entry holds a colour the swatch can show; the swatch, its
// enabled state and the label are updated either way.
bool frmMain::ShowTreeColor()
{
    const mdlLoad::TreeItem *item = SelectedItem(trvColor, mdlLoad::Colors);
    const QString value = item ? item->Value : QString();
    const QString digits = value.startsWith(u'#') ? value.mid(1) : value;
    // Only 6 or 7 characters after an optional "#" are passed on: "#FF0000" gives "FF0000", six.
    // An empty result from ConvertColor means the value is not a colour.
    const QString number = digits.size() == 6 || digits.size() == 7
                               ? mdlLibrary::ConvertColor(u'#' + digits, 2, 1)
                               : QString();
    if (!number.isEmpty()) {
        picServiseColorSelect->setEnabled(true);
        // The label always shows the "#", even for a value stored without it.
        lblServiseColor->setText(u'#' + digits);
        picServiseColorSelect->SetBackColor(number.toInt());
        return true;
    }
    picServiseColorSelect->setEnabled(false);
    lblServiseColor->setText(NoColor);
    // With no colour the swatch takes the page's background, so it shows nothing.
    picServiseColorSelect->SetBackColor(
        platform::widgets::ColorNumberOf(picServiseColor->palette().color(QPalette::Window)));
    return false;
}

void frmMain::trvColor_NodeClick()
{
    // An empty tree has no node whose colour could be shown.
    if (trvColor->topLevelItemCount() > 0)
        ShowTreeColor();
}

void frmMain::trvColor_DblClick()
{
    // The swatch is refreshed first; a value that does not read as a colour is never inserted.
    if (trvColor->topLevelItemCount() == 0 || !ShowTreeColor())
        return;
    frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex);
    // The entry is looked up again: ShowTreeColor hands back only whether a colour was found.
    const mdlLoad::TreeItem *item = SelectedItem(trvColor, mdlLoad::Colors);
    if (!document || !item)
        return;
    // As stored: a colour written without "#" goes in without it.
    document->PasteText(item->Value);
    document->SetFocusForm();
}

void frmMain::trvPhrase_MouseDown(int button, const QPoint &at)
{
    // Only button 2 opens the menu; popup returns at once and the chosen item runs through its own
    // slot.
    if (button == 2)
        mnuPopupPhrase->popup(trvPhrase->viewport()->mapToGlobal(at));
}

void frmMain::trvColor_MouseDown(int button, const QPoint &at)
{
    if (button == 2)
        mnuPopupColor->popup(trvColor->viewport()->mapToGlobal(at));
}

void frmMain::EnableTreePopup(QTreeWidget *tree, const Table<mdlLoad::TreeItem> &items, QAction *expand,
                              QAction *collapse, QAction *paste, QAction *paste2)
{
    // All four are disabled first, so each early return leaves the whole menu disabled.
    for (QAction *action : {expand, collapse, paste, paste2})
        action->setEnabled(false);
    const mdlLoad::TreeItem *item = SelectedItem(tree, items);
    // Without an open document there is nowhere to insert; without an entry there is nothing to
    // act on.
    if (!mdlFile::OpenDocumentWindow(ActiveFileIndex) || !item)
        return;
    // The node is not null here: SelectedItem found an entry only through a current node. Exactly
    // one of Expand and Collapse is enabled, and only for a node with children.
    if (const QTreeWidgetItem *node = tree->currentItem(); node->childCount() > 0) {
        collapse->setEnabled(node->isExpanded());
        expand->setEnabled(!node->isExpanded());
    }
    // An empty value or caption would insert nothing, so its item stays disabled.
    paste->setEnabled(!item->Value.isEmpty());
    paste2->setEnabled(!item->Caption.isEmpty());
}

void frmMain::mnuPopupPhrase_Click()
{
    EnableTreePopup(trvPhrase, mdlLoad::Phrases, mnuPopupPhrase_Expand, mnuPopupPhrase_Coll, mnuPopupPhrase_Paste,
                    mnuPopupPhrase_Paste2);
}

void frmMain::mnuPopupColor_Click()
{
    EnableTreePopup(trvColor, mdlLoad::Colors, mnuPopupColor_Expand, mnuPopupColor_Coll, mnuPopupColor_Paste,
                    mnuPopupColor_Paste2);
}

void frmMain::mnuPopupPhrase_Expand_Click()
{
    // Without a current node nothing is expanded.
    if (QTreeWidgetItem *node = trvPhrase->currentItem())
        node->setExpanded(true);
}

void frmMain::mnuPopupColor_Expand_Click()
{
    if (QTreeWidgetItem *node = trvColor->currentItem())
        node->setExpanded(true);
}

void frmMain::mnuPopupPhrase_Coll_Click()
{
    if (QTreeWidgetItem *node = trvPhrase->currentItem())
        node->setExpanded(false);
}

void frmMain::mnuPopupColor_Coll_Click()
{
    if (QTreeWidgetItem *node = trvColor->currentItem())
        node->setExpanded(false);
}

void frmMain::mnuPopupPhrase_Paste_Click()
{
    // The same path as a double-click, so ".." wrapping applies here too.
    trvPhrase_DblClick();
}

void frmMain::mnuPopupColor_Paste_Click()
{
    // Inserts only when the value reads as a colour, as a double-click does.
    trvColor_DblClick();
}

// Inserts the entry's caption, where the double-click inserts its value; the other checks are the
// same.
void frmMain::PasteTreeCaption(QTreeWidget *tree, const Table<mdlLoad::TreeItem> &items)
{
    frmContent *document = mdlFile::OpenDocumentWindow(ActiveFileIndex);
    const mdlLoad::TreeItem *item = SelectedItem(tree, items);
    if (!document || !item)
        return;
    // The caption goes in as plain text, without the ".." wrapping that values get.
    document->PasteText(item->Caption);
    document->SetFocusForm();
}

void frmMain::mnuPopupPhrase_Paste2_Click()
{
    PasteTreeCaption(trvPhrase, mdlLoad::Phrases);
}

void frmMain::mnuPopupColor_Paste2_Click()
{
    PasteTreeCaption(trvColor, mdlLoad::Colors);
}
