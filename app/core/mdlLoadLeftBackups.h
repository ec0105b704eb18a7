#pragma once

// The start's report of what the program left in tmp/ for the user: the old content that in-place saves
// killed part way kept, and the unsaved text of documents that an end without questions kept.
namespace mdlLoad {

// Removes what saves and keepings ended before they had anything of the user's left in tmp/, then shows
// every backup and every kept text left there in one window. What the user checks comes back, the rest is
// kept and reported again at the next start. A backup comes back into its file at once; the put-backs that
// fail are reported with their reasons in one message, and their backups kept. Runs before the setting
// files are read, so that one put back is the one the program then works with. The texts come back with
// OpenChosenTexts, once the main window is there.
void ReportLeftBackups();

// Opens the texts checked in the start's window, each as the document it was, and forgets them; whether
// any opened.
bool OpenChosenTexts();

} // namespace mdlLoad
