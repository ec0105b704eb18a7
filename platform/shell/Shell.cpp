#include "platform/shell/Shell.h"

#include "platform/shell/Opener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

namespace platform::shell {
namespace {

ShellHook shellHook;
ShellReport shellReport;

void Report(const ShellFailure &failure)
{
    if (shellReport)
        shellReport(failure);
}

bool HasScheme(const QString &target)
{
    static const QStringList schemes = {QStringLiteral("http:"), QStringLiteral("https:"), QStringLiteral("ftp:"),
                                        QStringLiteral("mailto:"), QStringLiteral("file:")};
    for (const QString &scheme : schemes)
        if (target.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    return false;
}

// The address under which the desktop opens `target`; none for an empty target.
QUrl AddressOf(const QString &target)
{
    if (HasScheme(target))
        return QUrl(target);
    return target.isEmpty() ? QUrl() : QUrl::fromLocalFile(target);
}

// The executable that `file` names: the file itself, else a program of that name on the search path.
QString ProgramOf(const QString &file)
{
    const QFileInfo info(file);
    // The absolute path starts the file that was tested, never a namesake on the search path.
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    return QStandardPaths::findExecutable(file);
}

ShellCall StartCall(const QString &file, const QString &parameters, bool maximized)
{
    ShellCall call{ShellKind::Start, file, parameters, maximized, {}, {}};
    if (HasScheme(file)) {
        call.address = QUrl(file);
        return call;
    }
    if (!file.isEmpty())
        call.program = ProgramOf(file);
    // Without parameters the entry may name a document: it goes to its associated program when it is no
    // program, or when the program does not start.
    if (parameters.isEmpty() && (QFileInfo::exists(file) || (call.program.isEmpty() && !file.isEmpty())))
        call.address = QUrl::fromLocalFile(file);
    return call;
}

bool HasAddress(const ShellCall &call)
{
    return call.address.isValid() && !call.address.isEmpty();
}

std::optional<ShellFault> Run(const ShellCall &call)
{
    const QStringList arguments = call.parameters.isEmpty() ? QStringList() : QStringList{call.parameters};
    if (!call.program.isEmpty() && QProcess::startDetached(call.program, arguments))
        return std::nullopt;
    if (HasAddress(call))
        return RunOpener(call, Report);
    if (call.file.isEmpty())
        return ShellFault::NoTarget;
    return call.program.isEmpty() ? ShellFault::NoProgram : ShellFault::ProgramNotStarted;
}

// The caller learns at once whether the call came to nothing; the user is told from the event loop, so
// that no message box runs inside the caller (a page pane's handling of a click, among others).
bool Hand(const ShellCall &call)
{
    const std::optional<ShellFault> fault = shellHook ? shellHook(call) : Run(call);
    if (!fault)
        return true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [failure = ShellFailure{call, *fault, 0}] { Report(failure); },
        Qt::QueuedConnection);
    return false;
}

} // namespace

bool OpenDocument(const QString &target, bool maximized)
{
    return Hand({ShellKind::Open, target, QString(), maximized, QString(), AddressOf(target)});
}

bool StartProgram(const QString &program, const QString &parameters, bool maximized)
{
    return Hand(StartCall(program, parameters, maximized));
}

void SetShellReport(ShellReport report)
{
    shellReport = std::move(report);
}

void SetShellHook(ShellHook hook)
{
    shellHook = std::move(hook);
}

} // namespace platform::shell
