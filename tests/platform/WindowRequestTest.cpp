#include "platform/windows/Exchange.h"
#include "platform/windows/Request.h"
#include "platform/windows/RequestServer.h"
#include "platform/windows/TableFolder.h"

#include "tests/CaseNames.h"
#include "tests/OpenFilesLimit.h"
#include "tests/RefusedSocketName.h"
#include "tests/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// One end of a connection to a served socket, as another program holds it: blocking, and patient for
// 10 s at most for each answer.
class Asker {
public:
    Asker() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Asker() { ::close(fd_); }
    Asker(const Asker &) = delete;
    Asker &operator=(const Asker &) = delete;

    bool Connect(const QString &socketFile)
    {
        const QByteArray name = QFile::encodeName(socketFile);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        return ::connect(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }

    bool Write(const QByteArray &bytes)
    {
        return ::write(fd_, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // The answer to `line`; empty when the connection ended or none came in time.
    QByteArray Ask(const QByteArray &line) { return Write(line + '\n') ? ReadLine() : QByteArray(); }

    // Whether the server ends the connection, unanswered, within 10 s.
    bool Ended()
    {
        char c = 0;
        pollfd ready{fd_, POLLIN, 0};
        return ::poll(&ready, 1, 10000) == 1 && ::read(fd_, &c, 1) == 0;
    }

    QByteArray ReadLine()
    {
        QByteArray line;
        char c = 0;
        pollfd ready{fd_, POLLIN, 0};
        while (::poll(&ready, 1, 10000) == 1 && ::read(fd_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Whether an answer, or the end, has come within `ms`.
    bool Heard(int ms)
    {
        pollfd ready{fd_, POLLIN, 0};
        return ::poll(&ready, 1, ms) == 1;
    }

    // Whether the server closes the connection without a word.
    bool Closed()
    {
        char c = 0;
        pollfd ready{fd_, POLLIN, 0};
        return ::poll(&ready, 1, 10000) == 1 && ::read(fd_, &c, 1) == 0;
    }

private:
    int fd_;
};

const QByteArray Minimized = QByteArray::number(windows::SW_SHOWMINIMIZED);

// How a copy's server runs out of room for a new connection.
struct Room {
    const char *name;
    // The server serves 8 connections at once (under a limit of 128 open files) and room runs out when it
    // holds 8; else the process has no descriptor free for the new one.
    bool byCount;
};

void PrintTo(const Room &room, std::ostream *out)
{
    casenames::Print(out, room.name);
}

struct Crowd {
    const char *name;
    // The connections held when the new one comes, the oldest first, by what each has sent: "R" a request,
    // offered and not confirmed yet; "P" part of a line; "N" nothing. As many as the server serves at once
    // when room runs out by their count.
    const char *held;
    // The one that gives way to the new connection; -1 when none may, and the new one waits until the
    // oldest asker, confirming, is done.
    int givesWay;
};

void PrintTo(const Crowd &crowd, std::ostream *out)
{
    casenames::Print(out, crowd.name, crowd.held, crowd.givesWay);
}

const Crowd crowds[] = {
    {"OneThatSentNothing", "RRRRRRRN", 7},
    {"TheOlderOfTwoThatSentNothing", "RNRRRRNR", 1},
    {"OneWhoseLineIsNotWholeInTime", "RRRRRRRP", 7},
    {"NoneWhileEachHasSentItsRequest", "RRRRRRRR", -1},
};

class ServerWithoutRoom : public testing::TestWithParam<std::tuple<Room, Crowd>> {};

// A new connection finds the copy's server without room for it. The oldest connection that has sent no
// request gives way, one that has sent nothing at any time and one with part of a line once its line is
// overdue; none that has sent its request ever does: with none to give way, the new connection waits until
// one is done. The server goes on listening and serving throughout, and never closes for want of room,
// which would leave every later start without the copy.
TEST_P(ServerWithoutRoom, ANewConnectionTakesThePlaceOfOneThatHasNotAskedAndNeverOfOneThatHas)
{
    const auto &[room, crowd] = GetParam();
    TempFolder folder;
    FakeReceiver receiver;
    const QString socketFile = folder.path("server");
    std::optional<windows::RequestServer> server;
    {
        // The server reckons its room as it starts.
        std::optional<OpenFilesLimitOf> limit;
        if (room.byCount)
            limit.emplace(128);
        server.emplace(socketFile, receiver);
    }
    ASSERT_TRUE(server->Listening());

    const std::string kinds = crowd.held;
    std::vector<std::unique_ptr<Asker>> held;
    for (const char kind : kinds) {
        Asker &asker = *held.emplace_back(std::make_unique<Asker>());
        ASSERT_TRUE(asker.Connect(socketFile));
        if (kind == 'R') {
            ASSERT_EQ(asker.Ask(SendLine), QByteArray(wire::Offer));
        } else if (kind == 'P') {
            ASSERT_TRUE(asker.Write("state"));
        }
    }
    Asker newcomer;
    std::optional<NoDescriptorFree> full;
    if (!room.byCount) {
        {
            // Taken in turn, the connections before it are held once this one is answered, and the server
            // has closed its end of it once this end reads the close.
            Asker taken;
            ASSERT_TRUE(taken.Connect(socketFile));
            ASSERT_EQ(taken.Ask("state 7"), Minimized);
            ASSERT_TRUE(taken.Closed());
        }
        full.emplace();
    }
    ASSERT_TRUE(newcomer.Connect(socketFile));
    ASSERT_TRUE(newcomer.Write("state 7\n"));
    if (crowd.givesWay < 0) {
        // Were it taken now, an asker would have given way to it.
        EXPECT_FALSE(newcomer.Heard(500)) << "the new connection waits";
        EXPECT_EQ(held[0]->Ask(wire::Confirm), QByteArray(wire::Taken)) << "an asker is served while one waits";
    }
    EXPECT_EQ(newcomer.ReadLine(), Minimized) << "the new connection was served";

    for (size_t i = 0; i < held.size(); ++i) {
        if (int(i) == crowd.givesWay) {
            EXPECT_TRUE(held[i]->Closed()) << "connection " << i << " gave way";
            continue;
        }
        if (crowd.givesWay < 0 && i == 0)
            continue;
        if (kinds[i] == 'R')
            EXPECT_EQ(held[i]->Ask(wire::Confirm), QByteArray(wire::Taken)) << "connection " << i << " kept its ask";
        else if (kinds[i] == 'P')
            EXPECT_EQ(held[i]->Ask(" 7"), Minimized) << "connection " << i << " kept its part of a line";
        else
            EXPECT_EQ(held[i]->Ask("state 7"), Minimized) << "connection " << i << " is still served";
    }
    full.reset();
    EXPECT_TRUE(windows::OwnSocket(socketFile));
    Asker next;
    ASSERT_TRUE(next.Connect(socketFile));
    EXPECT_EQ(next.Ask("state 7"), Minimized) << "the server goes on serving";
}

INSTANTIATE_TEST_SUITE_P(, ServerWithoutRoom,
                         testing::Combine(testing::Values(Room{"ForMoreConnections", true},
                                                          Room{"ForADescriptor", false}),
                                          testing::ValuesIn(crowds)),
                         casenames::Named([](const auto &c) { return std::get<0>(c).name; },
                                          [](const auto &c) { return std::get<1>(c).name; }));

// A connection that the server's socket object refuses (the system will not tell its name) is closed at
// once: its asker sees the end instead of a connection held open for good, and the server goes on.
TEST(RequestServer, AConnectionItsSocketRefusesIsClosedAtOnce)
{
    TempFolder folder;
    FakeReceiver receiver;
    const QString socketFile = folder.path("server");
    const windows::RequestServer server(socketFile, receiver);
    ASSERT_TRUE(server.Listening());
    {
        const RefusedSocketName refused(QFile::encodeName(socketFile));
        for (int connection = 0; connection < 3; ++connection) {
            Asker asker;
            ASSERT_TRUE(asker.Connect(socketFile));
            EXPECT_TRUE(asker.Ended()) << connection;
        }
        ASSERT_GT(refused.Refusals(), 0) << "the socket object was given the name to refuse";
    }
    Asker next;
    ASSERT_TRUE(next.Connect(socketFile));
    EXPECT_EQ(next.Ask("state 7"), QByteArray::number(windows::SW_SHOWMINIMIZED));
}

} // namespace
