// Opens a 100 MB Windows-1251 HTML page black box, as a user does, beside geany: each run starts the real
// program with the page on its command line and times it until its main window shows the page and answers
// a message, waits until the process rests and takes the processor time of the whole process (every thread,
// ended ones too) and its peak memory, then presses Ctrl+End in the window and takes the processor time the
// program spends until it is idle again, the end painted. geany is timed the same way, runs taken in turn,
// from its start until a window titled with the page's name is listed; it is told that the page is
// Windows-1251, as it is. The start's own peak is that of a start with a small page. A run in which the
// editor is still busy after WaitUntilIdle's patience gives no figures and fails the benchmark. Both run on a
// desktop of the benchmark's own with a screen of 1280x900, whatever the machine's: geany's peak grows with
// its window.
// Goals: the open at most 0.30 of geany's time, run by run; the peak memory after the open at most 5 % over
// the editor control's floor (the text as UTF-8 and one style byte for each of its bytes) and the start's own
// peak together; the first Ctrl+End at most 0.05 s of processor time.
// Run by hand:
//   build/bench/PageOpenBench [runs] [megabytes] [page ...]
// The page of bench/LargePage.h is always timed; each page named after the megabytes is timed too, such as
// the one that ../shared/bench/make-bigpage.py OUT 100 writes (random Cyrillic words and tags).
// (geany, xwininfo, xdotool, Xvfb and jwm: apt-get install geany x11-utils xdotool xvfb jwm)
#include "bench/BenchDesktop.h"
#include "bench/BlackBox.h"
#include "bench/LargePage.h"
#include "bench/Median.h"
#include "bench/ProgramCopy.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/ProcessStatus.h"
#include "tests/ProgramCopies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int WaitMs = 120000;
constexpr double MiB = 1048576.0;

struct Run {
    // From the start until the window shows the page.
    double seconds = 0;
    // Processor seconds of the whole process, every thread, from the start until it rests after the open.
    double openProcessor = 0;
    // The peak memory, read once the open is over.
    qint64 peakBytes = 0;
    // Processor seconds from Ctrl+End until the program is idle again; negative when not measured.
    double endSeconds = -1;
};

// Presses Ctrl+End in the process's window that shows `pageName` and sets `run.endSeconds` to the processor
// time the key costs it (left as it is when there is no such window or no xdotool); false when the process
// was still busy after the key.
bool TimeCtrlEnd(qint64 processId, const QString &pageName, Run &run)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return true;
    const QByteArray window = ShownWindow(processId, pageName);
    if (window.isEmpty())
        return true;
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(window)});
    const std::optional<double> before = WaitUntilIdle(processId);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End")});
    const std::optional<double> after = WaitUntilIdle(processId);
    if (!before || !after)
        return false;
    run.endSeconds = *after - *before;
    return true;
}

// Starts `program`, waits until `shown` says its window shows the page and then until the process rests;
// with `pageName` given, Ctrl+End is then pressed in that window. Empty when every figure was taken,
// otherwise what went wrong.
QString TimeOpen(const QString &program, const QStringList &arguments, const std::function<bool()> &shown,
                 const QString &pageName, Run &run)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    bool done = false;
    while (!(done = shown()) && timer.elapsed() < WaitMs && process.state() != QProcess::NotRunning)
        QThread::msleep(1);
    run.seconds = timer.nsecsElapsed() / 1e9;
    QString failure;
    if (!done) {
        failure = QStringLiteral("never showed the page");
    } else if (const std::optional<double> rested = WaitUntilIdle(process.processId())) {
        run.openProcessor = *rested;
        run.peakBytes = PeakBytes(process.processId());
        if (!pageName.isEmpty() && !TimeCtrlEnd(process.processId(), pageName, run))
            failure = QStringLiteral("was still busy after Ctrl+End");
    } else {
        failure = QStringLiteral("was still busy with the open");
    }
    EndProcess(process);
    return failure;
}

struct Figures {
    std::vector<double> seconds, processor, peaks, ends;
    void Add(const Run &run)
    {
        seconds.push_back(run.seconds);
        processor.push_back(run.openProcessor);
        peaks.push_back(double(run.peakBytes));
        if (run.endSeconds >= 0)
            ends.push_back(run.endSeconds);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    const qint64 megabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100;

    const BenchDesktop desktop;
    if (!desktop.announce())
        return 1;
    const ProgramCopy scratch;

    QStringList pages = {scratch.filePath(QStringLiteral("big.html"))};
    WriteLargePage(pages.front(), megabytes);
    for (int i = 3; i < argc; ++i) {
        // Each page goes into the scratch folder under a name of its own, so that window titles tell them apart.
        const QString copy = scratch.filePath(QStringLiteral("page%1.html").arg(i - 2));
        QFile::copy(QString::fromLocal8Bit(argv[i]), copy);
        pages.append(copy);
    }
    const QString small = scratch.filePath(QStringLiteral("small.html"));
    {
        QFile out(small);
        out.open(QIODevice::WriteOnly);
        out.write(MakeLargePage(4096));
    }

    const QString geany = QStandardPaths::findExecutable(QStringLiteral("geany"));
    const bool withGeany = !geany.isEmpty();
    const QString geanyConfig = MakeGeanyConfig(scratch.filePath(QStringLiteral("geany")), "WINDOWS-1251");

    bool met = true;
    // A run that gives no figures is reported and fails the benchmark.
    bool failed = false;
    const auto timed = [&failed](int i, const char *editor, const QString &program, const QStringList &arguments,
                              const std::function<bool()> &shown, const QString &pageName, Run &run) {
        const QString failure = TimeOpen(program, arguments, shown, pageName, run);
        if (failure.isEmpty())
            return true;
        std::printf("run %d: %s %s: FAILED, no figures\n", i + 1, editor, qPrintable(failure));
        failed = true;
        return false;
    };

    // The start's own peak: a start with a small page.
    Figures start;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (timed(i, "Vellicor with a small page", scratch.executable(), {small},
                  [&] { return VellicorShows(QStringLiteral("small.html")); }, QString(), run))
            start.Add(run);
    }
    const double startPeak = Median(start.peaks);
    std::printf("start with a small page: %.3f s; its own peak memory %.1f MiB (medians of %zu runs)\n",
                Median(start.seconds), startPeak / MiB, start.seconds.size());

    for (const QString &page : pages) {
        const QString pageName = QFileInfo(page).fileName();
        QFile file(page);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        const qsizetype high = std::count_if(bytes.cbegin(), bytes.cend(), [](char c) { return c & 0x80; });
        const double floor = 2.0 * double(platform::text::AnsiUtf8Length(bytes));

        Figures vellicor, reference;
        std::vector<double> ratios, processorRatios, peakRatios;
        for (int i = 0; i < runs; ++i) {
            Run run;
            if (!timed(i, "Vellicor", scratch.executable(), {page}, [&] { return VellicorShows(pageName); },
                       pageName, run))
                continue;
            vellicor.Add(run);
            if (!withGeany)
                continue;
            Run other;
            if (!timed(i, "geany", geany, GeanyArguments(geanyConfig, page), [&] { return XWindowShows(pageName); },
                       pageName, other))
                continue;
            reference.Add(other);
            ratios.push_back(run.seconds / other.seconds);
            processorRatios.push_back(run.openProcessor / other.openProcessor);
            peakRatios.push_back(double(run.peakBytes) / double(other.peakBytes));
        }
        if (vellicor.seconds.empty())
            return 1;
        const double peak = Median(vellicor.peaks);
        const double peakGoal = 1.05 * (floor + startPeak);
        std::printf("\n%s: %.1f MiB, %.0f %% of its bytes above ASCII; the editor control's floor %.1f MiB; "
                    "medians of %zu runs\n",
                    qPrintable(pageName), bytes.size() / MiB, 100.0 * double(high) / double(bytes.size()),
                    floor / MiB, vellicor.seconds.size());
        std::printf("  Vellicor: start to the page shown %.3f s; processor time of the open %.3f s; peak memory "
                    "after the open %.1f MiB (goal <= 1.05 x (%.1f + %.1f) = %.1f MiB)\n",
                    Median(vellicor.seconds), Median(vellicor.processor), peak / MiB, floor / MiB, startPeak / MiB,
                    peakGoal / MiB);
        met = met && peak <= peakGoal;
        if (!vellicor.ends.empty()) {
            std::printf("  Vellicor: first Ctrl+End to the painted end, processor time %.3f s (goal <= 0.05 s)\n",
                        Median(vellicor.ends));
            met = met && Median(vellicor.ends) <= 0.05;
        } else {
            std::printf("  Ctrl+End not timed (xdotool needs to be installed)\n");
        }
        if (reference.seconds.empty()) {
            std::printf("  geany: not timed (it needs to be installed)\n");
            continue;
        }
        std::printf("  geany: start to the page shown %.3f s; processor time of the open %.3f s; peak memory "
                    "%.1f MiB on the screen of %s; first Ctrl+End %.3f s\n",
                    Median(reference.seconds), Median(reference.processor), Median(reference.peaks) / MiB,
                    qPrintable(BenchDesktop::Screen()), Median(reference.ends));
        std::printf("  Vellicor / geany, run by run: start to the page shown %.3f (goal <= 0.30); processor time "
                    "of the open %.3f; peak memory %.3f\n",
                    Median(ratios), Median(processorRatios), Median(peakRatios));
        met = met && Median(ratios) <= 0.30;
    }
    std::printf("\n%s\n", met ? "every goal met" : "a goal is not met");
    if (failed)
        std::printf("a run FAILED: its figures are left out\n");
    return failed ? 1 : 0;
}
