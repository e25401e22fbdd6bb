/*
 * Checks the level's course from the start wait and its animation to victory and the end, along
 * with the clocks and the scroll speed that run meanwhile. Scroll speed is 700 units a second
 * times a ratio, so at ratio 1 a tick adds 21 to WorldPos. Start animation, speed changes and
 * rushes alter that ratio or add to it, and a wait or a stop holds the map in place. Expected
 * values are built with the same fixed-point sine and cosine, in thousandths, so that they match
 * exactly.
 */
#include "fight/systems/systems_fixture.h"
#include "math/hash_terms.h"
#include "math/lmath.h"

namespace tavro {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using LevelFlow = SystemsTest;
using MapScroll = SystemsTest;

TEST_F(LevelFlow, StartAnimationBeginsDuringTheWaitAndTheMapMovesOnlyAfterIt) {
    Level.NoStartAnim = false;
    Tuning.LevelStartWaitTime = Milliseconds(300);
    Tuning.LevelStartAnimTime = Milliseconds(150);
    Tuning.LevelStartSpeedRatio = 3;
    Tuning.LevelNormalCameraBoundary = {100, 1340};
    Start();

    // The wait lasts ten ticks; the animation begins in the sixth and runs on past the wait's end.
    Step(5);
    EXPECT_THAT(Calls.Of("ScaleCamera"), IsEmpty());
    Step(1);
    EXPECT_THAT(Calls.Of("ScaleCamera"), ElementsAre("ScaleCamera(1, 150)"));
    EXPECT_EQ(Levels().MapRollSpeedRatio, 3);

    Step(3);
    EXPECT_TRUE(Levels().InLevelStartAnim());
    EXPECT_EQ(Levels().WorldPos, 0);
    EXPECT_THAT(Calls.Of("SetCameraBoundary"), IsEmpty());

    // The tenth tick ends the wait and already scrolls, at the ratio the animation has reached by
    // then.
    Step(1);
    const LFloat ratio = 3 - LMath::Sin(LFloat::Raw(942)) * 2;  // Three fifths of the way.
    EXPECT_EQ(Levels().WorldPos, 700 * ratio * TickLength);
    EXPECT_EQ(Calls.Of("SetCameraBoundary").size(), 1U);

    Step(2);
    EXPECT_EQ(Levels().MapRollSpeedRatio, 1);
}

TEST(LevelStart, EachModeHasItsOwnWait) {
    struct Case {
        LevelSpecialMode Mode;
        int Wait;
    };
    // PvP and score matches use the PvP wait. The plane battle waits the normal time even without
    // an animation, while a plain level without one starts at once.
    for (const Case& test : {Case{LevelSpecialMode::None, 0}, Case{LevelSpecialMode::Pvp, 2},
                             Case{LevelSpecialMode::ScoreMatch, 2}, Case{LevelSpecialMode::PlaneBattle, 5}}) {
        TestFight fight;  // Its level has no start animation.
        fight.AddOpponent();
        fight.Level.LevelSpecialMode = test.Mode;
        fight.Tuning.PvpStartWaitTime = 2;
        fight.Tuning.LevelStartWaitTime = 5;
        fight.Start();
        EXPECT_EQ(fight.World().LevelSystem->WaitTime, test.Wait) << ToText(test.Mode);
        EXPECT_EQ(fight.World().LevelSystem->MapRollSpeedRatio, 1);
    }
}

// The caller's own object is corrected in place. Levels below 1 become 1 and unset ratios become
// 1, but the boss health ratio stays 0.
TEST_F(LevelFlow, NormalisesTheCallersDifficulty) {
    LevelDifficultyData& difficulty = *SetUpData.Difficulty;
    difficulty.AtkLv = -4;
    difficulty.HpLv = 7;
    difficulty.DefRatio = LFloat::half;
    Start();

    EXPECT_EQ(difficulty.AtkLv, 1);
    EXPECT_EQ(difficulty.HpLv, 7);
    EXPECT_EQ(difficulty.SkillSpTakeDamageDecreaseLv, 1);
    EXPECT_EQ(difficulty.AtkRatio, 1);
    EXPECT_EQ(difficulty.DefRatio, LFloat::half);
    EXPECT_EQ(difficulty.BossHpRatio, 0);
}

TEST_F(LevelFlow, RefusesASetUpWithoutDifficulty) {
    SetUpData.Difficulty = nullptr;
    EXPECT_ERROR(Start(), DataError, "Difficulty");
}

TEST_F(LevelFlow, NamesAMissingLevelRow) {
    Load();
    // Changed after Load, so the id names a row the loaded tables don't have.
    SetUpData.LevelId = 77;
    EXPECT_ERROR(Simulator().StartSimulate(), DataError, "77");
}

TEST_F(LevelFlow, StartPropsAreEachTakenOnceInTheFirstTick) {
    GetRow<PropInfo>(CoinId).PropParameter = 5;
    PropInfo& selfTaking = AddProp(2, PropType::Coin);
    selfTaking.PropParameter = 100;
    selfTaking.PropGetType = PropGetType::OnStart;
    Level.StartPropList = {{CoinId, 0}, {2, 0}};
    Start();
    EXPECT_EQ(Stats().GetCoinCount(), 0);

    Step(3);
    // 5 + 100: taking either prop twice would give 110 or 205.
    EXPECT_EQ(Stats().GetCoinCount(), 105);
}

TEST_F(LevelFlow, VictoryClearsTheScreenAndEndsTheLevelAfterItsWait) {
    Tuning.LevelEndEffectId = 8;
    Tuning.LevelSettleWaitTime = 10;
    AddStillBullet(8);
    Start();
    EnemyEntity& enemy = SpawnEnemy();
    Step(4);

    Levels().FightVictory(/*isBoss=*/true, /*showVictory=*/true);
    EXPECT_TRUE(enemy.IsDead);
    EXPECT_TRUE(Hero().IsBeIgnored());
    EXPECT_THAT(Calls.All, Contains("PlaySound(Victory)"));

    Step(1);
    // A second victory is ignored, so the tick and the arguments of the first one stand.
    Levels().FightVictory(false, false);
    EXPECT_EQ(Levels().VictoryTick, 4);
    EXPECT_THAT(Calls.Of("FightVictory"), ElementsAre("FightVictory(True, True)"));

    EXPECT_EQ(StepUntil([&] { return Levels().IsLevelEnd; }), 19);  // 600 ms after a boss.
    EXPECT_THAT(BulletIds(), ElementsAre(8));
    Step(5);
    // The map scrolled on after the victory through tick 23. The 24th tick ended the level and no
    // longer moved it, nor did the five after.
    EXPECT_EQ(Levels().WorldPos, 23 * 21);
}

// Zero turns the end off; it doesn't mean ending at once.
TEST_F(LevelFlow, AnEndWaitOfZeroNeverEndsTheLevel) {
    Tuning.LevelEndWaitTime = 0;
    Start();
    Levels().FightVictory(false, false);
    Step(50);
    EXPECT_FALSE(Levels().IsLevelEnd);
}

TEST_F(LevelFlow, ClocksStandStillWhileWaitingPausedOrWon) {
    Level.LevelDefeatTime = 99;
    // The caller's time takes precedence over the level's own 99.
    SetUpData.LevelDefeatTime = 10;
    Start();
    Levels().SetWait(Milliseconds(90));
    Levels().ShowCustomTime(1, 7);

    Step(4);  // The wait runs out in the third tick, which already counts.
    // Ticks three and four count: 10 s - 60 ms.
    EXPECT_EQ(Levels().LevelDefeatTime, Milliseconds(9940));
    Levels().PauseLevelDefeatTime = true;
    Step(2);
    Levels().PauseLevelDefeatTime = false;
    Levels().FightVictory(false, false);
    Step(2);
    Levels().HideCustomTime();
    Step(1);

    EXPECT_EQ(Levels().LevelDefeatTime, Milliseconds(9940));
    // Real time ignores the pause but stops for the wait and the victory: two ticks before the
    // pause and two during it.
    EXPECT_EQ(Levels().LevelRealTime, Milliseconds(120));
    // The custom clock runs down from 1 s through wait, pause and victory alike, for 8 * 30 = 240
    // ms, until it is hidden.
    EXPECT_EQ(Levels().CurCustomTime, Milliseconds(760));
}

TEST_F(LevelFlow, HashesAndDumpsOnlyTheScrollPosition) {
    Start();
    Step(2);

    int32_t idx = 0;
    // Two ticks give 42 units, and the hash takes the raw value in thousandths.
    EXPECT_EQ(Levels().GetHash(idx), 1 + PrimerLUT::GetPrimer(42'000) * 2);
    EXPECT_EQ(idx, 1);
    std::string dump;
    Levels().DumpStr(dump, "> ");
    EXPECT_EQ(dump, "> m_WorldPos:42\n");
}

TEST_F(MapScroll, SpeedsUpGentlyAndSlowsDownSharply) {
    const LFloat halfway = LFloat::Raw(785);
    Start();

    Levels().SetMapRollChange(3, Milliseconds(60));
    Step(1);
    // The first tick still applies the starting ratio; progress shows from the second on.
    EXPECT_EQ(Levels().MapRollSpeedRatio, 1);
    Step(1);
    EXPECT_EQ(Levels().MapRollSpeedRatio, 1 + (1 - LMath::Cos(halfway)) * 2);
    Step(1);
    EXPECT_EQ(Levels().MapRollSpeedRatio, 3);

    Levels().SetMapRollChange(1, Milliseconds(60));
    Step(2);
    // Halfway in time a slowdown has covered 0.71 of its way, a speed-up just 0.29, so both pass
    // about 1.59 here.
    EXPECT_EQ(Levels().MapRollSpeedRatio, 3 - LMath::Sin(halfway) * 2);
}

TEST_F(MapScroll, AStopKeepsItsClockAndEndsAtRatioOne) {
    Start();
    Levels().SetMapRollChange(5);
    Levels().SetMapRollStop(500);
    Step(10);
    // Asking again mid-stop must not restart the clock: 17 ticks in all cover the 500 ms, and the
    // 18th moves.
    Levels().SetMapRollStop(500);
    Step(7);
    EXPECT_EQ(Levels().WorldPos, 0);
    Step(1);
    // The ratio of 5 set before the stop is gone; 21 units mean ratio 1.
    EXPECT_EQ(Levels().WorldPos, 21);

    // A stop of 0 has no end.
    Levels().SetMapRollStop(0);
    Step(100);
    EXPECT_EQ(Levels().WorldPos, 21);
}

TEST_F(MapScroll, EveryRushEasesItsBoostTowardOneAndThenDropsIt) {
    Tuning.RushDuration = Milliseconds(300);
    Tuning.RushEaseTime = Milliseconds(150);
    Tuning.RushSpeedRatio = 4;
    Start();

    for (int rush = 0; rush < 2; ++rush) {
        Heroes().StartRush(720, 0);
        Step(6);
        // The boost of 4 is added to the normal 1. Easing covers the last 150 ms, and the sixth
        // tick still has full speed.
        EXPECT_EQ(Levels().GetMapRollSpeed(), 700 * 5);
        Step(3);
        // The boost falls from 4 toward 1, a way of 3, so the speed heads for twice normal and
        // drops to normal when the rush is over.
        EXPECT_EQ(Levels().GetMapRollSpeed(), 700 * (5 - LMath::Sin(LFloat::Raw(942)) * 3));
        Step(1);
        EXPECT_EQ(Levels().GetMapRollSpeed(), 700);
    }
}

}  // namespace
}  // namespace tavro
