/*
 * Drives the list control through its properties, its methods and raw dispatch numbers against a
 * temporary folder tree, then checks what it lists, which view it shows and which events it logs.
 * The MwFSOListControl fixture builds the tree and offers helpers that read row keys and screen
 * points straight from the widget's model and current view, so a test can click, type or search
 * and then compare keys. Most tests first Put a Path, because listing, events and Selected all
 * depend on it. Many then clear the log so that only the reaction to the later step is compared.
 */
#include "tests/controls/MwFSOControlFixture.h"

#include "controls/MwFSOFiles.h"
#include "controls/MwFSOList.h"
#include "controls/MwFSOTree.h"

#include "platform/components/PropertyBag.h"
#include "platform/forms/Twips.h"

#include <QAccessible>
#include <QListView>
#include <QTest>
#include <QTreeView>

using namespace mwfso_test;
using MwFSO::MwFSOList;

namespace {

// Shared setup for the list tests: a hosted list control over a fresh folder tree whose names mix
// upper and lower case, include a folder with a file-like extension and include dot-prefixed
// entries.
class MwFSOListControl : public testing::Test {
protected:
    // Fills the tree before any Path is put, so every test starts from the same four folders and
    // three files.
    MwFSOListControl() : list(MwFSO::CreateListObject(), QStringLiteral("__MwFSOList"))
    {
        // ".hid" and ".secret" start with a dot, and no expected key list in these tests contains
        // them, so dot-prefixed folders and files stay out of the listing.
        for (const char *name : {"beta", "Alpha", "gamma.htm", ".hid"})
            folders.dir(QString::fromLatin1(name));
        for (const char *name : {"b.txt", "A.htm", ".secret"})
            folders.file(QString::fromLatin1(name));
        // The first test shows that root ends with a separator, so tests append child names to it
        // directly.
        root = folders.root();
    }

    // Keys come back in model row order; folder keys carry a trailing "/" and file keys do not,
    // which is how the tests tell the two apart.
    QStringList Keys() const
    {
        QStringList keys;
        for (int row = 0; row < list.widget->Model()->Count(); ++row)
            keys.append(list.widget->Model()->Item(row).Key);
        return keys;
    }

    // Index of a key among the current rows; indexOf gives -1 when the key is not listed.
    int Row(const QString &key) const { return static_cast<int>(Keys().indexOf(key)); }
    // TypeView switches which view is current, so callers fetch it again after each switch instead
    // of keeping the pointer.
    QAbstractItemView *View() const { return static_cast<QAbstractItemView *>(list.widget->CurrentView()); }
    // visualRect is in viewport coordinates, so the centre returned here can go straight to mouse
    // events sent to the viewport.
    QPoint Place(const QString &key) const
    {
        return View()->visualRect(list.widget->Model()->index(Row(key), 0)).center();
    }

    Folders folders;
    QString root;
    Hosted<MwFSOList> list;
};

// Folders come first, then files, each group ordered by name regardless of case: "Alpha/" comes
// before "beta/" and "A.htm" before "b.txt".
TEST_F(MwFSOListControl, ListsFoldersByNameThenTheFilesAndReportsTheFirstItem)
{
    // The root is put without its last separator and Path() reads it back with one, so the control
    // normalizes the stored path.
    list.Put(QStringLiteral("Path"), root.chopped(1));
    EXPECT_EQ(list.Path(), root);
    EXPECT_EQ(Keys(), QStringList({"Alpha/", "beta/", "gamma.htm/", "A.htm", "b.txt"}));
    // After listing, the control reports ItemGoto for the folder with type 3, then ItemClick for
    // the first row "Alpha/", also type 3; 3 is ElementTypePathFolder in the enumeration the type
    // library tests check.
    EXPECT_EQ(list.log.lines,
              QStringList({QStringLiteral("ItemGoto %1 3").arg(root), QStringLiteral("ItemClick %1Alpha/ 3").arg(root)}));
}

TEST_F(MwFSOListControl, EmptyPathShowsTheDrives)
{
    // A folder is shown first so that the empty Path below is a change from a folder to the
    // drives.
    list.Put(QStringLiteral("Path"), root);
    list.log.lines.clear();
    list.Put(QStringLiteral("Path"), QString());
    // Every drive key ends with "/", and the first one is "/" itself.
    ASSERT_FALSE(Keys().isEmpty());
    EXPECT_EQ(Keys().first(), QStringLiteral("/"));
    for (const QString &key : Keys())
        EXPECT_TRUE(key.endsWith(u'/'));
    // The drive list is reported with an empty path and type 1, and its first drive is clicked
    // with type 2, the ElementTypePathComputer and ElementTypePathDrive values.
    EXPECT_EQ(list.log.lines.first(), QStringLiteral("ItemGoto  1"));
    EXPECT_EQ(list.log.lines.value(1), QStringLiteral("ItemClick / 2"));
}

// Single clicks are reported only when the selection changes; double clicks and Return are
// reported on each use.
TEST_F(MwFSOListControl, ClicksReportAnItemOnceAndDoubleClicksAndEnterEveryTime)
{
    list.Put(QStringLiteral("Path"), root);
    list.log.lines.clear();
    QWidget *area = View()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, Place(QStringLiteral("b.txt")));
    // A second single click on the row that is already selected adds no ItemClick, so exactly one
    // line remains.
    QTest::mouseClick(area, Qt::LeftButton, {}, Place(QStringLiteral("b.txt")));
    EXPECT_EQ(list.log.lines, QStringList({QStringLiteral("ItemClick %1b.txt 4").arg(root)}));

    list.log.lines.clear();
    QTest::mouseDClick(area, Qt::LeftButton, {}, Place(QStringLiteral("b.txt")));
    // Key events reach only the focused widget; without focus the Return presses would not reach
    // the view.
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Return);
    QTest::keyClick(View(), Qt::Key_Return, Qt::ShiftModifier);
    // Only ItemDblClick lines are compared, so an ItemClick raised during the double click does
    // not change the result; both reports name b.txt with file type 4.
    EXPECT_EQ(list.log.Only(QStringLiteral("ItemDblClick")),
              QStringList(2, QStringLiteral("ItemDblClick %1b.txt 4").arg(root)));
}

// A right click first selects the row, which is reported as ItemClick, and only then reports
// ItemRightClick.
TEST_F(MwFSOListControl, RightPressIsReportedAfterTheClick)
{
    list.Put(QStringLiteral("Path"), root);
    list.log.lines.clear();
    const QPoint at = Place(QStringLiteral("beta/"));
    QTest::mouseClick(View()->viewport(), Qt::RightButton, {}, at);
    // The x and y in ItemRightClick are viewport pixels multiplied by TwipsPerPixel, so a point 10
    // pixels across is reported as 10 × TwipsPerPixel.
    EXPECT_EQ(list.log.lines, QStringList({QStringLiteral("ItemClick %1beta/ 3").arg(root),
                                           QStringLiteral("ItemRightClick %1beta/ 3 %2 %3")
                                               .arg(root)
                                               .arg(at.x() * platform::forms::TwipsPerPixel)
                                               .arg(at.y() * platform::forms::TwipsPerPixel)}));
}

TEST_F(MwFSOListControl, PatternReadsTheFolderAgain)
{
    list.Put(QStringLiteral("Path"), root);
    // Setting Pattern lists the current folder again at once, without a new Path.
    list.Put(QStringLiteral("Pattern"), QStringLiteral("*.htm"));
    EXPECT_EQ(list.Get(QStringLiteral("Pattern")).ToString(), QStringLiteral("*.htm"));
    // The pattern filters files only: Alpha and beta do not match "*.htm" yet stay listed, while
    // b.txt is dropped.
    EXPECT_EQ(Keys(), QStringList({"Alpha/", "beta/", "gamma.htm/", "A.htm"}));
    // Patterns separated by ";" combine, so both files come back in their usual sorted order.
    list.Put(QStringLiteral("Pattern"), QStringLiteral("*.txt;*.htm"));
    EXPECT_EQ(Keys(), QStringList({"Alpha/", "beta/", "gamma.htm/", "A.htm", "b.txt"}));
}

TEST_F(MwFSOListControl, GotoUpClimbsToTheDrivesAndStopsThere)
{
    // The path is given without a trailing separator; GotoUp reaches the parent, reports success
    // and stores the parent with its separator.
    list.Put(QStringLiteral("Path"), root + QStringLiteral("beta"));
    EXPECT_TRUE(list.Call(QStringLiteral("GotoUp")).ToBool());
    EXPECT_EQ(list.Path(), root);
    list.Put(QStringLiteral("Path"), QStringLiteral("/"));
    // From the drive "/", GotoUp goes to the drive list, whose Path is empty; above the drive list
    // there is nowhere to go, so the next call returns false.
    EXPECT_TRUE(list.Call(QStringLiteral("GotoUp")).ToBool());
    EXPECT_EQ(list.Path(), QString());
    EXPECT_FALSE(list.Call(QStringLiteral("GotoUp")).ToBool());
}

TEST_F(MwFSOListControl, SelectedAndSelectingSpeakOfTheSelectedItem)
{
    // The variant starts at -1 so the test can see that Selected writes a type even when nothing
    // is selected.
    Variant type(std::int32_t(-1));
    const auto selected = [&] {
        return list.Call(QStringLiteral("Selected"), {Variant::Ref(type)}).ToString();
    };
    // Before any Path, Selected gives an empty name and type 0, ElementTypePathNothing.
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(type.ToInt32(), 0);

    list.Put(QStringLiteral("Path"), root);
    // Going to the drive list selects its first drive "/", of type 2.
    list.Put(QStringLiteral("Path"), QString());
    EXPECT_EQ(selected(), QStringLiteral("/"));
    EXPECT_EQ(type.ToInt32(), 2);

    list.Put(QStringLiteral("Path"), root);
    // In a folder the first row is selected; the name "Alpha" comes without the "/" that its key
    // carries.
    EXPECT_EQ(selected(), QStringLiteral("Alpha"));
    EXPECT_EQ(type.ToInt32(), 3);

    list.log.lines.clear();
    // Selecting by full path selects that row and reports ItemClick, just as a user click would.
    EXPECT_TRUE(list.Call(QStringLiteral("Selecting"), {Variant(root + QStringLiteral("b.txt"))}).ToBool());
    EXPECT_EQ(selected(), QStringLiteral("b.txt"));
    EXPECT_EQ(type.ToInt32(), 4);
    EXPECT_EQ(list.log.lines, QStringList({QStringLiteral("ItemClick %1b.txt 4").arg(root)}));
    // A bare name in the current folder is accepted too, here with false as the optional second
    // argument.
    EXPECT_TRUE(list.Call(QStringLiteral("Selecting"), {Variant("gamma.htm"), Variant(false)}).ToBool());
    // The type variant is written only by Selected, so it still holds 4 until Selected runs again
    // and writes 3 for the folder.
    EXPECT_EQ(type.ToInt32(), 4);
    selected();
    EXPECT_EQ(type.ToInt32(), 3);
    // "B.TXT" is not found although b.txt is listed, so the name match depends on case.
    EXPECT_FALSE(list.Call(QStringLiteral("Selecting"), {Variant("B.TXT"), Variant(false)}).ToBool());
    // An empty name selects nothing and returns false.
    EXPECT_FALSE(list.Call(QStringLiteral("Selecting"), {Variant(QString())}).ToBool());
}

TEST_F(MwFSOListControl, TypeViewSwitchesTheViewAndDetailsFillTheColumns)
{
    list.Put(QStringLiteral("Path"), root);
    struct Case {
        int view;
        QListView::ViewMode mode;
        QListView::Flow flow;
    };
    // Views 1 to 3 share the one list view in different modes; the last case returns to 1 to show
    // that icon mode comes back after list mode.
    for (const Case &c : {Case{1, QListView::IconMode, QListView::LeftToRight},
                          Case{2, QListView::ListMode, QListView::LeftToRight},
                          Case{3, QListView::ListMode, QListView::TopToBottom},
                          Case{1, QListView::IconMode, QListView::LeftToRight}}) {
        list.Put(QStringLiteral("TypeView"), std::int32_t(c.view));
        EXPECT_EQ(list.Get(QStringLiteral("TypeView")).ToInt32(), c.view);
        EXPECT_EQ(list.widget->CurrentView(), list.widget->ListView());
        EXPECT_EQ(list.widget->ListView()->viewMode(), c.mode) << c.view;
        EXPECT_EQ(list.widget->ListView()->flow(), c.flow) << c.view;
    }
    // View 4 is the report view, whose model rows fill the extension, size and modified columns.
    list.Put(QStringLiteral("TypeView"), std::int32_t(4));
    EXPECT_EQ(list.widget->CurrentView(), list.widget->ReportView());
    const MwFSO::FileListModel *model = list.widget->Model();
    const int file = Row(QStringLiteral("b.txt"));
    EXPECT_EQ(model->data(model->index(file, MwFSO::ColumnExt), Qt::DisplayRole).toString(), QStringLiteral("txt"));
    EXPECT_EQ(model->data(model->index(file, MwFSO::ColumnSize), Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_FALSE(model->data(model->index(file, MwFSO::ColumnModified), Qt::DisplayRole).toString().isEmpty());
    const int folder = Row(QStringLiteral("beta/"));
    // A folder leaves its size cell empty.
    EXPECT_EQ(model->data(model->index(folder, MwFSO::ColumnSize), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(model->headerData(MwFSO::ColumnModified, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Изменен"));

    // 7 lies outside the published ElementTypeView values 1 to 4; the control keeps it as given
    // and shows the report view.
    list.Put(QStringLiteral("TypeView"), std::int32_t(7));
    EXPECT_EQ(list.Get(QStringLiteral("TypeView")).ToInt32(), 7);
    EXPECT_EQ(list.widget->CurrentView(), list.widget->ReportView());
}

// In every view the list is, to assistive technology, a list of its rows: one item for each folder and
// file, named as it shows, with no item for a column, shown or not; the details view says the other
// columns that hold something under their headers; the item in focus is the row the keys moved to.
TEST_F(MwFSOListControl, ToAssistiveTechnologyEachRowIsOneItemInEveryView)
{
    list.Put(QStringLiteral("Path"), root);
    // The control's window is made active so the keyboard focus set later in the loop can take
    // effect.
    QApplication::setActiveWindow(list.widget->window());
    const QStringList rows{"Alpha", "beta", "gamma.htm", "A.htm", "b.txt"};
    for (const int view : {1, 2, 3, 4}) {
        list.Put(QStringLiteral("TypeView"), std::int32_t(view));
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(View());
        ASSERT_NE(shown, nullptr) << view;
        EXPECT_EQ(shown->role(), QAccessible::List) << view;
        QStringList items;
        for (int i = 0; i < shown->childCount(); ++i) {
            EXPECT_EQ(shown->child(i)->role(), QAccessible::ListItem) << view << " " << i;
            EXPECT_EQ(shown->indexOfChild(shown->child(i)), i) << view;
            items << shown->child(i)->text(QAccessible::Name);
        }
        EXPECT_EQ(items, rows) << view;
        // Descriptions come from the report columns, so they are expected only in view 4 and are
        // empty in the other views.
        const QString folder = shown->child(int(Row(QStringLiteral("beta/"))))->text(QAccessible::Description);
        const QString file = shown->child(int(Row(QStringLiteral("b.txt"))))->text(QAccessible::Description);
        if (view == 4) {
            EXPECT_TRUE(folder.startsWith(u"Тип: ")) << folder.toStdString();
            EXPECT_TRUE(file.startsWith(u"Расширение: txt, Размер: 1, Тип: ")) << file.toStdString();
            EXPECT_TRUE(file.contains(u", Изменен: ")) << file.toStdString();
        } else {
            EXPECT_EQ(folder, QString()) << view;
            EXPECT_EQ(file, QString()) << view;
        }

        View()->setFocus();
        QTest::keyClick(View(), Qt::Key_End);
        // End moves to the fifth and last row, so the focused child must be child 4; Home then
        // brings the focus back to the first row before the next view is tried.
        EXPECT_EQ(shown->focusChild(), shown->child(4)) << view;
        QTest::keyClick(View(), Qt::Key_Home);
    }
}

// A Put of a missing folder is ignored while the shown folder still exists; once the shown folder
// is gone, the control falls back to the drive list.
TEST_F(MwFSOListControl, MissingFolderKeepsTheListUnlessTheShownOneWentToo)
{
    const QString beta = root + QStringLiteral("beta/");
    list.Put(QStringLiteral("Path"), beta);
    list.log.lines.clear();
    list.Put(QStringLiteral("Path"), root + QStringLiteral("missing"));
    EXPECT_EQ(list.Path(), beta);
    // Ignoring the missing folder also raises no event.
    EXPECT_EQ(list.log.lines, QStringList());
    // Deleting beta removes the folder on show, so the next failed Put cannot stay where it is.
    QDir(beta).removeRecursively();
    list.Put(QStringLiteral("Path"), root + QStringLiteral("missing"));
    EXPECT_EQ(list.Path(), QString());
    // The fallback is reported like any move to the drive list: an empty path with type 1.
    EXPECT_EQ(list.log.lines.first(), QStringLiteral("ItemGoto  1"));
}

// The KeyPress handler may rewrite the character, and the control then searches the rows for the
// rewritten one.
TEST_F(MwFSOListControl, KeyAsciiChangedByTheHandlerSearchesForTheOtherLetter)
{
    list.Put(QStringLiteral("Path"), root);
    // KeyAscii arrives by reference, so Assign changes the character the control uses after the
    // event returns.
    list.log.handlers[QStringLiteral("KeyPress")] = [](Arguments &args) {
        if (args[0].ToInt16() == 'b')
            args[0].Assign(Variant(std::int16_t('g')));
    };
    View()->setFocus();
    list.log.lines.clear();
    QTest::keyClick(View(), Qt::Key_B);
    // KeyDown and KeyUp report key code 66 with shift 0, and KeyPress reports 98; the search uses
    // the 'g' from the handler and selects "gamma.htm/", the first row starting with g.
    EXPECT_EQ(list.log.lines, QStringList({QStringLiteral("KeyDown 66 0"), QStringLiteral("KeyPress 98"),
                                           QStringLiteral("ItemClick %1gamma.htm/ 3").arg(root),
                                           QStringLiteral("KeyUp 66 0")}));
}

// Keys are reported by their place on a US keyboard and characters by their byte in the code page, as
// under a Russian layout: Ф lies on the A key, "." on the "/" key.
TEST_F(MwFSOListControl, PunctuationAndCyrillicKeysAreReportedByTheirPlaceAndTheirByte)
{
    list.Put(QStringLiteral("Path"), root);
    View()->setFocus();
    struct Case {
        const char *what;
        int key;
        quint32 place; // X11 key code; 0: the platform did not tell
        QString text;
        QStringList lines;
    };
    // Where place is 0, only the Qt key and the text are available, so the reported key code must
    // come from the Qt key alone.
    const Case cases[] = {
        {"Ф", 0x0424, 38, QStringLiteral("ф"), {"KeyDown 65 0", "KeyPress 244", "KeyUp 65 0"}},
        {";", Qt::Key_Semicolon, 0, QStringLiteral(";"), {"KeyDown 186 0", "KeyPress 59", "KeyUp 186 0"}},
        {"Russian .", Qt::Key_Period, 61, QStringLiteral("."), {"KeyDown 191 0", "KeyPress 46", "KeyUp 191 0"}},
        {"[", Qt::Key_BracketLeft, 0, QStringLiteral("["), {"KeyDown 219 0", "KeyPress 91", "KeyUp 219 0"}},
    };
    for (const Case &c : cases) {
        list.log.lines.clear();
        // The events are built by hand so that the native key code from place can be set on them.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.place, 0, 0, c.text);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, c.place, 0, 0, c.text);
        QCoreApplication::sendEvent(View(), &press);
        QCoreApplication::sendEvent(View(), &release);
        // Only lines starting with "Key" are compared, which leaves out any item event a typed
        // character might cause.
        EXPECT_EQ(list.log.Only(QStringLiteral("Key")), c.lines) << c.what;
    }
}

TEST_F(MwFSOListControl, ACyrillicByteFromTheKeyPressHandlerTypesItsLetter)
{
    // Adds a folder whose name starts with the letter that the handler's byte stands for.
    folders.dir(QStringLiteral("жук"));
    list.Put(QStringLiteral("Path"), root);
    list.log.handlers[QStringLiteral("KeyPress")] = [](Arguments &args) {
        if (args[0].ToInt16() == 'b')
            args[0].Assign(Variant(std::int16_t(0xE6))); // "ж"
    };
    View()->setFocus();
    list.log.lines.clear();
    QTest::keyClick(View(), Qt::Key_B);
    // The byte from the handler is turned back into its letter before the search, so the search
    // selects the new folder "жук/".
    EXPECT_EQ(list.log.Only(QStringLiteral("Item")), QStringList({QStringLiteral("ItemClick %1жук/ 3").arg(root)}));
}

TEST_F(MwFSOListControl, PutFromInsideItemGotoWinsOverTheFirstListing)
{
    const QString beta = root + QStringLiteral("beta/");
    bool once = false;
    // std::exchange lets only the first ItemGoto put beta, so the ItemGoto raised by that nested
    // Put does not trigger another one.
    list.log.handlers[QStringLiteral("ItemGoto")] = [&](Arguments &) {
        if (!std::exchange(once, true))
            list.Put(QStringLiteral("Path"), beta);
    };
    list.Put(QStringLiteral("Path"), root);
    EXPECT_EQ(list.Path(), beta);
    // Neither goto is followed by ItemClick: the root listing is dropped once the nested Put has
    // run, and beta has nothing in it to click.
    EXPECT_EQ(list.log.lines, QStringList({QStringLiteral("ItemGoto %1 3").arg(root), QStringLiteral("ItemGoto %1 3").arg(beta)}));
    // The fixture created beta empty, so the listing that wins has no rows.
    EXPECT_EQ(Keys(), QStringList());
}

TEST(MwFSOListSavedProperties, LoadShowsTheFirstDriveThenAppliesPatternPathAndView)
{
    Folders folders;
    folders.file(QStringLiteral("a.htm"));
    folders.file(QStringLiteral("b.txt"));
    Hosted<MwFSOList> list(MwFSO::CreateListObject(), QStringLiteral("__MwFSOList"));
    PropertyBag bag;
    bag.Write(QStringLiteral("Enabled"), Variant(false));
    bag.Write(QStringLiteral("Pattern"), Variant("*.htm"));
    bag.Write(QStringLiteral("Path"), Variant(folders.root()));
    bag.Write(QStringLiteral("TypeView"), Variant(std::int16_t(4)));
    const ComPtr<IControl> control = Query<IControl>(list.object.Get());
    // The saved values are loaded through the IControl interface queried from the hosted object,
    // as a container would load them.
    ASSERT_EQ(control->Load(bag), S_OK);
    EXPECT_FALSE(list.Get(QStringLiteral("Enabled")).ToBool());
    EXPECT_EQ(list.Path(), folders.root());
    EXPECT_EQ(list.Get(QStringLiteral("TypeView")).ToInt32(), 4);
    // Pattern is applied before the folder is listed: one row, a.htm, and this tree has no folders
    // at all.
    ASSERT_EQ(list.widget->Model()->Count(), 1);
    EXPECT_EQ(list.widget->Model()->Item(0).Key, QStringLiteral("a.htm"));
    // Load first shows drive "/" with type 2, then goes to the saved path with type 3.
    EXPECT_EQ(list.log.Only(QStringLiteral("ItemGoto")),
              QStringList({QStringLiteral("ItemGoto / 2"), QStringLiteral("ItemGoto %1 3").arg(folders.root())}));

    PropertyBag saved;
    // Save writes back what was loaded with the same types; TypeView stays a 16-bit integer, as it
    // was written to the bag.
    ASSERT_EQ(control->Save(saved), S_OK);
    EXPECT_EQ(saved.Read(QStringLiteral("Enabled")), Variant(false));
    EXPECT_EQ(saved.Read(QStringLiteral("Pattern")), Variant("*.htm"));
    EXPECT_EQ(saved.Read(QStringLiteral("Path")), Variant(folders.root()));
    EXPECT_EQ(saved.Read(QStringLiteral("TypeView")), Variant(std::int16_t(4)));
}

TEST(MwFSOListIdentity, MembersAnswerAtTheirFixedDispatchIdentifiers)
{
    Folders folders;
    Hosted<MwFSOList> list(MwFSO::CreateListObject(), QStringLiteral("__MwFSOList"));
    Arguments path{Variant(folders.root())};
    // Properties are set by raw dispatch number rather than by name: 0x68030002 is the list's Path
    // and 0x68030000 its TypeView, as the type library tests list them.
    ASSERT_EQ(list.object->Invoke(0x68030002, InvokeKind::PropertyPut, path, nullptr, nullptr), S_OK);
    EXPECT_EQ(list.Path(), folders.root());
    Arguments view{Variant(std::int32_t(3))};
    ASSERT_EQ(list.object->Invoke(0x68030000, InvokeKind::PropertyPut, view, nullptr, nullptr), S_OK);
    EXPECT_EQ(list.Get(QStringLiteral("TypeView")).ToInt32(), 3);

    Hosted<MwFSO::MwFSOTree> tree(MwFSO::CreateTreeObject(), QStringLiteral("__MwFSOTree"));
    Arguments treePath{Variant(folders.root())};
    // On the tree, 0x68030000 is Path, so the same number means a different member on a different
    // control.
    ASSERT_EQ(tree.object->Invoke(0x68030000, InvokeKind::PropertyPut, treePath, nullptr, nullptr), S_OK);
    EXPECT_EQ(tree.Path(), folders.root());
}

} // namespace
