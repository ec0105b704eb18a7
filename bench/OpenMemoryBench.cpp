// The peak memory of a document opened and shown, for the contents the README's figures name: plain
// Cyrillic text (about two bytes of UTF-8 a character) and "€" (three, the most that a byte of a
// single-byte page takes). Each case runs in a process of its own, so that none counts in another's
// figures, and prints the process's peak, what the case added to it (also per byte of the file), the
// seconds until the editor had shown its top and then its end (Ctrl+End), each painted, and the seconds
// that one key typed at the end then takes.
//   open:CONTENT:SHAPE  the open, as the command line's: the largest file that opens, of short lines
//                       (short); the longest line that opens, alone (line); that line heading a file of
//                       the largest size (both).
//   line:CONTENT:MIB    one line of that many MiB put straight into a new document's editor, past the
//                       longest that opens too: what the control's layout of a line costs as it grows.
//   join:CONTENT:MIB    Join Lines on the whole of an opened file of that many MiB of short lines.
//   paste:CONTENT:MIB   that many MiB of the largest file of short lines copied and pasted at its end.
// Run by hand: build/bench/OpenMemoryBench [case...]; without a case, the open and line cases run.
#include "app/documents/frmContent.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileLimit.h"
#include "app/documents/mdlFileOpen.h"
#include "app/mainwindow/frmMain.h"
#include "bench/InProcessProgram.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/editor/Editor.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/ProcessStatus.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

#include <cstdio>

namespace {

constexpr qint64 MiB = 1024 * 1024;

// A line of the content, `length` bytes long, without its line end.
QByteArray Line(const QByteArray &content, qint64 length)
{
    const QByteArray unit = content == "euro" ? QByteArray("\x88")
                                              : platform::text::StringToAnsi(QStringLiteral(
                                                    "Съешь же ещё этих мягких французских булок, да выпей чаю. "));
    return unit.repeated(length / unit.size() + 1).left(length);
}

// Hands the file's bytes to `take` a MiB at a time, never held whole: a line of `line` bytes (none when 0),
// then lines of 100 bytes and CR LF up to `size` bytes in all.
void Produce(const QByteArray &content, qint64 line, qint64 size, const std::function<void(QByteArrayView)> &take)
{
    const QByteArray block = Line(content, MiB);
    for (qint64 at = 0; at < line; at += MiB)
        take(QByteArrayView(block).first(std::min(MiB, line - at)));
    QByteArray shortLines;
    for (const QByteArray one = "\r\n" + Line(content, 100); shortLines.size() < MiB;)
        shortLines += one;
    for (qint64 at = line; at < size; at += shortLines.size())
        take(QByteArrayView(shortLines).first(std::min(shortLines.size(), size - at)));
}

// Resets the peak to the present resident size, so that the next peak is the open's own.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Paints the editor's screen, then presses Ctrl+End and paints again, as the user sees the text.
void Show(platform::editor::Editor &editor)
{
    QsciScintilla *control = editor.Control();
    control->viewport()->repaint();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(control, &release);
    control->viewport()->repaint();
    QApplication::processEvents();
}

// Writes a file of the content: a line of `line` bytes (none when 0), then short lines, `size` bytes in all.
QString WriteFile(const QTemporaryDir &files, const QByteArray &content, qint64 line, qint64 size)
{
    const QString path = files.filePath(QStringLiteral("big.html"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    Produce(content, line, size, [&](QByteArrayView bytes) { out.write(bytes.constData(), bytes.size()); });
    return path;
}

platform::editor::Editor &LastEditor()
{
    return *mdlFile::Documents[mdlFile::DocumentCount()]->txtContent;
}

// One case, in this process.
int Measure(const QString &name)
{
    const QStringList parts = name.split(u':');
    const QString kind = parts.value(0);
    const QByteArray content = parts.value(1).toLatin1();
    const InProcessProgram program(QSize(1000, 700));
    // A refusal is printed, never waited on.
    QString refusal;
    platform::dialogs::SetMessageBoxHook([&](const platform::dialogs::MessageBoxCall &call) {
        refusal = call.prompt.section(u'\n', 1).simplified();
        return int(platform::dialogs::vbOK);
    });
    QTemporaryDir files;
    const qint64 self = QCoreApplication::applicationPid();
    qint64 size = parts.value(2).toLongLong() * MiB;
    if (kind == u"open") {
        const qint64 line = parts.value(2) == u"short" ? 0 : mdlFile::MaxOpenLineLength;
        size = parts.value(2) == u"line" ? line : mdlFile::MaxOpenFileSize;
    } else if (kind == u"paste") {
        size = mdlFile::MaxOpenFileSize;
    }
    const QString path =
        kind == u"line" ? QString()
                        : WriteFile(files, content, kind == u"open" && parts.value(2) != u"short"
                                                         ? mdlFile::MaxOpenLineLength : 0, size);
    if (kind == u"join" || kind == u"paste") {
        if (!mdlFile::OpenDocumentFile(path, QStringLiteral("big.html"), 0, 0))
            return 1;
        Show(LastEditor());
    } else if (kind == u"line") {
        mdlFile::NewDocumentEmpty(QStringLiteral("new"), QStringLiteral("html"),
                                  mdlFile::GetTypeLanguage(QStringLiteral("html")), false);
    }
    const qint64 before = StatusBytes(self, "VmRSS:");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    if (kind == u"open") {
        mdlFile::OpenDocumentFile(path, QStringLiteral("big.html"), 0, 0);
    } else if (kind == u"line") {
        const qint64 utf8 = content == "euro" ? 3 * size : platform::text::AnsiUtf8Length(Line(content, size));
        LastEditor().ReadText(utf8, [&](const platform::editor::Editor::SliceSink &sink) {
            Produce(content, size, size, sink);
            return true;
        });
    } else if (kind == u"join") {
        LastEditor().SetSel({0, 0, 1 << 30, 0});
        forms::frmMain->mnuView_Line_Join->trigger();
    } else if (kind == u"paste") {
        // Lines of 100 characters and CR LF.
        LastEditor().SetSel({0, 0, int(parts.value(2).toLongLong() * MiB / 102), 0});
        frmContent &document = *mdlFile::Documents[mdlFile::DocumentCount()];
        document.ClipboardCopy();
        LastEditor().ExecuteCmd(platform::editor::CmdDocumentEnd);
        document.ClipboardPaste();
    }
    if (!refusal.isEmpty()) {
        const qint64 peak = PeakBytes(self);
        std::printf("%-24s %10.1f %10.1f  refused in %.1f s: %s\n", qPrintable(name), peak / double(MiB),
                    (peak - before) / double(MiB), timer.nsecsElapsed() / 1e9, qPrintable(refusal));
        return 0;
    }
    if (mdlFile::DocumentCount() == 0) {
        std::printf("%-24s not opened\n", qPrintable(name));
        return 1;
    }
    Show(LastEditor());
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 peak = PeakBytes(self);
    // A key typed at the end lays the last line out again.
    QsciScintilla *control = LastEditor().Control();
    timer.restart();
    control->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
    control->viewport()->repaint();
    const double keySeconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-24s %10.1f %10.1f %9.2f %8.1f %8.2f\n", qPrintable(name), peak / double(MiB),
                (peak - before) / double(MiB), double(peak - before) / double(size), seconds, keySeconds);
    std::fflush(stdout);
    return 0;
}

QStringList DefaultCases()
{
    const qint64 longest = mdlFile::MaxOpenLineLength / MiB;
    QStringList cases;
    for (const char *content : {"cyrillic", "euro"}) {
        for (const char *shape : {"short", "line", "both"})
            cases << QStringLiteral("open:%1:%2").arg(content, shape);
        for (qint64 length = 1; length <= 4 * longest; length *= 2)
            cases << QStringLiteral("line:%1:%2").arg(content).arg(length);
    }
    return cases;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marrowin Vellicor"));
    QStringList cases = app.arguments().mid(1);
    if (cases.size() == 1 && qEnvironmentVariableIsSet("OPEN_MEMORY_CASE"))
        return Measure(cases[0]);
    if (cases.isEmpty())
        cases = DefaultCases();
    std::printf("%-24s %10s %10s %9s %8s %8s\n", "case", "peak MiB", "added MiB", "per byte", "shown s",
                "a key s");
    std::fflush(stdout);
    bool failed = false;
    for (const QString &name : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OPEN_MEMORY_CASE"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {name});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("%-24s FAILED (%s)\n", qPrintable(name),
                        child.exitStatus() == QProcess::NormalExit ? "not opened" : "the process ended");
            std::fflush(stdout);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
