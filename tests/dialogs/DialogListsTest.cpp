/*
 * Tests two mdlLoad helpers against a type list that the tests build themselves. GetTypeFileExt
 * gives the name a save should use for a chosen type. IsOnlyExtension tells whether a name is only
 * a dot followed by a known extension. Each test clears the global TypeFiles before and after its
 * cases, so they see only the types they append, indexed from 0 in the order appended.
 */
#include "app/core/mdlLoadTypeFiles.h"
#include "app/dialogs/DialogLists.h"

#include <gtest/gtest.h>

namespace {

// Only the default extension and the extension list vary between the types the tests add; the
// other fields are fixed.
mdlLoad::TypeFile Type(const QString &defaultExt, const QStringList &extensions)
{
    mdlLoad::TypeFile type{QStringLiteral("type"), defaultExt, QStringLiteral("HTML"), {}};
    for (const QString &extension : extensions)
        type.Extensions.append(extension);
    return type;
}

TEST(DialogLists, TheSaveDialogAppendsADefaultExtensionOnlyWhereTheNameLacksOne)
{
    mdlLoad::TypeFiles.clear();
    mdlLoad::TypeFiles.append(Type("htm", {"htm", "html"}));
    mdlLoad::TypeFiles.append(Type("txt", {"*"}));
    mdlLoad::TypeFiles.append(Type(QString(), {"css"}));
    // Per the cases: index 0 appends "htm" unless the name already ends in one of that type's
    // extensions, in any case ("page.HTML" stays, "notes.txt" becomes "notes.txt.htm"). Index 1's
    // "*" never appends. Index 2 has no default extension. Indexes 3 and -1 fall outside the three
    // types. All three of those leave the name unchanged.
    struct Case {
        int index;
        const char *name;
        const char *expected;
    } cases[] = {
        {0, "page.HTML", "page.HTML"},    {0, "page", "page.htm"},     {0, "notes.txt", "notes.txt.htm"},
        {1, "notes.txt", "notes.txt"},    {1, "README", "README"},     {2, "style", "style"},
        {3, "page", "page"},              {-1, "page", "page"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlLoad::GetTypeFileExt(c.index, c.name), c.expected) << c.index << ' ' << c.name;
    mdlLoad::TypeFiles.clear();
}

TEST(DialogLists, ADotAndAKnownExtensionIsNoFileName)
{
    mdlLoad::TypeFiles.clear();
    mdlLoad::TypeFiles.append(Type("htm", {"htm", "html"}));
    mdlLoad::TypeFiles.append(Type("txt", {"*"}));
    mdlLoad::TypeFiles.append(Type("css", {"css"}));
    struct Case {
        const char *name;
        bool onlyExtension;
    } cases[] = {
        {".html", true},      {".HTM", true},   {".css", true},       {"", false},          {".", false},
        {".htaccess", false}, {"a.html", false}, {".html.bak", false}, {"..html", false}, {"html", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlLoad::IsOnlyExtension(c.name), c.onlyExtension) << c.name;
    mdlLoad::TypeFiles.clear();
}

} // namespace
