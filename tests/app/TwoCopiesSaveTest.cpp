#include "tests/CaseNames.h"
#include "tests/ProgramCopies.h"
#include "tests/ProgramDriver.h"
#include "tests/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

constexpr qsizetype PageBytes = 100 << 20;
constexpr int Rounds = 4;
const QString Changed = QStringLiteral("был изменен другой программой");
const QString Busy = QStringLiteral("в это же время его записывает другая программа");

// One copy of the program with a window table of its own, as on a display of its own: the other copy
// neither sees it nor hands anything over to it, and both share the program folder's tmp/.
struct Copy {
    QString table;
    std::unique_ptr<ProgramDriver> user;
    std::unique_ptr<QProcess> process;
    // What the copy's document holds: a letter of its own typed at the start of the page, once a round.
    QByteArray text;
    QStringList seen;
};

// The page the two copies save: hard-linked, so that it is written in place, or not, so that each save
// writes a new file beside it and renames it over.
struct PageKind {
    const char *name;
    bool linked;
};

void PrintTo(const PageKind &kind, std::ostream *out)
{
    casenames::Print(out, kind.name);
}

// Two copies that have the same page of 100 MB open save it at the same moment, round after round: one
// save waits for no other; the other is refused with its reason (in place, while the first writes the
// page), or finds the page changed by the other and is asked, as the user is asked for a change by any
// other program, or is written too. No copy is told of a failure that is not one.
class TwoCopiesOnOnePage : public testing::TestWithParam<PageKind> {
protected:
    void TearDown() override
    {
        for (Copy &copy : copies)
            if (copy.process)
                EndProcess(*copy.process);
    }

    void Start(Copy &copy, const QString &name, const QString &page)
    {
        copy.table = folder.path(".windows-" + name);
        QDir().mkpath(copy.table);
        copy.user = std::make_unique<ProgramDriver>(folder.path(".driver-" + name));
        QProcessEnvironment environment = CopyEnvironment(copy.table, folder.path(".components.json"));
        copy.user->AddTo(environment);
        copy.process = std::make_unique<QProcess>();
        copy.process->setProcessEnvironment(environment);
        copy.process->setWorkingDirectory(folder.path());
        copy.process->start(folder.executable(), {page});
        ASSERT_TRUE(copy.process->waitForStarted());
    }

    // Answers what the copy asks or reports until it shows nothing: a change by the other is written
    // over, a refusal taken note of. Whether the copy answered. The driver answers a key or a click once
    // what it let go on has run, so a look that finds no box comes after the save.
    bool Settle(Copy &copy)
    {
        while (true) {
            const std::optional<QList<ProgramDriver::Box>> boxes = copy.user->Boxes(120000);
            if (!boxes)
                return false;
            if (boxes->isEmpty())
                return true;
            const ProgramDriver::Box &box = boxes->first();
            if (box.text.contains(Changed)) {
                copy.seen << "asked";
                if (!copy.user->Click(QStringLiteral("Да"), 120000))
                    return false;
            } else {
                copy.seen << (box.text.contains(Busy) ? "refused" : "told: " + box.text);
                if (!copy.user->Click(QStringLiteral("ОК"), 120000))
                    return false;
            }
        }
    }

    // No save of either copy runs: tmp/ holds no backup.
    QStringList Backups() const { return QDir(folder.path("tmp")).entryList({"*.bak*"}, QDir::Files); }

    ProgramFolder folder;
    std::array<Copy, 2> copies;
};

TEST_P(TwoCopiesOnOnePage, SavingItAtOnceLeavesOneWholeTextAndTheOtherCopyIsToldOnlyWhatIsTrue)
{
    const bool linked = GetParam().linked;
    const QByteArray line = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! 0123456789 abcdefghijklmnopqrstuvw</p>\n";
    QByteArray page;
    page.reserve(PageBytes + line.size());
    while (page.size() < PageBytes)
        page += line;
    const QString path = folder.root.write("site/index.html", page);
    if (linked) {
        ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(folder.path("site/second.html")).constData()),
                  0);
    }
    const char letters[] = {'a', 'b'};
    for (int n = 0; n < 2; ++n) {
        Start(copies[n], QString(QChar(letters[n])), path);
        copies[n].text = page;
    }
    for (Copy &copy : copies) {
        const std::optional<QList<ProgramDriver::Box>> boxes = copy.user->Boxes(120000);
        ASSERT_TRUE(boxes && boxes->isEmpty()) << copy.user->problem.toStdString();
        ASSERT_TRUE(copy.user->Key("Ctrl+Home", 60000)) << copy.user->problem.toStdString();
    }

    int whole = 0;
    for (int round = 1; round <= Rounds; ++round) {
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(copies[n].user->Type(QString(QChar(letters[n])))) << copies[n].user->problem.toStdString();
            copies[n].text.prepend(letters[n]);
            copies[n].seen.clear();
        }
        // Both keys are pressed before either is waited for, each round the other first, so both saves run
        // at once.
        for (int n = 0; n < 2; ++n) {
            Copy &copy = copies[(round + n) % 2];
            ASSERT_TRUE(copy.user->SendKey("Ctrl+S")) << copy.user->problem.toStdString();
        }
        for (Copy &copy : copies)
            ASSERT_TRUE(copy.user->Carried(120000)) << copy.user->problem.toStdString();
        for (Copy &copy : copies)
            ASSERT_TRUE(Settle(copy)) << copy.user->problem.toStdString();
        ASSERT_EQ(Backups(), QStringList()) << "both saves have ended";
        EXPECT_EQ(QDir(folder.path("site")).entryList(QDir::Files | QDir::Hidden),
                  linked ? (QStringList{"index.html", "second.html"}) : QStringList{"index.html"})
            << "nothing left beside the page";
        for (const Copy &copy : copies)
            for (const QString &seen : copy.seen)
                EXPECT_TRUE(seen == "asked" || (linked && seen == "refused")) << seen.toStdString();

        const QByteArray now = folder.root.read("site/index.html");
        const bool isA = now == copies[0].text;
        const bool isB = now == copies[1].text;
        EXPECT_TRUE(isA || isB) << "round " << round << ": the page is neither copy's whole text";
        whole += isA || isB ? 1 : 0;
        if (linked) {
            EXPECT_TRUE(folder.root.read("site/second.html") == now) << "written in place";
        }
        std::printf("round %d: the page is %s's whole text; a saw [%s], b saw [%s]\n", round,
                    isA ? "a" : isB ? "b" : "neither", qPrintable(copies[0].seen.join(", ")),
                    qPrintable(copies[1].seen.join(", ")));
    }
    EXPECT_EQ(whole, Rounds);

    // The copy whose text the page is not finds it changed by the other at its next save.
    Copy &other = folder.root.read("site/index.html") == copies[0].text ? copies[1] : copies[0];
    other.seen.clear();
    ASSERT_TRUE(other.user->Key("Ctrl+S", 120000));
    ASSERT_TRUE(Settle(other));
    EXPECT_EQ(other.seen, QStringList{"asked"});
    EXPECT_TRUE(folder.root.read("site/index.html") == other.text);
}

const PageKind PageKinds[] = {{"a hard-linked page, written in place", true}, {"a page replaced", false}};

INSTANTIATE_TEST_SUITE_P(Pages, TwoCopiesOnOnePage, testing::ValuesIn(PageKinds), casenames::Named(&PageKind::name));

} // namespace
