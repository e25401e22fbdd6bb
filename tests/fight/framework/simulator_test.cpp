/*
 * Drives the simulator in its client, replay and multiplayer modes and checks how many ticks an
 * update runs and which inputs reach the players. In client mode the time passed to DoUpdate sets
 * the pace, in replay mode the frames come from a record, and in multiplayer the world follows a
 * clock and the frames received from the server. The multiplayer tests share a fixture that
 * replaces the clock, so their timing is exact.
 */
#include "fight/framework/frame_buffer.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/game_replay.h"
#include "math/ltime.h"
#include "support/log_capture.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

std::shared_ptr<ServerFrame> Frame(int32_t tick, std::initializer_list<PlayerInput> inputs = {}) {
    auto frame = std::make_shared<ServerFrame>();
    frame->Tick = tick;
    for (const PlayerInput& input : inputs) frame->Inputs.push_back(std::make_shared<PlayerInput>(input));
    return frame;
}

TEST(ClientMode, RoundsFrameTimeUpAndOwesNothingWhilePaused) {
    TestFight fight;
    fight.Start();

    std::vector<int32_t> ticksPerFrame;
    for (int32_t frame = 0; frame < 15; ++frame) {
        // A paused update of a whole second must leave no debt; if it did, some 33 ticks would
        // follow at once.
        fight.Simulator().IsPause = true;
        fight.Logic.DoUpdate(1);
        fight.Simulator().IsPause = false;

        const int32_t before = fight.World().Tick;
        fight.Logic.DoUpdate(0.016666668F);
        ticksPerFrame.push_back(fight.World().Tick - before);
    }
    // A frame of 16.67 ms counts as 17 ms and a tick takes 30. The second frame reaches 34, runs a
    // tick and keeps 4; by the ninth the remainder is 16, and 16 + 17 = 33 gives two ticks in a
    // row. Rounded down to 16 ms, the ninth frame would reach only 24 and run none.
    EXPECT_THAT(ticksPerFrame, ElementsAre(0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1));
}

TEST(ClientMode, FastForwardRunsAllItsTicksInTheNextUpdate) {
    TestFight fight;
    fight.Start();
    // 3000 ms at 30 ms a tick are 100 ticks, and the two steps bring the total to 102.
    fight.Simulator().FastForward(3000);
    fight.Step(2);

    EXPECT_EQ(fight.World().Tick, 102);
    EXPECT_THAT(fight.Calls.Of("ProcessFastForwardFinish"), SizeIs(1));
    EXPECT_FALSE(fight.Simulator().IsFastForwarding);
}

TEST(ClientMode, PendingOperationsTravelTogetherInTheFirstTick) {
    TestFight fight;
    fight.AddPlayer();
    fight.Start();
    fight.Move(1, 1);
    // The second move replaces the first, since an input holds one position. It is packed as 1439
    // * 3000 + 2279 = 4,319,279.
    fight.Move(1439, 2279);
    fight.Logic.InputService->AddInput(OperateType::AssistSkill, true);
    // 0.06 s is two ticks. The first takes everything pending, and the second gets an empty input
    // instead of a repeat.
    fight.Logic.DoUpdate(0.06F);

    const auto& frames = fight.Simulator().FrameRecord;
    ASSERT_THAT(frames, SizeIs(2));
    ASSERT_THAT(frames[0]->Inputs, SizeIs(2));
    EXPECT_EQ(frames[0]->Inputs[0]->MovePos, 4'319'279);
    EXPECT_TRUE(frames[0]->Inputs[0]->AssistSkill);
    EXPECT_EQ(frames[0]->Inputs[1]->PlayerIndex, 1);
    EXPECT_TRUE(frames[1]->Inputs[0]->IsEmpty());
    // The record of inputs shares the very object in the frame and leaves out the empty input of
    // the second tick.
    EXPECT_THAT(fight.Logic.InputService->InputRecord, ElementsAre(frames[0]->Inputs[0]));
}

TEST(Input, IsTakenOnlyWhileTheFightRuns) {
    TestFight fight;
    // Loaded but not yet simulating, so the first move is dropped; the second one is dropped
    // because of the pause.
    fight.Load();
    IInputService& input = *fight.Logic.InputService;
    fight.Move(1, 1);
    fight.Simulator().StartSimulate();
    fight.Simulator().IsPause = true;
    fight.Move(1, 1);
    EXPECT_FALSE(input.HasInput);

    fight.Simulator().IsPause = false;
    EXPECT_ERROR(input.AddInput(static_cast<OperateType>(3), true), OutOfRangeError, "type");
    EXPECT_TRUE(input.HasInput);
}

TEST(Input, OnlyAManualOperationNeedsTheLocalPlayersController) {
    TestFight fight;
    fight.Settings.LocalPlayerId = -1;
    // Before the start the call is refused as such. After it, the same call fails on the player
    // index -1 instead.
    EXPECT_THROW(fight.Simulator().SetAutoFight(true), InvalidOperationError);
    fight.Start();

    // The flag marks whether an operation is automatic. With true no local player is looked up, so
    // the index of -1 does no harm; with false it does.
    EXPECT_NO_THROW(fight.Logic.InputService->AddInput(OperateType::DragonSkill, true));
    EXPECT_THROW(fight.Logic.InputService->AddInput(OperateType::DragonSkill, false), OutOfRangeError);
    EXPECT_THROW(fight.Simulator().SetAutoFight(true), OutOfRangeError);
}

TEST(ReplayMode, DealsOutRecordedInputsAndFillsTheGaps) {
    TestFight fight;
    fight.AddPlayer();
    fight.Settings.FightMode = FightMode::Replay;
    // Two inputs for player 1 and none for player 0. The first one is dealt out although it
    // carries tick 99, the second is passed over, and player 0 gets an empty input stamped with
    // tick 1.
    const auto recorded = Frame(1, {{.Tick = 99, .PlayerIndex = 1, .MovePos = 5}, {.PlayerIndex = 1, .MovePos = 6}});
    fight.Settings.GameReplay->FrameRecord = {recorded};
    fight.Start();

    // The record has no frame for tick 0, so one is made with an empty input for both players.
    fight.Logic.DoUpdate(0.03F);
    const ServerFrame& filled = *fight.Simulator().FrameRecord.at(0);
    ASSERT_THAT(filled.Inputs, SizeIs(2));
    EXPECT_EQ(filled.Inputs[1]->PlayerIndex, 1);
    EXPECT_TRUE(filled.Inputs[1]->IsEmpty());

    fight.Logic.DoUpdate(0.03F);
    EXPECT_EQ(fight.World().Tick, 2);
    EXPECT_EQ(fight.Player(1).Input, recorded->Inputs[0]);
    EXPECT_TRUE(fight.Player(0).Input->IsEmpty());
    EXPECT_EQ(fight.Player(0).Input->Tick, 1);
}

TEST(ReplayMode, FillsTheGapsOnlyForPlayersThatExist) {
    TestFight fight;
    // The setup claims 256 players but holds one. Gaps are filled by the players that are there,
    // so a wrong count does not swell the frames.
    fight.SetUpData.PlayerCount = 256;
    fight.Settings.FightMode = FightMode::Replay;
    fight.Start();

    fight.Logic.DoUpdate(0.03F);
    const ServerFrame& filled = *fight.Simulator().FrameRecord.at(0);
    ASSERT_THAT(filled.Inputs, SizeIs(1));
    EXPECT_EQ(fight.Player(0).Input, filled.Inputs[0]);
    EXPECT_EQ(filled.Inputs[0]->PlayerIndex, 0);
    EXPECT_EQ(filled.Inputs[0]->Tick, 0);
}

TEST(ReplayMode, AGapsFrameLetsGoOfItsInputsOnceItsTickIsOverUnlessOneWasWritten) {
    TestFight fight;
    fight.AddPlayer();
    fight.AddPlayer();
    fight.Settings.FightMode = FightMode::Replay;
    fight.Start();

    fight.Logic.DoUpdate(0.03F);
    // The write comes after tick 0 has run, so whether a frame may drop its inputs can be decided
    // only later. One written input keeps all three of the frame.
    fight.Player(1).Input->MovePos = 5;  // As an AI player moves.
    for (int i = 0; i < 3; ++i) fight.Logic.DoUpdate(0.03F);

    const auto& frames = fight.Simulator().FrameRecord;
    ASSERT_THAT(frames, SizeIs(4));
    EXPECT_THAT(frames[0]->Inputs, SizeIs(3));
    EXPECT_EQ(frames[0]->Inputs[1]->MovePos, 5);
    EXPECT_THAT(frames[1]->Inputs, IsEmpty());
    // Ticks 1 and 2 are over and nobody wrote to their inputs. The frames themselves stay, with
    // their ticks, so a position in the record still matches its tick.
    EXPECT_THAT(frames[2]->Inputs, IsEmpty());
    EXPECT_EQ(frames[2]->Tick, 2);
    EXPECT_THAT(frames[3]->Inputs, SizeIs(3));  // Its tick is the last, and may still be written.
    EXPECT_EQ(fight.Player(2).Input, frames[3]->Inputs[2]);
}

TEST(Simulator, StartsOnceAndRunsAgainOnlyAfterAStop) {
    TestFight fight;
    fight.Start();
    fight.Step(3);
    const HeroEntity& oldHero = fight.Hero();

    const LogCapture log;
    fight.Simulator().StartSimulate();
    fight.Simulator().ReSimulate();
    // Both calls log an error instead of throwing, and the running fight goes on.
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("Already started!", "Already started!"));

    fight.Simulator().StopSimulate();
    // A step after the stop must be ignored, so the record stays at three frames.
    fight.Simulator().Step(Frame(3));
    EXPECT_THAT(fight.Simulator().FrameRecord, SizeIs(3));

    fight.Simulator().ReSimulate();
    fight.Step();
    EXPECT_EQ(fight.World().Tick, 1);
    EXPECT_TRUE(oldHero.IsDestroyed);
    // Ids are handed out from the beginning again, so the new hero gets the same id as the old
    // one.
    EXPECT_EQ(fight.Hero().EntityId, oldHero.EntityId);
}

TEST(FrameBuffer, GivesFramesOnlyInTickOrder) {
    SimulatorService simulator;
    FrameBuffer buffer(simulator);
    buffer.PushServerFrames(Frame(6));
    // Older frames are put in front of tick 6 and must not lower the highest tick seen.
    buffer.PushServerFramesAtBegin({Frame(3), Frame(4)});

    EXPECT_EQ(buffer.MaxServerTickInBuffer, 6);
    // Asking for tick 5 finds nothing but drops the older ticks 3 and 4 on the way, so one frame
    // is left. A frame that is found is taken out, which is why asking for 6 twice gives null the
    // second time.
    EXPECT_EQ(buffer.GetServerFrame(5), nullptr);
    EXPECT_EQ(buffer.GetServerFrameCount(), 1);
    EXPECT_NE(buffer.GetServerFrame(6), nullptr);
    EXPECT_EQ(buffer.GetServerFrame(6), nullptr);
}

// Runs multiplayer fights on a clock that shows NowMs. That clock is static and refers to this
// fixture, so the destructor has to clear it before the fixture goes away. Tests feed frames
// through Receive and move time through UpdateAt.
class MultiMode : public testing::Test {
protected:
    MultiMode() {
        LTime::SetClock([this] { return LTime::TimePoint(std::chrono::milliseconds(NowMs)); });
        Fight.Settings.FightMode = FightMode::Multi;
    }
    ~MultiMode() override { LTime::SetClock({}); }

    void Receive(int32_t firstTick, int32_t lastTick) {
        for (int32_t tick = firstTick; tick <= lastTick; ++tick) Fight.Simulator().OnServerFrame(Frame(tick));
    }

    /// Gives the world's tick afterwards.
    int32_t UpdateAt(int64_t nowMs, float deltaTime = 0.01F) {
        // The clock is set before the update because the pace depends on it; deltaTime does not
        // decide how many ticks run.
        NowMs = nowMs;
        Fight.Logic.DoUpdate(deltaTime);
        return Fight.World().Tick;
    }

    int64_t NowMs = 0;
    TestFight Fight;
};

TEST_F(MultiMode, PacesFromTheFirstFrameAndHoldsBackTheNewest) {
    Fight.Start();
    EXPECT_EQ(UpdateAt(500), 0);
    Receive(0, 9);

    // The first update that finds a frame fixes the start at 1000. After 89 ms two ticks of 30 ms
    // are full, after 90 ms three.
    EXPECT_EQ(UpdateAt(1000), 0);
    EXPECT_EQ(UpdateAt(1089), 2);
    EXPECT_EQ(UpdateAt(1090), 3);
    // 300 ms would allow ten ticks, but the newest frame, tick 9, is held back until a later one
    // arrives.
    EXPECT_EQ(UpdateAt(1300), 9);
    Receive(10, 10);
    EXPECT_EQ(UpdateAt(1300), 10);
}

TEST_F(MultiMode, FallsBehindByAThirtiethOfTheLag) {
    Fight.Start();
    Receive(0, 0);
    UpdateAt(0);
    UpdateAt(930);  // 900 ms late: a delay of 30 ms, of which the next update keeps 29.
    Receive(1, 99);

    // (958 - 29) / 30 gives 30 full ticks; without the delay 958 / 30 would give 31. Frames up to
    // 99 are there, so the frames are not the limit.
    EXPECT_EQ(UpdateAt(958), 30);
}

TEST_F(MultiMode, CatchesUpAHundredTicksAtATimeAndWaitsAtAGap) {
    Fight.Start();
    Receive(0, 149);
    Receive(151, 250);
    UpdateAt(0);

    // The target is 7500 / 30 = 250 ticks, of which one update runs at most 100. At 150 the
    // missing frame stops the world however often it is updated, and once it arrives the next
    // hundred lead to 250.
    EXPECT_EQ(UpdateAt(7500), 100);
    EXPECT_EQ(UpdateAt(7500), 150);
    EXPECT_EQ(UpdateAt(7500), 150);
    Fight.Simulator().OnServerFrame(std::vector{Frame(150)});
    EXPECT_EQ(UpdateAt(7500), 250);
}

TEST_F(MultiMode, RefusesAFrameThatTheFightCouldNeverStep) {
    const auto crowded = [](int32_t tick, size_t inputs) {
        auto frame = Frame(tick);
        // The inputs are all the same object, which is enough here because the checks look at
        // their number.
        frame->Inputs.resize(inputs, std::make_shared<PlayerInput>());
        return frame;
    };
    Fight.Start();
    SimulatorService& simulator = Fight.Simulator();
    const int32_t players = Fight.SetUpData.PlayerCount;
    // With 257 inputs the general limit of 256 is reported and not the player count, so that check
    // comes first.
    const std::pair<std::shared_ptr<ServerFrame>, std::string> refused[] = {
        {crowded(0, players + 1),
         Format("tick 0 holds {0} inputs, more than the fight's {1} players", players + 1, players)},
        {crowded(0, 257), "the frame of tick 0: the number of inputs in a frame: 257 is more than 256"},
        {Frame(FightLimits::Ticks.Most + 1), "tick 54001 lies outside a fight, whose ticks run from 0 to 54000"},
        {Frame(-1), "tick -1 lies outside a fight"},
    };
    for (const auto& [frame, error] : refused) EXPECT_ERROR(simulator.OnServerFrame(frame), DataError, error);

    // A list is taken whole or not at all: without its first frame, the fight waits at tick 0.
    EXPECT_ERROR(simulator.OnServerFrame(std::vector{Frame(0), crowded(1, players + 1)}), DataError, "tick 1 holds");
    Receive(1, 99);
    UpdateAt(0);
    EXPECT_EQ(UpdateAt(7500), 0);

    // Exactly as many inputs as players is still accepted, and it closes the gap at tick 0.
    simulator.OnServerFrame(std::vector{crowded(0, players)});
    EXPECT_GT(UpdateAt(7500), 0);
}

TEST_F(MultiMode, HoldsNoMoreUnsteppedFramesThanAReconnectNeeds) {
    Fight.Start();
    std::vector<std::shared_ptr<ServerFrame>> wholeFight;
    for (int32_t tick = 0; tick <= FightLimits::Ticks.Most; ++tick) wholeFight.push_back(Frame(tick));
    // Every frame missed, and as many live ones that came meanwhile.
    Fight.Simulator().OnServerFrame(wholeFight);
    Receive(0, FightLimits::Ticks.Most);
    // Ticks 0 to 54,000 are 54,001 frames, and twice that is 108,002. Repeated ticks count too,
    // and both ways of handing in a frame keep the limit.
    EXPECT_ERROR(Fight.Simulator().OnServerFrame(Frame(7)), DataError,
                 "108003 frames that have not been stepped, more than 108002");
    EXPECT_ERROR(Fight.Simulator().OnServerFrame(std::vector{Frame(7)}), DataError, "more than 108002");
}

TEST_F(MultiMode, OnlyTheQuickestPingYetMovesTheStartAndOnlyEarlier) {
    Fight.Start();
    Receive(0, 0);
    UpdateAt(1000);
    SimulatorService& simulator = Fight.Simulator();
    const auto startAfter = [&](std::initializer_list<PlayerPing> pings) {
        NowMs = 2000;
        for (const PlayerPing& ping : pings) simulator.OnPlayerPing(ping);
        // The update is as long as the ping gap, so the pings just received are evaluated in it.
        UpdateAt(2000, FrameBuffer::UpdatePingGap);
        return simulator.GameStartTimestampMs;
    };

    // The pings took 2000 - 1900 = 100 ms and 2000 - 1959 = 41 ms. The quicker one decides, with
    // half its time rounded down to 20, while PingVal is the average: 141 / 2 = 70.
    EXPECT_EQ(startAfter({{1900, 1500}, {1959, 1200}}), 2000 - 1200 - 20);
    EXPECT_EQ(simulator.PingVal(), 70);
    // 50 ms is slower than the best 41, so this ping is not used for the start.
    EXPECT_EQ(startAfter({{1950, 1900}}), 780);
    // 10 ms is the quickest yet, but it would put the start at 2000 - 100 - 5 = 1895, later than
    // 780, so the start stays.
    EXPECT_EQ(startAfter({{1990, 100}}), 780);
    EXPECT_EQ(startAfter({}), 780);
    EXPECT_EQ(simulator.PingVal(), 0);
}

TEST_F(MultiMode, ReconnectReportsProgressUntilItHasCaughtUp) {
    Fight.Settings.IsReconnectMode = true;
    Fight.Start();
    Receive(0, 0);
    // The newest frame is tick 0 here, and the rate must come out as 0 even with nothing to divide
    // by.
    EXPECT_EQ(Fight.Simulator().GetFramePursueRate(), 0);
    Receive(1, 250);

    UpdateAt(0);
    UpdateAt(7500);
    EXPECT_TRUE(Fight.Simulator().IsReconnecting);
    UpdateAt(7500);
    UpdateAt(7500);
    UpdateAt(7500);
    // Catching up reports values up to 50: 100 of 250 ticks are 40 percent, shown as 20, and 200
    // ticks are shown as 40.
    EXPECT_THAT(Fight.Calls.Of("LoadProgress"),
                ElementsAre("LoadProgress(0)", "LoadProgress(20)", "LoadProgress(40)", "LoadProgress(50)"));
    EXPECT_THAT(Fight.Calls.Of("ReconnectFinish"), SizeIs(1));
}

TEST_F(MultiMode, AFightThatEndsWhileReconnectingFinishesTheReconnect) {
    Fight.Settings.IsReconnectMode = true;
    Fight.Start();
    // Stopped before it has caught up, the fight must still report the finish, and just once.
    Fight.Simulator().StopSimulate();
    EXPECT_THAT(Fight.Calls.Of("ReconnectFinish"), SizeIs(1));
}

TEST_F(MultiMode, UploadsInputsAndWhenTracingHashes) {
    Fight.Tuning.TraceLog = true;
    Fight.Start();
    Fight.Move(1, 2);
    Fight.Simulator().SendInputs(7);
    Fight.Simulator().SendInputs(8);
    // The second send finds nothing pending, so tick 8 uploads nothing. The position is 1 * 3000 +
    // 2.
    EXPECT_THAT(Fight.Calls.Of("SendInput"), ElementsAre("SendInput(7, 0, 3002, False, False)"));
    EXPECT_THAT(Fight.Calls.Of("AddLocalInput"), ElementsAre("AddLocalInput(Move, 3002)"));
    EXPECT_THAT(Fight.Logic.InputService->InputRecord, IsEmpty());

    Receive(0, 9);
    for (int64_t nowMs : {0, 90, 150}) UpdateAt(nowMs);
    // Three ticks have run by 90 ms and two more by 150 ms. The first number is the tick an upload
    // begins with and the last is how many hashes it holds.
    EXPECT_THAT(Fight.Calls.Of("SendHashCodes"), ElementsAre("SendHashCodes(0, 0, 3)", "SendHashCodes(3, 0, 2)"));
}

}  // namespace
}  // namespace tavro
