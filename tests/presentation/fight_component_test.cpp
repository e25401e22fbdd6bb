/*
 * Drives the client's fight from outside, as buttons, keys and scripts do, and checks the inputs,
 * ticks, views and errors that come of it. The fixture launches the client but begins no fight: a
 * test calls Start for one that the client ticks, or Prepare for one that it ticks itself. Time
 * passes only as the tests run frames or ticks, so tick counts are exact.
 */
#include <gmock/gmock.h>

#include "fight/entities/game_player.h"
#include "platform/engine/assets/sprite_atlas.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/fight_events.h"
#include "support/client/shown_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FightDriver : testing::Test, ShownFight {
    FightDriver() {
        // Raw counts thousandths: this is the 0.5 in the sum of the key test below.
        Plan.Tuning.KeyboardSensitivity = LFloat::Raw(500);
        Launch();
    }

    /// What the next tick would be given.
    PlayerInput TakeInput() const { return *Fight().GetLogicService<IInputService>()->GetPlayerInput(); }

    int32_t PooledViews() const {
        int32_t count = 0;
        const auto isAny = [](const ObjectPool&) { return true; };
        // Counts only views that lie unused in a pool, not those still shown.
        for (const ObjectPool* pool : GameEntry::ObjectPool->GetPools(isAny)) count += pool->UnusedCount();
        return count;
    }
};

TEST(KeyboardSteering, FollowsTheLastKeyAndStopsOnEitherKeyOfItsDirection) {
    struct Frame {
        std::vector<Key> Pressed;
        std::vector<Key> Released;
        int32_t X;
        int32_t Y;
    };
    // Keys stay held from one row to the next. The last key pressed sets its axis, so D and then A
    // give -1. Releasing W leaves -1 alone, as up is no longer the direction, while releasing D
    // stops a move to the right even though Right went down in the same frame.
    const std::vector<Frame> frames{
        {{Key::W}, {}, 0, 1},
        {{Key::S}, {}, 0, -1},
        {{}, {Key::S}, 0, 0},  // Although W is still held.
        {{Key::Down, Key::D}, {Key::W}, 1, -1},
        {{Key::Right}, {Key::D}, 0, -1},
        {{Key::D, Key::A}, {Key::Down}, -1, 0},
        {{Key::Up}, {Key::Up, Key::Right}, -1, 0},
    };

    KeyboardSteering steering;
    Input input;
    for (const Frame& frame : frames) {
        for (const Key key : frame.Pressed) input.ReportKey(key, true);
        for (const Key key : frame.Released) input.ReportKey(key, false);
        steering.Read(input);
        input.EndFrame();
        // A failure names the row by its index, which needs `frame` to be a reference into the
        // vector.
        EXPECT_EQ(std::pair(steering.X, steering.Y), std::pair(frame.X, frame.Y)) << &frame - frames.data();
    }
}

TEST_F(FightDriver, DoesNothingWithoutAFight) {
    Fight().SetGamePause(true);
    Fight().MoveCallback(1, 1);
    Fight().AssistSkillCallback();
    Fight().FastForward(100);
    Fight().ShutdownFight();

    EXPECT_FALSE(Fight().IsGamePause() || Fight().IsSimulating() || Fight().IsInRealFight());
    EXPECT_EQ(App->Engine.Time.Scale, 1);
    EXPECT_EQ(Fight().GetLogicService<IInputService>(), nullptr);
    EXPECT_EQ(Fight().GetLogicWorld(), nullptr);
    EXPECT_ERROR(Fight().StartFight(std::make_shared<GameLogic>(), true), ArgumentError, "woken");
    EXPECT_FALSE(Fight().IsInFight());

    EXPECT_EQ(Fight().GetEnemyAttribute(5), nullptr);
    // The only error, so the calls above, made without a fight, have logged none.
    EXPECT_THAT(Errors(), ElementsAre("获取敌人属性模板失败 id:5"));
}

TEST_F(FightDriver, TurnsDragsButtonsAndKeysIntoInputs) {
    Start();
    Fight().MoveCallback(-5, 4000);
    Fight().DragonSkillCallback();
    const PlayerInput dragged = TakeInput();
    // A position is packed as x * 3000 + y, and (-5, 4000) is first clamped to (0, 2999).
    EXPECT_EQ(dragged.MovePos, 2999);
    EXPECT_TRUE(dragged.DragonSkill && !dragged.AssistSkill);

    // 1000 * 0.5 * 0.030 is 15 units from (720, 500), whatever the frame's length.
    App->Engine.Input.ReportKey(Key::A, true);
    App->Engine.Input.ReportKey(Key::Up, true);
    RunFrames(1, 0.001f);
    EXPECT_EQ(TakeInput().MovePos, 705 * 3000 + 515);
}

TEST_F(FightDriver, RunsAGuideCallbackOnceEvenWhenTheInputIsIgnored) {
    std::vector<int32_t> fired;
    // The first MoveCallback after Start would run this, had it been kept from before the fight.
    Fight().SetGuideOp(1, [] { ADD_FAILURE() << "set before the fight"; });
    Start();
    Fight().MoveCallback(0, 0);
    TakeInput();
    Fight().SetGamePause(true);
    // Types 0 and 7 belong to none of the callbacks below, and so must not fire.
    for (int32_t type = 0; type <= 7; ++type) {
        Fight().SetGuideOp(type, [&, type] {
            // Must not take the place of the callback that is running, or the second round would
            // run it.
            Fight().SetGuideOp(type, [] { ADD_FAILURE() << "set from inside the callback"; });
            fired.push_back(type);
        });
    }

    for (int round = 0; round < 2; ++round) {
        Fight().MoveCallback(1, 1);
        Fight().AutoFightCallback();
        Fight().AssistSkillCallback();
        Fight().FightLogCallback();
        Fight().QuickBtnCallback();
        Fight().DragonSkillCallback();
    }
    EXPECT_THAT(fired, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(TakeInput().IsEmpty());
}

TEST_F(FightDriver, PausesScalesAndFastForwardsTheTicks) {
    Start();
    const HeardEvents<FastForwardStartEventArgs> fastForwards;
    Fight().SetGameSpeed(2);
    RunTicks(3);
    EXPECT_EQ(World().Tick, 6);

    Fight().SetGamePause(true);
    RunTicks(3);
    Fight().SetGamePause(false);
    RunTicks(1);
    // Two more at double speed, and none for the time spent paused.
    EXPECT_EQ(World().Tick, 8);

    Fight().FastForward(3000);
    EXPECT_EQ(fastForwards.size(), 1);
    RunFrames(1, 0);
    // 3000 ms at 30 ms a tick are 100 ticks, all run in a frame of no length: 8 + 100.
    EXPECT_EQ(World().Tick, 108);
}

TEST_F(FightDriver, LeavesASkipFightToItsCaller) {
    const auto logic = Prepare(std::make_shared<UnitySkipServicesContainer>());
    logic->DoStart();
    Fight().StartSkipFight(logic);
    ASSERT_TRUE(RunUntil([&] { return Fight().IsSimulating(); }));

    RunTicks(3);
    // The client's own ticks leave this fight where it is; only the caller's DoUpdate moves it.
    EXPECT_EQ(World().Tick, 0);
    logic->DoUpdate(TickSeconds);
    RunTicks(3);
    EXPECT_EQ(World().Tick, 1);
    EXPECT_TRUE(Fight().IsInRealFight());
    EXPECT_FALSE(GameEntry::Entity->HasEntity(Player().EntityId));

    Fight().ShutdownSkipFight();
    EXPECT_FALSE(Fight().IsInRealFight());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FightDriver, ReleasesThePooledViewsAFrameAfterTheShutdownThatAsksForIt) {
    Start();
    RunTicks(3);
    // From inside a frame, as a script does.
    App->Engine.Scheduler.NextFrame([&] { Fight().ShutdownFightAndReleaseObject(); });
    RunTicks(1);
    EXPECT_EQ(PooledViews(), 2);  // The ship and its hero.
    // The shutdown only returned the views to their pools, which are emptied a frame later.
    RunTicks(1);
    EXPECT_EQ(PooledViews(), 0);
}

TEST_F(FightDriver, LoadsTheAtlasesThatSpritesAskFor) {
    const std::string folder = "Assets/GameMain/TavroRes/Spine/Enemy/";
    WriteAsset(folder + "bat/Sprites/bat.png", "8x8");
    WriteAsset(folder + "bat/Sprites/bat.spriteatlas", R"({"Image": "./bat.png", "Sprites": {}})");
    int answers = 0;
    // Only "bat" has an atlas, at the path made from its name; "owl" gets an error and no answer.
    for (const char* name : {"bat", "owl"}) App->Engine.AtlasRequested.Raise(name, [&](auto) { ++answers; });
    RunFrames(2);

    EXPECT_EQ(answers, 1);
    const std::string failure = "加载sprite atlas '" + folder + "owl/Sprites/owl.spriteatlas' 失败 message: ";
    EXPECT_THAT(Errors(), ElementsAre(testing::StartsWith(failure)));
}

}  // namespace
}  // namespace tavro
