/*
 * Tests of the file-system controls against a temporary folder tree built with Folders: mask
 * matching in PatternFiles, filling a FileListModel or a tree level through an MwLibFSO, icon
 * lookups and drive-node resets. IconSource swaps in a counting icon source for as long as it
 * lives, so each test can check when and how often icons are asked for. Each test fills a model or
 * tree first and only then reads back keys, display texts or icons.
 */
#include "tests/controls/MwFSOControlFixture.h"
#include "tests/Unprivileged.h"

#include "controls/MwFSOFiles.h"
#include "controls/MwFSOFolders.h"
#include "controls/MwLibFSOIcons.h"

#include <QPixmap>
#include <QTreeWidget>

#include <stdexcept>

using namespace mwfso_test;

namespace {

// Counts the icon questions per path; the path `failing` makes the desktop fail.
class IconSource {
public:
    // The installed lambda captures this, so the object must outlive every icon request; here it
    // is declared before the model or tree that asks.
    explicit IconSource(QString failing = QString()) : failing_(std::move(failing))
    {
        MwFSO::SetShellIconSource([this](const QString &path) {
            ++asked[path];
            // With an empty `failing` no path ever throws; otherwise the match is on the path's
            // end, so "bad.txt" matches the full path of that file.
            if (!failing_.isEmpty() && path.endsWith(failing_))
                throw std::runtime_error("no icon");
            // A filled 32x32 picture gives a non-null icon, so a null icon in a test can only come
            // from the code under test.
            QPixmap picture(32, 32);
            picture.fill(Qt::blue);
            return QIcon(picture);
        });
    }
    // Passing an empty function uninstalls the counter, so later tests do not call into a
    // destroyed object.
    ~IconSource() { MwFSO::SetShellIconSource({}); }

    // Keyed by the full path as asked; e.g. two lookups of root + "A/" leave 2.
    QHash<QString, int> asked;

private:
    QString failing_;
};

// The cases show that matching ignores case (a.HTML under *.html), trims spaces around masks,
// lists a name once however many masks match it, returns names sorted, and treats "", "*" and
// "*.*" alike; .hidden.htm and the folder sub.htm are never listed.
TEST(MwFSOPatternFiles, AdmitsTheMasksAndLeavesHiddenFilesOut)
{
    Folders folders;
    for (const char *name : {"b.htm", "a.HTML", "c.txt", "noext", ".hidden.htm", "d.tar.gz", "e.htmx"})
        folders.file(QString::fromLatin1(name));
    folders.dir(QStringLiteral("sub.htm"));
    struct Case {
        const char *pattern;
        QStringList names;
    };
    const Case cases[] = {
        {"*.*", {"a.HTML", "b.htm", "c.txt", "d.tar.gz", "e.htmx", "noext"}},
        {"*", {"a.HTML", "b.htm", "c.txt", "d.tar.gz", "e.htmx", "noext"}},
        {"", {"a.HTML", "b.htm", "c.txt", "d.tar.gz", "e.htmx", "noext"}},
        {"*.htm", {"b.htm"}},
        {"*.htm;*.html", {"a.HTML", "b.htm"}},
        {"*.HTM;*.htm;*.htm", {"b.htm"}},
        {" *.txt ; noext", {"c.txt", "noext"}},
        {"*.gz;*.tar.gz", {"d.tar.gz"}},
        {"*.tar", {}},
        {"*.htm?;?.txt", {"a.HTML", "c.txt", "e.htmx"}},
        {"*.[hc]*", {"a.HTML", "b.htm", "e.htmx"}},
        {"n*;*.none", {"noext"}},
        {"*.none", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MwFSO::PatternFiles(folders.root(), QString::fromLatin1(c.pattern)), c.names) << c.pattern;
}

// Folder keys end in "/", sort case-insensitively (alpha, Beta, zeta) and precede files (A, b);
// .dot is hidden and left out, and the name column drops the slash.
TEST(MwFSOFillFileList, FoldersSortedByNameComeBeforeTheFiles)
{
    Folders folders;
    for (const char *name : {"zeta", "Beta", "alpha", ".dot"})
        folders.dir(QString::fromLatin1(name));
    for (const char *name : {"b", "A"})
        folders.file(QString::fromLatin1(name));
    MwFSO::MwLibFSO fso;
    MwFSO::FileListModel model(fso);
    ASSERT_TRUE(MwFSO::FillFileList(folders.root(), QStringLiteral("*.*"), model, fso));
    QStringList keys;
    for (int row = 0; row < model.Count(); ++row)
        keys.append(model.Item(row).Key);
    EXPECT_EQ(keys, QStringList({"alpha/", "Beta/", "zeta/", "A", "b"}));
    EXPECT_EQ(model.FullPath(0), folders.root() + QStringLiteral("alpha/"));
    EXPECT_EQ(model.data(model.index(0, MwFSO::ColumnName), Qt::DisplayRole).toString(), QStringLiteral("alpha"));
}

// The listing runs as an unprivileged user, for whom "locked" has no permissions; it is still
// listed and the fill still succeeds.
TEST(MwFSOFillFileList, OneFolderThatCannotBeReadDoesNotShortenTheListing)
{
    Folders folders;
    for (const char *name : {"a", "locked/inner", "z"})
        folders.dir(QString::fromLatin1(name));
    unprivileged::OpenToEveryone(folders.root());
    QFile::setPermissions(folders.root() + QStringLiteral("locked"), QFileDevice::Permissions());
    const QString listed = unprivileged::RunUnprivileged([&] {
        MwFSO::MwLibFSO fso;
        MwFSO::FileListModel model(fso);
        const bool filled = MwFSO::FillFileList(folders.root(), QStringLiteral("*.*"), model, fso);
        QStringList keys{filled ? QStringLiteral("filled") : QStringLiteral("failed")};
        for (int row = 0; row < model.Count(); ++row)
            keys.append(model.Item(row).Key);
        return keys.join(QLatin1Char(' '));
    });
    // Permissions are given back before the check, so a failed expectation still leaves the folder
    // readable by its owner.
    QFile::setPermissions(folders.root() + QStringLiteral("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(listed, QStringLiteral("filled a/ locked/ z/"));
}

// Rows sort as bad, good, other: filling asks no icons, two passes over all rows ask each path
// once, and the throwing bad.txt still gets a non-null icon.
TEST(MwFSOFileListModel, IconsAreAskedOncePerItemAndSizeAndAFailureGetsTheGenericOne)
{
    Folders folders;
    for (const char *name : {"good.txt", "bad.txt", "other.txt"})
        folders.file(QString::fromLatin1(name));
    IconSource icons(QStringLiteral("bad.txt"));
    MwFSO::MwLibFSO fso;
    MwFSO::FileListModel model(fso);
    ASSERT_TRUE(MwFSO::FillFileList(folders.root(), QStringLiteral("*.*"), model, fso));
    EXPECT_TRUE(icons.asked.isEmpty());
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < model.Count(); ++row)
            EXPECT_FALSE(model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().isNull()) << row;
    }
    EXPECT_EQ(icons.asked.value(folders.root() + QStringLiteral("good.txt")), 1);
    EXPECT_EQ(icons.asked.value(folders.root() + QStringLiteral("bad.txt")), 1);
    // Changing the icon size asks again for row 0, bad.txt, raising its count from 1 to 2.
    model.SetLargeIcons(false);
    model.data(model.index(0, 0), Qt::DecorationRole);
    EXPECT_EQ(icons.asked.value(folders.root() + QStringLiteral("bad.txt")), 2);
}

// After gone.txt (row 0) is removed its modified time reads empty, while kept.txt (row 1) still
// shows its size of 3 bytes.
TEST(MwFSOFileListModel, AnItemThatVanishedKeepsItsRowWithEmptyDetails)
{
    Folders folders;
    const QString gone = folders.file(QStringLiteral("gone.txt"), "12345");
    folders.file(QStringLiteral("kept.txt"), "123");
    MwFSO::MwLibFSO fso;
    MwFSO::FileListModel model(fso);
    ASSERT_TRUE(MwFSO::FillFileList(folders.root(), QStringLiteral("*.*"), model, fso));
    QFile::remove(gone);
    EXPECT_EQ(model.data(model.index(0, MwFSO::ColumnModified), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(model.data(model.index(1, MwFSO::ColumnSize), Qt::DisplayRole).toString(), QStringLiteral("3"));
    EXPECT_FALSE(model.data(model.index(1, MwFSO::ColumnModified), Qt::DisplayRole).toString().isEmpty());
}

// Children come out as A, b, c, with .dot hidden; A and c each hold a subfolder, so they stay
// unread, while b has none and gets no children.
TEST(MwFSOFillTreeChildren, AddsSortedFoldersUnreadWhenTheyHaveSubfolders)
{
    Folders folders;
    for (const char *name : {"b", "A/deeper", "c/.only", ".dot"})
        folders.dir(QString::fromLatin1(name));
    IconSource icons;
    MwFSO::MwLibFSO fso;
    QTreeWidget tree;
    auto *node = new QTreeWidgetItem;
    node->setData(0, MwFSO::ItemKeyRole, folders.root());
    tree.addTopLevelItem(node);
    MwFSO::FillTreeChildren(tree, node, fso);
    ASSERT_EQ(node->childCount(), 3);
    QStringList keys;
    for (int i = 0; i < node->childCount(); ++i)
        keys.append(MwFSO::NodeKey(node->child(i)));
    EXPECT_EQ(keys, QStringList({folders.root() + "A/", folders.root() + "b/", folders.root() + "c/"}));
    EXPECT_TRUE(MwFSO::IsUnread(node->child(0)));
    EXPECT_EQ(node->child(1)->childCount(), 0);
    // A folder whose only subfolder is hidden still has one, so it can be opened and shows nothing.
    EXPECT_TRUE(MwFSO::IsUnread(node->child(2)));
    // Icons are asked for when a node is shown, not when it is added.
    EXPECT_TRUE(icons.asked.isEmpty());
    // Reading the icon of a shown node asks the source twice for that path.
    EXPECT_FALSE(node->child(0)->icon(0).isNull());
    EXPECT_EQ(icons.asked.value(folders.root() + "A/"), 2);
}

// The first child of the first top-level item is taken as the drive node; after its children are
// replaced by one empty item, a reset with "/tmp/" succeeds and leaves it unread, while "/" with
// true and an empty path both return false.
TEST(MwFSOResetTreeDriveNode, MakesTheDriveUnreadUnlessItIsAndThatIsWanted)
{
    MwFSO::MwLibFSO fso;
    QTreeWidget tree;
    MwFSO::FillTreeRoot(tree, fso);
    QTreeWidgetItem *drive = tree.topLevelItem(0)->child(0);
    EXPECT_FALSE(MwFSO::ResetTreeDriveNode(QStringLiteral("/"), tree, true));
    qDeleteAll(drive->takeChildren());
    drive->addChild(new QTreeWidgetItem);
    EXPECT_TRUE(MwFSO::ResetTreeDriveNode(QStringLiteral("/tmp/"), tree, false));
    EXPECT_TRUE(MwFSO::IsUnread(drive));
    EXPECT_FALSE(MwFSO::ResetTreeDriveNode(QString(), tree, false));
}

} // namespace
