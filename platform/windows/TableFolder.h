#pragma once

#include <QString>

// Where the copies of one user on one display meet: a folder of that user's alone, holding each copy's
// window list and socket.
namespace platform::windows {

// The shared folder: $VELLICOR_WINDOW_TABLE when set, else a folder in the user's runtime folder
// ($XDG_RUNTIME_DIR) named after the display ($WAYLAND_DISPLAY, else $DISPLAY), so that copies on other
// displays never meet. Only a folder of this user's own that is closed to others serves: a runtime folder
// that is not the user's, or one that others may write to, gives way to a folder that the program makes
// for the user in the temporary folder, named after the user's id. Made when missing; empty when no such
// folder can be had, and the copy then meets no other.
QString TableFolder();

// Whether `path` is a socket of this user's own: no other kind is ever asked anything.
bool OwnSocket(const QString &path);
// Whether `path` is a regular file of this user's own: no other kind is ever read as a window list.
bool OwnFile(const QString &path);

} // namespace platform::windows
