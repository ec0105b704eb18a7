// Scrolls, types and jumps in pages of long lines black box, as a user does, beside geany in the same run:
// minified markup (20 MiB in lines of 230 000 to 255 000 characters, one paragraph over and over, and the
// same of 30 000 varied words and varied tags), one line of 5 MiB of varied words and tags with no line end
// (a minified page, or every line of a page joined) and, for comparison, 20 MiB of short lines. A page of
// long lines begins with one, so that the open lays it out first and the typing at the top goes into it.
// The screen has the benchmark's own size, 1280x900. Each run starts the program with the page, on a
// desktop of its own (Xvfb with a window manager), the editor filling the screen, and takes the processor
// time of the whole process (every thread, ended ones too) for each step until the program is idle again:
// the open (with the window's first paint), Page Down three times from the top, Page Up three times back
// over the same lines, 20 characters typed at the top, Ctrl+End, and then 3 seconds at rest; then F12 shows
// the page in the preview and, once the page says it has been drawn (an alert at its end), F12 goes back to
// the editor, and 3 seconds more at rest. geany is timed the same way but for the preview, which it lacks,
// runs taken in turn, told that the page is Windows-1251, maximised, its side bar and message window
// hidden. A run in which the editor is still busy after a step gives no figures and fails the benchmark;
// after the preview, a program that never comes to rest is timed all the same.
// The desktop has no graphics card: its OpenGL is Mesa's, drawn by the processor.
// Goals: on the page of long lines, Page Down and Page Up at most 2 x geany's processor time; after
// Ctrl+End, and after a preview, next to no processor time at rest on any page.
// Run by hand (as root, with QTWEBENGINE_DISABLE_SANDBOX=1 for the preview):
//   build/bench/LongLinesBench [runs] [earlier program folder]
// With an earlier build's program folder named, that build is timed too, in the same runs.
// (geany, xdotool, Xvfb and jwm: apt-get install geany xdotool xvfb jwm)
#include "bench/BenchDesktop.h"
#include "bench/BlackBox.h"
#include "bench/LargePage.h"
#include "bench/Median.h"
#include "bench/ProgramCopy.h"
#include "tests/ManagedDisplay.h"
#include "tests/ProcessStatus.h"
#include "tests/ProgramCopies.h"
#include "tests/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr double MiB = 1048576.0;
constexpr int RestMs = 3000;

// The steps timed, in the order they are taken.
const char *const Steps[] = {"window shown, s (wall clock)", "open, processor s", "peak memory, MiB",
                             "3 x Page Down, processor s", "3 x Page Up, processor s",
                             "20 characters typed, processor s", "Ctrl+End, processor s", "3 s at rest, processor s",
                             "3 s at rest after a preview, processor s"};
constexpr int StepCount = std::size(Steps);
enum Step { Shown, Open, Peak, PageDown, PageUp, Typing, End, Rest, RestAfterPreview };

// What the page says in the preview once it has been drawn twice, after all of it has loaded.
const QByteArray ShownScript = "<script>requestAnimationFrame(() => requestAnimationFrame(() => alert('shown')));</script>\n";

// Each step's figures, run by run.
using Figures = std::vector<std::vector<double>>;

struct Editor {
    QString name;
    QString program;
    std::function<QStringList(const QString &page)> arguments;
    std::function<bool(const QString &pageName)> shown;
    // Whether F12 shows the page in a preview.
    bool previews = false;
    Figures figures = Figures(StepCount);
};

// How long a step may keep an editor busy: geany spends seconds on each key typed in a line of megabytes.
constexpr int StepPatienceMs = 180000;

// Processor seconds that `keys` cost the process until it is idle again, from `before`; updates `before`.
// Nothing when the process was still busy after StepPatienceMs: a run that never rests has no figure to
// give.
std::optional<double> Cost(qint64 processId, double &before, const QStringList &xdotool)
{
    Xdotool(xdotool);
    const std::optional<double> after = WaitUntilIdle(processId, StepPatienceMs);
    if (!after)
        return std::nullopt;
    const double cost = *after - before;
    before = *after;
    return cost;
}

// Shows the page in the program's preview with F12 and, once the page's message says it is drawn and has
// been answered, goes back to the editor with F12; empty when it did, otherwise what went wrong.
QString PreviewAndBack(qint64 processId, const QString &pageName)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("F12")});
    const QByteArray box = ShownWindow(processId, QStringLiteral("Сообщение страницы ") + pageName, 120000);
    if (box.isEmpty())
        return QStringLiteral("never showed the preview");
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(box), QStringLiteral("key"),
             QStringLiteral("Return")});
    Xdotool({QStringLiteral("key"), QStringLiteral("F12")});
    return {};
}

// One run of `editor` on `page`: empty when every step was timed, otherwise what went wrong.
QString TimeRun(Editor &editor, const QString &page, const QString &pageName)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(editor.program, editor.arguments(page));
    bool shown = false;
    while (!(shown = editor.shown(pageName)) && clock.elapsed() < 120000 && process.state() != QProcess::NotRunning)
        QThread::msleep(1);
    if (!shown) {
        EndProcess(process);
        return QStringLiteral("never showed the page");
    }
    const double shownSeconds = clock.nsecsElapsed() / 1e9;
    const qint64 id = process.processId();
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(ShownWindow(id, pageName))});
    const std::optional<double> opened = WaitUntilIdle(id);
    if (!opened) {
        EndProcess(process);
        return QStringLiteral("was still busy with the open");
    }
    double before = *opened;
    std::vector<double> run(StepCount);
    run[Shown] = shownSeconds;
    run[Open] = before;
    run[Peak] = PeakBytes(id) / MiB;
    const QString delay = QStringLiteral("100");
    struct Keys {
        // The step whose figure the keys give; none for the keys that only set the scene.
        std::optional<Step> step;
        const char *name;
        QStringList xdotool;
    };
    const Keys keys[] = {
        {std::nullopt, "Ctrl+Home", {QStringLiteral("key"), QStringLiteral("ctrl+Home")}},
        {PageDown, "Page Down",
         {QStringLiteral("key"), QStringLiteral("--delay"), delay, QStringLiteral("Next"), QStringLiteral("Next"),
          QStringLiteral("Next")}},
        {PageUp, "Page Up",
         {QStringLiteral("key"), QStringLiteral("--delay"), delay, QStringLiteral("Prior"), QStringLiteral("Prior"),
          QStringLiteral("Prior")}},
        {std::nullopt, "Ctrl+Home", {QStringLiteral("key"), QStringLiteral("ctrl+Home")}},
        {Typing, "the typing",
         {QStringLiteral("type"), QStringLiteral("--delay"), delay, QStringLiteral("abcdefghijklmnopqrst")}},
        {End, "Ctrl+End", {QStringLiteral("key"), QStringLiteral("ctrl+End")}},
    };
    for (const Keys &step : keys) {
        const std::optional<double> cost = Cost(id, before, step.xdotool);
        if (!cost) {
            EndProcess(process);
            return QStringLiteral("was still busy after %1").arg(QLatin1String(step.name));
        }
        if (step.step)
            run[*step.step] = *cost;
    }
    QThread::msleep(RestMs);
    run[Rest] = ProcessorSeconds(id) - before;
    if (editor.previews) {
        if (const QString failure = PreviewAndBack(id, pageName); !failure.isEmpty()) {
            EndProcess(process);
            return failure;
        }
        // What a program that never comes to rest after the preview spends is the figure sought: it is
        // timed all the same, once WaitUntilIdle's patience is over.
        const std::optional<double> back = WaitUntilIdle(id);
        if (!back)
            std::printf("%s did not come to rest after the preview of %s; its rest is timed from 20 s after\n",
                        qPrintable(editor.name), qPrintable(pageName));
        const double from = back ? *back : ProcessorSeconds(id);
        QThread::msleep(RestMs);
        const double after = ProcessorSeconds(id);
        if (from < 0 || after < 0) {
            EndProcess(process);
            return QStringLiteral("ended after the preview");
        }
        run[RestAfterPreview] = after - from;
    }
    EndProcess(process);
    for (int step = 0; step < StepCount; ++step)
        if (step != RestAfterPreview || editor.previews)
            editor.figures[step].push_back(run[step]);
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    const QString earlier = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const BenchDesktop desktop;
    if (!desktop.announce())
        return 1;

    const ProgramCopy scratch;
    // The document window fills the frame, and the frame the screen, as geany's window does.
    const QByteArray settings = "[start_program]\r\ndialog_new=False\r\ndialog_open=False\r\ndialog_advice=False\r\n"
                                "[position]\r\nedit_maxform=True\r\nform_maxsize=True\r\n";
    std::vector<Editor> editors;
    const auto vellicor = [&](const QString &name, const QString &folder) {
        QFile ini(folder + QStringLiteral("/setting.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(settings);
        editors.push_back({name, folder + QStringLiteral("/Vellicor"), [](const QString &page) { return QStringList{page}; },
                           [](const QString &pageName) { return VellicorShows(pageName); }, true});
    };
    vellicor(QStringLiteral("Vellicor"), scratch.folder());
    if (!earlier.isEmpty()) {
        const QString copy = scratch.filePath(QStringLiteral("earlier"));
        TempFolder::CopyTree(earlier, copy);
        vellicor(QStringLiteral("earlier"), copy);
    }
    const QString geany = QStandardPaths::findExecutable(QStringLiteral("geany"));
    if (!geany.isEmpty()) {
        const QString config = MakeGeanyConfig(scratch.filePath(QStringLiteral("geany")));
        QFile conf(config + QStringLiteral("/geany.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("[geany]\npref_editor_default_open_encoding=WINDOWS-1251\nsidebar_visible=false\n"
                                  "msgwindow_visible=false\ngeometry=0;0;%1;%2;1;\n")
                       .arg(ManagedDisplay::ScreenSize.width())
                       .arg(ManagedDisplay::ScreenSize.height())
                       .toLatin1());
        conf.close();
        editors.push_back({QStringLiteral("geany"), geany,
                           [config](const QString &page) { return GeanyArguments(config, page); },
                           [](const QString &pageName) { return XWindowShows(pageName); }});
    }

    struct Page {
        const char *name;
        const char *what;
        QByteArray bytes;
        // Scrolling is held to the goal beside geany.
        bool longLines;
    };
    const Page pages[] = {
        {"long.html", "20 MiB of minified markup, lines of 230 000 to 255 000 characters",
         MakeLargePage(20 << 20, PageLines::Long), true},
        {"words.html", "20 MiB of minified markup of 30 000 words and varied tags, lines of about 240 000 characters",
         MakeVariedPage(20 << 20, PageLines::Long), true},
        {"single.html", "5 MiB of varied words and tags on one line, no line end",
         MakeVariedPage(5 << 20, PageLines::Single), false},
        {"short.html", "20 MiB of short lines", MakeLargePage(20 << 20, PageLines::Short), false},
    };
    // Processor time at rest that counts as none: a caret's blinks.
    constexpr double RestGoalSeconds = 0.05;
    bool met = true;
    // A run that gives no figures fails the benchmark.
    bool failed = false;
    for (const Page &page : pages) {
        const QString path = scratch.filePath(QString::fromLatin1(page.name));
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(page.bytes + ShownScript);
        out.close();
        for (Editor &editor : editors)
            editor.figures = Figures(StepCount);
        for (int i = 0; i < runs; ++i)
            for (Editor &editor : editors) {
                const QString failure = TimeRun(editor, path, QString::fromLatin1(page.name));
                if (!failure.isEmpty()) {
                    std::printf("run %d: %s %s on %s: FAILED, no figures\n", i + 1, qPrintable(editor.name),
                                qPrintable(failure), page.name);
                    failed = true;
                }
            }

        std::printf("\n%s: %s; medians of %d runs\n  %-42s", page.name, page.what, runs, "");
        for (const Editor &editor : editors)
            std::printf("%12s", qPrintable(editor.name));
        if (!geany.isEmpty())
            std::printf("%18s", "Vellicor / geany");
        std::printf("\n");
        for (int step = 0; step < StepCount; ++step) {
            std::printf("  %-42s", Steps[step]);
            for (const Editor &editor : editors) {
                if (editor.figures[step].empty())
                    std::printf("%12s", "-");
                else
                    std::printf("%12.3f", Median(editor.figures[step]));
            }
            const double own = Median(editors.front().figures[step]);
            if (!geany.isEmpty()) {
                const double reference = Median(editors.back().figures[step]);
                if (reference > 0)
                    std::printf("%18.2f", own / reference);
                if (page.longLines && (step == PageDown || step == PageUp))
                    met = met && own <= 2 * reference;
            }
            if (step == Rest || step == RestAfterPreview)
                met = met && own <= RestGoalSeconds;
            std::printf("\n");
        }
    }
    if (geany.isEmpty())
        std::printf("\ngeany: not timed (it needs to be installed)\n");
    std::printf("\n%s\n", met ? "every goal met" : "a goal is not met");
    if (failed)
        std::printf("a run FAILED: its figures are left out\n");
    return failed ? 1 : 0;
}
