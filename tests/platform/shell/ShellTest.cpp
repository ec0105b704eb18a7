#include "platform/shell/Shell.h"
#include "tests/FakeOpener.h"
#include "tests/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace shell = platform::shell;

namespace platform::shell {
void PrintTo(const ShellFailure &failure, std::ostream *out)
{
    *out << '{' << int(failure.fault) << ' ' << failure.exitCode << ' ' << failure.call.file.toStdString() << '}';
}
} // namespace platform::shell

namespace {

// The failures that the shell reports while it lives.
class ReportedFailures {
public:
    ReportedFailures()
    {
        shell::SetShellReport([this](const shell::ShellFailure &failure) { failures.append(failure); });
    }
    ~ReportedFailures() { shell::SetShellReport(nullptr); }

    // The failures once `count` are reported, or after 20 seconds.
    QList<shell::ShellFailure> WaitFor(qsizetype count)
    {
        // Whatever came, also when the wait ran out: the caller compares it.
        (void)QTest::qWaitFor([&] { return failures.size() >= count; }, 20000);
        return failures;
    }

    QList<shell::ShellFailure> failures;
};

// The program watches no opener any more: whatever it had to report of them, it has.
bool OpenersEnded()
{
    return QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QProcess *>().isEmpty(); }, 20000);
}

} // namespace

// The real starts: a program of the test's own writes down the arguments it was given.
TEST(Shell, AProgramGetsItsParametersAsOneArgumentUntouchedAndNoneWithout)
{
    const QString parameters = QStringLiteral("/home/user/Мои страницы/a b \"c\" $HOME *.htm");
    const struct {
        QString parameters;
        QString written;
    } cases[] = {
        {parameters, "1\n" + parameters + '\n'},
        {"", "0\n"}, // run on its own, as a tag button without the document's path runs it
    };
    for (const auto &c : cases) {
        TempFolder folder;
        const QString tool = folder.write("my tools/note args", "#!/bin/sh\n"
                                                               "out=\"$(dirname \"$0\")/args\"\n"
                                                               "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\"\n"
                                                               "mv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);

        ASSERT_TRUE(shell::StartProgram(tool, c.parameters, true)) << c.parameters.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.path("my tools/args")); }, 20000))
            << "the program did not run: " << c.parameters.toStdString();
        EXPECT_EQ(folder.read("my tools/args").toStdString(), c.written.toStdString());
    }
}

TEST(Shell, AProgramThatCannotStartIsReportedByWhyNot)
{
    TempFolder folder;
    const QString page = folder.write("page.htm", "<html></html>");
    // Marked executable, but no program that the system can run.
    const QString broken = folder.write("tools/broken", "not a program\n");
    QFile::setPermissions(broken, QFile::permissions(broken) | QFileDevice::ExeOwner);
    const struct {
        QString file;
        QString parameters;
        shell::ShellFault fault;
    } cases[] = {
        {folder.path("missing/editor"), "-x", shell::ShellFault::NoProgram},
        {page, "-x", shell::ShellFault::NoProgram}, // a document is no program
        {broken, "-x", shell::ShellFault::ProgramNotStarted},
        {"", "", shell::ShellFault::NoTarget},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ReportedFailures reported;
        EXPECT_FALSE(shell::StartProgram(c.file, c.parameters, false));
        EXPECT_TRUE(reported.failures.isEmpty()) << "told from the event loop, not inside the call";
        const QList<shell::ShellFailure> failures = reported.WaitFor(1);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0].fault, c.fault);
        EXPECT_EQ(failures[0].call.file, c.file);
    }
}

// The real opener's way, with an opener of the test's own on the search path: it is given the address,
// and what it says of it by its exit status is reported once it ends; without one nothing can be opened.
TEST(Shell, TheOpenerIsGivenTheAddressAndAFailureIsReportedOnceItEnds)
{
    TempFolder folder;
    const QString page = folder.write("Мои страницы/a b.html", "<html></html>");
    const QByteArray address = QUrl::fromLocalFile(page).toEncoded();
    const struct {
        std::optional<int> exitCode; // of the opener; none when there is no opener
        bool asked;
        std::optional<shell::ShellFault> fault;
    } cases[] = {
        {0, true, std::nullopt},
        {3, true, shell::ShellFault::OpenerFailed},
        {4, true, shell::ShellFault::OpenerFailed},
        {std::nullopt, false, shell::ShellFault::NoOpener},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exitCode.value_or(-1));
        FakeOpener opener(c.exitCode);
        ReportedFailures reported;
        EXPECT_EQ(shell::OpenDocument(page, true), c.asked);
        if (c.asked) {
            EXPECT_EQ(opener.WaitForEnded(1), QStringList{QString::fromLatin1(address)});
            ASSERT_TRUE(OpenersEnded());
        }
        const QList<shell::ShellFailure> failures = reported.WaitFor(c.fault ? 1 : 0);
        if (!c.fault) {
            EXPECT_TRUE(failures.isEmpty());
            continue;
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0].fault, *c.fault);
        EXPECT_EQ(failures[0].exitCode, c.exitCode.value_or(0));
        EXPECT_EQ(failures[0].call.file, page);
    }
}

TEST(Shell, AnOpenerThatCannotBeStartedIsReported)
{
    FakeOpener opener(std::nullopt);
    const QString broken = QString(opener.searchPath()) + u'/' + QString::fromLatin1(shell::OpenerName);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
    file.close();
    QFile::setPermissions(broken, QFile::permissions(broken) | QFileDevice::ExeOwner);
    ReportedFailures reported;

    EXPECT_FALSE(shell::OpenDocument("https://example.invalid/", false));
    const QList<shell::ShellFailure> failures = reported.WaitFor(1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].fault, shell::ShellFault::OpenerNotStarted);
    EXPECT_EQ(failures[0].call.address, QUrl("https://example.invalid/"));
}

// A page that is also a program goes to the opener as a document and is never run.
TEST(Shell, AnExecutablePageOpenedForViewingRunsNothing)
{
    for (const char *name : {"form.cgi", "page.html"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const QString page = folder.write(QString("site/") + name, "#!/bin/sh\n"
                                                                   "touch \"$(dirname \"$0\")/ran\"\n"
                                                                   "<html><body>page</body></html>\n");
        QFile::setPermissions(page, QFile::permissions(page) | QFileDevice::ExeOwner);
        FakeOpener opener(0);

        EXPECT_TRUE(shell::OpenDocument(page, true));
        EXPECT_EQ(opener.WaitForEnded(1), QStringList{QString::fromLatin1(QUrl::fromLocalFile(page).toEncoded())});
        ASSERT_TRUE(OpenersEnded());
        EXPECT_FALSE(QFile::exists(folder.path("site/ran"))) << "the page was run";
    }
}
