#pragma once

#include "tests/ManagedDisplay.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>

// A desktop of the benchmark's own (Xvfb with a window manager, tests/ManagedDisplay.h) for the benchmarks
// that compare with geany: its screen has the same size on every run, since an editor's memory and the
// work of its paints grow with its window (geany's peak on the same 100 MB page is 519 MiB at 1280x900 and
// 574 MiB at 1280x1024). Once it is ready, every program that this process starts, xdotool too, and a
// QGuiApplication made afterwards go to it.
class BenchDesktop {
public:
    BenchDesktop()
    {
        if (!display_.ready())
            return;
        const QProcessEnvironment desktop = display_.environment(QProcessEnvironment::systemEnvironment());
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM"})
            qputenv(name, desktop.value(QString::fromLatin1(name)).toLocal8Bit());
        qunsetenv("WAYLAND_DISPLAY");
    }

    BenchDesktop(const BenchDesktop &) = delete;
    BenchDesktop &operator=(const BenchDesktop &) = delete;

    // Prints the screen that the figures are taken on and returns true; when the desktop could not be
    // started, prints why and returns false.
    bool announce() const
    {
        if (!display_.ready()) {
            std::printf("no desktop: %s\n", qPrintable(display_.problem));
            return false;
        }
        std::printf("screen %s, a desktop of the benchmark's own (Xvfb, jwm)\n", qPrintable(Screen()));
        return true;
    }

    // "1280x900", as the figures name the screen they were taken on.
    static QString Screen()
    {
        return QStringLiteral("%1x%2").arg(ManagedDisplay::ScreenSize.width()).arg(ManagedDisplay::ScreenSize.height());
    }

private:
    ManagedDisplay display_;
};
