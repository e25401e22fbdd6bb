/*
 * Checks how a plane battle picks its difficulty by score and spends a budget per wave on enemies.
 * The fixture registers one kind of enemy; the tests change the tuning before Start() and then
 * step the fight. Spawns are read off as tick numbers, except in the last test, where a twin
 * random stream foretells the draw.
 */
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;

class PlaneBattle : public SystemsTest {
public:
    PlaneBattle() {
        Level.LevelSpecialMode = LevelSpecialMode::PlaneBattle;
        Tuning.PlaneBattleFirstWaveParam = 7;
        Tuning.PlaneBattleSpawnPosY = 2400;
        AddKind({EnemyId, 4, 0, 0}, 1);
    }

    // A type holds its id, its cost, the score it needs and its cap of living enemies, 0 meaning
    // no cap. A kind needs a row in both lists: id 8 below has only a spawn row and stays out of
    // the draw.
    void AddKind(PlaneBattleEnemyTypeInfo type, int weight, int weightPerLevel = 0) {
        AddEnemy(type.EnemyId);
        Tuning.PlaneBattleEnemyTypeList.push_back(type);
        Tuning.PlaneBattleEnemySpawnList.push_back({type.EnemyId, 0, weight, weightPerLevel});
    }

    /// Of the next `ticks`, counted from 1, those in which an enemy appears.
    std::vector<int> SpawnTicks(int ticks) {
        std::vector<int> spawnTicks;
        for (int tick = 1; tick <= ticks; ++tick) {
            const int before = Stats().GetEnemyCreateCount(EnemyId);
            Step(1);
            if (Stats().GetEnemyCreateCount(EnemyId) > before) spawnTicks.push_back(tick);
        }
        return spawnTicks;
    }
};

TEST_F(PlaneBattle, DifficultyIsTheLastRowThatTheScoreReaches) {
    // List order decides, not the highest threshold: 120 reaches both 100 and 50, and the later
    // row wins. A speed ratio of 0 reads as 1, and a negative score is ignored.
    Tuning.PlaneBattleDifficultyList = {{1, 0, 0, 0}, {2, 100, 0, 3}, {3, 50, 0, 2}, {4, 121, 0, 4}};
    Start();
    EXPECT_EQ(Levels().GetPlaneBattleEnemySpeedRatio(), 1);

    Levels().AddPlaneBattleScore(120);
    Levels().AddPlaneBattleScore(-100);
    EXPECT_EQ(Levels().PlaneBattleScore, 120);
    EXPECT_EQ(Levels().PlaneBattleDifficultyIndex, 2);
    EXPECT_EQ(Levels().GetPlaneBattleEnemySpeedRatio(), 2);
}

TEST_F(PlaneBattle, WavesGrowAndEndWhenNothingIsAffordable) {
    // The third number is the growth per wave. Tick 1 pays 4 of 7, the 3 left buy nothing in tick
    // 2, and the wave of 10 starts in tick 3.
    Tuning.PlaneBattleDifficultyList = {{1, 0, 3, 0}};
    Start();
    // Budgets of 7, 10, 13 and 16 at a cost of 4; a remainder costs a tick, the exact end of the last does not.
    EXPECT_THAT(SpawnTicks(14), ElementsAre(1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14));
}

TEST_F(PlaneBattle, TheGapStandsStillAtTheCapAndWavesStopAtVictory) {
    Tuning.PlaneBattleFirstWaveParam = 400;
    Tuning.PlaneBattleMaxAliveEnemy = 1;
    Tuning.PlaneBattleSpawnIntervalRange = {Milliseconds(90), Milliseconds(90)};
    Tuning.LevelStartWaitTime = Milliseconds(60);
    Start();
    EXPECT_THAT(SpawnTicks(20), ElementsAre(2));

    // The gap of 90 ms is three ticks. Had it run on while the cap was reached, the next enemy
    // would come in tick 1 instead of 4.
    Enemies().ClearEnemy();
    EXPECT_THAT(SpawnTicks(20), ElementsAre(4));

    Levels().FightVictory(false, false);
    EXPECT_THAT(SpawnTicks(8), ElementsAre());
}

TEST_F(PlaneBattle, DrawsKindThenPlaceThenGapAmongTheAllowedKinds) {
    AddKind({2, 1, 0, 0}, 1, 2);   // Weighs 3 at the second difficulty.
    AddKind({3, 0, 0, 0}, 50);     // Free, and so never spawned.
    AddKind({4, 8, 0, 0}, 50);     // Too dear.
    AddKind({5, 1, 11, 0}, 50);    // Needs more score.
    AddKind({6, 1, 0, 1}, 50);     // One is alive.
    AddKind({7, 1, 0, 0}, 5, -5);  // Weighs nothing by now.
    Tuning.PlaneBattleEnemySpawnList.push_back({8, 0, 50, 0});
    Tuning.PlaneBattleFirstWaveParam = LFloat::Raw(7999);
    Tuning.PlaneBattleDifficultyList = {{1, 0, 0, 0}, {2, 10, 0, 0}};
    Tuning.PlaneBattleSpawnIntervalRange = {1, 2};
    Start();
    Levels().AddPlaneBattleScore(10);
    SpawnEnemy({}, 6);

    const auto twin = TwinStream(12345);
    const int expectedId = twin->Range(0, 4) == 0 ? EnemyId : 2;
    const LFloat expectedX = twin->Range(LFloat(0), LFloat(1440));
    // The value is not needed, but the twin must make this draw too, or the final comparison of
    // the streams would fail.
    twin->Range(LFloat(1), LFloat(2));
    // Updating this system alone keeps draws by other systems out of the stream.
    Enemies().DoUpdate(TickLength);

    // Index 0 is the enemy of kind 6 placed by hand.
    const EnemyEntity& spawned = *All<EnemyEntity>().at(1);
    EXPECT_EQ(spawned.EnemyId, expectedId);
    EXPECT_EQ(spawned.Transform.Pos.x, expectedX);
    EXPECT_EQ(Random().Next(), twin->Next());
}

}  // namespace
}  // namespace tavro
