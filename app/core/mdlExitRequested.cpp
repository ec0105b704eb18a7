// The end that the system asks for (a shutdown's SIGTERM, Ctrl+C in the terminal).
#include "app/core/mdlExit.h"

#include "app/core/mdlLoad.h"
#include "app/documents/mdlFileKept.h"
#include "app/mainwindow/frmMain.h"
#include "platform/application/EndSignals.h"
#include "platform/windows/WindowTable.h"

namespace mdlExit {

void EndWithoutQuestions()
{
    // A start that is not through has nothing to keep yet, and its settings may not even be read; an exit
    // on its way has closed the documents and written the settings already.
    if (mdlLoad::ProgramLoaded) {
        mdlLoad::ProgramLoaded = false;
        // The user's text first: the rest matters less if time runs out.
        mdlFile::KeepUnsavedTexts();
        DeleteTempFiles();
        if (frmMain *main = forms::frmMain.loaded())
            main->StoreWindowPosition();
        // Nobody is there to be told of a setting file that could not be written.
        SaveSettings();
    }
    platform::windows::LeaveTable();
    platform::application::EndNow(0);
}

} // namespace mdlExit
