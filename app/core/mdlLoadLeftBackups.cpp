/*
 * Clears unfinished backups and kept texts out of tmp/, then, when any finished backup or kept
 * text is left, asks the user in one window which ones to bring back. The checked backups are put
 * back at once, and any failures are gathered into one error message. The checked texts wait in
 * chosenTexts until OpenChosenTexts opens them. ReportLeftBackups must therefore run before
 * OpenChosenTexts. Both windows show an arrow pointer only while they are up.
 */
#include "app/core/mdlLoadLeftBackups.h"

#include "app/core/mdlLoad.h"
#include "app/dialogs/frmLeftBackups.h"
#include "app/documents/mdlFileOpen.h"
#include "app/documents/mdlFileSave.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/KeptTexts.h"
#include "platform/files/LeftBackups.h"

#include <QApplication>
#include <QStringList>

#include <utility>

namespace mdlLoad {

namespace dialogs = platform::dialogs;
namespace files = platform::files;

namespace {

// The texts checked at the start, until the main window is there to open them.
QList<files::KeptText> chosenTexts;

// The pointer instead of the start's hourglass while the user answers.
class AnsweringPointer {
public:
    // Pushes an arrow onto Qt's override-cursor stack and the destructor pops it. Each object must
    // set and restore exactly once, which is why copying is deleted.
    AnsweringPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~AnsweringPointer() { QApplication::restoreOverrideCursor(); }
    AnsweringPointer(const AnsweringPointer &) = delete;
    AnsweringPointer &operator=(const AnsweringPointer &) = delete;
};

frmLeftBackups::Choice AskWhatToBringBack(const QList<files::LeftBackup> &left, const QList<files::KeptText> &texts)
{
    // Held for as long as the window is open; the earlier pointer comes back when the function
    // returns.
    const AnsweringPointer pointer;
    // Without an owner: the main window is not shown yet, and takes no input while it loads.
    frmLeftBackups window(left, texts, TmpFolder);
    return window.ShowChoice();
}

} // namespace

void ReportLeftBackups()
{
    // The unfinished leftovers go first, so the two searches below find only finished backups and
    // texts.
    files::RemoveUnfinishedBackups(TmpFolder);
    files::RemoveUnfinishedKeptTexts(TmpFolder);
    const QList<files::LeftBackup> left = files::FindLeftBackups(TmpFolder);
    const QList<files::KeptText> texts = files::FindKeptTexts(TmpFolder);
    // With nothing left, no window is shown and chosenTexts keeps what it held.
    if (left.isEmpty() && texts.isEmpty())
        return;
    const frmLeftBackups::Choice chosen = AskWhatToBringBack(left, texts);
    // Replaces any earlier choice and is held until the main window exists to open the texts.
    chosenTexts = chosen.texts;
    QStringList failures;
    // Each failing put-back adds one paragraph naming its file and error; put-backs that succeed
    // add nothing.
    for (const files::LeftBackup &backup : chosen.backups)
        if (const files::FileError error = files::PutBack(backup, TmpFolder); error != files::FileError::None)
            failures.append(mdlFile::WriteFailureText(QStringLiteral("Прежнее содержимое нельзя вернуть в файл ") +
                                                          backup.file + u',',
                                                      mdlFile::SaveResult::Failure(error, backup.backup),
                                                      backup.file));
    if (!failures.isEmpty()) {
        // A second guard is needed because the first one ended when AskWhatToBringBack returned.
        const AnsweringPointer pointer;
        dialogs::MsgBox(failures.join(QStringLiteral("\r\n\r\n")), dialogs::vbCritical,
                        QStringLiteral("Ошибка записи"));
    }
}

bool OpenChosenTexts()
{
    bool opened = false;
    // std::exchange empties chosenTexts before the loop runs, so a second call opens nothing.
    for (const files::KeptText &text : std::exchange(chosenTexts, {}))
        opened = mdlFile::OpenKeptText(text) || opened;
    return opened;
}

} // namespace mdlLoad
