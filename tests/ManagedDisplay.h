#pragma once

#include "tests/TempFolder.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

// An X display of its own (Xvfb) with a window manager on it (jwm, focus by click), so that a copy of the
// program started on it gets the activation and the focus a user's desktop gives it; and the user's keys,
// pressed on the X server's keyboard (xdotool), which reach whatever window the window manager has
// given the focus. Both programs end with the object.
class ManagedDisplay {
public:
    ManagedDisplay()
    {
        // The server picks a free display and names it on its standard output once it takes clients.
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1280x900x24"),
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

        const QString config = folder_.write(QStringLiteral("jwmrc"),
                                             "<?xml version=\"1.0\"?>\n<JWM><FocusModel>click</FocusModel></JWM>\n");
        manager_.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
        manager_.start(QStringLiteral("jwm"), {QStringLiteral("-f"), config});
        // The manager announces itself on the root window when it has taken the display over.
        const QDeadlineTimer managerUp(StartMs);
        while (!managerUp.hasExpired() && !manager_.waitForFinished(50)) {
            if (Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id"))
                return;
        }
        problem = QStringLiteral("the window manager did not take the display over: ") +
                  QString::fromLocal8Bit(manager_.readAllStandardError());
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

    QString problem;

private:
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
