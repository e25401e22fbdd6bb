/*
 * Checks the client's side of a multiplayer fight: the exact bytes it sends, and the movement it
 * predicts before the server confirms it. Multiplayer replaces the clock with NowMs and plays the
 * server by stepping frames itself. SyncUplink adds a local TCP peer and compares what arrives
 * there as hexadecimal text. Prediction sends moves that the stepped frames never echo, so the
 * entities in the logic stay where they are while the local ship and heroes move ahead of them.
 */
#include <gmock/gmock.h>

#include "app/network/network_channel_helper.h"
#include "app/network/packet_base.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/ltime.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"
#include "presentation/game_view.h"
#include "presentation/prediction/local_hero.h"
#include "presentation/prediction/local_player.h"
#include "support/client/shown_fight.h"
#include "support/client/tcp_peer.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

LVector2 Point(int32_t x, int32_t y) { return {LFloat(x), LFloat(y)}; }

/// A multiplayer fight whose clock, and whose server, is the test.
struct Multiplayer : testing::Test, ShownFight {
    Multiplayer() {
        // The clock reads a member of this fixture, so the destructor has to take it out again
        // before the object is gone.
        LTime::SetClock([this] { return LTime::TimePoint(std::chrono::milliseconds(NowMs)); });
        Plan.Settings.FightMode = FightMode::Multi;
        Plan.AddHero();
        // Places the second hero 100 above the ship: with the ship at (720, 500) it stands at
        // (720, 600).
        Plan.Tuning.MinorHeroSkewFront = Point(0, 100);
        Launch();
    }
    ~Multiplayer() override { LTime::SetClock({}); }

    SimulatorService& Simulator() const { return *Fight().GameLogic->SimulatorService; }

    /// Steps frames in which the server echoes no input.
    void StepServer(int ticks) const {
        // Each frame carries the tick that the world has reached at that moment, so the argument
        // must be built anew in every round.
        for (int tick = 0; tick < ticks; ++tick)
            Simulator().Step(std::make_shared<ServerFrame>(ServerFrame{World().Tick}));
    }

    int64_t NowMs = 0;
};

struct SyncUplink : Multiplayer {
    void Connect() {
        Channel = GameEntry::Network->CreateChannel(NetworkChannel::Sync, std::make_shared<NetworkChannelHelper>());
        Channel->Connect("127.0.0.1", Peer.Port());
        ASSERT_TRUE(RunUntil([&] { return Channel->IsConnected(); }, 0));
        Peer.Accept();
    }

    /// The bytes since it was last asked, in hexadecimal. A marker sent behind them shows that all have arrived.
    std::string Sent() {
        const std::string marker = Packet("4a a8", "0a 02 18 7f");
        // TCP keeps the order of the bytes, so once the marker has arrived, so has everything sent
        // earlier. It goes straight to the network service and does not touch the input that the
        // simulator holds. Player 0x7F sets it apart from the inputs that the tests send.
        World().NetworkService->SendInput({.PlayerIndex = 0x7F, .MovePos = 0});
        const auto fresh = [&] { return Hex(Peer.Received().substr(BytesSeen)); };
        EXPECT_TRUE(RunUntil([&] { return fresh().ends_with(marker); }, 0));
        const std::string sent = fresh();
        // Counts the marker as seen too, so that the next call starts behind it.
        BytesSeen = Peer.Received().size();
        return sent.substr(0, sent.size() - marker.size());
    }

    static std::string Hex(const std::string& bytes) {
        std::string text;
        // The bytes must be unsigned here, or those from 80 upwards could come out as negative
        // numbers. The space after each byte is why Packet has to end in one as well.
        for (const unsigned char byte : bytes) text += fmt::format("{:02x} ", byte);
        return text;
    }

    /// Total length, header length, flag, service 6, user, group, message id, sequence 0, body.
    static std::string Packet(const std::string& messageId, const std::string& body) {
        // The header takes 22 bytes, 16 in hexadecimal. A body of n bytes is written in 3n - 1
        // characters, so "0a 00" gives (5 + 1) / 3 = 2 and a total of 24, while an empty body adds
        // 0. Only the last length byte is filled in, so the total must stay below 256.
        const size_t length = 22 + (body.size() + 1) / 3;
        return fmt::format("00 00 00 {:02x} 16 00 00 06 00 00 00 00 00 00 00 00 {} 00 00 00 00 {}{}", length, messageId,
                           body, body.empty() ? "" : " ");
    }
    static std::string InputPacket(const std::string& body) { return Packet("4a a8", body); }
    static std::string PingPacket(const std::string& body) { return Packet("4a a2", body); }

    TcpPeer Peer;
    std::shared_ptr<TcpChannel> Channel;
    size_t BytesSeen = 0;
};

TEST_F(SyncUplink, InputsAreExactToTheByte) {
    // Zero and false are left out, but an unset MovePos is -1 and is written in ten bytes, as any
    // negative number is. Numbers go out in groups of seven bits, lowest first: 300 becomes "ac
    // 02". The byte after "0a" is the length of what follows, 12 in the fourth case.
    const std::vector<std::pair<PlayerInput, std::string>> cases{
        {{.MovePos = 100}, "0a 02 30 64"},
        {{.MovePos = 0}, "0a 00"},
        {{.DragonSkill = true}, "0a 0d 30 ff ff ff ff ff ff ff ff ff 01 40 01"},
        {{.Tick = 300, .PlayerIndex = 1, .MovePos = 8'999'999, .AssistSkill = true},
         "0a 0c 08 ac 02 18 01 30 bf a8 a5 04 38 01"},
        {{.Tick = -2, .MovePos = 0}, "0a 0b 08 fe ff ff ff ff ff ff ff ff 01"},
    };
    Start();
    Connect();
    for (const auto& [input, body] : cases) {
        World().NetworkService->SendInput(input);
        EXPECT_EQ(Sent(), InputPacket(body));
    }
}

TEST_F(SyncUplink, PingsOnUnscaledTime) {
    Start();
    Connect();
    Fight().SetGamePause(true);
    // After 0.2 s no ping is due; the next frame brings the sum to 0.31 s and sends one, although
    // the fight is paused. Its body is empty because the clock still reads 0, and a zero is not
    // written.
    RunFrames(1, 0.2f);
    EXPECT_EQ(Sent(), "");
    RunFrames(1, 0.11f);
    EXPECT_EQ(Sent(), PingPacket(""));
    NowMs = 300;
    RunFrames(1, 0.31f);
    EXPECT_EQ(Sent(), PingPacket("08 ac 02"));
}

TEST_F(SyncUplink, SendsTheInputOnceTheTickHasMovedOn) {
    Start();
    Connect();
    Fight().MoveCallback(0, 100);
    RunFrames(3, 0);
    EXPECT_EQ(Sent(), "");

    // Frames alone send nothing while the tick stands still. After three steps the input goes out
    // once, stamped with tick 3, even though three more frames run.
    StepServer(3);
    RunFrames(3, 0);
    EXPECT_EQ(Sent(), InputPacket("0a 04 08 03 30 64"));
}

TEST_F(SyncUplink, LosesWhatIsSentWithoutAConnection) {
    Start();
    // Covers both cases: no channel exists yet, and the channel has been closed. Neither input may
    // raise an error.
    World().NetworkService->SendInput({.MovePos = 1});
    Connect();
    Channel->Close();
    const HeardEvents<ChannelErrorEvent> channelErrors;
    World().NetworkService->SendInput({.MovePos = 2});
    RunFrames(2, 0.31f);
    EXPECT_THAT(channelErrors, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SyncUplink, TalksToTheScriptOnlyInMultiplayer) {
    const auto callsOfAFight = [&](FightMode mode, bool isReconnecting) {
        Plan.Settings.FightMode = mode;
        Plan.Settings.IsReconnectMode = isReconnecting;
        Start();
        Fight().ShutdownFight();
        return ScriptCalls();
    };
    // Each list holds only the calls of its own fight. Reconnecting asks for the missed frames
    // instead of reporting progress, and in client mode the same flag has no effect.
    EXPECT_THAT(callsOfAFight(FightMode::Multi, false), ElementsAre("SyncSendLoadingProgress 100", "CloseSyncConnect"));
    EXPECT_THAT(callsOfAFight(FightMode::Multi, true), ElementsAre("SyncGetMissFightFrames 0", "CloseSyncConnect"));
    EXPECT_THAT(callsOfAFight(FightMode::Client, true), IsEmpty());
}

struct Prediction : Multiplayer {
    /// The ship stands at (720, 500) and flies 30 units a tick.
    Prediction() {
        Start();
        World().ViewService->ApplyAddView();
        RunFrames(3, 0);
        Ship = Fight().GameView->GetLocalPlayer(Player().EntityId);
        StepServer(1);
    }

    HeroEntity& Hero(size_t index) const { return *World().GameStateService->GetEntities<HeroEntity>()[index]; }
    LVector2 ShipPos() const { return Ship->LocalTransform().Pos; }
    LVector2 HeroPos(size_t index) const {
        return Fight().GameView->GetLocalHero(Hero(index).EntityId)->LocalTransform().Pos;
    }

    void Send(int32_t x, int32_t y) const {
        Fight().MoveCallback(x, y);
        // Passes the input on for the current tick without waiting for a frame. Two calls before
        // the next step therefore fall into the same tick.
        Simulator().SendInputs(World().Tick);
    }

    std::shared_ptr<LocalPlayer> Ship;
};

TEST_F(Prediction, TakesOneStepForTheLastMoveOfATickAndTheOuterHeroFollowsATickLater) {
    Send(0, 500);
    Send(1020, 500);
    StepServer(1);
    // The second move replaces the first: the ship goes one step of 30 to the right, to 750, and
    // not left or twice. The outer hero still stands at 720 and catches up in the next step.
    EXPECT_EQ(ShipPos(), Point(750, 500));
    EXPECT_EQ(HeroPos(0), Point(750, 500));
    EXPECT_EQ(HeroPos(1), Point(720, 600));

    StepServer(1);
    EXPECT_EQ(ShipPos(), Point(750, 500));
    EXPECT_EQ(HeroPos(1), Point(750, 600));
    EXPECT_EQ(Player().Transform.Pos, Point(720, 500));
}

TEST_F(Prediction, WaitsForAllButFiveTicksOfALongPing) {
    NowMs = 200;
    // The answer claims to have been sent at 0 and arrives at 200, which makes a ping of 200.
    Simulator().OnPlayerPing({.SendTimestamp = 0});
    Simulator().OnServerFrame(std::make_shared<ServerFrame>());
    Fight().GameLogic->DoUpdate(10);
    ASSERT_EQ(Fight().PingVal(), 200);

    Send(1020, 500);
    // With this ping the ship still stands after the first step and moves in the second, one tick
    // later than in the test above.
    StepServer(1);
    EXPECT_EQ(ShipPos(), Point(720, 500));
    StepServer(1);
    EXPECT_EQ(ShipPos(), Point(750, 500));
}

TEST_F(Prediction, KeepsToTheShipsRangeAndToItsPermissionToMove) {
    // From 500, 70 steps of 30 would reach 2600. The ship stops at 2280 instead, in the 60th step,
    // although the target lies at 2999.
    for (int step = 0; step < 70; ++step) {
        Send(720, 2999);
        StepServer(1);
    }
    EXPECT_EQ(ShipPos(), Point(720, 2280));

    World().HeroSystem->AllowOpByProp(false);
    Send(0, 0);
    StepServer(1);
    EXPECT_EQ(ShipPos(), Point(720, 2280));
}

TEST_F(Prediction, IsCorrectedWhenTheLevelEndsOrABulletCarriesTheHero) {
    Send(1020, 500);
    StepServer(2);
    // A hero bound to a bullet drops its prediction and goes back to its entity at (720, 600),
    // while the other hero stays predicted at (750, 500).
    Hero(1).PositionBulletId = 12345;
    Fight().GameView->UpdateLocalHero(LFloat::Raw(30));
    EXPECT_EQ(HeroPos(1), Point(720, 600));
    EXPECT_EQ(HeroPos(0), Point(750, 500));

    World().LevelSystem->IsLevelEnd = true;
    Fight().GameView->UpdateLocalHero(LFloat::Raw(30));
    EXPECT_EQ(ShipPos(), Point(720, 500));
    EXPECT_EQ(HeroPos(0), Point(720, 500));
}

TEST_F(Prediction, SendsTheShipAfterItsPredictionOrJumpsBackOnRequest) {
    Send(1020, 500);
    StepServer(1);
    ASSERT_EQ(ShipPos(), Point(750, 500));

    // The move that it asks for comes back to it as a local input, and leads it to where it was.
    Ship->CheckSendInput();
    // Puts the ship back on its entity, which never moved. The input queued just before survives
    // this and takes the ship forward again in the next step.
    Ship->ForceCorrect();
    EXPECT_EQ(ShipPos(), Point(720, 500));
    Simulator().SendInputs(World().Tick);
    StepServer(1);
    EXPECT_EQ(ShipPos(), Point(750, 500));
}

TEST_F(Prediction, AHeroCopiesItsEntityUntilTheShipIsPredicted) {
    // Without a predicted ship the new hero finds nothing to follow and copies its entity. It
    // looks again in each update, so it picks up the ship once that has started.
    Ship->DestroyLocal();
    const auto early = std::make_shared<LocalHero>(Hero(0));
    early->DoStart();
    Hero(0).Transform.Pos = Point(10, 10);
    early->DoUpdate(LFloat::Raw(30));
    EXPECT_EQ(early->LocalTransform().Pos, Point(10, 10));
    EXPECT_EQ(early->LocalPlayer, nullptr);

    Ship->DoStart();
    early->DoUpdate(LFloat::Raw(30));
    EXPECT_EQ(early->LocalPlayer, Ship);
}

}  // namespace
}  // namespace tavro
