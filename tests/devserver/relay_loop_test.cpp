#include "devserver/relay_loop.h"

#include <asio/read.hpp>
#include <asio/write.hpp>
#include <span>

#include "app/network/packet_header.h"
#include "core/checked.h"
#include "core/enum.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using Milliseconds = RelayLoop::Milliseconds;

/// A client of the relay, driven by the test between the relay's turns.
class RelayClient {
public:
    /// A small `receiveBuffer` has the relay hold what it sends sooner, when the client does not read.
    explicit RelayClient(uint16_t port, std::optional<int> receiveBuffer = std::nullopt) {
        m_Socket.open(tcp::v4());
        if (receiveBuffer) m_Socket.set_option(asio::socket_base::receive_buffer_size(*receiveBuffer));
        m_Socket.connect({asio::ip::address_v4::loopback(), port});
        m_Socket.non_blocking(true);
        m_Socket.set_option(tcp::no_delay(true));
    }

    /// Sends what the socket takes at once; false when it took nothing.
    bool TrySay(RelayMessageId id, const google::protobuf::MessageLite* message = nullptr) {
        const std::string packet = PacketOf(id, message ? message->SerializeAsString() : "");
        asio::error_code error;
        const size_t written = m_Socket.write_some(asio::buffer(packet), error);
        if (written != 0 && written != packet.size()) throw std::runtime_error("a packet went out in part");
        return written == packet.size();
    }

    void Say(RelayMessageId id, const google::protobuf::MessageLite* message = nullptr) {
        ASSERT_TRUE(TrySay(id, message));
    }

    void Load() {
        CSLoadingProgress loaded;
        loaded.set_progress(100);
        Say(LOADING_PROGRESS, &loaded);
    }

    void JoinAndLoad() {
        Say(JOIN);
        Load();
    }

    /// Sends as much of the bytes as the socket takes at once.
    size_t SendSome(std::string_view bytes) {
        asio::error_code error;
        return m_Socket.write_some(asio::buffer(bytes), error);
    }

    /// Adds the packets to those that it sends as fast as the socket takes them, whole, since a packet cut short
    /// would make the relay drop it.
    void Flood(std::string_view packets) {
        m_Unsent += packets;
        m_Unsent.erase(0, SendSome(m_Unsent));
    }

    /// Whether the relay has closed the connection. Keeps what has arrived, for `Messages`.
    bool IsClosed() {
        char buffer[65536];
        for (;;) {
            asio::error_code error;
            m_Arrived.append(buffer, m_Socket.read_some(asio::buffer(buffer), error));
            if (error == asio::error::would_block) return false;
            if (error) return true;
        }
    }

    /// The ids of the whole messages that have arrived since the last call, and their bodies.
    std::vector<std::pair<RelayMessageId, std::string>> Messages() {
        IsClosed();
        std::vector<std::pair<RelayMessageId, std::string>> messages;
        std::string_view rest = m_Arrived;
        for (PacketHeader header; rest.size() >= PacketHeader::Size;) {
            header.ReadFrom(rest);
            const auto length = static_cast<size_t>(PacketHeader::Size + header.BodyLength);
            if (rest.size() < length) break;
            messages.emplace_back(static_cast<RelayMessageId>(header.MessageId),
                                  rest.substr(PacketHeader::Size, length - PacketHeader::Size));
            rest.remove_prefix(length);
        }
        m_Arrived.erase(0, m_Arrived.size() - rest.size());
        return messages;
    }

    /// The seat that the relay has given the client since the last call, if any.
    std::optional<SCJoined> Seat() {
        for (const auto& [id, body] : Messages()) {
            SCJoined joined;
            if (id == JOINED && joined.ParseFromString(body)) return joined;
        }
        return std::nullopt;
    }

private:
    asio::io_context m_Io;
    tcp::socket m_Socket{m_Io};
    std::string m_Arrived;
    std::string m_Unsent;
};

/// So many of the same packet, one after another.
std::string Repeated(RelayMessageId id, int32_t count) {
    std::string packets;
    for (const std::string packet = PacketOf(id, ""); count > 0; --count) packets += packet;
    return packets;
}

/// Whether the messages that have arrived since the last call hold one of the kind.
bool HasBeenSent(RelayClient& client, RelayMessageId id) {
    return std::ranges::any_of(client.Messages(), [id](const auto& message) { return message.first == id; });
}

struct Relay : testing::Test {
    void PollAt(Milliseconds now) {
        Now = now;
        Loop.Poll(now);
    }
    void PollAgain() { PollAt(Now + 1ms); }

    /// As many clients as the room holds, each of which has asked for a seat, and been heard.
    std::vector<std::unique_ptr<RelayClient>> FillTheRoom() {
        std::vector<std::unique_ptr<RelayClient>> clients;
        for (int32_t count = 0; count < RelayLoop::MostConnections; ++count) {
            clients.push_back(std::make_unique<RelayClient>(Loop.Port()));
            clients.back()->Say(JOIN);
        }
        PollAt(Now);
        return clients;
    }

    /// Has each say that it waits, thrice a second as a player does, up to the relay's turn at `end`.
    template <class Clients>
    void SayWaitingUntil(const Clients& clients, Milliseconds end) {
        for (; Now + 300ms < end; PollAt(Now + 300ms)) {
            for (const auto& client : clients) client->TrySay(WAITING);
        }
        PollAt(end);
    }

    Milliseconds Now{0};
    RelayLoop Loop{RelayOptions{}, Now};
};

TEST_F(Relay, DropsAClientThatAsksForMissedFramesAndNeverReadsTheAnswers) {
    RelayClient careless(Loop.Port());
    RelayClient other(Loop.Port());
    careless.JoinAndLoad();
    other.JoinAndLoad();
    PollAgain();
    // A whole fight's frames at once; the pings keep both from counting as idle.
    CSSyncPing ping;
    careless.Say(PING, &ping);
    other.Say(PING, &ping);
    PollAt(Now + 30min);
    ASSERT_FALSE(careless.IsClosed());

    CSGetMissedFrames fromTheStart;
    fromTheStart.set_starttick(0);
    // Each answer is some 300 kB, so the relay's limit and what the sockets hold are full within a few dozen.
    for (int32_t requests = 0; requests < 2'000 && Loop.ConnectionCount() == 2; ++requests) {
        careless.TrySay(GET_MISSED_FRAMES, &fromTheStart);
        PollAgain();
    }
    EXPECT_EQ(Loop.ConnectionCount(), 1);
    EXPECT_TRUE(careless.IsClosed());
    EXPECT_FALSE(other.IsClosed());
}

// One that says that it waits as fast as it can and never reads is answered once for all that it has not taken, so that
// it costs the relay nothing, however long it goes on: more than the relay would hold for it, unsent, in a fight.
TEST_F(Relay, AnswersAWaiterThatNeverReadsOnceForAllThatItHasNotTaken) {
    RelayClient flooding(Loop.Port(), 4096);
    flooding.Say(JOIN);
    PollAgain();
    const std::string waiting = Repeated(WAITING, 200);
    const size_t turns = 2 * RelayLoop::MostQueuedBytes / 4096;
    for (size_t turn = 0; turn < turns && Loop.ConnectionCount() == 1; ++turn) {
        flooding.Flood(waiting);
        PollAgain();
    }
    EXPECT_EQ(Loop.ConnectionCount(), 1);
    EXPECT_TRUE(HasBeenSent(flooding, STILL_HERE));
    EXPECT_FALSE(flooding.IsClosed());
}

/// Under a delay: two who fight, and ping as players do.
struct DelayedRoom : testing::Test {
    DelayedRoom() {
        for (RelayClient& player : Players) player.JoinAndLoad();
        Loop.Poll(Now);
        PassTime(4 * Delay);
    }

    /// Turns of 10 ms, for as long or until a connection closes, in which the client, if any, floods the relay with
    /// so many WAITING each.
    void PassTime(Milliseconds duration, RelayClient* flooding = nullptr, int32_t perTurn = 0) {
        const std::string waiting = Repeated(WAITING, perTurn);
        const int32_t connections = Loop.ConnectionCount();
        for (const Milliseconds end = Now + duration; Now < end && Loop.ConnectionCount() == connections;) {
            if (flooding) flooding->Flood(waiting);
            if (Now % SyncRoom::PlayerSpeaksEvery == 0ms) {
                for (RelayClient& player : Players) player.Flood(PacketOf(PING, Ping.SerializeAsString()));
            }
            Loop.Poll(Now += 10ms);
        }
    }

    /// Whether the client stays open while it floods the relay with so many WAITING a turn.
    bool StandsAFlood(RelayClient& client, int32_t perTurn, Milliseconds duration) {
        const int32_t connections = Loop.ConnectionCount();
        PassTime(duration, &client, perTurn);
        return Loop.ConnectionCount() == connections;
    }

    static constexpr Milliseconds Delay{1'000};
    Milliseconds Now{0};
    RelayLoop Loop{RelayOptions{.DelayMs = Delay.count()}, Now};
    std::array<RelayClient, 2> Players{RelayClient(Loop.Port()), RelayClient(Loop.Port())};
    CSSyncPing Ping;
};

// Before its fight a client sends and is sent only a few small messages, so that sixteen that send much, or take
// little of what they are sent, cannot fill the memory; a player in a fight may have more on its way.
TEST_F(DelayedRoom, HoldsLittleForAConnectionOutsideAFight) {
    ASSERT_TRUE(HasBeenSent(Players[0], START));
    // 100 a turn is more to hold back than a connection outside a fight may have on its way in. 20 is not, but in two
    // minutes the answers that it does not read come to more than the sockets hold and it may have on its way out.
    for (const auto& [perTurn, duration] : {std::pair(100, Milliseconds(5s)), {20, 2min}}) {
        RelayClient waiter(Loop.Port(), 4096);
        waiter.Say(JOIN);
        Loop.Poll(Now);
        PassTime(3 * Delay);
        ASSERT_TRUE(HasBeenSent(waiter, SEATS_TAKEN));
        EXPECT_FALSE(StandsAFlood(waiter, perTurn, duration)) << perTurn;
        EXPECT_TRUE(waiter.IsClosed()) << perTurn;
    }
    EXPECT_TRUE(StandsAFlood(Players[1], 100, 5s));
}

// Under a delay, a player's JOIN is on its way for as long, so that newcomers who come back as soon as they are closed,
// and ask at once, would otherwise close every player before the room heard it. A connection that has asked nothing
// is told that there is no room as it makes way.
TEST(DelayedRelay, KeepsAPlayerWhoseJoinIsOnItsWayToTheRoomAndTellsTheOneThatMakesWayForANewcomer) {
    constexpr Milliseconds delay{1'000};
    Milliseconds now{0};
    RelayLoop loop(RelayOptions{.DelayMs = delay.count()}, now);
    std::vector<std::unique_ptr<RelayClient>> crowd;
    for (int32_t count = 0; count < RelayLoop::MostConnections - 2; ++count) {
        crowd.push_back(std::make_unique<RelayClient>(loop.Port()));
        crowd.back()->Say(JOIN);
    }
    RelayClient idle(loop.Port());
    loop.Poll(now);
    loop.Poll(now += delay);
    RelayClient player(loop.Port());
    player.Say(JOIN);
    loop.Poll(now += 1ms);
    ASSERT_EQ(loop.ConnectionCount(), RelayLoop::MostConnections);

    // Each turn, a newcomer that asks at once, until the player's JOIN has reached the room.
    for (const Milliseconds joined = now + delay; now < joined;) {
        crowd.push_back(std::make_unique<RelayClient>(loop.Port()));
        crowd.back()->Say(JOIN);
        loop.Poll(now += 100ms);
    }
    EXPECT_TRUE(idle.IsClosed());
    EXPECT_TRUE(HasBeenSent(idle, NO_ROOM));
    EXPECT_FALSE(player.IsClosed());
    // It waits for a seat: what it says reaches the room after the delay, and the answer it after as long again.
    player.Say(WAITING);
    for (const Milliseconds step : {1ms, delay, delay}) loop.Poll(now += step);
    EXPECT_TRUE(HasBeenSent(player, STILL_HERE));
}

TEST(DelayedRelay, DropsAClientThatSendsMoreThanItMayHoldBackAtOnce) {
    Milliseconds now{0};
    RelayLoop loop(RelayOptions{.DelayMs = 10'000}, now);
    RelayClient flooding(loop.Port());
    RelayClient other(loop.Port());
    loop.Poll(now);
    ASSERT_EQ(loop.ConnectionCount(), 2);
    // Held back for ten seconds, so that none of it reaches the room while the relay reads 4 kB a turn.
    const std::string flood(1 << 16, '\0');
    for (int32_t turns = 0; turns < 4'000 && loop.ConnectionCount() == 2; ++turns) {
        flooding.SendSome(flood);
        loop.Poll(now += 1ms);
    }
    EXPECT_EQ(loop.ConnectionCount(), 1);
    EXPECT_TRUE(flooding.IsClosed());
    EXPECT_FALSE(other.IsClosed());
}

TEST_F(Relay, MakesWayForANewcomerByClosingTheConnectionsThatHaveAskedNothingForTheLongest) {
    RelayClient seated(Loop.Port());
    seated.Say(JOIN);
    PollAgain();
    std::vector<std::unique_ptr<RelayClient>> idle;
    for (int32_t count = 1; count < RelayLoop::MostConnections; ++count) {
        idle.push_back(std::make_unique<RelayClient>(Loop.Port()));
        PollAgain();
    }
    // Those that come together never make way for each other: the relay has yet to read what they say.
    constexpr size_t surplus = 10;
    std::vector<std::unique_ptr<RelayClient>> newcomers;
    for (size_t count = 0; count < surplus; ++count) newcomers.push_back(std::make_unique<RelayClient>(Loop.Port()));
    PollAgain();
    PollAgain();

    EXPECT_EQ(Loop.ConnectionCount(), RelayLoop::MostConnections);
    EXPECT_FALSE(seated.IsClosed());
    for (size_t i = 0; i < idle.size(); ++i) {
        EXPECT_EQ(HasBeenSent(*idle[i], NO_ROOM), i < surplus) << i;
        EXPECT_EQ(idle[i]->IsClosed(), i < surplus) << i;
    }
    for (auto& newcomer : newcomers) EXPECT_FALSE(newcomer->IsClosed());
    idle.clear();
    newcomers.clear();
    PollAgain();
    EXPECT_EQ(Loop.ConnectionCount(), 1);
}

TEST_F(Relay, ClosesAConnectionThatTricklesAPacket) {
    std::vector<std::unique_ptr<RelayClient>> clients;
    for (int32_t count = 0; count < RelayLoop::MostConnections; ++count) {
        clients.push_back(std::make_unique<RelayClient>(Loop.Port()));
    }
    PacketHeader header;
    header.BodyLength = 1000;
    header.PacketHeaderLength = PacketHeader::Size;
    header.ServiceType = ServiceType::Sync;
    header.MessageId = JOIN;
    std::string start;
    header.AppendTo(start);
    for (auto& client : clients) client->SendSome(start);
    PollAt(0ms);
    // A byte every four seconds: never silent for long, never done.
    for (Milliseconds now = 4s; now < RelayLoop::PacketTimeout; now += 4s) {
        for (auto& client : clients) client->SendSome("x");
        PollAt(now);
    }
    PollAt(RelayLoop::PacketTimeout - 1ms);
    EXPECT_EQ(Loop.ConnectionCount(), RelayLoop::MostConnections);
    PollAt(RelayLoop::PacketTimeout);
    EXPECT_EQ(Loop.ConnectionCount(), 0);
}

// No message of a client's has a body of more than a kilobyte, so one that says that it sends more is not waited for.
TEST_F(Relay, ClosesAConnectionAtOnceThatBeginsAPacketLargerThanAClientSends) {
    for (const auto& [bodyLength, isClosed] : {std::pair(1024, false), {1025, true}}) {
        RelayClient client(Loop.Port());
        PacketHeader header;
        header.BodyLength = bodyLength;
        header.PacketHeaderLength = PacketHeader::Size;
        header.ServiceType = ServiceType::Sync;
        header.MessageId = JOIN;
        std::string start;
        header.AppendTo(start);
        client.SendSome(start);
        PollAgain();
        PollAgain();
        EXPECT_EQ(client.IsClosed(), isClosed) << bodyLength;
    }
}

TEST_F(Relay, KeepsAClientWhosePacketsAreEachSplitAcrossTwoReads) {
    RelayClient split(Loop.Port());
    RelayClient other(Loop.Port());
    split.JoinAndLoad();
    other.JoinAndLoad();
    PollAt(0ms);
    // Every second, the end of one ping and the start of the next: a packet is always in part, but none for long.
    CSSyncPing ping;
    ping.set_sendmillisecond(1);
    const std::string packet = PacketOf(PING, ping.SerializeAsString());
    const size_t half = packet.size() / 2;
    split.SendSome(std::string_view(packet).substr(0, half));
    PollAt(0ms);
    for (Milliseconds now = 1s; now <= 3 * RelayLoop::PacketTimeout; now += 1s) {
        split.SendSome(packet.substr(half) + packet.substr(0, half));
        PollAt(now);
    }
    EXPECT_FALSE(split.IsClosed());

    // The last stays in part, and is timed from its first byte.
    const Milliseconds lastBegan = Now;
    PollAt(lastBegan + RelayLoop::PacketTimeout - 1ms);
    EXPECT_FALSE(split.IsClosed());
    PollAt(lastBegan + RelayLoop::PacketTimeout);
    EXPECT_TRUE(split.IsClosed());
}

/// Two clients that hold both seats of a fight that runs and say nothing more.
struct SquattedRelay : Relay {
    SquattedRelay() {
        for (RelayClient& squatter : Squatters) squatter.JoinAndLoad();
        PollAt(0ms);
    }

    std::array<RelayClient, 2> Squatters{RelayClient(Loop.Port()), RelayClient(Loop.Port())};
};

TEST_F(SquattedRelay, SeatsThoseWhoWaitInTheOrderThatTheyAskedOnceTheSilentLoseTheirSeats) {
    RelayClient first(Loop.Port());
    RelayClient second(Loop.Port());
    RelayClient third(Loop.Port());
    PollAt(1s);
    first.Say(JOIN);
    PollAt(2s);
    second.Say(JOIN);
    PollAt(3s);
    third.Say(JOIN);
    PollAt(4s);
    const std::array waiters{&first, &second, &third};
    SayWaitingUntil(waiters, RelayLoop::WaitedForTimeout - 1ms);
    EXPECT_EQ(Loop.ConnectionCount(), 5);
    EXPECT_FALSE(first.Seat());

    PollAt(RelayLoop::WaitedForTimeout);
    PollAgain();
    for (RelayClient& squatter : Squatters) EXPECT_TRUE(squatter.IsClosed());
    // Freed together, the seats make a fight afresh.
    for (const auto& [client, index] : {std::pair(&first, 0), {&second, 1}}) {
        const std::optional<SCJoined> seat = client->Seat();
        ASSERT_TRUE(seat);
        EXPECT_EQ(seat->playerindex(), index);
        EXPECT_FALSE(seat->isrunning());
    }
    EXPECT_FALSE(third.Seat());

    // Those who play and ping keep their seats while the third waits, however long.
    first.Load();
    second.Load();
    CSSyncPing ping;
    for (const Milliseconds end = Now + 2 * RelayLoop::IdleTimeout; Now < end;) {
        first.Say(PING, &ping);
        second.Say(PING, &ping);
        third.Say(WAITING);
        PollAt(Now + 300ms);
    }
    EXPECT_EQ(Loop.ConnectionCount(), 3);
    EXPECT_FALSE(third.Seat());
}

// Sixteen that ask for a seat, say nothing more, and come back as soon as they are closed: players who come one after
// the other, and say that they wait, as a player does, take the places of those silent the longest, and have their
// fight. They are never turned away, though each place that a player takes has a squatter come back at once.
TEST_F(Relay, SilentWaitersThatComeBackMakeWayForPlayers) {
    std::vector<std::unique_ptr<RelayClient>> silent(RelayLoop::MostConnections);
    const auto comeBack = [&] {
        bool hasComeBack = false;
        for (auto& squatter : silent) {
            if (squatter && !squatter->IsClosed()) continue;
            squatter = std::make_unique<RelayClient>(Loop.Port());
            squatter->Say(JOIN);
            hasComeBack = true;
        }
        return hasComeBack;
    };
    comeBack();
    PollAt(0ms);
    std::array<std::unique_ptr<RelayClient>, 2> players;
    std::array<std::optional<SCJoined>, 2> seats;
    const std::array<Milliseconds, 2> arrivals{SyncRoom::LongSilence, SyncRoom::LongSilence + 100ms};
    for (const Milliseconds end = Now + 2 * RelayLoop::WaitedForTimeout; Now < end && !(seats[0] && seats[1]);) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (!players[i] && Now >= arrivals[i]) {
                players[i] = std::make_unique<RelayClient>(Loop.Port());
                players[i]->Say(JOIN);
            } else if (players[i]) {
                players[i]->TrySay(WAITING);
            }
        }
        PollAt(Now + SyncRoom::PlayerSpeaksEvery / 3);
        for (int32_t turns = 0; turns < 100 && comeBack(); ++turns) PollAgain();
        for (size_t i = 0; i < players.size(); ++i) {
            if (!players[i]) continue;
            for (const auto& [id, body] : players[i]->Messages()) {
                EXPECT_NE(id, NO_ROOM) << "player " << i << " at " << Now.count() << " ms";
                if (id == JOINED) seats[i].emplace().ParseFromString(body);
            }
        }
    }
    ASSERT_TRUE(seats[0] && seats[1]);
    EXPECT_FALSE(seats[0]->isrunning());
    for (auto& player : players) player->Load();
    PollAgain();
    PollAgain();
    for (auto& player : players) EXPECT_TRUE(HasBeenSent(*player, START));
}

// A newcomer to a full room that asks for a seat and says nothing more takes nobody's place, however silent the others,
// so that connections that come back at once cannot make way for each other.
TEST_F(Relay, OnlyANewcomerThatSaysItWaitsMakesWayForItself) {
    const std::vector<std::unique_ptr<RelayClient>> silent = FillTheRoom();
    RelayClient asking(Loop.Port());
    RelayClient speaking(Loop.Port());
    asking.Say(JOIN);
    speaking.Say(JOIN);
    PollAt(SyncRoom::LongSilence);
    speaking.Say(WAITING);
    for (int32_t turns = 0; turns < 3; ++turns) PollAgain();
    EXPECT_TRUE(HasBeenSent(speaking, SEATS_TAKEN));
    EXPECT_FALSE(HasBeenSent(asking, SEATS_TAKEN));
    EXPECT_EQ(std::ranges::count_if(silent, [](auto& squatter) { return squatter->IsClosed(); }), 1);
}

// Once every connection of the room holds or waits for a seat and speaks, a newcomer is told that there is no room
// within its trial, and closed, whether it speaks or not.
TEST_F(Relay, TellsANewcomerThatThereIsNoRoomWhenEveryConnectionSpeaks) {
    const std::vector<std::unique_ptr<RelayClient>> players = FillTheRoom();
    RelayClient speaking(Loop.Port());
    RelayClient silent(Loop.Port());
    speaking.Say(JOIN);
    silent.Say(JOIN);
    PollAgain();
    const Milliseconds trialEnd = Now + 2 * SyncRoom::LongSilence;
    for (; Now + SyncRoom::PlayerSpeaksEvery < trialEnd; PollAt(Now + SyncRoom::PlayerSpeaksEvery)) {
        for (auto& player : players) player->TrySay(WAITING);
        speaking.TrySay(WAITING);
    }
    PollAt(trialEnd - 1ms);
    EXPECT_EQ(Loop.ConnectionCount(), RelayLoop::MostConnections + 2);
    PollAt(trialEnd);
    for (RelayClient* newcomer : {&speaking, &silent}) {
        EXPECT_TRUE(HasBeenSent(*newcomer, NO_ROOM));
        EXPECT_TRUE(newcomer->IsClosed());
    }
    EXPECT_EQ(Loop.ConnectionCount(), RelayLoop::MostConnections);
}

// A place that frees in a full room goes to the newcomer on trial that has said that it waits, rather than to whoever
// comes next; one that comes next is on trial in its turn, and is not closed for it.
TEST_F(Relay, APlaceThatFreesGoesFirstToANewcomerOnTrialThatSaysItWaits) {
    std::vector<std::unique_ptr<RelayClient>> room = FillTheRoom();
    RelayClient waiting(Loop.Port());
    waiting.Say(JOIN);
    waiting.Say(WAITING);
    PollAgain();
    PollAgain();
    ASSERT_FALSE(HasBeenSent(waiting, SEATS_TAKEN));

    room.back().reset();
    PollAgain();
    PollAgain();
    EXPECT_TRUE(HasBeenSent(waiting, SEATS_TAKEN));
    RelayClient later(Loop.Port());
    later.Say(JOIN);
    later.Say(WAITING);
    PollAgain();
    PollAgain();
    EXPECT_FALSE(waiting.IsClosed());
    EXPECT_FALSE(later.IsClosed());
    EXPECT_FALSE(HasBeenSent(later, SEATS_TAKEN));
    EXPECT_EQ(Loop.ConnectionCount(), RelayLoop::MostConnections + 1);
}

// Two newcomers that ask and say that they wait in one turn, with one silent waiter in the room: the first takes its
// place, which is told that there is no room, and the second stays on trial rather than take the first for one that
// has asked nothing.
TEST_F(Relay, TwoNewcomersThatSayTheyWaitTogetherTakeOnlyTheSilentWaitersPlace) {
    std::vector<std::unique_ptr<RelayClient>> room = FillTheRoom();
    RelayClient& silent = *room.back();
    SayWaitingUntil(std::span(room).first(room.size() - 1), SyncRoom::LongSilence);
    RelayClient first(Loop.Port());
    RelayClient second(Loop.Port());
    for (RelayClient* newcomer : {&first, &second}) {
        newcomer->Say(JOIN);
        newcomer->Say(WAITING);
    }
    for (int32_t turns = 0; turns < 3; ++turns) PollAgain();

    EXPECT_TRUE(HasBeenSent(silent, NO_ROOM));
    EXPECT_TRUE(silent.IsClosed());
    EXPECT_TRUE(HasBeenSent(first, SEATS_TAKEN));
    EXPECT_FALSE(first.IsClosed());
    EXPECT_FALSE(HasBeenSent(second, SEATS_TAKEN));
    EXPECT_FALSE(second.IsClosed());
}

/// Where the connection that a case follows stands in a full room, as newcomers come. One that asks this turn has
/// asked nothing before, and one that comes this turn comes to the last free place; one on trial has asked for a seat
/// and no more; one that waits for the other has loaded, and the one in the other seat has not.
TAVRO_ENUM(Standing, HasAskedNothing = 0, AsksThisTurn = 1, ComesAndAsksThisTurn = 2, OnTrial = 3, WaitsForASeat = 4,
           WaitsForTheOther = 5, Loads = 6, Fights = 7);

struct MakingWayCase {
    tavro::Standing Standing;
    bool IsHeard = false;  ///< Says that it waits, or pings in a fight, as a player does.
    bool MakesWayForAnyNewcomer = false;
    bool MakesWayForOneThatWaits = false;  ///< As all that make way for any newcomer do.
};

/// A full room where all but the followed connection speak as players do, silent or heard for as long as one that waits
/// makes way for a newcomer that says that it waits; then a newcomer that asks for a seat, and one that asks and says
/// that it waits.
struct MakingWay : Relay, testing::WithParamInterface<MakingWayCase> {
    void Fill() {
        const Standing standing = GetParam().Standing;
        const bool isSeated =
            standing == Standing::WaitsForTheOther || standing == Standing::Loads || standing == Standing::Fights;
        // The seats go in the order that the room hears, which is that of connecting.
        const auto join = [&](bool loads) {
            Others.push_back(std::make_unique<RelayClient>(Loop.Port()));
            Others.back()->Say(JOIN);
            if (loads) Others.back()->Load();
        };
        if (!isSeated) {
            join(true);
            join(true);
        }
        if (standing != Standing::ComesAndAsksThisTurn && standing != Standing::OnTrial) {
            Followed = std::make_unique<RelayClient>(Loop.Port());
            if (standing != Standing::HasAskedNothing && standing != Standing::AsksThisTurn) Followed->Say(JOIN);
            if (standing == Standing::WaitsForTheOther || standing == Standing::Fights) Followed->Load();
        }
        if (isSeated) join(standing != Standing::WaitsForTheOther);
        const size_t placesOfOthers = RelayLoop::MostConnections - (standing == Standing::OnTrial ? 0 : 1);
        while (Others.size() < placesOfOthers) join(false);
        if (standing == Standing::OnTrial) {
            PollAgain();
            Followed = std::make_unique<RelayClient>(Loop.Port());
            Followed->Say(JOIN);
        }
        PollAgain();
        const int32_t followedInRoom = standing == Standing::ComesAndAsksThisTurn ? 0 : 1;
        ASSERT_EQ(Loop.ConnectionCount(), Count(Others) + followedInRoom);
    }

    std::unique_ptr<RelayClient> Followed;
    std::vector<std::unique_ptr<RelayClient>> Others;
};

TEST_P(MakingWay, OnlyThoseThatHaveAskedNothingOrWaitInSilenceMakeWayAndAreToldThatThereIsNoRoom) {
    const MakingWayCase& row = GetParam();
    Fill();
    for (const Milliseconds end = SyncRoom::LongSilence; Now + SyncRoom::PlayerSpeaksEvery < end;) {
        for (auto& other : Others) other->TrySay(WAITING);
        if (row.IsHeard) {
            CSSyncPing ping;
            Followed->TrySay(row.Standing == Standing::Fights ? PING : WAITING, &ping);
        }
        PollAt(Now + SyncRoom::PlayerSpeaksEvery);
    }
    PollAt(SyncRoom::LongSilence);

    if (row.Standing == Standing::AsksThisTurn) Followed->Say(JOIN);
    if (row.Standing == Standing::ComesAndAsksThisTurn) {
        Followed = std::make_unique<RelayClient>(Loop.Port());
        Followed->Say(JOIN);
    }
    RelayClient asking(Loop.Port());
    asking.Say(JOIN);
    PollAgain();
    PollAgain();
    EXPECT_EQ(Followed->IsClosed(), row.MakesWayForAnyNewcomer);
    EXPECT_EQ(HasBeenSent(*Followed, NO_ROOM), row.MakesWayForAnyNewcomer);

    RelayClient waiting(Loop.Port());
    waiting.Say(JOIN);
    waiting.Say(WAITING);
    for (int32_t turns = 0; turns < 3; ++turns) PollAgain();
    const bool makesWay = row.MakesWayForOneThatWaits;
    EXPECT_EQ(Followed->IsClosed(), makesWay);
    if (!row.MakesWayForAnyNewcomer) {
        EXPECT_EQ(HasBeenSent(*Followed, NO_ROOM), makesWay);
    }
    // The one that waits took its place if it was still there to make way; else it is on trial.
    EXPECT_EQ(HasBeenSent(waiting, SEATS_TAKEN), makesWay && !row.MakesWayForAnyNewcomer);
    EXPECT_FALSE(waiting.IsClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Relay, MakingWay,
    testing::Values(MakingWayCase{.Standing = Standing::HasAskedNothing,
                                  .MakesWayForAnyNewcomer = true,
                                  .MakesWayForOneThatWaits = true},
                    MakingWayCase{.Standing = Standing::AsksThisTurn},
                    MakingWayCase{.Standing = Standing::ComesAndAsksThisTurn},
                    MakingWayCase{.Standing = Standing::OnTrial},
                    MakingWayCase{.Standing = Standing::WaitsForASeat, .MakesWayForOneThatWaits = true},
                    MakingWayCase{.Standing = Standing::WaitsForASeat, .IsHeard = true},
                    MakingWayCase{.Standing = Standing::WaitsForTheOther, .MakesWayForOneThatWaits = true},
                    MakingWayCase{.Standing = Standing::WaitsForTheOther, .IsHeard = true},
                    MakingWayCase{.Standing = Standing::Loads}, MakingWayCase{.Standing = Standing::Fights},
                    MakingWayCase{.Standing = Standing::Fights, .IsHeard = true}),
    [](const auto& info) { return EnumName(info.param.Standing) + (info.param.IsHeard ? "AndIsHeard" : ""); });

// A player who has loaded waits for the other for as long as it says so.
TEST_F(Relay, OneThatHasLoadedKeepsItsSeatOnlyWhileItSaysThatItWaits) {
    RelayClient silent(Loop.Port());
    silent.JoinAndLoad();
    PollAt(0ms);
    PollAt(RelayLoop::SilentWaiterTimeout - 1ms);
    EXPECT_FALSE(silent.IsClosed());
    PollAt(RelayLoop::SilentWaiterTimeout);
    EXPECT_TRUE(silent.IsClosed());

    RelayClient patient(Loop.Port());
    patient.JoinAndLoad();
    SayWaitingUntil(std::array{&patient}, Now + 2 * RelayLoop::IdleTimeout);
    EXPECT_FALSE(patient.IsClosed());
}

TEST_F(Relay, FreesTheSeatOfAClientThatDoesNotLoadWhileItsPartnerWaits) {
    RelayClient squatter(Loop.Port());
    squatter.Say(JOIN);
    PollAt(0ms);
    RelayClient waiting(Loop.Port());
    waiting.JoinAndLoad();
    PollAt(10s);
    // It has had its time since it took the seat, and a load takes seconds.
    PollAt(RelayLoop::WaitedForTimeout - 1ms);
    EXPECT_FALSE(squatter.IsClosed());
    PollAt(RelayLoop::WaitedForTimeout);
    EXPECT_TRUE(squatter.IsClosed());
    EXPECT_FALSE(waiting.IsClosed());

    RelayClient partner(Loop.Port());
    partner.JoinAndLoad();
    PollAgain();
    PollAgain();
    EXPECT_TRUE(HasBeenSent(waiting, START));
}

TEST_F(Relay, FreesTheSeatsOfClientsThatNeverLoad) {
    RelayClient first(Loop.Port());
    RelayClient second(Loop.Port());
    first.Say(JOIN);
    second.Say(JOIN);
    PollAt(0ms);
    // They are heard from now and then, but never finish loading.
    CSLoadingProgress halfway;
    halfway.set_progress(50);
    for (Milliseconds now = 20s; now < RelayLoop::LoadTimeout; now += 20s) {
        first.Say(LOADING_PROGRESS, &halfway);
        second.Say(LOADING_PROGRESS, &halfway);
        PollAt(now);
    }
    PollAt(RelayLoop::LoadTimeout - 1ms);
    EXPECT_EQ(Loop.ConnectionCount(), 2);
    PollAt(RelayLoop::LoadTimeout);
    EXPECT_TRUE(first.IsClosed());
    EXPECT_TRUE(second.IsClosed());

    RelayClient newcomer(Loop.Port());
    newcomer.Say(JOIN);
    PollAgain();
    EXPECT_EQ(Loop.ConnectionCount(), 1);
}

TEST_F(Relay, ClosesASilentConnectionUnlessItLoads) {
    RelayClient silent(Loop.Port());
    RelayClient waiting(Loop.Port());
    waiting.Say(JOIN);
    PollAt(0ms);
    PollAt(RelayLoop::IdleTimeout - 1ms);
    EXPECT_FALSE(silent.IsClosed());
    PollAt(RelayLoop::IdleTimeout);
    EXPECT_TRUE(silent.IsClosed());
    EXPECT_FALSE(waiting.IsClosed());

    RelayClient second(Loop.Port());
    second.JoinAndLoad();
    CSLoadingProgress loaded;
    loaded.set_progress(100);
    waiting.Say(LOADING_PROGRESS, &loaded);
    PollAgain();
    const Milliseconds begun = Now;
    PollAt(begun + RelayLoop::IdleTimeout - 1ms);
    EXPECT_EQ(Loop.ConnectionCount(), 2);
    PollAt(begun + RelayLoop::IdleTimeout);
    EXPECT_TRUE(waiting.IsClosed());
    EXPECT_TRUE(second.IsClosed());
}

}  // namespace
}  // namespace tavro
