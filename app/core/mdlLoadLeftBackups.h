#pragma once

// The start's report of the old content that in-place saves killed part way left in tmp/.
namespace mdlLoad {

// Removes what saves killed before they gave up any of their file left in tmp/, then shows every backup
// left there in one window. A backup is put back only when the user checks it, and kept otherwise: it is
// reported again at the next start. The put-backs that fail are reported with their reasons in one
// message, and their backups kept. Runs before the setting files are read, so that one put back is the
// one the program then works with.
void ReportLeftBackups();

} // namespace mdlLoad
