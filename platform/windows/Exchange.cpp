/*
 * Serves one request as a state machine. A request that only asks is answered with the window's
 * show state, while one that acts is offered, and only the asker's confirmation turns the promise
 * into work. Every path ends in Finished. The destructor withdraws a pending offer and hands any
 * taken work to the receiver to run.
 */
#include "platform/windows/Exchange.h"

namespace platform::windows {

Exchange::~Exchange()
{
    WithdrawOffer();
    if (auto *finished = std::get_if<Finished>(&state_); finished && finished->work)
        receiver_.Run(std::move(*finished->work));
}

QByteArray Exchange::Answer(QByteArrayView line)
{
    if (const auto *offered = std::get_if<Offered>(&state_)) {
        // Anything but the confirmation leaves the request to the asker.
        if (line != QByteArrayView(wire::Confirm))
            return Refuse();
        // A lapsed promise yields no work and the answer NotTaken, and the exchange still ends.
        std::optional<Receiver::Work> work = receiver_.Keep(offered->promise);
        const bool taken = work.has_value();
        return Finish(std::move(work), taken ? wire::Taken : wire::NotTaken);
    }
    // After the end, any further line gets NotTaken without being decoded.
    if (Over())
        return wire::NotTaken;
    const std::optional<wire::Request> request = wire::Decode(line);
    if (!request)
        return Finish(std::nullopt, wire::NotTaken);
    if (!request->acts())
        return Finish(std::nullopt, QByteArray::number(receiver_.ShowState(request->handle)));
    const std::optional<Receiver::Promise> promise = receiver_.Offer(*request);
    if (!promise)
        return Finish(std::nullopt, wire::NotTaken);
    state_ = Offered{*promise};
    return wire::Offer;
}

QByteArray Exchange::Refuse()
{
    WithdrawOffer();
    return Finish(std::nullopt, wire::NotTaken);
}

QByteArray Exchange::Finish(std::optional<Receiver::Work> work, QByteArray answer)
{
    state_ = Finished{std::move(work)};
    return answer;
}

void Exchange::WithdrawOffer()
{
    if (const auto *offered = std::get_if<Offered>(&state_)) {
        receiver_.Withdraw(offered->promise);
        state_ = Finished{};
    }
}

} // namespace platform::windows
