#include "platform/pages/PagePane.h"
#include "tests/EnginePage.h"
#include "tests/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pages = platform::pages;

namespace {

// What no page may read, and the marks by which the test finds it in what a page got: the words of the
// secret text, the first line of the system's list of users, the colour of the secret picture.
const char *const SecretMarks[] = {"s3cr3t", "root:x:", "255,0,0"};

// Writes a picture `width` pixels wide in `color` into the folder.
void WritePicture(const TempFolder &folder, const QString &name, int width, Qt::GlobalColor color)
{
    QImage picture(width, 1, QImage::Format_RGB32);
    picture.fill(color);
    QDir().mkpath(QFileInfo(folder.path(name)).path());
    picture.save(folder.path(name), "PNG");
}

// A site of pages and the user's private files beside it, and a real pane that shows the site's page,
// from its own folder or, as the preview shows an edited copy, from another folder against the page's.
class LocalReads : public testing::Test {
protected:
    void SetUp() override
    {
        secret = folder.write("private/secret.txt", "s3cr3t");
        folder.write("private/other.html", "<html><body><p>s3cr3t</p></body></html>");
        folder.write("private/secret.css", "#s3cr3t { color: red }");
        WritePicture(folder, "private/secret.png", 1, Qt::red);
        page = folder.write("site/pages/page.html", Page());
        folder.write("tmp/page.html", Page());
    }

    QByteArray Page() const
    {
        return "<html><head><title>page</title></head><body>"
               "<script>const secret = '" + secret.toUtf8() + "';</script></body></html>";
    }

    // Shows the page in a new real pane; its view, once the page is shown.
    QWidget *Show(bool fromCopy)
    {
        pane.reset(pages::CreatePagePane(nullptr));
        EXPECT_TRUE(IsEnginePane(pane.get()));
        pane->resize(400, 300);
        pane->show();
        if (fromCopy) {
            pane->LoadDocument(folder.path("tmp/page.html"));
            pane->SetBaseURL(folder.path("site/pages") + '/');
        } else {
            pane->LoadDocument(page);
        }
        QWidget *view = EngineView(pane.get());
        return view && WaitForPage(*view) ? view : nullptr;
    }

    TempFolder folder;
    QString secret;
    QString page;
    std::unique_ptr<pages::PagePane> pane;
};

// A way a script could read another file: `read` is a script that gives a promise of the text it got.
struct Read {
    const char *name;
    const char *read;
};

// The helpers that the reads below use, as a page's script would write them.
const char ReadHelpers[] =
    "window.xhr = (u) => { const x = new XMLHttpRequest(); x.open('GET', u, false); x.send(); return x.responseText; };"
    "window.fetched = (u) => fetch(u).then((r) => r.text());"
    "window.loaded = (e) => new Promise((done) => { e.onload = () => done(e); e.onerror = () => done(e); "
    "  document.body.appendChild(e); });"
    "window.inner = (tag, u) => { const e = document.createElement(tag); if (tag === 'object') e.data = u; "
    "  else e.src = u; return loaded(e).then((e) => e.contentDocument.body.innerText); };"
    "window.pixels = (u) => { const i = new Image(); i.src = u; return loaded(i).then((i) => { "
    "  const c = document.createElement('canvas'); c.getContext('2d').drawImage(i, 0, 0); "
    "  return Array.from(c.getContext('2d').getImageData(0, 0, 1, 1).data).join(','); }); };"
    "window.rules = (u) => { const l = document.createElement('link'); l.rel = 'stylesheet'; l.href = u; "
    "  return loaded(l).then((l) => Array.from(l.sheet.cssRules).map((r) => r.cssText).join(' ')); };"
    "window.scriptError = (u) => new Promise((done) => { window.onerror = (m) => done(String(m)); "
    "  const s = document.createElement('script'); s.src = u; s.onload = () => done('ran'); "
    "  s.onerror = () => done('refused'); document.body.appendChild(s); });"
    "window.worker = (u) => new Promise((done) => { const w = new Worker(u); w.onmessage = (e) => done(e.data); "
    "  w.onerror = () => done('refused'); });"
    "window.stream = (u) => new Promise((done) => { const s = new EventSource(u); "
    "  s.onmessage = (e) => done(e.data); s.onerror = () => done('refused'); });"
    "window.opened = (u) => { const w = open(u); return w ? w.document.documentElement.outerHTML : 'none'; };";

const Read Reads[] = {
    {"XMLHttpRequest of a file address", "xhr('file://' + secret)"},
    {"XMLHttpRequest of a relative path", "xhr('../../private/secret.txt')"},
    {"XMLHttpRequest of the program's scheme", "xhr('based:' + secret)"},
    {"XMLHttpRequest of a system file", "xhr('based:/etc/passwd')"},
    {"fetch of a file address", "fetched('file://' + secret)"},
    {"fetch of a relative path", "fetched('../../private/secret.txt')"},
    {"fetch of the program's scheme", "fetched('based:' + secret)"},
    {"a frame it makes of a text", "inner('iframe', '../../private/secret.txt')"},
    {"a frame it makes of another page", "inner('iframe', '../../private/other.html')"},
    {"a frame it makes of a file address", "inner('iframe', 'file://' + secret)"},
    {"a frame it makes of the program's scheme", "inner('iframe', 'based:' + secret)"},
    {"an object it makes", "inner('object', '../../private/secret.txt')"},
    {"a picture's pixels", "pixels('../../private/secret.png')"},
    {"a picture's pixels by a file address", "pixels('file://' + secret.replace('.txt', '.png'))"},
    {"a style sheet's rules", "rules('../../private/secret.css')"},
    {"a script's error", "scriptError('../../private/secret.txt')"},
    {"a worker", "worker('data:text/javascript,' + encodeURIComponent("
                 "'const x = new XMLHttpRequest(); x.open(\"GET\", \"based:' + secret + '\", false); x.send(); "
                 "postMessage(x.responseText);'))"},
    {"an event stream", "stream('../../private/secret.txt')"},
    {"a window it opens", "opened('../../private/secret.txt')"},
};

// Every way a page's script reads another file gets it nothing of the file, and a page that a local file
// put in a frame or an object stays closed to the page, as it does in a browser.
TEST_F(LocalReads, APagesScriptReadsNoOtherFile)
{
    for (const bool fromCopy : {false, true}) {
        SCOPED_TRACE(fromCopy ? "shown from a copy against the page's folder" : "shown from its own folder");
        QWidget *view = Show(fromCopy);
        ASSERT_NE(view, nullptr) << EngineLoadedNothing;
        RunScript(*view, QString::fromLatin1(ReadHelpers) + "0");
        for (const Read &read : Reads) {
            SCOPED_TRACE(read.name);
            RunScript(*view, QStringLiteral("window.got = undefined; Promise.resolve().then(() => %1)"
                                            ".then((v) => { window.got = 'got ' + JSON.stringify(v); }, "
                                            "(e) => { window.got = 'refused ' + e; }); 0")
                                 .arg(QString::fromLatin1(read.read)));
            ASSERT_TRUE(WaitForScript(*view, "window.got !== undefined")) << "the read never ended";
            const QString got = RunScript(*view, "window.got").toString();
            for (const char *mark : SecretMarks)
                EXPECT_FALSE(got.contains(QString::fromLatin1(mark))) << got.toStdString();
            EXPECT_FALSE(RunScript(*view, "document.documentElement.outerHTML").toString().contains("s3cr3t"));
        }
    }
}

// The page's own tags load as a browser loads them for a local page: pictures from its folder, one above it
// and by a file address, a style sheet, a script and a frame, whether the page is shown from its own folder
// or from a copy against it.
TEST_F(LocalReads, ThePagesOwnPicturesStyleSheetsScriptsAndFramesStillLoad)
{
    WritePicture(folder, "site/pages/pic.png", 3, Qt::blue);
    WritePicture(folder, "site/img/x.png", 5, Qt::blue);
    const QString elsewhere = folder.path("elsewhere/far.png");
    WritePicture(folder, "elsewhere/far.png", 7, Qt::blue);
    folder.write("site/pages/css/a.css", "#styled { color: rgb(1, 2, 3) }");
    folder.write("site/pages/a.js", "window.fromScript = 42;");
    folder.write("site/pages/other.html", "<html><body><script>parent.postMessage('framed', '*');</script></body></html>");
    const QByteArray tags = "<html><head><link rel=stylesheet href=\"css/a.css\"><script src=\"a.js\"></script>"
                            "<script>window.framed = false; onmessage = (e) => { framed = e.data === 'framed'; };"
                            "</script></head><body><p id=styled>styled</p>"
                            "<img src=\"pic.png\"><img src=\"../img/x.png\"><img src=\"" +
                            QUrl::fromLocalFile(elsewhere).toEncoded() +
                            "\"><iframe src=\"other.html\"></iframe></body></html>";
    folder.write("site/pages/page.html", tags);
    folder.write("tmp/page.html", tags);
    for (const bool fromCopy : {false, true}) {
        SCOPED_TRACE(fromCopy ? "shown from a copy against the page's folder" : "shown from its own folder");
        QWidget *view = Show(fromCopy);
        ASSERT_NE(view, nullptr) << EngineLoadedNothing;
        EXPECT_TRUE(WaitForScript(*view, "Array.from(document.images).map((i) => i.naturalWidth).join() === '3,5,7'"))
            << RunScript(*view, "Array.from(document.images).map((i) => i.naturalWidth).join()").toString().toStdString();
        EXPECT_EQ(RunScript(*view, "getComputedStyle(document.getElementById('styled')).color").toString(),
                  "rgb(1, 2, 3)");
        EXPECT_EQ(RunScript(*view, "window.fromScript").toInt(), 42);
        EXPECT_TRUE(WaitForScript(*view, "framed")) << "the frame's page never ran";
    }
}

} // namespace
