// A fight of each kind, played by the automatic controller from the first tick to the settlement.

#include "fight/framework/records/fight_result.h"
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

constexpr int TeamAWon = 1;
constexpr int TeamALost = 2;

/// The first player is an AI whose hero fills the width of the field with a shot every 300 ms; ten of them kill.
class WholeFight : public SystemsTest {
public:
    static constexpr int GunId = 100;

    WholeFight() {
        // With a half width of 1500 the shot covers the field of 1440 from wherever the hero
        // stands, so the outcome does not hang on aim.
        BulletBoxInfo& shot = AddStillBullet(GunId, {1500, 20});
        shot.PathInfoList[0].FlySpeed = {0, 2000};

        SkillPartInfo gun;
        gun.PickerType = SkillPickerType::Bullet;
        gun.BulletId = GunId;
        gun.CdTime = 300;
        gun.ResultValue2 = 1;
        AddSkill(GunId, {gun}, SkillType::General);
        // The skill is added to the hero's data, which has to happen before the fight starts.
        HeroData().AddSkill(GunId);

        PlayerData().IsAi = true;
        Tuning.AutoFightMoveDistance = Tuning.AutoFightMoveDistanceScoreMatch = Tuning.PvpAiMoveDistance = 10;
        Tuning.AutoFightPreferPos = 500;
        Tuning.AutoFightKeepFrame = {2, 6};
        GetRow<EnemyInfo>(EnemyId).BornPosition = 1800;
    }

    // Starts the fight, so a test must finish its set-up first. The result belongs to the fight's
    // procedure system and is read by reference.
    const FightResult& Play() {
        Start();
        StepUntil([&] { return Procedure().FightResult != nullptr; });
        return *Procedure().FightResult;
    }
};

TEST_F(WholeFight, AnOrdinaryLevelIsWonAtItsBoss) {
    AddEnemy(2, EnemyType::Boss).BornPosition = 1800;
    // The first block passes after two normal kills, the second after the boss.
    Level.BlockList = {BlockOf(1000, BlockPassType::KillNormal, 2, {PartWith({EnemyId, EnemyId})}),
                       BlockOf(1000, BlockPassType::KillBoss, 1, {PartWith({2})})};
    const FightResult& result = Play();

    EXPECT_EQ(result.VictoryTeam, TeamAWon);
    // The settlement follows the victory by 20 ticks.
    EXPECT_EQ(result.TickCount, result.VictoryTick + 20);
    EXPECT_EQ(result.KillRatio, 100);
    EXPECT_EQ(result.BossDamage, Hp);
    // Three enemies give exactly three times Hp, so damage beyond the health left is not counted.
    EXPECT_EQ(result.TotalDamage, 3 * Hp);
    EXPECT_EQ(result.TeamResult.size(), 1U);
}

TEST_F(WholeFight, APvpLevelIsWonWithTheLastOpposingHero) {
    AddOpponent().IsAi = true;
    AddPvpProps();
    Tuning.PvpPropFirstTime = 1;
    Tuning.PvpPropGapTime = 100;
    Tuning.PvpPropRuleList = {{"one", {"3"}}};
    Tuning.PvpPropAiRuleList = {{{"11"}}};
    const FightResult& result = Play();

    EXPECT_EQ(result.VictoryTeam, TeamAWon);
    // Health is in ten-thousandths: the winner is unhurt.
    EXPECT_EQ(result.TeamResult.at(0).PlayerResult.at(0).HeroResult.at(0).LeftHp, 10'000);
    EXPECT_EQ(result.TeamResult.at(1).PlayerResult.at(0).HeroResult.at(0).LeftHp, 0);
}

TEST_F(WholeFight, AScoreMatchGoesToTheLeaderWhenTimeIsUp) {
    AddPlayer().IsAi = true;
    Level.LevelSpecialMode = LevelSpecialMode::ScoreMatch;
    Level.LevelDefeatTime = 12;
    GetRow<EnemyInfo>(EnemyId).AiTypeList[0].ScoreMatchScore = 7;
    // A block that never passes leaves the time limit as the end of the fight.
    Level.BlockList = {BlockOf(1000, BlockPassType::Never, 0, {PartWith({EnemyId, EnemyId})})};
    const FightResult& result = Play();

    EXPECT_EQ(result.VictoryTeam, TeamAWon);
    // Twelve seconds are 400 ticks of 30 ms, and the result bears the number 399.
    EXPECT_EQ(result.TickCount, 399);
    // Both kills, at 7 points each, went to the first player.
    EXPECT_EQ(Stats().GetScoreMatch(0), 14);
}

TEST_F(WholeFight, APlaneBattleGathersScoreUntilTimeIsUp) {
    Level.LevelSpecialMode = LevelSpecialMode::PlaneBattle;
    Level.LevelDefeatTime = 30;
    GetRow<EnemyInfo>(EnemyId).PlaneBattleScore = 10;
    Tuning.PlaneBattleFirstWaveParam = 3;
    Tuning.PlaneBattleSpawnPosY = 2000;
    Tuning.PlaneBattleSpawnIntervalRange = {1, 2};
    Tuning.PlaneBattleMaxAliveEnemy = 3;
    Tuning.PlaneBattleEnemyTypeList = {{EnemyId, 1, 0, 0}};
    Tuning.PlaneBattleEnemySpawnList = {{EnemyId, 0, 1, 0}};
    // The second row needs 30 points, which is three kills at 10 each.
    Tuning.PlaneBattleDifficultyList = {{1, 0, 1, 1}, {2, 30, 2, 2}};
    const FightResult& result = Play();

    // Running out of time counts as a defeat here, however high the score.
    EXPECT_EQ(result.VictoryTeam, TeamALost);
    EXPECT_EQ(result.TickCount, 999);
    EXPECT_EQ(Levels().PlaneBattleScore, 10 * Stats().GetEnemyKillCount(EnemyId));
    EXPECT_EQ(Levels().PlaneBattleDifficultyIndex, 1);
}

}  // namespace
}  // namespace tavro
