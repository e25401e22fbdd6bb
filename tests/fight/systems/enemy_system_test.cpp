/*
 * Follows enemies from creation to death through the enemy system, its statistics and the triggers
 * that others hear. The first tests refuse, replace or break a creation and check what is left and
 * counted. The later ones deal with clearing, families, ratios and type selectors. ContestedProps
 * covers the props that appear by a timetable, with kinds and AI types read from texts split by
 * bars.
 */
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trigger = SkillTriggerType;

using EnemyLife = SystemsTest;

TEST_F(EnemyLife, NoneIsMadeAgainstTheRulesOrAfterVictory) {
    AddEnemy(2, EnemyType::SkillBall);
    PlayerData().RuleList = {{{AdditionRuleType::NoSkillBall, 0, 0, 0}}};
    Start();

    // The skill ball is refused by the rule. The ordinary enemy further down is refused only
    // because the fight has been won by then.
    Enemies().CreateEnemy({.EnemyId = 2});
    Levels().FightVictory(false, false);
    Enemies().CreateEnemy({.EnemyId = EnemyId});
    EXPECT_THAT(All<EnemyEntity>(), IsEmpty());
    EXPECT_EQ(Stats().GetEnemyCreateCount(2), 0);
}

TEST_F(EnemyLife, AMissingRowIsAnErrorThatLeavesNothingBehind) {
    Start();
    EnemyEntity& parent = SpawnEnemy();
    EXPECT_ERROR(Enemies().CreateEnemy({.EnemyId = 404}), DataError, "404");
    EXPECT_ERROR(Enemies().CreateSubEnemy(405, {}, 0, SubEnemyType::Irrelevant, true, "", parent), DataError,
                 "EnemyInfo");
    // Both failed creations must leave no half-made enemy in the world.
    EXPECT_THAT(All<EnemyEntity>(), ElementsAre(&parent));
}

TEST_F(EnemyLife, ATestFightSwapsInItsOwnBoss) {
    AddEnemy(2, EnemyType::Boss);
    AddEnemy(3, EnemyType::Boss).AiTypeList[0].AiTypeId = 9;
    Settings.IsTestFight = true;
    Settings.TestBossId = 3;
    Settings.TestBossAiType = 9;
    Start();

    // Only bosses are swapped, so an ordinary enemy keeps its own id.
    EXPECT_EQ(SpawnEnemy().EnemyId, EnemyId);
    const EnemyEntity& boss = SpawnEnemy({}, 2);
    EXPECT_EQ(boss.Info->EnemyId, 3);
    EXPECT_EQ(boss.AiTypeId, 9);
    // The count goes to the boss that really appears, number 3, not to the one asked for.
    EXPECT_EQ(Stats().GetEnemyCreateCount(3), 1);
}

TEST_F(EnemyLife, ABossThatCannotStartIsStillCountedAndRemembered) {
    AddEnemy(2, EnemyType::Boss);
    Start();
    Enemies().CreateEnemy({.EnemyId = 2, .AiTypeId = 77});
    Step(3);

    // BossEnemy goes on pointing to the destroyed boss, while GetBoss no longer returns it.
    EXPECT_TRUE(Enemies().BossEnemy->IsDestroyed);
    EXPECT_EQ(Enemies().GetBoss(), nullptr);
    EXPECT_EQ(Stats().GetEnemyCreateCount(2), 1);
}

TEST_F(EnemyLife, ClearingKillsAllButObstacles) {
    AddEnemy(2, EnemyType::Boss);
    AddEnemy(3, EnemyType::Block).IgnoreDeadCount = true;
    Start();
    EnemyEntity& firstBoss = SpawnEnemy({}, 2);
    EnemyEntity& secondBoss = SpawnEnemy({}, 2);
    const EnemyEntity& obstacle = SpawnEnemy({}, 3);

    firstBoss.DoDie();
    // A living boss comes before a dead one. When all are dead, the first is returned, as seen
    // after the clearing.
    EXPECT_EQ(Enemies().GetBoss(), &secondBoss);
    Enemies().ClearEnemy();
    EXPECT_EQ(Enemies().GetBoss(), &firstBoss);
    EXPECT_FALSE(obstacle.IsDead);
    EXPECT_EQ(Stats().GetEnemyKillCount(2), 2);

    // Counting the dead too, containIgnoreCount makes no difference and the obstacle is included:
    // two bosses and one obstacle are 3. Among the living, the obstacle is the only one left and
    // drops out when the flag is false.
    EXPECT_EQ(Enemies().GetEnemyCount(/*isLive=*/false, /*containIgnoreCount=*/false), 3);
    EXPECT_EQ(Enemies().GetEnemyCount(/*isLive=*/true, /*containIgnoreCount=*/true), 1);
    EXPECT_EQ(Enemies().GetEnemyCount(/*isLive=*/true, /*containIgnoreCount=*/false), 0);
}

TEST_F(EnemyLife, ASubEnemysEndIsToldToItsFamilyButAnEscapeNotToTheHeroes) {
    AddEnemy(3, EnemyType::Block);
    SubEnemyInfo child;
    child.EnemyId = EnemyId;
    AddEnemy(2).AiTypeList[0].SubEnemyList = {child, child};
    Start();
    EnemyEntity& parent = SpawnEnemy({720, 1500}, 2);
    // The two children come during these ticks and follow their parent in the list, so family[0]
    // is the parent.
    Step(2);
    const std::vector<EnemyEntity*> family = All<EnemyEntity>();
    ASSERT_EQ(family.size(), 3U);
    for (EnemyEntity* member : family) Listen(*member, Trigger::SubEnemyDie);
    Listen(Hero(), Trigger::HostileDie);
    // Children do not enter the creation statistics.
    EXPECT_EQ(Stats().GetEnemyCreateCount(EnemyId), 0);

    Enemies().EnemyDie(*family[1], /*isEscape=*/true);
    // An obstacle's death is not told to the hero either, and as it belongs to no family the
    // counts below stay at 1.
    SpawnEnemy({}, 3).DoDie();
    EXPECT_EQ(TimesHeard(parent, Trigger::SubEnemyDie), 1);
    EXPECT_EQ(TimesHeard(*family[1], Trigger::SubEnemyDie), 0);
    EXPECT_EQ(TimesHeard(*family[2], Trigger::SubEnemyDie), 1);
    EXPECT_EQ(TimesHeard(Hero(), Trigger::HostileDie), 0);

    family[2]->DoDie();
    EXPECT_EQ(TimesHeard(Hero(), Trigger::HostileDie), 1);
}

TEST_F(EnemyLife, RatiosApplyToThoseMadeAfterwards) {
    Start();
    const EnemyEntity& earlier = SpawnEnemy();
    // Types 0 and 4 are not known ratios and are ignored without an error, so only health changes:
    // 1000 * (1 + 0.5) = 1500.
    for (const int type : {0, EnemySystem::HpRatio, 4}) Enemies().AddAttrRatio(type, LFloat::half);
    const EnemyEntity& later = SpawnEnemy();

    EXPECT_EQ(earlier.Attribute->MaxHp, 1000);
    EXPECT_EQ(later.Attribute->MaxHp, 1500);
    EXPECT_EQ(later.Attribute->Atk, Atk);
    EXPECT_EQ(Enemies().GetAttrRatio(4), 1);
}

TEST(EnemyTypeSelector, MatchesItsTypes) {
    // For each selector from 0 to 10: Normal, Elite, Boss, Block, SkillBall, Bait, PvpProp.
    const std::vector<std::string> matches{".......", "x......", ".x.....", "..x....", "...x...", "....x..",
                                           "xxxxxxx", "xx.....", ".....x.", "xxx....", "......."};
    // Selectors 0 and 10 match nothing, and PvpProp is matched only by 6, which takes every type.
    // The columns rely on the numeric order of EnemyType.
    for (int selector = 0; selector <= 10; ++selector) {
        std::string actual;
        for (int type = 0; type < 7; ++type) {
            actual += EnemySystem::CheckEnemyTypeMatch(selector, static_cast<EnemyType>(type)) ? 'x' : '.';
        }
        EXPECT_EQ(actual, matches[selector]) << selector;
    }
}

class ContestedProps : public SystemsTest {
public:
    ContestedProps() {
        AddOpponent();
        AddPvpProps();
        Tuning.PvpPropFirstTime = 0;
        Tuning.PvpPropGapTime = Milliseconds(60);
        // One rule with two groups that take turns, first props 3 and 5 together and then 5 alone.
        Tuning.PvpPropRuleList = {{"even", {"3|5", "5"}}};
        // The entry is picked by the size of the prop group: the first serves a single prop, the
        // second a pair.
        Tuning.PvpPropAiRuleList = {{{"13"}}, {{"11|12|13", "13|12|11"}}};
    }

    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const EnemyEntity* prop : Enemies().GetPvpProp()) kinds.push_back(prop->PvpPropInfoId);
        return kinds;
    }
};

TEST_F(ContestedProps, ComeInTurnEvenDuringTheStartWait) {
    Tuning.PvpStartWaitTime = 10;
    Tuning.PvpPropFirstTime = Milliseconds(30);
    Start();

    Step(1);
    EXPECT_THAT(Kinds(), IsEmpty());
    Step(3);
    EXPECT_THAT(Kinds(), ElementsAre(3, 5));
    Step(1);
    EXPECT_THAT(Kinds(), ElementsAre(3, 5, 5));
    Enemies().SetLockPvpPropId(9);
    Step(3);
    // The turn has come round to the first group, which has two props, and the locked id replaces
    // both.
    EXPECT_THAT(Kinds(), ElementsAre(3, 5, 5, 9, 9));

    const EnemyEntity& last = *Enemies().GetPvpProp().back();
    EXPECT_EQ(last.PrefabName, "prop9");
    EXPECT_NE(last.Skiller.GetSkill(109), nullptr);
}

TEST_F(ContestedProps, DrawTheirAiTypesFromOneGroupWithoutRepeats) {
    Start();
    const auto twin = TwinStream(31);
    // The first draw picks one of the two AI groups. They hold the same types in opposite order,
    // so a wrong pick shows in the results.
    std::vector pool = twin->Range(0, 2) == 0 ? std::vector{11, 12, 13} : std::vector{13, 12, 11};
    Enemies().DoUpdate(TickLength);

    ASSERT_EQ(Kinds().size(), 2U);
    for (const EnemyEntity* prop : Enemies().GetPvpProp()) {
        // Each prop draws from what is left, from three types and then from two, so no type comes
        // twice.
        const auto drawn = pool.begin() + twin->Range(0, static_cast<int>(pool.size()));
        EXPECT_EQ(prop->AiTypeId, *drawn);
        pool.erase(drawn);
    }
}

TEST_F(ContestedProps, BadTextsAreNamedInTheError) {
    struct Case {
        std::vector<std::string> Groups;
        std::vector<std::string> AiGroups;
        std::string Named;
    };
    // In each case the error must quote the text at fault. Three props fail because there is no
    // third AI entry, and the AI group "11" because one type cannot serve two props.
    const std::vector<Case> cases{
        {{}, {"11|12"}, "\"even\""},     {{"3|5|9"}, {"11|12"}, "3|5|9"}, {{"3|5"}, {}, "3|5"},
        {{"3|5"}, {"11"}, "\"11\""},     {{"x|5"}, {"11|12"}, "\"x\""},   {{"3|5"}, {"|"}, "\"|\""},
        {{"44|5"}, {"11|12"}, "prop 44"}};
    Start();
    for (const Case& test : cases) {
        Tuning.PvpPropRuleList[0].PropGroupList = test.Groups;
        // The second entry is the one for pairs, which is what most of these cases ask for.
        Tuning.PvpPropAiRuleList[1].AiGroupList = test.AiGroups;
        EXPECT_ERROR(Enemies().DoUpdate(TickLength), DataError, test.Named);
    }
    // None of the failed updates may leave a prop behind.
    EXPECT_THAT(Kinds(), IsEmpty());
}

}  // namespace
}  // namespace tavro
