/*
 * Hands the program's desktop work to platform::shell: opening documents, starting programs and
 * picking a folder. When an open or a start fails, ShellFailureText turns the ShellFailure into a
 * Russian message for the user. It uses OpenedName for what was asked and OpenerFailure for the
 * opener's exit status, and ReportShellFailure shows that message in a box. BrowseFolder passes
 * the picked folder through AsHostFolder, so every folder it returns ends with "/".
 */
#include "app/core/mdlLibraryShell.h"

#include "app/core/mdlLibrary.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/shell/FolderPicker.h"
#include "platform/shell/Shell.h"

#include <QApplication>

namespace mdlLibrary {

namespace {

using platform::shell::ShellFailure;
using platform::shell::ShellFault;

// What the user asked to open, as the user knows it: a file by its path, an address as it reads.
QString OpenedName(const platform::shell::ShellCall &call)
{
    // A local file URL is shown as its path; any other address is shown as Qt displays it.
    return call.address.isLocalFile() ? call.address.toLocalFile() : call.address.toDisplayString();
}

// Why the opener could not open it; its exit statuses are those that xdg-open documents.
QString OpenerFailure(int exitCode)
{
    const QString opener = QString::fromLatin1(platform::shell::OpenerName);
    // Statuses 2 to 4 get a reason of their own and -1 reads as interrupted. Any other code is
    // shown by number, so exit code 1 ends the text with "(код 1).".
    switch (exitCode) {
    case -1: return QStringLiteral("программа ") + opener + QStringLiteral(" была прервана.");
    case 2: return QStringLiteral("такого файла нет.");
    case 3: return QStringLiteral("в системе не нашлось программы, которая его открывает.");
    case 4: return QStringLiteral("программа, которая его открывает, сообщила об ошибке.");
    default:
        return QStringLiteral("программа ") + opener + QStringLiteral(" сообщила об ошибке (код ") +
               QString::number(exitCode) + QStringLiteral(").");
    }
}

} // namespace

bool ShellOpen(const QString &file, bool maximized)
{
    return platform::shell::OpenDocument(file, maximized);
}

bool ShellStart(const QString &program, const QString &parameters, bool maximized)
{
    return platform::shell::StartProgram(program, parameters, maximized);
}

QString ShellFailureText(const ShellFailure &failure)
{
    const QString opener = QString::fromLatin1(platform::shell::OpenerName);
    // Each prefix ends its line with CR LF, so the reason stands on a line of its own.
    const QString open = QStringLiteral("Не удалось открыть ") + OpenedName(failure.call) + QStringLiteral(":\r\n");
    const QString start =
        QStringLiteral("Не удалось запустить программу ") + failure.call.file + QStringLiteral(":\r\n");
    // NoTarget is told without a prefix. Opener faults name what was asked to open, and program
    // faults name failure.call.file.
    switch (failure.fault) {
    case ShellFault::NoTarget: return QStringLiteral("Нечего открыть: не указаны ни файл, ни адрес, ни программа.");
    case ShellFault::NoOpener:
        return open + QStringLiteral("в системе нет программы ") + opener +
               QStringLiteral(", которая открывает файлы и адреса в назначенных для них программах "
                              "(её устанавливает пакет xdg-utils).");
    case ShellFault::OpenerNotStarted:
        return open + QStringLiteral("программу ") + opener + QStringLiteral(" не удалось запустить.");
    case ShellFault::OpenerFailed: return open + OpenerFailure(failure.exitCode);
    case ShellFault::NoProgram: return start + QStringLiteral("такой программы нет.");
    case ShellFault::ProgramNotStarted: return start + QStringLiteral("её не удалось запустить.");
    }
    // A fault outside the cases above gets the open prefix alone.
    return open;
}

void ReportShellFailure(const ShellFailure &failure, QWidget *main)
{
    // The box goes over a modal dialog in front when there is one, so it is not hidden behind it.
    QWidget *modal = QApplication::activeModalWidget();
    platform::dialogs::MsgBox(ShellFailureText(failure), platform::dialogs::vbExclamation,
                              QStringLiteral("Предупреждение"), modal ? modal : main);
}

QString BrowseFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    const QString picked = platform::shell::BrowseFolder(owner, title, startFolder);
    // "/" is a folder like any other here; only the empty answer is a cancel.
    if (picked.isEmpty())
        return {};
    return AsHostFolder(picked);
}

} // namespace mdlLibrary
