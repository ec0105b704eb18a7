#include "platform/pages/PagePane.h"
#include "tests/CaseNames.h"
#include "tests/EnginePage.h"
#include "tests/ShellRecorder.h"
#include "tests/TempFolder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace pages = platform::pages;

namespace {

// Something a page's script does by itself, nobody touching the mouse or the keys, to open an address on the
// desktop or to show another file in the page's place: `script` runs in the page, and `sent` is true in the
// page once every navigation it starts has been asked of the pane.
struct ScriptNavigation {
    const char *name;
    const char *script;
    const char *sent = "started > 0";
};

const ScriptNavigation ScriptNavigations[] = {
    {"TwoHundredClicksOnAnOuterLink", "for (let i = 0; i < 200; ++i) document.getElementById('lure').click();"},
    {"AnOuterAddressSet", "location = 'http://example.invalid/set';"},
    {"AnOuterAddressInPlace", "location.replace('http://example.invalid/replace');"},
    {"AnOuterPageOpenedInPlace", "open('http://example.invalid/self', '_self');"},
    {"AFormSentOut", "document.getElementById('out').submit();"},
    {"ANewWindow", "open('http://example.invalid/new');", "true"},
    {"AClickOnALinkToANewWindow", "document.getElementById('blank').click();", "true"},
    {"ALinkClickedInAFrame", "frames[0].postMessage('click', '*');", "frameStarted > 0"},
    {"AnotherLocalPage", "location = 'other.html';"},
    {"AFormSentToAnotherPage", "document.getElementById('in').submit();"},
    {"AFileAddress", "location = 'file://' + secret;"},
    {"AnAddressOfTheProgramsScheme", "location = 'based:' + secret;"},
    {"ARefreshToAFile",
     "const refresh = document.createElement('meta'); refresh.httpEquiv = 'refresh';"
     "refresh.content = '0; url=file://' + secret; document.head.appendChild(refresh);"},
};

void PrintTo(const ScriptNavigation &navigation, std::ostream *out)
{
    casenames::Print(out, navigation.name);
}

// A page in a real pane with links out of the pane and to another local page, forms, a frame, and the
// path of a private file; it counts the navigations it starts (`started`) and those of its frame.
class ScriptedPage : public testing::Test {
protected:
    void SetUp() override
    {
        const QString secret = folder.write("private/secret.txt", "s3cr3t");
        const QString page = folder.write(
            "site/page.html",
            "<html><head><title>page</title></head><body><p id=mark>page</p>"
            "<p><a id=web href=\"http://example.invalid/user\">web</a></p>"
            "<p><a id=lure href=\"http://example.invalid/lure\">lure</a></p>"
            "<p><a id=blank href=\"http://example.invalid/blank\" target=\"_blank\">blank</a></p>"
            "<p><a id=local href=\"other.html\">local</a></p>"
            "<form id=out action=\"http://example.invalid/form\"><input name=q value=1></form>"
            "<form id=in action=\"other.html\"><input name=q value=1></form>"
            "<iframe src=\"framed.html\"></iframe>"
            "<script>const secret = '" + secret.toUtf8() + "'; let started = 0, frameStarted = 0;"
            "onbeforeunload = () => { ++started; };"
            "onmessage = (e) => { if (e.data === 'started') ++frameStarted; };</script></body></html>");
        folder.write("site/framed.html", "<html><body><a id=out href=\"http://example.invalid/framed\">out</a><script>"
                                         "onbeforeunload = () => parent.postMessage('started', '*');"
                                         "onmessage = () => document.getElementById('out').click();"
                                         "</script></body></html>");
        other = folder.write("site/other.html", "<html><body><p id=mark>other</p></body></html>");
        pane.reset(pages::CreatePagePane(nullptr));
        ASSERT_TRUE(IsEnginePane(pane.get()));
        pane->resize(500, 500);
        pane->show();
        pane->LoadDocument(page);
        view = EngineView(pane.get());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(WaitForPage(*view)) << EngineLoadedNothing;
    }

    // The user clicks the outer link "web": the shell gets that address and nothing else, and the pane
    // goes on showing the page. Then the user clicks the local link, and the pane shows that page, the only
    // page it loaded since `requests` began.
    void ExpectOnlyTheUsersLinks(const RequestRecorder &requests)
    {
        ASSERT_TRUE(ClickElement(*view, "web"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.opened.isEmpty(); }, 20000)) << "the user's link never came";
        EXPECT_EQ(shell.opened, QStringList{"http://example.invalid/user"}) << "only the user's click reaches the shell";
        EXPECT_EQ(RunScript(*view, "document.getElementById('mark').textContent").toString(), "page");

        ASSERT_TRUE(ClickElement(*view, "local"));
        ASSERT_TRUE(WaitForPage(*view));
        EXPECT_EQ(RunScript(*view, "document.getElementById('mark').textContent").toString(), "other");
        ASSERT_EQ(requests.urls.size(), 1) << "the pane loaded only the page of the user's local link";
        EXPECT_EQ(requests.urls[0].path(), other);
        EXPECT_EQ(shell.opened.size(), 1);
    }

    TempFolder folder;
    QString other;
    ShellRecorder shell;
    std::unique_ptr<pages::PagePane> pane;
    QWidget *view = nullptr;
};

class ScriptNavigationInAPane : public ScriptedPage, public testing::WithParamInterface<ScriptNavigation> {};

// The page does it by itself: nothing reaches the desktop's opener and the pane goes on showing the page;
// the user's own clicks afterwards still do what they did.
TEST_P(ScriptNavigationInAPane, ReachesNeitherTheDesktopNorThePane)
{
    const RequestRecorder requests(*view);
    RunScript(*view, QString::fromUtf8(GetParam().script) + "; 0");
    ASSERT_TRUE(WaitForScript(*view, QString::fromUtf8(GetParam().sent))) << "the page started nothing";
    ExpectOnlyTheUsersLinks(requests);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptNavigationInAPane, testing::ValuesIn(ScriptNavigations),
                         casenames::Named(&ScriptNavigation::name));

// A key that follows no link (a letter, the program's own keys) lets no click of the page's through; Enter
// on the link that has the focus is the user's, as a click is.
TEST_F(ScriptedPage, OnlyTheUsersClickOrEnterOnALinkFollowsIt)
{
    QWidget *input = view->focusProxy();
    ASSERT_NE(input, nullptr);
    {
        const RequestRecorder requests(*view);
        int clicked = 0;
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_F12}) {
            QTest::keyClick(input, key);
            RunScript(*view, "document.getElementById('lure').click(); 0");
            ASSERT_TRUE(WaitForScript(*view, QStringLiteral("started >= %1").arg(++clicked)));
        }
        QTest::keyClick(input, Qt::Key_R, Qt::ControlModifier);
        ExpectOnlyTheUsersLinks(requests);
    }

    pane->LoadDocument(folder.path("site/page.html"));
    ASSERT_TRUE(WaitForPage(*view));
    shell.opened.clear();
    RunScript(*view, "document.getElementById('web').focus(); 0");
    // The engine's input widget is made anew with the page's process.
    input = view->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.opened.isEmpty(); }, 20000));
    EXPECT_EQ(shell.opened, QStringList{"http://example.invalid/user"});
}

// A web server of the test's own on this machine: "/dir" sends the browser on to "/dir/", which is a page.
class RedirectingServer {
public:
    RedirectingServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = server_.nextPendingConnection())
                QObject::connect(client, &QTcpSocket::readyRead, client, [client] { Answer(*client); });
        });
    }

    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    static void Answer(QTcpSocket &client)
    {
        if (!client.canReadLine())
            return;
        const QByteArray path = client.readLine().split(' ').value(1);
        const QByteArray body = "<html><body><p id=mark>dir</p></body></html>";
        client.write(path == "/dir" ? QByteArray("HTTP/1.1 301 Moved\r\nLocation: /dir/\r\nContent-Length: 0\r\n")
                                    : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                          QByteArray::number(body.size()) + "\r\n");
        client.write("Connection: close\r\n\r\n" + (path == "/dir" ? QByteArray() : body));
        client.disconnectFromHost();
    }

    QTcpServer server_;
};

// A page that the window shows from an address (a preview that the settings map to a web server) follows
// its server's redirect, as a browser does; only a local page leads nowhere by itself.
TEST(AddressInAPane, FollowsItsServersRedirect)
{
    const RedirectingServer server;
    const std::unique_ptr<pages::PagePane> pane(pages::CreatePagePane(nullptr));
    ASSERT_TRUE(IsEnginePane(pane.get()));
    pane->resize(300, 200);
    pane->show();
    pane->LoadURL(server.address("/dir"));
    QWidget *view = EngineView(pane.get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitForPage(*view)) << EngineLoadedNothing;
    EXPECT_EQ(RunScript(*view, "location.href").toString(), server.address("/dir/"));
    EXPECT_EQ(RunScript(*view, "document.getElementById('mark').textContent").toString(), "dir");
}

} // namespace
