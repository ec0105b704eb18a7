#pragma once

#include "platform/shell/Shell.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TempFolder.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <optional>

// The desktop's opener as the program finds it on the search path, replaced while this lives: the search
// path is a folder of the test's own, and it holds an opener that writes down each address it is given
// and ends with `exitCode`, or no opener at all. While the opener is held, it waits before it ends.
class FakeOpener {
public:
    explicit FakeOpener(std::optional<int> exitCode) : path_({{"PATH", Prepare(folder_, exitCode).constData()}}) {}

    // The folder that stands for the search path, for copies of the program started meanwhile.
    QString searchPath() const { return folder_.path(); }

    // The addresses given to the opener, once `count` have been given or after 20 seconds.
    QStringList WaitForOpened(qsizetype count) const { return WaitForLines("opened", count); }
    // The addresses of the openers that have ended, likewise.
    QStringList WaitForEnded(qsizetype count) const { return WaitForLines("ended", count); }

    // Openers run from now on wait until Release.
    void Hold() const { folder_.write("hold", ""); }
    void Release() const { QFile::remove(folder_.path("hold")); }

private:
    static QByteArray Prepare(const TempFolder &folder, std::optional<int> exitCode)
    {
        if (exitCode) {
            // Nothing else is on its search path: the shell's own commands and full paths only.
            const QString opener = folder.write(
                QString::fromLatin1(platform::shell::OpenerName),
                "#!/bin/sh\n"
                "folder=\"${0%/*}\"\n"
                "printf '%s\\n' \"$1\" >> \"$folder/opened\"\n"
                "while [ -e \"$folder/hold\" ]; do /bin/sleep 0.05; done\n"
                "printf '%s\\n' \"$1\" >> \"$folder/ended\"\n"
                "exit " + QByteArray::number(*exitCode) + "\n");
            QFile::setPermissions(opener, QFile::permissions(opener) | QFileDevice::ExeOwner);
        }
        return QFile::encodeName(folder.path());
    }

    QStringList WaitForLines(const QString &name, qsizetype count) const
    {
        const auto lines = [&] { return QString::fromUtf8(folder_.read(name)).split(u'\n', Qt::SkipEmptyParts); };
        // Whatever came, also when the wait ran out: the caller compares it.
        (void)QTest::qWaitFor([&] { return lines().size() >= count; }, 20000);
        return lines();
    }

    TempFolder folder_;
    ScopedEnvironment path_;
};
