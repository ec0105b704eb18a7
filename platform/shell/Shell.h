#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Handing work to the desktop: opening what the user is to view or edit with the user's associated
// program, and starting a program that the user named to run. The two never mix: a document is never
// started, even when it is executable (a .cgi or .html file with a "#!" line and the executable bit is
// ordinary in a web folder, and viewing it must not run it).
namespace platform::shell {

enum class ShellKind {
    Open,  // a document, a folder or an address, for the user's associated program
    Start, // a program to run
};

struct ShellCall {
    ShellKind kind = ShellKind::Open;
    QString file;
    QString parameters;
    // Recorded only: the desktop places the windows that it opens.
    bool maximized = false;
    // What the desktop is asked to do: start `program` with the parameters as its one argument (none when
    // they are empty), or open `address`; with both, `address` is opened when `program` does not start;
    // neither when the target cannot be started.
    QString program;
    QUrl address;
    bool operator==(const ShellCall &) const = default;
};

// The desktop's opener: it hands a document or an address to the program that the user's desktop
// associates with it.
inline constexpr char OpenerName[] = "xdg-open";

// Why a call came to nothing.
enum class ShellFault {
    NoTarget,          // the call names nothing to open or start
    NoOpener,          // no opener is installed, nor any browser that Qt knows to use in its place
    OpenerNotStarted,  // the opener is there but could not be started
    OpenerFailed,      // the opener ran and ended with an error
    NoProgram,         // the program names neither an executable file nor a program on the search path
    ProgramNotStarted, // the program is there but could not be started
};

struct ShellFailure {
    ShellCall call;
    ShellFault fault = ShellFault::NoTarget;
    // The opener's exit status when it failed; -1 when a signal ended it.
    int exitCode = 0;
    bool operator==(const ShellFailure &) const = default;
};

// Opens an address ("http:", "https:", "ftp:", "mailto:", "file:") or a document or folder with the
// user's associated program; nothing is ever started as a program. False when the desktop could not be
// asked; the opener may still fail afterwards, which is reported as every failure is.
bool OpenDocument(const QString &target, bool maximized);

// Starts the program `program` with `parameters` as its one argument, never split at blanks; none when
// they are empty. The program is the path as written when it is an executable file, else a program of
// that name on the search path. An entry that names no program but an address or a file, without
// parameters, is opened as a document instead, as is an executable file that does not run (drives from
// other systems mark every file executable). False when nothing could be started.
bool StartProgram(const QString &program, const QString &parameters, bool maximized);

// Receives every failure of a call, from the event loop once the call has returned: at once for a call
// that could not be carried out, and when the opener ends with an error, which may be long after (some
// desktops' openers wait for the program they started). Failures are dropped while none is set.
using ShellReport = std::function<void(const ShellFailure &)>;
void SetShellReport(ShellReport report);

// While a hook is set, it receives every call instead of the desktop and answers why it failed; nothing
// when it was carried out. A failure is reported as the desktop's own are.
using ShellHook = std::function<std::optional<ShellFault>(const ShellCall &)>;
void SetShellHook(ShellHook hook);

} // namespace platform::shell
