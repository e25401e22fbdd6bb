/*
 * Checks what a fight counts and how it reports it: kills, ratios, counts by id, contributions of
 * heroes and the final state of the teams. The first tests feed a bare DataSystem by hand, since
 * they need no fight. The last two start one, because their records are built from living heroes
 * and players.
 */
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;

using Statistics = SystemsTest;

TEST(KillCounters, AreTheOnlyHashedStatistics) {
    DataSystem stats;
    for (const int type : {0, 0, 0, 1, 1, 2}) stats.AddKilledCount(static_cast<KilledCountType>(type));
    stats.AddCoinCount(9);

    int32_t idx = 0;
    // The three kill counts are weighted by 2, 3 and 5 on top of a start of 1, which gives 18. The
    // weights make the order matter: 2 normal and 3 elite kills would give 19. The index advances
    // once per count, and the coins do not enter.
    EXPECT_EQ(stats.GetHash(idx), 1 + 3 * 2 + 2 * 3 + 1 * 5);
    EXPECT_EQ(idx, 3);
    std::string dump;
    stats.DumpStr(dump, "");
    EXPECT_EQ(dump, "m_KilledNormalCount:3\nm_KilledEliteCount:2\nm_KilledBossCount:1\n");
    EXPECT_ERROR(stats.AddKilledCount(static_cast<KilledCountType>(3)), OutOfRangeError, "\"type\"");
    EXPECT_ERROR(stats.GetKilledCount(static_cast<KilledCountType>(-1)), OutOfRangeError, "\"type\"");
}

TEST(KillRatio, IsTruncatedAndFullWithoutEnemies) {
    DataSystem stats;
    // No enemies counts as a full ratio, which also avoids a division by zero.
    EXPECT_EQ(stats.GetKillRatio(), 100);
    for (int count = 0; count < 3; ++count) stats.AddLevelEnemyCreate();
    for (int count = 0; count < 2; ++count) stats.AddLevelEnemyKill();
    EXPECT_EQ(stats.GetKillRatio(), 66);
}

TEST(Counts, KeepTheirOrderAndFirstIdentityAndReadingAddsNone) {
    DataSystem stats;
    EXPECT_EQ(stats.GetPropGetCount(1), 0);
    EXPECT_THAT(stats.GetAllPropGetCount(), IsEmpty());
    for (const int id : {9, 2, 9}) stats.AddPropGet(id);
    // The order is that of first insertion, not of the ids.
    EXPECT_THAT(stats.GetAllPropGetCount(), ElementsAre(Pair(9, 2), Pair(2, 1)));

    // The three calls differ in one value to show what becomes of it: the trigger and hit records
    // keep the first, 4, while counting to 3; the score adds up to 15; the combo keeps the
    // maximum, 6, although 5 comes last.
    for (const int value : {4, 6, 5}) {
        stats.AddSkillTriggerCount(1, 100, value);
        stats.AddHeroHit(1, value, 30);
        stats.AddScoreMatch(1, value);
        stats.SetCamelCombo(value);
    }
    EXPECT_THAT(stats.GetSkillTriggerCount(), ElementsAre(Pair(1, ElementsAre(Pair(100, FieldsAre(4, 3, LFloat(0)))))));
    EXPECT_THAT(stats.GetAllHeroHitCount(), ElementsAre(Pair(1, FieldsAre(4, ElementsAre(Pair(30, 3))))));
    EXPECT_EQ(stats.GetScoreMatch(1), 15);
    EXPECT_EQ(stats.MaxCamelCombo, 6);
}

TEST_F(Statistics, ColumnsAddUpButTheDeathTickIsReplaced) {
    GetRow<HeroInfo>(HeroId).HeroName = "Ada";
    HeroData().HeroSuit = 2;
    Start();
    for (int round = 0; round < 2; ++round) {
        for (int column = 0; column <= ToInt(ContributionType::DieTick); ++column) {
            // Column c receives c + 0.5 twice and so ends at 2c + 1, which shows that halves are
            // not lost between calls. DieTick, column 9, is overwritten instead: 9.5 is cut to 9
            // and not summed to 19.
            Stats().AddFightContribution(Hero(), static_cast<ContributionType>(column), column + LFloat::half);
        }
    }

    EXPECT_THAT(Stats().GetFightContribution(), ElementsAre(Key(Hero().StatisticId)));
    const FightContribution& record = Stats().GetFightContribution().begin()->second;
    EXPECT_THAT(std::tie(record.Name, record.Team, record.EntityType, record.InfoId, record.SuitId, record.HeroIndex),
                FieldsAre("Ada", EntityTeam::A, EntityType::Hero, HeroId, 2, 4));
    EXPECT_THAT((std::array{record.Damage, record.Heal, record.TakeDamage, record.TakeHeal, record.ShieldAtk,
                            record.ShieldDef, record.AddArmor, record.Control, record.ControlTime}),
                ElementsAre(1, 3, 5, 7, 9, 11, 13, 15, 17));
    EXPECT_EQ(record.DieTick, 9);
    EXPECT_ERROR(Stats().AddFightContribution(Hero(), static_cast<ContributionType>(10), 1), OutOfRangeError,
                 "\"type\"");
}

TEST_F(Statistics, TeamResultsListTheLivingBeforeTheDead) {
    // A living hero is reported with at least 1, even when 0.04 points round down to nothing.
    AddHero(0, 7).CurHp = LFloat::Raw(40);
    // The share of health is cut to thousandths before it is scaled to 10'000: 456.7 of 1000
    // becomes 0.456 and then 4560.
    AddHero(0, 8).CurHp = LFloat::Raw(456'700);
    AddOpponent();
    Start();
    Hero(0).DoDie();
    // Takes the snapshot that GetTeamStatus returns, so it must follow the death.
    Stats().SetTeamStatus();

    const auto& teams = Stats().GetTeamStatus();
    ASSERT_EQ(teams.size(), 2U);
    EXPECT_THAT(teams[0].PlayerResult,
                ElementsAre(FieldsAre(1000, ElementsAre(FieldsAre(7, 1, Atk, Def, Hp), FieldsAre(8, 4560, Atk, Def, Hp),
                                                        FieldsAre(HeroId, 0, Atk, Def, Hp)))));
    EXPECT_EQ(teams[1].PlayerResult.at(0).Uin, 1001);
}

}  // namespace
}  // namespace tavro
