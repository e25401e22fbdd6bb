#include <gmock/gmock.h>

#include <thread>

#include "app/network/packet_header.h"
#include "app/server/server_config_info.h"
#include "app/server/server_data_component.h"
#include "core/checked.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/world_system.h"
#include "math/ltime.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"
#include "platform/framework/setting_store.h"
#include "presentation/fight_component.h"
#include "presentation/fight_events.h"
#include "presentation/fight_wait.h"
#include "support/client/app_run.h"
#include "support/client/tcp_peer.h"
#include "support/heap_use.h"

namespace tavro {
namespace {

using testing::HasSubstr;

// The sample's messages between a client and its sync server, as the relay sends them.
constexpr uint16_t Joined = 19201;
constexpr uint16_t Start = 19202;
constexpr uint16_t FrameId = 19203;
constexpr uint16_t MissedFrames = 19204;
constexpr uint16_t PartnerLeft = 19206;
constexpr uint16_t StillHere = 19207;
constexpr uint16_t NoRoom = 19208;
constexpr uint16_t SeatsTaken = 19209;
constexpr uint16_t LoadingProgress = 19102;
constexpr uint16_t Waiting = 19107;
constexpr uint16_t GetMissedFrames = 19103;

std::string Packet(uint16_t messageId, std::string_view body) {
    PacketHeader header;
    header.BodyLength = Count(body);
    header.PacketHeaderLength = PacketHeader::Size;
    header.ServiceType = ServiceType::Sync;
    header.MessageId = messageId;
    std::string packet;
    header.AppendTo(packet);
    return packet.append(body);
}

std::string Varint(uint64_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7) bytes += static_cast<char>(value | 0x80);
    return bytes += static_cast<char>(value);
}

/// Field 2 of a frame, an input, given as it would be were it empty.
std::string FrameBody(int32_t tick, int inputs) {
    std::string body = "\x08" + Varint(static_cast<uint32_t>(tick));
    for (int input = 0; input < inputs; ++input) body += std::string("\x12\x00", 2);
    return body;
}

std::string MissedFramesBody(int frames, int inputsEach) {
    std::string body;
    for (int tick = 0; tick < frames; ++tick) {
        const std::string frame = FrameBody(tick, inputsEach);
        body += "\x0A" + Varint(frame.size()) + frame;
    }
    return body;
}

/// The sample client, in a multiplayer fight against a sync server that the test plays, on the loopback interface.
struct HostileServer : testing::Test, AppRun {
    HostileServer() {
        UseSampleContent();
        Assemble();
        App->Framework.Get<SettingStore>().SetString("Launch.Fight", "coop");
        App->Start();
        // The client takes the sync server's address from the configuration, which names the development relay.
        EXPECT_TRUE(RunUntil([] { return GameEntry::ServerData->ServerConfigInfo != nullptr; }));
        GameEntry::ServerData->ServerConfigInfo->data->servers_url = Format("tcp://127.0.0.1:{0}", Peer.Port());
        // A fight for two keeps pace with the wall clock, which follows the client's own here.
        LTime::SetClock([&time = App->Engine.Time] {
            return LTime::TimePoint(std::chrono::milliseconds(static_cast<int64_t>(time.UnscaledElapsed * 1000)));
        });
    }
    ~HostileServer() override { LTime::SetClock({}); }

    std::shared_ptr<TcpChannel> Channel() const { return GameEntry::Network->GetChannel("Sync"); }

    /// Takes the client's next connection.
    void Connect() {
        ASSERT_TRUE(RunUntil([&] { return Channel() && Channel()->IsConnected(); }, 0.05f));
        Accept();
    }

    void Accept() {
        Peer.Accept();
        AnsweredWaitings = 0;
    }

    /// Takes the client's next connection and seats it in a fight that has begun.
    void Seat() {
        Connect();
        SeatOnThisConnection();
    }

    void SeatOnThisConnection() {
        SeatToWait();
        Peer.Send(Packet(Start, ""));
        RunFrames(2);
    }

    /// Until the client has loaded the fight, and waits for it to begin.
    void SeatToWait() {
        Peer.Send(Packet(Joined, ""));
        ASSERT_TRUE(RunUntil([&] { return HasBeenSent(LoadingProgress); }, 0.05f));
    }

    bool HasBeenSent(uint16_t messageId) { return CountSent(messageId) > 0; }

    /// How many such messages the client has sent on this connection.
    int CountSent(uint16_t messageId) {
        int count = 0;
        std::string_view bytes = Peer.Received();
        for (PacketHeader header; bytes.size() >= PacketHeader::Size; bytes.remove_prefix(header.BodyLength)) {
            header.ReadFrom(bytes);
            if (header.MessageId == messageId) ++count;
            bytes.remove_prefix(PacketHeader::Size);
            if (header.BodyLength < 0 || std::ssize(bytes) < header.BodyLength) break;
        }
        return count;
    }

    /// A frame of the client's clock, a tenth, while the server talks as the relay does: a frame of the fight once it
    /// runs, and an answer to each WAITING that the client has said.
    void TalkForAFrame(std::string_view alsoSent = "") {
        std::string bytes(alsoSent);
        if (GameEntry::Fight->IsSimulating()) bytes += Packet(FrameId, FrameBody(NextTick++, 0));
        for (const int said = CountSent(Waiting); AnsweredWaitings < said; ++AnsweredWaitings) {
            bytes += Packet(StillHere, "");
        }
        Peer.Send(bytes);
        RunFrames(1, 0.1f);
    }

    void RunWhileTheServerTalks(int seconds) {
        for (int frame = 0; frame < 10 * seconds; ++frame) TalkForAFrame();
    }

    int32_t FightTick() const { return GameEntry::Fight->GetLogicWorld()->Tick; }

    /// The lines at the default level that tell of the other player's leaving.
    std::vector<std::string> LeavingLines() const {
        std::vector<std::string> lines;
        std::ranges::copy_if(Logs.Messages(LogLevel::Warning), std::back_inserter(lines),
                             [](const std::string& line) { return line.starts_with("the other player has left"); });
        return lines;
    }

    /// The seconds of the client's clock, to a tenth, until `isDone`.
    float SecondsUntil(const std::function<bool()>& isDone) {
        float seconds = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                seconds += 0.1f;
                return isDone();
            },
            0.1f));
        return seconds - 0.1f;
    }

    /// Sends from a thread of its own, so that the client can read meanwhile; a closed connection ends it.
    void SendInTheBackground(std::string bytes, int times) {
        Sender = std::jthread([this, bytes = std::move(bytes), times] {
            try {
                for (int time = 0; time < times; ++time) Peer.Send(bytes);
            } catch (const IoError&) {
            }
        });
    }

    /// In short frames: the client's clock times a packet that arrives in part, while a thread of the test sends it at
    /// the machine's own pace.
    bool RunUntilClosed() {
        return RunUntil([&] { return !Channel()->IsConnected(); }, 0.001f);
    }

    /// The seconds of the client's clock until it connects again, to a tenth.
    float SecondsUntilTheNextConnection() {
        constexpr float frame = 0.1f;
        int frames = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                ++frames;
                return Channel()->IsConnected();
            },
            frame));
        Accept();
        return static_cast<float>(frames - 1) * frame;
    }

    TcpPeer Peer;
    std::jthread Sender;
    int32_t NextTick = 0;
    int AnsweredWaitings = 0;
};

std::string PartnerLeftBody(int32_t tick) { return "\x08\x01\x10" + Varint(static_cast<uint32_t>(tick)); }

std::string Repeated(const std::string& packet, int times) {
    std::string bytes;
    for (int time = 0; time < times; ++time) bytes += packet;
    return bytes;
}

TEST_F(HostileServer, PacketsOfZerosEndTheConnectionAndLeaveNothingBehind) {
    const std::string packet = Packet(FrameId, std::string(PacketReader::DefaultMaxPacketLength, '\0'));
    const auto sendOnNextConnection = [&] {
        Connect();
        SendInTheBackground(packet, 1);
        ASSERT_TRUE(RunUntilClosed());
        Sender.join();
    };
    sendOnNextConnection();
    const int64_t afterOne = HeapBytesInUse();
    for (int connection = 0; connection < 8; ++connection) sendOnNextConnection();

    // Each is lent to the script, whose collector counts only what the script allocates: while the client waits for a
    // seat, that is next to nothing.
    EXPECT_LT(HeapBytesInUse() - afterOne, PacketReader::DefaultMaxPacketLength);
    EXPECT_THAT(Logs.Messages(LogLevel::Info),
                testing::Contains(HasSubstr("error code is 'DeserializeError'")).Times(9));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                testing::ElementsAre(testing::AllOf(HasSubstr("the number 0"), testing::Not(HasSubstr("\n")))));
}

TEST_F(HostileServer, IsCalledOnLaterEachTimeUntilAFightRunsAndToldOfEachFaultOnce) {
    const std::string brokenHeader(PacketHeader::Size, '\0');
    Connect();
    std::vector<float> waits;
    for (int connection = 0; connection < 4; ++connection) {
        Peer.Send(brokenHeader);
        ASSERT_TRUE(RunUntilClosed());
        waits.push_back(SecondsUntilTheNextConnection());
    }
    // One that seats it in a fight that runs for a while.
    SeatOnThisConnection();
    RunWhileTheServerTalks(10);
    Peer.Disconnect();
    ASSERT_TRUE(RunUntilClosed());
    waits.push_back(SecondsUntilTheNextConnection());

    using testing::FloatNear;
    EXPECT_THAT(waits, testing::ElementsAre(FloatNear(1, 0.15f), FloatNear(2, 0.15f), FloatNear(4, 0.15f),
                                            FloatNear(8, 0.15f), FloatNear(1, 0.15f)));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                testing::ElementsAre("Network channel 'Sync' closed, as its server broke the protocol (told once for "
                                     "each fault): Packet header is invalid.",
                                     testing::StartsWith("lost the sync server at ")));
}

// Seated and then refused, it has not found a server that works: only a fight that runs for a while shows that.
TEST_F(HostileServer, ThatSeatsTheClientAndThenBreaksTheFightIsCalledOnLaterEachTime) {
    Connect();
    std::vector<float> waits;
    for (int connection = 0; connection < 4; ++connection) {
        SeatOnThisConnection();
        Peer.Send(Packet(MissedFrames, MissedFramesBody(FightLimits::Frames.Most + 1, 0)));
        ASSERT_TRUE(RunUntilClosed());
        waits.push_back(SecondsUntilTheNextConnection());
    }
    using testing::FloatNear;
    EXPECT_THAT(waits, testing::ElementsAre(FloatNear(1, 0.15f), FloatNear(2, 0.15f), FloatNear(4, 0.15f),
                                            FloatNear(8, 0.15f)));
}

// The line that says why, and what ended, followed by the script's stack, which the terminal shows only when asked for;
// no fight, and the menu back with the reason over it. A server started again has another address and key, which only
// a client started again learns.
void ExpectTheFightToHaveEndedWithTheReason(HostileServer& test, const std::string& server,
                                            std::string_view ended = "the fight has ended") {
    EXPECT_THAT(test.Errors(),
                testing::ElementsAre(testing::StartsWith(
                    Format("the sync server at {0} has not answered for 15 s, so {1}: start tavro-devserver again, "
                           "and this client with the address and key that it prints, or run scripts/play again, "
                           "which does both\n",
                           server, ended))));
    EXPECT_FALSE(GameEntry::Fight->IsInFight());
    const Widget* heading = test.App->Ui.Root().FindChild("Window/box/heading");
    const Widget* message = test.App->Ui.Root().FindChild("Window/box/message");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(heading->Text(), "Connection lost");
    EXPECT_EQ(message->Text(),
              "The sync server is gone.\nQuit, and start the server\nand this game again:\nscripts/play "
              "does both.");
    EXPECT_NE(test.App->Ui.Root().FindChild("Menu/list"), nullptr);
}

std::string LostLine(const std::string& server) {
    return Format(
        "lost the sync server at {0}: trying again in 1 s, and ending the fight if it cannot be reached "
        "within 15 s",
        server);
}

// The one line at the default level as it is lost, and then, 15 s on, the end of the fight with the menu back, the
// reason over it, and no more tries.
void ExpectTheEndOfTheFightOnceTheServerCannotBeReached(HostileServer& test) {
    const std::string server = Format("tcp://127.0.0.1:{0}", TcpPeer().Port());  // Where nothing listens.
    GameEntry::ServerData->ServerConfigInfo->data->servers_url = server;
    test.Peer.Disconnect();
    float seconds = 0;
    ASSERT_TRUE(test.RunUntil(
        [&] {
            seconds += 0.1f;
            return !test.Errors().empty();
        },
        0.1f));
    // At the try that fails after 15 s; each try takes a few frames to fail.
    EXPECT_GE(seconds, 15);
    EXPECT_LT(seconds, 16.5f);
    EXPECT_THAT(test.Logs.Messages(LogLevel::Warning), testing::ElementsAre(LostLine(server)));
    ExpectTheFightToHaveEndedWithTheReason(test, server);
    const auto failedTries = [&] {
        return std::ranges::count_if(test.Logs.Messages(LogLevel::Info), [](const std::string& line) {
            return line.find("'ConnectError'") != std::string::npos;
        });
    };
    EXPECT_EQ(failedTries(), 4);  // After 1, 3, 7 and 15 s.
    test.RunFrames(600, 0.1f);
    EXPECT_EQ(failedTries(), 4);
}

// A server that stops, as with SIGSTOP, says nothing more, and the system still completes the client's next connection
// into its backlog: the one line at the default level 5 to 6 s after the last word (the channel counts whole seconds,
// and the client's frames are a tenth), and then, 15 s on, the end.
void ExpectTheEndOfTheFightOnceTheServerFallsSilent(HostileServer& test) {
    const std::string server = GameEntry::ServerData->ServerUrl();
    EXPECT_THAT(test.SecondsUntil([&] { return !test.Logs.Messages(LogLevel::Warning).empty(); }),
                testing::AllOf(testing::Ge(4.95f), testing::Le(6.25f)));
    EXPECT_THAT(test.Logs.Messages(LogLevel::Warning), testing::ElementsAre(LostLine(server)));
    EXPECT_THAT(test.SecondsUntil([&] { return !test.Errors().empty(); }),
                testing::AllOf(testing::Ge(14.95f), testing::Le(15.15f)));
    EXPECT_FALSE(test.Channel()->IsConnected());
    ExpectTheFightToHaveEndedWithTheReason(test, server);
}

TEST_F(HostileServer, ThatGoesAwayInAFightIsToldOfAndEndsTheFightWhenItCannotBeReachedAgain) {
    Seat();
    RunWhileTheServerTalks(10);
    ASSERT_TRUE(GameEntry::Fight->IsSimulating());
    ExpectTheEndOfTheFightOnceTheServerCannotBeReached(*this);
}

TEST_F(HostileServer, ThatGoesAwayWhileTheClientWaitsForTheOtherPlayerEndsTheWaitAlike) {
    Connect();
    SeatToWait();
    ASSERT_TRUE(GameEntry::Fight->IsInFight());
    ExpectTheEndOfTheFightOnceTheServerCannotBeReached(*this);
}

TEST_F(HostileServer, ThatFallsSilentInAFightIsToldOfAndEndsTheFightWhenItStaysSo) {
    Seat();
    RunWhileTheServerTalks(20);
    ASSERT_TRUE(GameEntry::Fight->IsSimulating());
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::IsEmpty());
    ExpectTheEndOfTheFightOnceTheServerFallsSilent(*this);
}

// Heard from while it waits, however long, and so told when the server falls silent.
TEST_F(HostileServer, ThatFallsSilentWhileTheClientWaitsForTheOtherPlayerEndsTheWaitAlike) {
    Connect();
    SeatToWait();
    RunWhileTheServerTalks(30);
    ASSERT_TRUE(GameEntry::Fight->IsInFight());
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::IsEmpty());
    ExpectTheEndOfTheFightOnceTheServerFallsSilent(*this);
}

// One that takes the connection and never says a word: the client asked for a seat a moment before it connected.
TEST_F(HostileServer, ThatNeverSpeaksEndsTheWaitForASeat15sAfterTheClientAskedForOne) {
    const std::string server = GameEntry::ServerData->ServerUrl();
    EXPECT_THAT(SecondsUntil([&] { return Channel() && Channel()->IsConnected(); }), testing::Lt(0.5f));
    EXPECT_THAT(SecondsUntil([&] { return !Errors().empty(); }),
                testing::AllOf(testing::Ge(14.45f), testing::Le(15.15f)));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::IsEmpty());  // It had no seat to lose.
    ExpectTheFightToHaveEndedWithTheReason(*this, server, "the wait for a seat has ended");
}

// Told as the fight comes to the tick that the server named, however often it named it, and only then.
TEST_F(HostileServer, TellsThePlayerOnceThatTheOtherHasLeftWhenTheFightHasComeToThatTick) {
    Seat();
    RunWhileTheServerTalks(1);
    const int32_t leftAt = NextTick + 20;
    TalkForAFrame(Repeated(Packet(PartnerLeft, PartnerLeftBody(leftAt)), 1'000));
    while (FightTick() < leftAt) {
        ASSERT_THAT(LeavingLines(), testing::IsEmpty()) << "at tick " << FightTick();
        ASSERT_LT(NextTick, leftAt + 10);
        TalkForAFrame(Repeated(Packet(PartnerLeft, PartnerLeftBody(leftAt)), 10));
    }
    RunWhileTheServerTalks(2);
    EXPECT_THAT(LeavingLines(),
                testing::ElementsAre("the other player has left the fight, which goes on without them"));
    EXPECT_TRUE(Channel()->IsConnected());
}

// Each leaving once a fight: before it begins and in it.
TEST_F(HostileServer, TellsOfALeavingBeforeTheFightBeganOnceAndOfOneInItOnce) {
    Connect();
    SeatToWait();
    for (int frame = 0; frame < 10; ++frame) TalkForAFrame(Repeated(Packet(PartnerLeft, PartnerLeftBody(0)), 100));
    EXPECT_THAT(LeavingLines(), testing::ElementsAre("the other player has left before the fight began: waiting for "
                                                     "another"));
    Peer.Send(Packet(Start, ""));
    RunWhileTheServerTalks(1);
    for (int frame = 0; frame < 10; ++frame)
        TalkForAFrame(Repeated(Packet(PartnerLeft, PartnerLeftBody(NextTick)), 100));
    EXPECT_THAT(LeavingLines(), testing::ElementsAre(testing::EndsWith("before the fight began: waiting for another"),
                                                     testing::EndsWith("the fight, which goes on without them")));
}

// Seated again in the fight that runs, it loads and catches up: the other left in that fight, not before it began.
TEST_F(HostileServer, TellsAClientSeatedInAFightThatRunsOfALeavingOnceItHasCaughtUp) {
    Connect();
    const std::string inTheFightThatRuns("\x08\x00\x10\x01", 4);
    Peer.Send(Packet(Joined, inTheFightThatRuns) + Packet(PartnerLeft, PartnerLeftBody(5)));
    ASSERT_TRUE(RunUntil([&] { return HasBeenSent(GetMissedFrames) && GameEntry::Fight->IsSimulating(); }, 0.05f));
    EXPECT_THAT(LeavingLines(), testing::IsEmpty());
    NextTick = 20;
    Peer.Send(Packet(MissedFrames, MissedFramesBody(NextTick, 0)));
    ASSERT_TRUE(RunUntil([&] { return FightTick() >= 5; }, 0.05f));
    RunWhileTheServerTalks(1);
    EXPECT_THAT(LeavingLines(),
                testing::ElementsAre("the other player has left the fight, which goes on without them"));
}

// Each message once held a timer of its own until the fight came to its tick, which this one never does.
TEST_F(HostileServer, AFloodOfLeavingsForATickThatNeverComesCostsNothingThatGrows) {
    Seat();
    const std::string flood =
        Repeated(Packet(PartnerLeft, PartnerLeftBody(std::numeric_limits<int32_t>::max())), 2'000);
    TalkForAFrame(flood);
    const int64_t before = HeapBytesInUse();
    for (int frame = 0; frame < 50; ++frame) TalkForAFrame(flood);
    EXPECT_LT(HeapBytesInUse() - before, 4 << 20);
    EXPECT_THAT(LeavingLines(), testing::IsEmpty());
    EXPECT_TRUE(GameEntry::Fight->IsSimulating());
}

/// Whether the server closes each connection that it says it has no room for.
struct HostileServerWithNoRoom : HostileServer, testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(ClosingOrNot, HostileServerWithNoRoom, testing::Bool());

// Each try is turned away, and ends as the server says so, whatever it sends after that or whether it closes the
// connection: the line names that, not a server that has not answered, at the end of the wait for a seat.
TEST_P(HostileServerWithNoRoom, EndsTheWaitForASeatSayingSo) {
    const bool closes = GetParam();
    const std::string server = GameEntry::ServerData->ServerUrl();
    Connect();
    float seconds = 0;
    while (Errors().empty() && seconds < 20) {
        Peer.Send(Packet(NoRoom, "") + Packet(Joined, ""));
        if (closes) Peer.Disconnect();
        seconds += SecondsUntil([&] { return !Channel()->IsConnected(); });
        seconds += SecondsUntil([&] { return Channel()->IsConnected() || !Errors().empty(); });
        if (Channel()->IsConnected()) Accept();
    }
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(14.9f), testing::Le(16)));
    EXPECT_FALSE(GameEntry::Fight->IsInFight());
    EXPECT_THAT(Errors(), testing::ElementsAre(testing::StartsWith(Format(
                              "the sync server at {0} has no room for this client, so the wait for a seat has ended: "
                              "end one of the clients that it serves, or try again later\n",
                              server))));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::IsEmpty());
    const Widget* heading = App->Ui.Root().FindChild("Window/box/heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Text(), "No room");
}

// Seated, and then told that there is no room on a connection that the server keeps open, the client goes on at once as
// after a close, rather than once the server has been silent long enough.
TEST_F(HostileServer, ThatSaysItHasNoRoomForASeatedClientHasLostIt) {
    const std::string server = GameEntry::ServerData->ServerUrl();
    Connect();
    SeatToWait();
    Peer.Send(Packet(NoRoom, "") + Packet(Start, ""));
    EXPECT_THAT(SecondsUntil([&] { return !Channel()->IsConnected(); }), testing::Lt(0.5f));
    EXPECT_THAT(SecondsUntilTheNextConnection(), testing::FloatNear(1, 0.15f));
    EXPECT_FALSE(GameEntry::Fight->IsInFight());
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::ElementsAre(LostLine(server)));
}

// Told at once, however often the server says it, and across a reconnection; and told of no partner while it has none.
TEST_F(HostileServer, ThatHasBothSeatsTakenHasTheClientSayOnceThatItWaitsForASeat) {
    const std::string server = GameEntry::ServerData->ServerUrl();
    const std::string line =
        Format("both seats on the sync server at {0} are taken: this client waits for one", server);
    Connect();
    TalkForAFrame(Repeated(Packet(SeatsTaken, ""), 100));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::ElementsAre(line));
    const Widget* heading = App->Ui.Root().FindChild("Window/box/heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Text(), "Waiting for a seat");

    for (int frame = 0; frame < 50; ++frame)
        TalkForAFrame(Packet(SeatsTaken, "") + Packet(PartnerLeft, PartnerLeftBody(0)));
    Peer.Disconnect();
    ASSERT_TRUE(RunUntilClosed());
    SecondsUntilTheNextConnection();
    TalkForAFrame(Packet(SeatsTaken, ""));
    RunWhileTheServerTalks(1);
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), testing::ElementsAre(line));
    EXPECT_TRUE(Channel()->IsConnected());

    SeatOnThisConnection();
    EXPECT_TRUE(GameEntry::Fight->IsSimulating());
}

// The client stopped in its fight, and let go once the server has dropped it, waits a long while for a seat and is
// seated in a fresh fight: it waits for a second player from that seat, as long as one that has just come.
TEST_F(HostileServer, AWaitForAPartnerCountsFromTheSeatHoweverLongTheWaitForItWas) {
    std::chrono::milliseconds stopped(0);
    FightWait wait(FightWait::Clock::time_point{}, true);
    const Subscription watch = App->Engine.On(FramePhase::EndOfFrame, [&] {
        const std::chrono::milliseconds now(static_cast<int64_t>(App->Engine.Time.UnscaledElapsed * 1000));
        wait.Watch(FightWait::StageOf(GameEntry::Fight, false), FightWait::Clock::time_point{} + now + stopped);
    });
    Seat();
    RunWhileTheServerTalks(5);
    ASSERT_TRUE(wait.IsFighting());
    stopped = std::chrono::seconds(100);
    Peer.Disconnect();
    ASSERT_TRUE(RunUntilClosed());
    SecondsUntilTheNextConnection();
    TalkForAFrame(Packet(SeatsTaken, ""));
    RunWhileTheServerTalks(60);
    ASSERT_EQ(wait.Overdue(), FightWait::Wait::Nothing);

    SeatToWait();
    RunFrames(1);
    ASSERT_TRUE(wait.IsWaitingForAPartner());
    const double seatedAt = App->Engine.Time.UnscaledElapsed;
    while (wait.Overdue() == FightWait::Wait::Nothing && App->Engine.Time.UnscaledElapsed < seatedAt + 60) {
        TalkForAFrame();
    }
    EXPECT_NEAR(App->Engine.Time.UnscaledElapsed - seatedAt, 30, 0.25);
    EXPECT_EQ(wait.Overdue(), FightWait::Wait::Partner);
    EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                testing::ElementsAre(testing::StartsWith("lost the sync server"), testing::StartsWith("both seats")));
}

TEST_F(HostileServer, AFrameBeyondTheLastTickOfAFightClosesTheChannel) {
    Seat();
    SendInTheBackground(Packet(FrameId, FrameBody(FightLimits::Ticks.Most + 1, 0)), 100'000);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Errors(), testing::Contains(HasSubstr("lies outside a fight")));
}

TEST_F(HostileServer, FramesOfMoreInputsThanTheFightHasPlayersAreRefusedAsTheyAreRead) {
    const int64_t before = HeapBytesInUse();
    Seat();
    SendInTheBackground(Packet(MissedFrames, MissedFramesBody(10'000, 256)), 4);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Logs.Messages(LogLevel::Info), testing::Contains(HasSubstr("more than 2 Inputs in a message")));
    EXPECT_LT(HeapBytesInUse() - before, 64 << 20);
}

// The script reads a message of missed frames with the one table's limit of a fight's frames.
TEST_F(HostileServer, AMessageOfMissedFramesHoldsNoMoreFramesThanAFightHas) {
    Seat();
    Peer.Send(Packet(MissedFrames, MissedFramesBody(FightLimits::Frames.Most, 0)));
    RunFrames(2);
    EXPECT_TRUE(Channel()->IsConnected());
    Peer.Send(Packet(MissedFrames, MissedFramesBody(FightLimits::Frames.Most + 1, 0)));
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Logs.Messages(LogLevel::Info),
                testing::Contains(HasSubstr(Format("more than {0} Frames in a message", FightLimits::Frames.Most))));
}

}  // namespace
}  // namespace tavro
