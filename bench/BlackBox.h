#pragma once

#include "platform/windows/WindowTable.h"
#include "tests/ProcessStatus.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

// Watching and driving programs from outside, as a user does, for the benchmarks that start the real
// program and geany as processes on a display.

// What `program` writes to its standard output, trimmed, once it has ended.
inline QByteArray CommandOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput().trimmed();
}

inline QByteArray Xdotool(const QStringList &arguments)
{
    return CommandOutput(QStringLiteral("xdotool"), arguments);
}

// The first window that `xdotool search` finds by `criteria`; empty while there is none.
inline QByteArray XdotoolWindow(const QStringList &criteria)
{
    return Xdotool(QStringList{QStringLiteral("search")} + criteria).split('\n').value(0);
}

// The program's main window, listed in the window table, once its title names the page `pageName` and its
// event loop answers a message.
inline bool VellicorShows(const QString &pageName)
{
    for (const platform::windows::WindowEntry &entry : platform::windows::EnumWindows())
        if (!entry.application && entry.title.startsWith(pageName + QStringLiteral(" - ")))
            return platform::windows::SendMessage(entry.handle, 0, 0, 0); // WM_NULL
    return false;
}

// The viewable window of the process whose title names `pageName`, waiting `timeoutMs` at most for it (a
// window is listed before it is shown); empty when none came.
inline QByteArray ShownWindow(qint64 processId, const QString &pageName, int timeoutMs = 20000)
{
    QByteArray window;
    QElapsedTimer timer;
    timer.start();
    while (window.isEmpty() && timer.elapsed() < timeoutMs) {
        window = XdotoolWindow({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(processId),
                                QStringLiteral("--name"), QRegularExpression::escape(pageName)});
        if (window.isEmpty())
            QThread::msleep(20);
    }
    return window;
}

// Whether the display lists a window whose title starts with the page's name, as another editor's does.
inline bool XWindowShows(const QString &pageName)
{
    return CommandOutput(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
        .contains(("\"" + pageName + " - ").toUtf8());
}

// Makes the configuration folder `config` for geany, the reference editor; with `openEncoding`, geany
// opens every file in that encoding. Returns the folder.
inline QString MakeGeanyConfig(const QString &config, const QByteArray &openEncoding = {})
{
    QDir().mkpath(config);
    if (!openEncoding.isEmpty()) {
        QFile conf(config + QStringLiteral("/geany.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write("[geany]\npref_editor_default_open_encoding=" + openEncoding + "\n");
    }
    return config;
}

// geany's command line for `page`: the configuration in `config`, an instance of its own, no plugins, no
// session and no terminal.
inline QStringList GeanyArguments(const QString &config, const QString &page)
{
    return {QStringLiteral("-c"), config, QStringLiteral("-i"), QStringLiteral("-p"),
            QStringLiteral("-s"), QStringLiteral("-t"), page};
}
