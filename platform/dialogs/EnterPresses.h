#pragma once

class QPushButton;

namespace platform::dialogs {

// Enter (either key) pressed while `button` has the focus presses it, as Space does. A dialog's button
// that is never its default (autoDefault off, so that Enter elsewhere in the dialog does not press it)
// would otherwise ignore Enter even under the focus.
void EnterPresses(QPushButton &button);

} // namespace platform::dialogs
