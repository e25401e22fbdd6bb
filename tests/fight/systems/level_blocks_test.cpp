/*
 * Checks how a level works through its list of blocks: parts spawn as the map brings them within
 * reach, a block's end is held back until its pass rule is met, and then the next block or victory
 * follows. The map scrolls 21 units a tick unless a test retunes it, and an end counts as near, or
 * a part as within reach, at 3000 units. Tests fill Level.BlockList before Start; the first tick
 * then begins block 0. StepLevel moves the level alone, while Step runs the whole fight.
 */
#include "fight/entities/prop_entity.h"
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using enum BlockPassType;
using testing::ElementsAre;

// KillRule turns its pass rule into an enemy id, so these numbers must keep matching the rules'
// values.
constexpr int EliteId = 2;
constexpr int BossId = 3;

class LevelBlocks : public SystemsTest {
public:
    LevelBlocks() {
        AddEnemy(EliteId, EnemyType::Elite);
        AddEnemy(BossId, EnemyType::Boss);
    }

    /// The level alone, so that what it spawns stays where it was put.
    void StepLevel(int ticks) const {
        for (int tick = 0; tick < ticks; ++tick) Levels().DoUpdate(TickLength);
    }

    // A killed enemy keeps its index right after DoDie, which lets tests kill several in a row by
    // position.
    EnemyEntity& Enemy(size_t index) { return *All<EnemyEntity>().at(index); }
    size_t EnemyCount() { return All<EnemyEntity>().size(); }
    int TicksToVictory() {
        return StepUntil([&] { return Levels().IsVictory; });
    }
};

TEST_F(LevelBlocks, SpawnsTheFirstPartAtOnceAndThenOnePartATickAsTheyComeWithinReach) {
    LevelBlockPartInfo last = PartWith({BossId}, 3100);
    last.PropList = {{CoinId, {300, 2500}, 6}};
    // The first part spawns although it lies at 8000, and the next two follow one per tick. The
    // last must wait until 3100 has shrunk to 3000.
    Level.BlockList = {
        BlockOf(9000, Never, 0, {PartWith({EnemyId}, 8000), PartWith({EnemyId}), PartWith({EliteId}), last})};
    Start();

    for (size_t tick = 1; tick <= 3; ++tick) {
        StepLevel(1);
        EXPECT_EQ(EnemyCount(), tick);
    }
    // At the third of these ticks 84 units have gone by, which leaves 3016: still too far.
    StepLevel(3);
    EXPECT_EQ(EnemyCount(), 3U);

    StepLevel(1);  // The block's start has scrolled 105 units by.
    EXPECT_EQ(Enemy(3).Transform.Pos, LVector2(720, 1895));
    EXPECT_TRUE(Enemy(3).NeedWait && Enemy(3).IsLoot && Enemy(3).IsCreateByLevel);
    const PropEntity& prop = *All<PropEntity>().at(0);
    EXPECT_EQ(prop.Transform.Pos, LVector2(300, 2395));
    EXPECT_EQ(prop.InstanceParameter, 6);
}

// While an end is held, each tick scrolls 4.9 units but gives back the whole 4, so the end still
// comes 0.9 closer.
TEST_F(LevelBlocks, AHeldEndCreepsCloserByTheFractionsAndTheNextBlockStartsAtWholeUnits) {
    Tuning.MapRollSpeed = LFloat::Raw(163'334);  // 4.9 a tick.
    Level.BlockList = {BlockOf(3100, KillNormal, 1, {PartWith({EnemyId})}),
                       BlockOf(5000, Never, 0, {PartWith({EliteId})})};
    Start();

    StepLevel(30);  // Held from tick 21 on, so the end has moved by 10 * 4.
    Enemy(0).DoDie();
    // The kill meets the rule, but the next block waits for the level's next tick.
    EXPECT_EQ(Levels().GetCurrentBlockIndex(), 0);

    StepLevel(1);  // 3140 - 151.9 are left.
    EXPECT_EQ(Levels().GetCurrentBlockIndex(), 1);
    // 2988.1 units are left, and the fraction is cut off before the enemy's own 2000 is added.
    EXPECT_EQ(Enemy(1).Transform.Pos.y, 2000 + 2988);
}

TEST_F(LevelBlocks, PassReturnPosLetsTheMapRunIntoTheEnd) {
    Level.BlockList = {BlockOf(2100, Duration, 6), BlockOf(5000, Never, 0, {PartWith({EnemyId})})};
    // Takes the full 3000 off the distance at which the end is held, so it can come down to 0.
    Level.BlockList[0].PassReturnPos = 3000;
    Start();

    StepLevel(201);  // Held at the very end from tick 100 until six seconds are over.
    // The next block starts at 0, leaving the enemy at its plain offset of 2000.
    EXPECT_EQ(Enemy(0).Transform.Pos.y, 2000);
}

TEST_F(LevelBlocks, APassedBlockIsFollowedOnlyWhenItsEndIsNear) {
    Level.BlockList = {BlockOf(3210, None, 0, {PartWith({EnemyId})}), BlockOf(5000, Never)};
    Start();
    Step(1);
    Enemy(0).DoDie();
    // From 3210 down to 3000 takes ten ticks, and one has already run.
    EXPECT_EQ(StepUntil([&] { return Levels().GetCurrentBlockIndex() == 1; }), 9);
}

class KillRule : public LevelBlocks, public testing::WithParamInterface<BlockPassType> {};

TEST_P(KillRule, CountsOnlyItsOwnTypeFromItsOwnBlock) {
    const int countedId = ToInt(GetParam());  // The three rules are numbered like the three enemy rows.
    Level.BlockList = {BlockOf(9000, GetParam(), 2, {PartWith({EnemyId, EliteId, BossId, countedId})})};
    Start();
    Step(1);

    // Right type, but not spawned by the block, so it must not count.
    SpawnEnemy({}, countedId).DoDie();
    // One normal, one elite and one boss die, and just one of them fits the rule, which needs two.
    for (const size_t index : {0, 1, 2}) Enemy(index).DoDie();
    EXPECT_EQ(Levels().GetCurrentBlockKillCount(), 1);
    EXPECT_FALSE(Levels().IsVictory);

    Enemy(3).DoDie();
    EXPECT_THAT(Calls.Of("FightVictory"), ElementsAre(Format("FightVictory({0}, True)", GetParam() == KillBoss)));
}

INSTANTIATE_TEST_SUITE_P(LevelBlocks, KillRule, testing::Values(KillNormal, KillElite, KillBoss));

TEST_F(LevelBlocks, LiveCountMustHoldForThreeTenthsOfASecond) {
    // This type is left out of the living, so the block's three enemies count as two.
    AddEnemy(4).IgnoreDeadCount = true;
    Level.BlockList = {BlockOf(3000, EnemyLiveCount, 2, {PartWith({EnemyId, EnemyId, 4})})};
    Start();
    Step(10);

    // Unlike the kill rules, the live count takes in enemies from outside the block, so this one
    // breaks the condition.
    EnemyEntity& third = SpawnEnemy();
    Step(20);
    EXPECT_FALSE(Levels().IsVictory);

    third.DoDestroy();
    // The 300 ms start again from zero once the count is back at two.
    EXPECT_EQ(TicksToVictory(), 10);
}

TEST_F(LevelBlocks, DurationCountsFromTheBlocksStart) {
    Level.BlockList = {BlockOf(3000, Duration, 1)};
    Start();
    // One tick begins the block. Then 33 ticks are just 990 ms, so it takes 34 to fill the second.
    EXPECT_EQ(TicksToVictory(), 1 + 34);
}

TEST_F(LevelBlocks, AnyDeathRunsThePassTestFarFromTheEnd) {
    Level.BlockList = {BlockOf(90'000, None)};
    Start();
    Step(5);
    EXPECT_FALSE(Levels().IsVictory);
    // The enemy isn't the block's own; its death still triggers the test that a tick would run
    // only near the end.
    SpawnEnemy().DoDie();
    EXPECT_TRUE(Levels().IsVictory);
}

TEST_F(LevelBlocks, EnemiesThatDieWithTheirBlockGoWhenItIsPassed) {
    GetRow<EnemyInfo>(EliteId).AiTypeList[0].DieWhenBlockPass = true;
    Level.BlockList = {BlockOf(9000, KillNormal, 1, {PartWith({EnemyId, EliteId, EliteId, BossId})}),
                       BlockOf(1, Never)};
    Start();
    Step(1);
    const EnemyEntity& stranger = SpawnEnemy({}, EliteId);

    Enemy(0).DoDie();
    EXPECT_TRUE(Enemy(1).IsDead && Enemy(2).IsDead);
    EXPECT_FALSE(Enemy(3).IsDead || stranger.IsDead);
    // Elites that go with their block are counted as killed.
    EXPECT_EQ(Stats().GetKilledCount(KilledCountType::Elite), 2);
}

// Each death runs the pass test again from inside the one before, so a crowd would nest thousands
// of calls deep. The limit turns that into an error.
TEST_F(LevelBlocks, ThousandsDyingWithTheirBlockAreAnErrorAndNoStackOverflow) {
    GetRow<EnemyInfo>(EnemyId).AiTypeList[0].DieWhenBlockPass = true;
    LevelBlockPartInfo crowd = PartWith({EnemyId});
    crowd.EnemyList.resize(2000, crowd.EnemyList[0]);
    Level.BlockList = {BlockOf(9000, KillNormal, 1, {crowd})};
    Start();
    Step(1);
    EXPECT_ERROR(Enemy(0).DoDie(), InvalidOperationError, "too many enemies die with block 0");
}

TEST_F(LevelBlocks, AnUnknownPassRuleIsAnError) {
    Level.BlockList = {BlockOf(3000, static_cast<BlockPassType>(7))};
    Start();
    // The bad rule goes unnoticed at Start and is reported when the pass test first meets it.
    EXPECT_ERROR(Step(2), OutOfRangeError, "PassType 7");
}

TEST_F(LevelBlocks, AKillBeforeTheFirstBlockCountsForNothing) {
    Level.BlockList = {BlockOf(3000, KillNormal, 1)};
    Start();
    // A second of waiting keeps block 0 from starting within the two ticks below.
    Levels().SetWait(1);
    SpawnEnemy().DoDie();
    Step(2);
    EXPECT_EQ(Levels().GetCurrentBlockInfo(), nullptr);
    EXPECT_EQ(Levels().GetCurrentBlockKillCount(), 0);
}

TEST_F(LevelBlocks, ALevelWithoutBlocksOnlyScrolls) {
    Level.BlockList.clear();
    Start();
    Step(10);
    EXPECT_EQ(Levels().WorldPos, 210);
    EXPECT_EQ(Levels().GetCurrentBlockIndex(), -1);
    EXPECT_EQ(Levels().GetLevelDisplayProgress(), 0);
}

TEST_F(LevelBlocks, ProgressStandsStillDuringAHoldAndIsFullAtVictory) {
    Level.BlockList = {BlockOf(4200, Never), BlockOf(4200, Never), BlockOf(1, Never)};
    Start();

    Step(40);
    // 40 * 21 = 840 of 8400. The last block's length is left out of the total.
    EXPECT_EQ(Levels().GetLevelDisplayProgress(), LFloat::Raw(100));
    Step(100);  // The hold began in tick 58, and takes back each tick's scroll from then on.
    EXPECT_EQ(Levels().GetLevelDisplayProgress(), LFloat(57 * 21) / 8400);
    Levels().WorldPos -= 500;
    // Progress never falls, even if the map is moved back.
    EXPECT_EQ(Levels().GetLevelDisplayProgress(), LFloat(57 * 21) / 8400);

    Levels().FightVictory(false, false);
    EXPECT_EQ(Levels().GetLevelDisplayProgress(), 1);
}

}  // namespace
}  // namespace tavro
