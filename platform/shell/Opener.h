#pragma once

#include "platform/shell/Shell.h"

#include <optional>

namespace platform::shell {

// Hands the address of `call` to the desktop's opener. The opener runs as a child of the program, so
// that its end is seen: `failed` is called from the event loop when it ends with an error. Why the opener
// could not be asked; nothing when it was.
std::optional<ShellFault> RunOpener(const ShellCall &call, const ShellReport &failed);

} // namespace platform::shell
