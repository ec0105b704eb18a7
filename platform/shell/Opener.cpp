#include "platform/shell/Opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platform::shell {
namespace {

// The opener as a child of the program. One still running as the program ends is let go, never ended:
// some desktops' openers run in the place of the program they opened until it closes.
class OpenerRun : public QProcess {
public:
    using QProcess::QProcess;
    ~OpenerRun() override
    {
        if (state() != NotRunning)
            setProcessState(NotRunning);
    }
};

} // namespace

std::optional<ShellFault> RunOpener(const ShellCall &call, const ShellReport &failed)
{
    const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(OpenerName));
    // Without it Qt tries what else it knows (a browser that $BROWSER names, or one of the common ones),
    // and says only whether it found one to start.
    if (opener.isEmpty())
        return QDesktopServices::openUrl(call.address) ? std::nullopt : std::optional(ShellFault::NoOpener);

    auto *run = new OpenerRun(QCoreApplication::instance());
    run->setProgram(opener);
    run->setArguments({QString::fromLatin1(call.address.toEncoded())});
    // Nothing passes between them: what the opener, and what it starts, write goes where the program's
    // own output goes, as for any program started from here, and no pipe ties them to the program.
    run->setProcessChannelMode(QProcess::ForwardedChannels);
    run->setStandardInputFile(QProcess::nullDevice());
    run->start();
    if (!run->waitForStarted()) {
        delete run;
        return ShellFault::OpenerNotStarted;
    }
    QObject::connect(run, &QProcess::finished, run, [run, call, failed](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit || code != 0)
            failed({call, ShellFault::OpenerFailed, status == QProcess::CrashExit ? -1 : code});
        run->deleteLater();
    });
    return std::nullopt;
}

} // namespace platform::shell
