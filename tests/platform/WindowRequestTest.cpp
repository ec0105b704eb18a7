#include "platform/windows/Exchange.h"
#include "platform/windows/Request.h"

#include "tests/CaseNames.h"

#include <gtest/gtest.h>

#include <map>

namespace windows = platform::windows;
namespace wire = platform::windows::wire;

namespace {

using Verb = wire::Request::Verb;

struct Line {
    const char *name;
    wire::Request request;
};

void PrintTo(const Line &line, std::ostream *out)
{
    casenames::Print(out, line.name);
}

wire::Request Send(QStringList data)
{
    wire::Request request;
    request.verb = Verb::Send;
    request.handle = 123 * 256 + 2;
    request.message = {0x203, -1, 2147483647, std::move(data)};
    return request;
}

const Line lines[] = {
    {"PathsWithBlanksPercentsAndLineEnds",
     Send({"/home/u/мои страницы/index 100%.html", "/tmp/a\nb.html", "/tmp/%41.txt", ""})},
    {"NoData", Send({})},
    {"State", [] {
         wire::Request r;
         r.verb = Verb::State;
         r.handle = 7;
         return r;
     }()},
    {"Show", [] {
         wire::Request r;
         r.verb = Verb::Show;
         r.handle = 7;
         r.command = 9;
         return r;
     }()},
    {"ActivateATitleWithBlanks", [] {
         wire::Request r;
         r.verb = Verb::Activate;
         r.title = "index.html - Marrowin Vellicor";
         return r;
     }()},
};

class RequestLine : public testing::TestWithParam<Line> {};

// Whatever a request carries comes back whole from its line, which holds no line end of its own.
TEST_P(RequestLine, ComesBackWholeFromItsOneLine)
{
    const wire::Request &sent = GetParam().request;
    const QByteArray line = wire::Encode(sent);
    EXPECT_FALSE(line.contains('\n'));
    const std::optional<wire::Request> read = wire::Decode(line);
    ASSERT_TRUE(read);
    EXPECT_EQ(int(read->verb), int(sent.verb));
    EXPECT_EQ(read->handle, sent.handle);
    EXPECT_EQ(read->message.message, sent.message.message);
    EXPECT_EQ(read->message.wParam, sent.message.wParam);
    EXPECT_EQ(read->message.lParam, sent.message.lParam);
    EXPECT_EQ(read->message.data, sent.message.data);
    EXPECT_EQ(read->command, sent.command);
    EXPECT_EQ(read->title, sent.title);
}

INSTANTIATE_TEST_SUITE_P(, RequestLine, testing::ValuesIn(lines), casenames::Named(&Line::name));

TEST(RequestDecoding, ALineThatIsNoRequestIsNone)
{
    for (const char *line : {"", "send", "send 1 2 3", "send x 2 3 4", "send 1 2 3 99999999999", "state", "state 1 2",
                             "show 1", "show 1 x", "open 1", "?", "!"})
        EXPECT_FALSE(wire::Decode(QByteArray(line))) << line;
}

// A copy's side of the exchanges, as a test sets it up: which requests it takes, and what it has run.
class FakeReceiver : public windows::Receiver {
public:
    bool takes = true;
    bool lapses = false;
    int offers = 0;
    int withdrawn = 0;
    int kept = 0;
    int ran = 0;

    int ShowState(windows::Handle handle) override { return handle == 7 ? windows::SW_SHOWMINIMIZED : 0; }
    std::optional<Promise> Offer(const wire::Request &) override
    {
        ++offers;
        if (!takes)
            return std::nullopt;
        promises_[next_] = [this] { ++ran; };
        return next_++;
    }
    std::optional<Work> Keep(Promise promise) override
    {
        const Work work = promises_.at(promise);
        promises_.erase(promise);
        if (lapses)
            return std::nullopt;
        ++kept;
        return work;
    }
    void Withdraw(Promise promise) override
    {
        withdrawn += int(promises_.erase(promise));
    }
    void Run(Work work) override { work(); }
    bool nothingPromised() const { return promises_.empty(); }

private:
    std::map<Promise, Work> promises_;
    Promise next_ = 1;
};

const QByteArray SendLine = wire::Encode(Send({"/tmp/page.html"}));

// The request is taken on the confirmation, and its work runs only as the exchange ends, once the
// server is done with the connection; never while an answer is still to be written.
TEST(Exchange, ARequestConfirmedIsTakenAndItsWorkRunsOnlyAsTheExchangeEnds)
{
    FakeReceiver receiver;
    {
        windows::Exchange exchange(receiver);
        EXPECT_EQ(exchange.Answer(SendLine), QByteArray(wire::Offer));
        EXPECT_FALSE(exchange.Over());
        EXPECT_EQ(exchange.Answer(wire::Confirm), QByteArray(wire::Taken));
        EXPECT_TRUE(exchange.Over());
        EXPECT_EQ(receiver.kept, 1);
        EXPECT_EQ(receiver.ran, 0) << "the work waits for the end of the exchange";
    }
    EXPECT_EQ(receiver.ran, 1);
    EXPECT_TRUE(receiver.nothingPromised());
}

// Every way an exchange can end without a confirmation leaves nothing taken and no promise behind.
TEST(Exchange, AnOfferNotConfirmedIsWithdrawnAndNothingRuns)
{
    struct Case {
        const char *name;
        std::function<void(windows::Exchange &)> after;
    } cases[] = {
        {"the asker went", [](windows::Exchange &) {}},
        {"the asker said something else", [](windows::Exchange &e) { EXPECT_EQ(e.Answer("1"), QByteArray("0")); }},
        {"the asker's next line was too long", [](windows::Exchange &e) { EXPECT_EQ(e.Refuse(), QByteArray("0")); }},
    };
    for (const Case &c : cases) {
        FakeReceiver receiver;
        {
            windows::Exchange exchange(receiver);
            ASSERT_EQ(exchange.Answer(SendLine), QByteArray(wire::Offer)) << c.name;
            c.after(exchange);
        }
        EXPECT_EQ(receiver.withdrawn, 1) << c.name;
        EXPECT_EQ(receiver.kept, 0) << c.name;
        EXPECT_EQ(receiver.ran, 0) << c.name;
        EXPECT_TRUE(receiver.nothingPromised()) << c.name;
    }
}

// A request refused at once, or whose promise lapsed before the confirmation came (the window closes),
// is answered "0": the asker then does the work itself.
TEST(Exchange, ARefusedOrLapsedRequestIsAnsweredNo)
{
    FakeReceiver refusing;
    refusing.takes = false;
    {
        windows::Exchange exchange(refusing);
        EXPECT_EQ(exchange.Answer(SendLine), QByteArray(wire::NotTaken));
        EXPECT_TRUE(exchange.Over());
    }
    FakeReceiver lapsing;
    lapsing.lapses = true;
    {
        windows::Exchange exchange(lapsing);
        ASSERT_EQ(exchange.Answer(SendLine), QByteArray(wire::Offer));
        EXPECT_EQ(exchange.Answer(wire::Confirm), QByteArray(wire::NotTaken));
    }
    EXPECT_EQ(refusing.ran + lapsing.ran, 0);
    EXPECT_TRUE(lapsing.nothingPromised());
}

TEST(Exchange, AStateIsAnsweredAtOnceAndALineThatIsNoRequestWithNo)
{
    FakeReceiver receiver;
    windows::Exchange state(receiver);
    EXPECT_EQ(state.Answer("state 7"), QByteArray::number(windows::SW_SHOWMINIMIZED));
    EXPECT_TRUE(state.Over());
    windows::Exchange garbage(receiver);
    EXPECT_EQ(garbage.Answer("hello there"), QByteArray(wire::NotTaken));
    EXPECT_TRUE(garbage.Over());
    EXPECT_EQ(receiver.offers, 0);
}

} // namespace
