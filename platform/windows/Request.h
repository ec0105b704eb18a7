#pragma once

#include "platform/windows/Messages.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The lines that travel between copies: one request a connection, and its answers.
//
// "send H M W L DATA...", "show H C" and "activate TITLE" act: the asked copy offers ("?") to carry the
// request out, the asker confirms ("!") while it still waits, and the asked copy answers "1" when it took
// the request or "0" when it did not. "state H" is answered with the show state alone. Any line the asked
// copy cannot read is answered "0".
namespace platform::windows::wire {

inline constexpr char Offer[] = "?";
inline constexpr char Confirm[] = "!";
inline constexpr char Taken[] = "1";
inline constexpr char NotTaken[] = "0";

// The longest request a copy reads. A command line carries at most 2 MiB of arguments and environment
// together, and a path grows to three times its bytes once percent-encoded: every start's paths fit.
inline constexpr qsizetype MaxRequestBytes = 8 * 1024 * 1024;

struct Request {
    enum class Verb { Send, State, Show, Activate };
    Verb verb = Verb::State;
    Handle handle = 0; // send, state, show
    Message message;   // send
    int command = 0;   // show
    QString title;     // activate
    bool acts() const { return verb != Verb::State; }
};

// The request as one line, without its end.
QByteArray Encode(const Request &request);
// The request a line holds; nothing when it holds none.
std::optional<Request> Decode(QByteArrayView line);

} // namespace platform::windows::wire
