/*
 * Runs fights to their end and checks which rule ended them, for whom, in which tick and with what
 * statistics. The main test walks a table of endings: a row changes the setup, the fight starts,
 * the row changes the running world, and ten ticks follow. The later tests call SettleVictory or
 * SettleDefeat themselves to look at single numbers of the FightResult.
 */
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_result.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/level_system.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The values VictoryTeam can take here. In a Pvp fight, Victory means that the side of hero 0 won
// and Defeat that its opponent did.
constexpr int32_t Undecided = 0;
constexpr int32_t Victory = 1;
constexpr int32_t Defeat = 2;

using Change = std::function<void(TestFight&)>;

void Unchanged(TestFight&) {}
void Pvp(TestFight& fight) { fight.AddOpponent(); }
void TimeLimit(TestFight& fight) { fight.SetUpData.LevelDefeatTime = LFloat::Raw(150); }
// Deaths do not end this mode, so it gets the time limit as well, without which its rows would
// stay undecided.
void ScoreMatch(TestFight& fight) {
    fight.Level.LevelSpecialMode = LevelSpecialMode::ScoreMatch;
    TimeLimit(fight);
}
// The added player becomes hero 1 and is run by the computer, which leaves hero 0 as the only
// human.
void HumansMustLive(TestFight& fight) {
    fight.Level.ExtraDefeatType = LevelExtraDefeatType::NotAiPlayerAllDie;
    fight.AddPlayer().IsAi = true;
}

void KillAllHeroes(TestFight& fight) {
    for (HeroEntity* hero : fight.All<HeroEntity>()) hero->DoDie();
}
// The index is captured by value because the returned function is stored in the table below and
// runs long after this call has returned.
Change KillHero(int32_t index) {
    return [=](TestFight& fight) { fight.Hero(index).DoDie(); };
}
// Takes a pointer to a member, since the ProcedureSystem whose flag is set exists only once the
// fight has been set up.
Change Set(bool ProcedureSystem::* flag) {
    return [=](TestFight& fight) { fight.World().ProcedureSystem->*flag = true; };
}

// Ticks count from 0, so an ending in the fourth tick has Tick 3. A Tick of 0 stands both for an
// ending in the very first tick and for no ending at all; VictoryTeam tells the two apart.
struct Ending {
    std::string Name;
    Change BeforeStart;
    Change AfterStart;
    int32_t VictoryTeam;
    int32_t Tick = 0;
};

// The settle delay is 0.1 s, which runs out in the fourth tick; the time limit of 0.15 s runs out in the fifth.
const std::vector<Ending> Endings = {
    {"nothing happens", Unchanged, Unchanged, Undecided},
    {"all heroes die", Unchanged, KillAllHeroes, Defeat},
    {"defeat is not allowed", [](TestFight& fight) { fight.SetUpData.OnlyVictory = true; }, KillAllHeroes, Victory},
    {"a prop loses", Unchanged, Set(&ProcedureSystem::DefeatByProp), Defeat},
    {"a prop wins", Unchanged, Set(&ProcedureSystem::VictoryByProp), Victory},
    {"time runs out", TimeLimit, Unchanged, Defeat, 4},
    {"the level ends", Unchanged, [](TestFight& fight) { fight.World().LevelSystem->SetLevelEnd(); }, Victory, 3},
    {"the tick limit", Unchanged, [](TestFight& fight) { fight.World().Tick = 53'998; }, Defeat, 54'000},
    {"no tick limit in a test fight", [](TestFight& fight) { fight.Settings.IsTestFight = true; },
     [](TestFight& fight) { fight.World().Tick = 53'998; }, Undecided},
    {"Pvp lost", Pvp, KillHero(0), Defeat, 3},
    {"Pvp won", Pvp, KillHero(1), Victory, 3},
    {"Pvp with both teams dead", Pvp, KillAllHeroes, Defeat, 3},
    {"a tied score match, which deaths do not end", ScoreMatch, KillAllHeroes, Defeat, 4},
    {"a score match led", ScoreMatch, [](TestFight& fight) { fight.World().DataSystem->AddScoreMatch(0, 1); }, Victory,
     4},
    {"the last human dies", HumansMustLive, KillHero(0), Defeat},
    {"only the computer's hero dies", HumansMustLive, KillHero(1), Undecided},
};

TEST(Settlement, EachRuleEndsTheFightInItsTick) {
    for (const Ending& ending : Endings) {
        SCOPED_TRACE(ending.Name);
        TestFight fight;
        // Raw values are thousandths, so 100 is 0.1 s, or four ticks of 0.03 s once rounded up.
        fight.Tuning.LevelSettleWaitTime = LFloat::Raw(100);
        ending.BeforeStart(fight);
        fight.Start();
        ending.AfterStart(fight);
        // Ten ticks are enough for the whole table: the time limit ends a fight in tick 4, and the
        // tick limit rows begin two ticks short of 54,000.
        fight.Step(10);

        const ProcedureSystem& procedure = *fight.World().ProcedureSystem;
        EXPECT_EQ(procedure.VictoryTeam, ending.VictoryTeam);
        // The simulator has to stop exactly when there is a winner, and must keep running in the
        // undecided rows.
        EXPECT_EQ(fight.Simulator().IsSimulating, ending.VictoryTeam == Undecided);
        EXPECT_EQ(procedure.FightResult ? procedure.FightResult->TickCount : 0, ending.Tick);
    }
}

TEST(Settlement, HappensOnlyOnce) {
    TestFight fight;
    fight.Start();
    KillAllHeroes(fight);
    fight.Step();
    ProcedureSystem& procedure = *fight.World().ProcedureSystem;
    // The heroes' deaths have already settled a defeat, so this late victory must change neither
    // the team nor the result and must not announce the end again.
    procedure.SettleVictory();

    EXPECT_EQ(procedure.FightResult->VictoryTeam, Defeat);
    EXPECT_THAT(procedure.FightResult->TeamResult, SizeIs(1));
    EXPECT_THAT(fight.Calls.Of("FightEnd"), ElementsAre("FightEnd(2)"));
}

TEST(Settlement, TheResultGathersTheStatistics) {
    TestFight fight;
    fight.Start();
    fight.Step(2);
    DataSystem& statistics = *fight.World().DataSystem;
    statistics.AddCoinCount(7);
    statistics.AddFightContribution(fight.Hero(), ContributionType::Damage, LFloat(30));
    // Damage dealt by an enemy goes through the same call but must not enter TotalDamage, which
    // stays at the hero's 30.
    statistics.AddFightContribution(fight.SpawnEnemy(), ContributionType::Damage, LFloat(500));
    fight.World().ProcedureSystem->SettleVictory();

    const FightResult& result = *fight.World().ProcedureSystem->FightResult;
    // Two ticks of 0.03 s at 700 units a second make 42.
    EXPECT_EQ(result.Distance, 42);
    EXPECT_EQ(result.Coin, 7);
    EXPECT_EQ(result.TotalDamage, LFloat(30));
    EXPECT_EQ(result.BossDamage, LFloat(0));
    EXPECT_EQ(result.KillRatio, 100);
    EXPECT_EQ(result.TeamResult.at(0).PlayerResult.at(0).HeroResult.at(0).LeftHp, 10'000);
}

TEST(Settlement, BossDamageCountsFromTheHitPointsItCameWithEvenWhenItIsGone) {
    // Carried hit points of 0 mean that the boss starts with its full Hp, so the damage is Hp -
    // 300. With 500 carried over it is 500 - 300 = 200.
    for (const auto& [carriedHp, damage] : {std::pair{0, TestFight::Hp - 300}, {500, 200}}) {
        TestFight fight;
        fight.SetUpData.BossCurHp = carriedHp;
        fight.AddEnemy(2, EnemyType::Boss);
        fight.Start();
        EnemyEntity& boss = fight.SpawnEnemy({}, 2);
        boss.GetAttribute()->CurHp = 300;
        // The boss is destroyed and two ticks pass before the settlement, so the 300 hit points it
        // had left must still be known by then.
        boss.DoDestroy();
        fight.Step(2);

        fight.World().ProcedureSystem->SettleVictory();
        EXPECT_EQ(fight.World().ProcedureSystem->FightResult->BossDamage, LFloat(damage));
    }
}

TEST(Settlement, ABossThatCouldNotStartTookNoDamage) {
    constexpr int32_t unknownAiType = 9;
    TestFight fight;
    fight.SetUpData.BossCurHp = 500;
    fight.AddEnemy(2, EnemyType::Boss);
    // The boss comes in through an addition rule and not through SpawnEnemy, with an AI type that
    // the fight has no entry for.
    fight.PlayerData().RuleList = {{{AdditionRuleType::ExtraEnemy, 2, unknownAiType}}};
    fight.Start();
    fight.Step(2);
    // Without a boss the zero below would prove nothing.
    ASSERT_TRUE(fight.World().EnemySystem->BossEnemy);

    fight.World().ProcedureSystem->SettleDefeat();
    EXPECT_EQ(fight.World().ProcedureSystem->FightResult->BossDamage, LFloat(0));
}

}  // namespace
}  // namespace tavro
