/*
 * A parameterised test opens a page in a driven copy of the program, lets each case put
 * append-only or immutable attributes on the page, its folder or tmp/, then types and presses
 * Ctrl+S. With an empty reason it saves three times and after each save checks that no box
 * appeared, the page holds the typed words before the old text, and no backup or other file is
 * left in site/ or tmp/. With a reason it saves once, expects exactly one error box with that
 * reason, clicks OK and checks the page is unchanged.
 */
#include "tests/CaseNames.h"
#include "tests/FileAttribute.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <list>

namespace {

const QString Title = QStringLiteral("Marrowin Vellicor");
// Typing goes in front of the old text, so after the second save the page reads "one two
// <p>old</p>\r\n".
const QByteArray Old = "<p>old</p>\r\n";

class SaveUnderAttributes;

// Where the append-only and immutable attributes are put before the user saves the page, and what the
// user is told then; no message: the saves are made.
struct AttributeCase {
    const char *name;
    // Gives the attributes; false when this machine cannot.
    std::function<bool(SaveUnderAttributes &)> give;
    // Empty means the saves succeed; otherwise it is the box text after its fixed first line, with
    // %1 replaced by tmp.
    QString reason;
};

void PrintTo(const AttributeCase &c, std::ostream *out)
{
    casenames::Print(out, c.name);
}

// A real copy of the program with a page of a site open: the user types into it and presses Ctrl+S, three
// times, with the page, its folder or the program's tmp/ under an attribute that lets no file be renamed,
// removed or written over.
class SaveUnderAttributes : public testing::TestWithParam<AttributeCase> {
public:
    void TearDown() override { EndProcess(copy); }

    // The attribute joins held whether or not ok() holds.
    bool Give(const QString &path, FileAttribute::Kind kind) { return held.emplace_back(path, kind).ok(); }

    ProgramFolder folder;
    // Members initialise in declaration order, so folder exists before table, user, site, page and
    // tmp use it, and held, declared last, is destroyed first.
    const ScopedEnvironment table = folder.useWindowTable();
    ProgramDriver user{folder.path(".driver")};
    QProcess copy;
    const QString site = folder.path("site");
    const QString page = folder.root.write("site/page.html", Old);
    // The trailing slash goes into the box text wherever a reason has %1.
    const QString tmp = folder.path("tmp/");
    // Taken off before the program folder goes.
    std::list<FileAttribute> held;
};

TEST_P(SaveUnderAttributes, SavesLeaveNothingBesideThePageOrAreRefusedSayingWhy)
{
    const AttributeCase &c = GetParam();
    // tmp/ must exist before give runs, since the last case puts an attribute on it.
    ASSERT_TRUE(QDir().mkpath(tmp));
    if (!c.give(*this))
        GTEST_SKIP() << FileAttribute::Needs;
    // The copy reads this file at start, so it is written before startDriven.
    folder.root.write("setting.ini", "[start_program]\r\nfile_creat=False\r\ndialog_new=False\r\n"
                                     "dialog_open=False\r\ndialog_advice=False\r\n");
    folder.startDriven(copy, user, {page});
    ASSERT_NE(WaitForCopyTitle(copy, "page.html - " + Title), 0);

    QByteArray typed;
    for (const QString &word : {QStringLiteral("one "), QStringLiteral("two "), QStringLiteral("three ")}) {
        ASSERT_TRUE(user.Type(word)) << user.problem.toStdString();
        typed += word.toUtf8();
        ASSERT_TRUE(user.Key("Ctrl+S")) << user.problem.toStdString();
        // A refusing case stops at its first save; its box is awaited after the loop.
        if (!c.reason.isEmpty())
            break;
        const std::optional<QList<ProgramDriver::Box>> boxes = user.Boxes();
        ASSERT_TRUE(boxes) << user.problem.toStdString();
        // value(0) gives a default Box on an empty list, so the message is only the text of an
        // unexpected box.
        EXPECT_TRUE(boxes->isEmpty()) << boxes->value(0).text.toStdString();
        EXPECT_EQ(folder.root.read("site/page.html"), typed + Old);
        EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"page.html"});
        EXPECT_EQ(QDir(tmp).entryList({"*.bak*"}, QDir::Files | QDir::Hidden), QStringList());
    }
    if (c.reason.isEmpty())
        return;

    const QList<ProgramDriver::Box> boxes = user.WaitForBoxes(30000);
    ASSERT_EQ(boxes.size(), 1) << user.problem.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка записи"));
    // The reason is copied before replace, since replace changes the string it is called on.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Файл нельзя записать,\r\n") + QString(c.reason).replace("%1", tmp));
    ASSERT_TRUE(user.Click(QStringLiteral("ОК"))) << user.problem.toStdString();
    EXPECT_EQ(folder.root.read("site/page.html"), Old);
    EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"page.html"});
    EXPECT_EQ(QDir(tmp).entryList({"*.bak*"}, QDir::Files | QDir::Hidden), QStringList());
}

const AttributeCase AttributeCases[] = {
    {"a page in an append-only folder",
     [](SaveUnderAttributes &t) { return t.Give(t.site, FileAttribute::AppendOnly); }, QString()},
    {"an immutable page", [](SaveUnderAttributes &t) { return t.Give(t.page, FileAttribute::Immutable); },
     QStringLiteral("так как у него установлен атрибут «неизменяемый» (immutable): изменить его нельзя.")},
    {"an append-only page", [](SaveUnderAttributes &t) { return t.Give(t.page, FileAttribute::AppendOnly); },
     QStringLiteral("так как у него установлен атрибут «только добавление» (append-only): в него можно лишь "
                    "дописывать.")},
    {"a page in an append-only folder, with an append-only tmp folder",
     [](SaveUnderAttributes &t) {
         // With &&, tmp is left alone when the folder's attribute fails, and the case is skipped.
         return t.Give(t.site, FileAttribute::AppendOnly) && t.Give(t.tmp, FileAttribute::AppendOnly);
     },
     QStringLiteral("так как у папки %1 для копии прежнего содержимого файла установлен атрибут «только "
                    "добавление» (append-only): копию нельзя было бы удалить из неё.")},
};

// Each instance takes the case's name field as its test name.
INSTANTIATE_TEST_SUITE_P(Places, SaveUnderAttributes, testing::ValuesIn(AttributeCases),
                         casenames::Named(&AttributeCase::name));

} // namespace
