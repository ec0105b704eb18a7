#pragma once

#include "platform/files/FileError.h"

#include <QList>
#include <QString>

// The orderly end of the program: documents closed with their prompts, working files removed, settings
// written, windows unloaded; and the end without prompts that the system asks for.
namespace mdlExit {

void ExitProgram();
bool CloseAllFiles();
// Removes the preview copies and generated pages from the working folder; the hand-over file stays.
void DeleteTempFiles();
// A file of the program's own that could not be written, and why.
struct WriteFailure {
    QString path;
    platform::files::FileError error = platform::files::FileError::None;
};
// Writes setting.ini, then user.ini; returns those that failed, each with its reason.
QList<WriteFailure> SaveSettings();
void UnloadMainAndEnd();
// The end that the system asks for (a shutdown's SIGTERM, Ctrl+C in the terminal), whatever window is open
// then: as the Exit command ends the program, but without a question. The unsaved text of each document
// that the Exit command would ask about is kept for the next start to offer back, the working files go,
// the settings are written and the window table forgets the copy; then the process ends at once, so that
// nothing waiting behind an open modal window runs on as though it had been answered.
void EndWithoutQuestions();

} // namespace mdlExit
