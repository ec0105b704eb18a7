#pragma once

#include "platform/windows/Request.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <variant>

namespace platform::windows {

// The copy behind a served socket, as its requests see it. Called on the server's thread.
class Receiver {
public:
    using Promise = quint64;
    using Work = std::function<void()>;

    virtual ~Receiver() = default;
    // The show state of a listed window; 0 when none is listed under the handle.
    virtual int ShowState(Handle handle) = 0;
    // Offers to carry out a request that acts: a promise, kept for the asker until it confirms or goes, or
    // nothing when the request is refused.
    virtual std::optional<Promise> Offer(const wire::Request &request) = 0;
    // Takes the request promised, now that its asker has confirmed: the work it asks for, counted as taken
    // until it starts; nothing when the promise has lapsed meanwhile (the window closes or has gone).
    virtual std::optional<Work> Keep(Promise promise) = 0;
    // Forgets a promise whose asker never confirmed it.
    virtual void Withdraw(Promise promise) = 0;
    // Runs taken work on the window thread, once the request it came with is done with.
    virtual void Run(Work work) = 0;
};

// The serving side of one request, from its line to its last answer. Where it stands is its state: waiting
// for the request, waiting for the asker to confirm an offer, or over, with the work it took. The work is
// handed to the receiver to run as the exchange ends, so the server ends it once it is done with the
// connection: no work of a request ever runs while the request is served.
class Exchange {
public:
    explicit Exchange(Receiver &receiver) : receiver_(receiver) {}
    // Runs the work taken; withdraws an offer that the asker never confirmed.
    ~Exchange();
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    // The answer to one line from the asker, given without its line end.
    QByteArray Answer(QByteArrayView line);
    // Ends the exchange without taking anything, as for a line too long to read.
    QByteArray Refuse();
    // Over: nothing more is read, and the connection is done with.
    bool Over() const { return std::holds_alternative<Finished>(state_); }
    // No request has come in yet.
    bool AwaitsRequest() const { return std::holds_alternative<AwaitingRequest>(state_); }

private:
    struct AwaitingRequest {};
    struct Offered {
        Receiver::Promise promise;
    };
    struct Finished {
        std::optional<Receiver::Work> work;
    };

    QByteArray Finish(std::optional<Receiver::Work> work, QByteArray answer);
    void WithdrawOffer();

    Receiver &receiver_;
    std::variant<AwaitingRequest, Offered, Finished> state_;
};

} // namespace platform::windows
