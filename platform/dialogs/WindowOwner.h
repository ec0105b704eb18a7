#pragma once

class QWidget;

// Which window a new modal window belongs to. The window system keeps an owned window above its owner and
// gives it the keys; a window that belongs to a hidden window, or to none, may open behind the program's
// other windows, where the user never finds it while it blocks them all.
namespace platform::dialogs {

// The window that a new modal window asked for by `asked` (nullptr: by nobody in particular) belongs to:
// the modal window in front, when one is shown; else `asked`'s window when it is shown; else the program's
// main window when it is shown; else the shown window in front (the splash at start). Nullptr when the
// program shows no window at all.
QWidget *OwnerFor(QWidget *asked);

// Ties `window` to `owner` for the window system at each showing of `window` from now on, until the next
// call; a window made anew on the way (as one holding a page engine's view is) is tied as well.
void KeepOver(QWidget &window, QWidget *owner);

} // namespace platform::dialogs
