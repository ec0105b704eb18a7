#include "app/core/mdlProgram.h"

#include "app/core/mdlExit.h"
#include "app/core/mdlLibrary.h"
#include "app/core/mdlLoad.h"
#include "app/documents/mdlFile.h"
#include "app/documents/mdlFileOpen.h"
#include "app/documents/mdlFileWindows.h"
#include "app/mainwindow/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/WholeFile.h"
#include "platform/application/Application.h"
#include "platform/application/EndSignals.h"
#include "platform/windows/WindowTable.h"

#include <algorithm>

namespace mdlProgram {

namespace windows = platform::windows;

bool Main()
{
    // One deadline bounds the whole wait of this start, its turn included.
    const QDeadlineTimer patience(HandOverPatienceMs);
    // Copies started at the same moment look for a running copy one after another.
    windows::StartTurn turn(patience);
    // A running copy that is stopped is given up on in time for the starts behind this one.
    const QDeadlineTimer answers = std::min(patience, QDeadlineTimer(RunningCopyPatienceMs));
    // This copy's application window bears the title until the main window takes over; with a running
    // copy's main window it makes the two matches that tell a second start.
    const windows::Handle applicationWindow = windows::RegisterApplicationWindow(platform::application::Title());
    bool load = true;
    if (windows::AnotherCopyRuns(patience) && FindPrevInstance(platform::application::Title(), patience) &&
        PrevInstanceWnd > 0) {
        load = false;
        ActivatePrevInstance(answers);
        QStringList paths;
        for (const QString &argument : platform::application::Arguments())
            if (const QString path = GetCommandFile(argument); !path.isEmpty())
                paths.append(path);
        // The paths travel with the message. The running copy carries out exactly the hand-overs it took
        // while their senders waited: what it did not take is this copy's to open.
        if (!paths.isEmpty() && !windows::SendMessage(PrevInstanceWnd, WM_LBUTTONDBLCLK, 0, 0, paths, answers)) {
            load = true;
            // Named from this copy's current folder, as they were for the running copy.
            platform::application::SetArguments(paths);
        }
    }
    if (load) {
        // From here on this copy has work of the user's to keep: a shutdown or Ctrl+C ends it as the Exit
        // command does, without its questions.
        platform::application::TakeEndSignals(mdlExit::EndWithoutQuestions);
        forms::frmMain.get();
    }
    // The turn ends once this copy is listed as its main window or not at all.
    windows::UnregisterWindow(applicationWindow);
    turn.Release();
    if (load)
        forms::frmMain->MDIForm_Load();
    return load;
}

bool FindPrevInstance(const QString &title, const QDeadlineTimer &deadline)
{
    WindowHandles = {0};
    WindowTitles = {QString()};
    windows::EnumWindows(EnumWindowsProc, 0, deadline);

    int matches = 0;
    for (qsizetype i = 0; i < WindowTitles.size(); ++i) {
        if (WindowTitles[i].isEmpty() || !WindowTitles[i].contains(title, Qt::CaseInsensitive))
            continue;
        ++matches;
        if (!windows::IsOwnWindow(WindowHandles[i])) {
            PrevInstanceWnd = WindowHandles[i];
            PrevInstanceTitle = WindowTitles[i];
        }
        if (matches > 1)
            return true;
    }
    PrevInstanceWnd = 0;
    PrevInstanceTitle.clear();
    return false;
}

int EnumWindowsProc(qint32 hwnd, qint32)
{
    // Titles are read into a buffer of 256 characters, of which at most 254 are kept.
    const QString title = windows::GetWindowText(hwnd).left(254);
    if (!title.isEmpty()) {
        WindowTitles.append(title);
        WindowHandles.append(hwnd);
    }
    return 1;
}

void ActivatePrevInstance(const QDeadlineTimer &deadline)
{
    if (windows::GetShowState(PrevInstanceWnd, deadline) == windows::SW_SHOWMINIMIZED)
        windows::ShowWindow(PrevInstanceWnd, windows::SW_RESTORE, deadline);
    windows::ActivateByTitle(PrevInstanceTitle, deadline);
}

QString OpenCommandFiles(const QStringList &arguments)
{
    using platform::files::EntryKind;
    using platform::files::FileError;
    QString last;
    QList<NotFile> notFiles;
    QList<Unreadable> unreadable;
    for (const QString &argument : arguments) {
        const QString path = GetCommandFile(argument);
        if (path.isEmpty())
            continue;
        // An open document is activated through the document table, so its tab and Window-menu item follow.
        if (const int open = mdlFile::FindDocumentByPath(path); open > 0) {
            mdlFile::ActivateDocument(open, true, false);
            last = path;
            continue;
        }
        FileError error;
        const EntryKind kind = platform::files::KindOf(path, &error);
        if (kind == EntryKind::File)
            error = platform::files::ReadAccess(path);
        if (kind != EntryKind::File && kind != EntryKind::Missing)
            notFiles.append({path, kind});
        else if (error == FileError::None && mdlFile::OpenDocumentFile(path, mdlLibrary::GetFileNameOf(path), 0, 0))
            last = path;
        // A path gone since it was named is passed over, as one that names nothing.
        else if (error != FileError::None && error != FileError::Missing)
            unreadable.append({path, error});
    }
    if (!notFiles.isEmpty() || !unreadable.isEmpty())
        platform::dialogs::MsgBox(NotOpenedMessage(notFiles, unreadable), platform::dialogs::vbExclamation,
                                  QStringLiteral("Ошибка чтения"), forms::frmMain.get());
    return last;
}

} // namespace mdlProgram
