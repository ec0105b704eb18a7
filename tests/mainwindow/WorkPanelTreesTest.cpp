/*
 * Tests the work panel's phrase, colour and symbol trees and the colour picker reached from them.
 * WorkPanelTrees replaces the global Phrases, Colors and Symbols tables with small ones and fills
 * the three trees from them. FillTree gives them the key letters k, c and s, each followed by the
 * row's position from 1. doubleClick selects the tree's page first, so the node has a place on
 * screen to click. TreeInsertion runs one double-click test over a table of cases, and ColourPick
 * answers the picker through a dialog hook and records the colour each showing began with. Most
 * tests open a document holding "AxB" with "x" selected, so any insertion shows as the text
 * between A and B.
 */
#include "app/core/mdlLoadTrees.h"
#include "app/core/mdlLoadWorkPanel.h"
#include "app/dialogs/frmSelColor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/PictureBox.h"
#include "tests/CaseNames.h"
#include "tests/mainwindow/WorkPanelFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using mdlLoad::TreeItem;

// The three trees built from small tables of the test's own.
class WorkPanelTrees : public WorkPanelFixture {
protected:
    void SetUp() override
    {
        WorkPanelFixture::SetUp();
        // Each row gives a value, a title, a level and whether it is a group; keys count rows from
        // 1, so the blank first row is k1, the group "Теги" is k2 and "Жирный" is k3.
        mdlLoad::Phrases = Table<TreeItem>();
        mdlLoad::Phrases.append({QString(), QString(), 0, false});
        mdlLoad::Phrases.append({QString(), QStringLiteral("Теги"), 1, true});
        mdlLoad::Phrases.append({QStringLiteral("<b>..</b>"), QStringLiteral("Жирный"), 2, false});
        mdlLoad::Phrases.append({QStringLiteral("..начало"), QStringLiteral("Точки"), 2, false});
        mdlLoad::Colors = Table<TreeItem>();
        mdlLoad::Colors.append({QString(), QStringLiteral("Цвета"), 1, true});
        mdlLoad::Colors.append({QStringLiteral("#FF0000"), QStringLiteral("red"), 2, false});
        mdlLoad::Colors.append({QStringLiteral("00ff00"), QStringLiteral("lime"), 2, false});
        mdlLoad::Symbols = Table<TreeItem>();
        mdlLoad::Symbols.append({QStringLiteral("&laquo;"), QStringLiteral("кавычка"), 1, false});
        mdlLoad::FillTree(main()->trvPhrase, mdlLoad::Phrases, u'k', QIcon(), QIcon());
        mdlLoad::FillTree(main()->trvColor, mdlLoad::Colors, u'c', QIcon(), QIcon());
        mdlLoad::FillTree(main()->trvSymbol, mdlLoad::Symbols, u's', QIcon(), QIcon());
        // Expanding the two trees gives their child rows visible rectangles for mouse clicks;
        // Symbols has a single row and needs no expanding.
        for (QTreeWidget *tree : {main()->trvPhrase, main()->trvColor})
            tree->expandAll();
    }

    // Shows the tree's page and double-clicks the node with this key, as the user would.
    void doubleClick(QTreeWidget *tree, const QString &key)
    {
        // The four pages of sstServise are numbered in the order pages() lists them, so the page
        // whose widget holds the tree is the one chosen.
        for (int page = 1; page <= 4; ++page)
            if (tree->parentWidget() == pages()[page - 1])
                main()->sstServise->Select(page);
        QTreeWidgetItem *node = find(tree, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        // A single click comes first, as a user's double click does, so the node is current before
        // the double click arrives.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    void select(QTreeWidget *tree, const QString &key) { tree->setCurrentItem(find(tree, key)); }

    // The iterator visits every node, collapsed or not, and the result is null when no key
    // matches.
    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &key)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (mdlLoad::TreeNodeKey(*it) == key)
                return *it;
        return nullptr;
    }

    QList<QWidget *> pages() const
    {
        return {main()->picServiseFile, main()->picServisePhrase, main()->picServiseColor, main()->picServiseSymbol};
    }

    // A document holding "AxB" with the "x" selected.
    frmContent *documentWithSelection()
    {
        frmContent *document = newDocument(QStringLiteral("AxB"));
        // The selection uses the form {line, column, line, column}, so columns 1 to 2 of the first
        // line select the "x".
        document->txtContent->SetSel({0, 1, 0, 2});
        return document;
    }
};

struct InsertCase {
    // Chooses the tree through TreeInsertion::tree().
    const char *tree; // "phrase", "color", "symbol"
    const char *key;
    // The document's text after the double click.
    const char *text; // the document "AxB" with "x" selected, afterwards
};

// Lets gtest print a case by its tree, key and expected text instead of its raw bytes.
void PrintTo(const InsertCase &c, std::ostream *out)
{
    casenames::Print(out, c.tree, c.key, c.text);
}

class TreeInsertion : public WorkPanelTrees, public testing::WithParamInterface<InsertCase> {
protected:
    QTreeWidget *tree() const
    {
        const QString which = QLatin1String(GetParam().tree);
        // Any name other than "phrase" or "color" falls through to the symbol tree.
        return which == u"phrase" ? main()->trvPhrase : which == u"color" ? main()->trvColor : main()->trvSymbol;
    }
};

TEST_P(TreeInsertion, ADoubleClickInsertsTheEntrysValueIntoTheActiveDocument)
{
    frmContent *document = documentWithSelection();
    ASSERT_NE(document, nullptr);
    doubleClick(tree(), GetParam().key);
    EXPECT_EQ(document->txtContent->Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    WorkPanel, TreeInsertion,
    testing::Values(InsertCase{"phrase", "k3", "A<b>x</b>B"},     // ".." wraps the selection
                    InsertCase{"phrase", "k4", "A..началоB"},      // ".." at the start is text
                    InsertCase{"phrase", "k2", "AxB"},             // a group inserts nothing
                    InsertCase{"color", "c2", "A#FF0000B"},        // with its "#"
                    InsertCase{"color", "c3", "A00ff00B"},         // stored without "#", inserted so
                    InsertCase{"symbol", "s1", "A&laquo;B"}),
    casenames::Named(&InsertCase::tree, &InsertCase::key));

TEST_F(WorkPanelTrees, WithoutADocumentADoubleClickInsertsNothing)
{
    // The document is opened and closed, so ActiveFileIndex goes back to 0 before the double
    // clicks.
    newDocument(QStringLiteral("AxB"));
    main()->mnuFile_Close_Click();
    ASSERT_EQ(main()->ActiveFileIndex, 0);
    doubleClick(main()->trvPhrase, "k3");
    doubleClick(main()->trvColor, "c2");
    doubleClick(main()->trvSymbol, "s1");
    EXPECT_EQ(mdlFile::CountOpenDocuments(), 0);
    EXPECT_EQ(main()->lblServiseColor->text(), "#FF0000") << "the swatch still shows the colour";
}

TEST_F(WorkPanelTrees, TheSwatchShowsTheClickedColourWithItsDigitsAndAGroupShowsNone)
{
    // c3 is stored as "00ff00" and shown as "#00ff00". BackColor is 255 * 256 = 65280, with green
    // in the middle byte, while red "#FF0000" gives 255, so red sits in the low byte.
    doubleClick(main()->trvColor, "c3");
    EXPECT_TRUE(main()->picServiseColorSelect->isEnabled());
    EXPECT_EQ(main()->lblServiseColor->text(), "#00ff00");
    EXPECT_EQ(main()->picServiseColorSelect->BackColor(), 255 * 256);

    QTreeWidgetItem *red = find(main()->trvColor, "c2");
    QTest::mouseClick(main()->trvColor->viewport(), Qt::LeftButton, {}, main()->trvColor->visualItemRect(red).center());
    EXPECT_EQ(main()->lblServiseColor->text(), "#FF0000");
    EXPECT_EQ(main()->picServiseColorSelect->BackColor(), 255);

    // A click on the group row c1 disables the swatch and replaces the digits with "Цвет не
    // выбран".
    QTreeWidgetItem *group = find(main()->trvColor, "c1");
    QTest::mouseClick(main()->trvColor->viewport(), Qt::LeftButton, {}, main()->trvColor->visualItemRect(group).center());
    EXPECT_FALSE(main()->picServiseColorSelect->isEnabled());
    EXPECT_EQ(main()->lblServiseColor->text(), "Цвет не выбран");
}

TEST_F(WorkPanelTrees, ThePopupOffersWhatTheSelectedNodeAndTheDocumentAllow)
{
    // Lists the texts of the enabled items, leaving out separators.
    const auto enabled = [](QMenu *menu) {
        QStringList items;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                items << action->text();
        return items;
    };
    // With no document open, nothing in the phrase popup is enabled even though a group is
    // selected.
    select(main()->trvPhrase, "k2");
    main()->mnuPopupPhrase_Click();
    EXPECT_EQ(enabled(main()->mnuPopupPhrase), QStringList()) << "no document";

    frmContent *document = documentWithSelection();
    main()->mnuPopupPhrase_Click();
    // With k2 expanded the popup offers closing it, and after mnuPopupPhrase_Coll_Click it offers
    // opening it instead.
    EXPECT_EQ(enabled(main()->mnuPopupPhrase), QStringList({"Закрыть узел", "Вставить название"}));
    main()->mnuPopupPhrase_Coll_Click();
    main()->mnuPopupPhrase_Click();
    EXPECT_EQ(enabled(main()->mnuPopupPhrase), QStringList({"Раскрыть узел", "Вставить название"}));

    select(main()->trvColor, "c2");
    main()->mnuPopupColor_Click();
    EXPECT_EQ(enabled(main()->mnuPopupColor), QStringList({"Вставить HTML-цвет", "Вставить название цвета"}));
    // Paste2 inserts the colour's title, so "red" replaces the "x".
    main()->mnuPopupColor_Paste2_Click();
    EXPECT_EQ(document->txtContent->Text(), "AredB");
}

// The colour picker answered by the test: `accept` with `colour`, or cancelled.
class ColourPick : public WorkPanelTrees {
protected:
    void answer(bool accept, const QString &colour = QString())
    {
        // Captured by copy, so accept and colour are still valid when the dialog is shown later.
        // The hook records SelColorValue as it was when the picker opened, on accept sets the
        // value and SelColorOK, and unloads the form either way.
        platform::dialogs::SetDialogHook([=, this](QDialog &) {
            shownWith.append(mdlLoad::SelColorValue);
            if (accept) {
                mdlLoad::SelColorValue = colour;
                mdlLoad::SelColorOK = true;
            }
            mdlLoad::UnloadForm(forms::frmSelColor);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    void clickSwatch()
    {
        // Page 3 is the colour page; the click lands in the middle of the swatch's inner widget.
        main()->sstServise->Select(3);
        PictureBox *swatch = main()->picServiseColorSelect;
        QTest::mouseClick(swatch->Inside(), Qt::LeftButton, {}, swatch->Inside()->rect().center());
    }

    // The SelColorValue each showing of the picker began with, in order.
    QStringList shownWith;
};

TEST_F(ColourPick, TheSwatchStartsThePickerOnItsColourAndACancelKeepsTheLastColour)
{
    // ColorPink starts at a value the tree does not hold. A double click on c2 sets the swatch to
    // red and inserts text, so the text is reset to "AxB" before the cancel. The picker starts
    // from "#ff0000" in lower case.
    mdlLoad::ColorPink = QStringLiteral("#123456");
    frmContent *document = documentWithSelection();
    doubleClick(main()->trvColor, "c2");
    document->txtContent->SetText(QStringLiteral("AxB"));
    answer(false);
    clickSwatch();
    EXPECT_EQ(shownWith, QStringList({"#ff0000"}));
    EXPECT_EQ(mdlLoad::ColorPink, "#123456");
    EXPECT_EQ(document->txtContent->Text(), "AxB");
}

// The swatch is a button named for what it does, which assistive technology can press once a colour is
// chosen, with the keys as well as with the mouse; pressed, it starts the picker on its colour as a click
// does, after the press has returned to its caller.
TEST_F(ColourPick, AssistiveTechnologyPressesTheSwatchOnceAColourIsChosenWithTheKeys)
{
    // With no colour chosen the swatch offers no action. Key_Down from group c1 moves to c2, red,
    // which offers press. The picker is not shown when doAction returns, only after processEvents,
    // and moving back up to the group takes the action away.
    answer(false);
    main()->sstServise->Select(3);
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(main()->picServiseColorSelect);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->role(), QAccessible::Button);
    EXPECT_EQ(swatch->text(QAccessible::Name), QStringLiteral("Выбрать HTML-цвет"));
    EXPECT_EQ(swatch->childCount(), 0);
    ASSERT_NE(swatch->actionInterface(), nullptr);
    EXPECT_EQ(swatch->actionInterface()->actionNames(), QStringList()) << "no colour chosen yet";

    QTreeWidget *tree = main()->trvColor;
    tree->setCurrentItem(find(tree, "c1"));
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(main()->lblServiseColor->text(), "#FF0000");
    ASSERT_EQ(swatch->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shownWith, QStringList());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWith, QStringList({"#ff0000"}));

    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(main()->lblServiseColor->text(), "Цвет не выбран");
    EXPECT_EQ(swatch->actionInterface()->actionNames(), QStringList());
}

// The real picker, a colour picked in it and "Отменить" pressed, opened by the swatch or by the Service
// menu's item with a document open.
TEST_F(ColourPick, ACancelInThePickerKeepsTheLastColourAndTheTextHoweverItWasOpened)
{
    mdlLoad::ColorPink = QStringLiteral("#123456");
    frmContent *document = documentWithSelection();
    doubleClick(main()->trvColor, "c2");
    document->txtContent->SetText(QStringLiteral("AxB"));
    document->txtContent->SetSel({0, 1, 0, 2});
    QString picked;
    // The hook drives the real picker: it shows it, clicks the spectrum and then the panel to pick
    // a colour, reads the picked text, and presses cancel.
    platform::dialogs::SetDialogHook([&](QDialog &dialog) {
        auto &picker = static_cast<frmSelColor &>(dialog);
        shownWith.append(mdlLoad::SelColorValue);
        picker.show();
        QTest::mouseClick(picker.picSpectr->Inside(), Qt::LeftButton, {}, {80, 80});
        QTest::mouseClick(picker.picPanel->Inside(), Qt::LeftButton, {}, {5, 150});
        picked = picker.txtColorSelect->text();
        picker.cmmCancel->click();
        return int(QDialog::Rejected);
    });
    const struct {
        const char *name;
        std::function<void()> open;
        const char *start;
    } ways[] = {
        {"the swatch", [this] { clickSwatch(); }, "#ff0000"},
        {"the menu item", [] { main()->mnuServis_SelColor->trigger(); }, "#123456"},
    };
    for (const auto &way : ways) {
        shownWith.clear();
        picked.clear();
        way.open();
        EXPECT_EQ(shownWith, QStringList{way.start}) << way.name;
        // The picked colour must be non-empty and differ from ColorPink, so the unchanged
        // ColorPink below shows that the cancel was effective.
        EXPECT_FALSE(picked.isEmpty()) << way.name;
        EXPECT_NE(picked, "#123456") << way.name;
        EXPECT_FALSE(forms::frmSelColor.isLoaded()) << way.name;
        EXPECT_FALSE(mdlLoad::SelColorOK) << way.name;
        EXPECT_EQ(mdlLoad::ColorPink, "#123456") << way.name;
        EXPECT_EQ(document->txtContent->Text(), "AxB") << way.name;
    }
}

TEST_F(ColourPick, AnAcceptedColourIsKeptAndInsertedAndAnInvalidOneNeither)
{
    frmContent *document = documentWithSelection();
    doubleClick(main()->trvColor, "c2");
    document->txtContent->SetText(QStringLiteral("AxB"));
    document->txtContent->SetSel({0, 1, 0, 2});
    // A valid accepted colour is stored in ColorPink and replaces the selected "x".
    answer(true, QStringLiteral("#00FF7F"));
    clickSwatch();
    EXPECT_EQ(mdlLoad::ColorPink, "#00FF7F");
    EXPECT_EQ(document->txtContent->Text(), "A#00FF7FB");

    // "#GG0000" holds non-hex digits, so neither ColorPink nor the text changes, and shownWith's
    // last entry shows the menu item began from "#00FF7F".
    answer(true, QStringLiteral("#GG0000"));
    main()->mnuServis_SelColor_Click();
    EXPECT_EQ(shownWith.last(), "#00FF7F") << "the menu item starts from the last colour kept";
    EXPECT_EQ(mdlLoad::ColorPink, "#00FF7F");
    EXPECT_EQ(document->txtContent->Text(), "A#00FF7FB");
}

TEST_F(ColourPick, WithoutADocumentAnAcceptedColourIsKeptOnly)
{
    // With no document, the accepted colour only updates ColorPink and no document gets opened.
    answer(true, QStringLiteral("#ABCDEF"));
    main()->mnuServis_SelColor_Click();
    EXPECT_EQ(mdlLoad::ColorPink, "#ABCDEF");
    EXPECT_EQ(mdlFile::CountOpenDocuments(), 0);
}

TEST_F(ColourPick, TheServiceMenuOffersThePickerBeforeTheDocumentCommands)
{
    QStringList items;
    for (QAction *action : main()->mnuServis->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Everything from the picker item to the end of the menu must be the picker, a separator and
    // the two document commands.
    const qsizetype pick = items.indexOf("Выбрать HTML-цвет...");
    ASSERT_GE(pick, 0);
    EXPECT_EQ(items.mid(pick), QStringList({"Выбрать HTML-цвет...", "-", "Изменить кодировку...", "Вставить из файла..."}));
}

} // namespace
