#pragma once

#include "tests/TempFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QThread>

// An X display of its own (Xvfb) with a window manager on it (jwm, focus by click, or openbox as it comes),
// so that a copy of the program started on it gets the activation, the focus and the stacking a user's
// desktop gives it; and the user's keys, pressed on the X server's keyboard (xdotool), which reach whatever
// window the window manager has given the focus. Both programs end with the object.
class ManagedDisplay {
public:
    enum class Manager { Jwm, Openbox };

    // The screen's size: the same on every machine, since what a window costs to show grows with it.
    static constexpr QSize ScreenSize{1280, 900};

    explicit ManagedDisplay(Manager manager = Manager::Jwm)
    {
        // The server picks a free display and names it on its standard output once it takes clients.
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"),
                                               QStringLiteral("%1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height()),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Each waits for what comes unless its program ends first; the deadlines only bound a hang, well past
        // what a machine busy with other work takes.
        const QDeadlineTimer serverUp(StartMs);
        while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && !serverUp.hasExpired())
            server_.waitForReadyRead(100);
        const QByteArray number = server_.readLine().trimmed();
        if (number.isEmpty()) {
            problem = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        display_ = u':' + QString::fromLatin1(number);

        manager_.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
        QString program;
        QStringList arguments;
        if (manager == Manager::Openbox) {
            // As it comes, but without the animation of minimizing and restoring: it moves a window over
            // the screen after the window has painted itself, and this server keeps nothing of what it hid.
            QFile shipped(QStringLiteral("/etc/xdg/openbox/rc.xml"));
            shipped.open(QIODevice::ReadOnly);
            const QString config = folder_.write(
                QStringLiteral("rc.xml"),
                shipped.readAll().replace("<animateIconify>yes</animateIconify>", "<animateIconify>no</animateIconify>"));
            program = QStringLiteral("openbox");
            arguments = {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config};
        } else {
            const QString config = folder_.write(QStringLiteral("jwmrc"),
                                                 "<?xml version=\"1.0\"?>\n<JWM><FocusModel>click</FocusModel></JWM>\n");
            program = QStringLiteral("jwm");
            arguments = {QStringLiteral("-f"), config};
        }
        // The manager announces itself on the root window when it has taken the display over. On a machine
        // busy with many displays starting at once, jwm now and then ends at its start without a word: it is
        // started again, a few times at most.
        QElapsedTimer started;
        started.start();
        const QDeadlineTimer managerUp(StartMs);
        QString ends;
        for (int attempt = 0; attempt < 3 && !managerUp.hasExpired(); ++attempt) {
            manager_.start(program, arguments);
            while (!managerUp.hasExpired() && !manager_.waitForFinished(50)) {
                if (Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains("window id"))
                    return;
            }
            if (manager_.state() != QProcess::NotRunning)
                break;
            ends += QStringLiteral(" ended with %1 after %2 s: %3;")
                        .arg(manager_.exitCode())
                        .arg(started.elapsed() / 1000.0)
                        .arg(QString::fromLocal8Bit(manager_.readAllStandardError()).trimmed());
        }
        int code = -1;
        const QByteArray root = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &code);
        problem = QStringLiteral("the window manager did not take the display over (%1 s; xprop %2: %3):%4")
                      .arg(started.elapsed() / 1000.0)
                      .arg(code)
                      .arg(QString::fromLocal8Bit(root).trimmed())
                      .arg(ends);
        display_.clear();
    }

    ~ManagedDisplay()
    {
        for (QProcess *process : {&manager_, &server_}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished();
        }
    }

    ManagedDisplay(const ManagedDisplay &) = delete;
    ManagedDisplay &operator=(const ManagedDisplay &) = delete;

    // Whether the display and its manager run; `problem` says why not.
    bool ready() const { return !display_.isEmpty(); }

    // `environment` for a program on this display: the X platform, never the offscreen one.
    QProcessEnvironment environment(QProcessEnvironment environment) const
    {
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Presses each key combination in turn ("ctrl+o", "End", "Return"), as xdotool names them, on the
    // display's keyboard; false when xdotool failed.
    bool press(const QStringList &keys)
    {
        QStringList arguments = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")};
        arguments += keys;
        int code = -1;
        Run(QStringLiteral("xdotool"), arguments, &code);
        return code == 0;
    }

    // Clicks the left button at `point` on the screen, as the user does; false when xdotool failed.
    bool click(const QPoint &point)
    {
        int code = -1;
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
                                        QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")},
            &code);
        return code == 0;
    }

    // The title of the window that the window manager holds active; empty when none is.
    QString activeTitle()
    {
        return QString::fromUtf8(Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}))
            .trimmed();
    }

    // Whether the window titled `title` became the active one within `timeoutMs`.
    bool waitForActive(const QString &title, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (activeTitle() == title)
                return true;
            QThread::msleep(50);
        }
        problem = QStringLiteral("\"%1\" did not become active; active: \"%2\"").arg(title, activeTitle());
        return false;
    }

    // The window that the window manager holds active, 0 when none is.
    quint32 activeWindow() { return Windows(QStringLiteral("_NET_ACTIVE_WINDOW")).value(0); }

    // The windows that the window manager shows, the top one first, as the X server stacks their frames
    // (the managers' own lists of the stacking differ in their order).
    QList<quint32> stacking()
    {
        const QList<quint32> frames = TopLevels();
        QMap<qsizetype, quint32> byPlace;
        for (const quint32 client : Windows(QStringLiteral("_NET_CLIENT_LIST")))
            if (const qsizetype place = frames.indexOf(FrameOf(client)); place >= 0)
                byPlace.insert(place, client);
        return byPlace.values();
    }

    // The window that `window` belongs to (WM_TRANSIENT_FOR), 0 when it names none.
    quint32 owner(quint32 window)
    {
        const QByteArray line = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                              QStringLiteral("WM_TRANSIENT_FOR")});
        return line.contains("window id #") ? Numbers(line).value(0) : 0;
    }

    QString title(quint32 window)
    {
        return QString::fromUtf8(Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window)}))
            .trimmed();
    }

    // Minimizes `window` as its title bar's button does; whether the window manager has taken it off the
    // screen within `timeoutMs`: iconic, and unmapped once the manager's animation is through.
    bool minimize(quint32 window, int timeoutMs = 30000)
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)});
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE")})
                    .contains("Iconic") &&
                Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}).contains("IsUnMapped"))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Whether the window titled `title` became the active one, on top of every window shown and owned by a
    // window that is shown (when it has an owner), within `timeoutMs`; `problem` says how it stands
    // otherwise.
    bool waitForFront(const QString &title, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (inFront(title))
                return true;
            QThread::msleep(50);
        }
        return inFront(title);
    }

    QString problem;

private:
    bool inFront(const QString &wanted)
    {
        const quint32 active = activeWindow();
        const QList<quint32> shown = stacking();
        const quint32 owner = active ? this->owner(active) : 0;
        const QString activeTitle = active ? title(active) : QString();
        problem = QStringLiteral("active: \"%1\", on top: \"%2\", its owner %3")
                      .arg(activeTitle, shown.isEmpty() ? QString() : title(shown.first()),
                           owner == 0 ? QStringLiteral("none") : shown.contains(owner) ? title(owner)
                                                                                      : QStringLiteral("not shown"));
        return activeTitle == wanted && !shown.isEmpty() && shown.first() == active &&
               (owner == 0 || shown.contains(owner));
    }

    // The windows on the root window, the top one first (xwininfo lists them so).
    QList<quint32> TopLevels()
    {
        QList<quint32> windows;
        const QList<QByteArray> lines = Run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}).split('\n');
        bool children = false;
        for (const QByteArray &line : lines) {
            if (line.contains("children:"))
                children = true;
            else if (children && line.trimmed().startsWith("0x"))
                windows.append(line.trimmed().split(' ').value(0).toUInt(nullptr, 0));
        }
        return windows;
    }

    // The window on the root window that holds `window`: the frame that the manager put it in.
    quint32 FrameOf(quint32 window)
    {
        for (int depth = 0; depth < 8; ++depth) {
            const QByteArray tree = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("-tree")});
            const auto field = [&](const char *name) {
                const qsizetype at = tree.indexOf(name);
                return at < 0 ? 0u : tree.mid(at + qstrlen(name)).trimmed().split(' ').value(0).toUInt(nullptr, 0);
            };
            const quint32 parent = field("Parent window id:");
            if (parent == 0 || parent == field("Root window id:"))
                return window;
            window = parent;
        }
        return 0;
    }

    // The windows a property of the root window names.
    QList<quint32> Windows(const QString &property)
    {
        return Numbers(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), property}));
    }

    // The window ids in an xprop line ("... window id # 0x400006, 0x400115").
    static QList<quint32> Numbers(const QByteArray &line)
    {
        QList<quint32> numbers;
        const qsizetype mark = line.indexOf('#');
        if (mark < 0)
            return numbers;
        for (const QByteArray &item : line.mid(mark + 1).split(',')) {
            bool ok = false;
            const quint32 number = item.trimmed().toUInt(&ok, 0);
            if (ok && number != 0)
                numbers.append(number);
        }
        return numbers;
    }

    QByteArray Run(const QString &program, const QStringList &arguments, int *exitCode = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
        process.start(program, arguments);
        process.waitForFinished(StartMs);
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return process.readAllStandardOutput();
    }

    static constexpr int StartMs = 120000;

    TempFolder folder_;
    QProcess server_;
    QProcess manager_;
    QString display_;
};
