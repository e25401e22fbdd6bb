/*
 * Checks the extra rules a player brings into a level: skills taught to heroes, casters and
 * enemies, extra enemies, and changes to the assist and dragon gauges. Rules go into the player's
 * RuleList before Start. Afterwards the tests look at the entities' skills or ask the level system
 * for the resulting values.
 */
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using enum AdditionRuleType;
using testing::ElementsAre;

class LevelRules : public SystemsTest {
public:
    /// Each selector teaches the skill of the same number.
    void AddSkillRules(std::initializer_list<int> selectors) {
        // Skill id and selector are the same number, so the skills an entity ends up with show
        // directly which selectors matched it.
        for (const int selector : selectors) {
            AddIdleSkill(selector);
            PlayerData().RuleList->push_back({AdditionRuleType::AddSkill, selector, selector, 2});
        }
    }

    std::vector<int> SkillsOf(const BaseEntity& entity) {
        std::vector<int> ids;
        // Looks just for skills named in the first player's rules, and returns them in the order
        // of that list.
        for (const FightAdditionalRule& rule : *PlayerData().RuleList) {
            if (entity.GetSkiller()->GetSkill(rule.RuleValue2)) ids.push_back(rule.RuleValue2);
        }
        return ids;
    }
};

TEST_F(LevelRules, TeachHeroesByTypeAndGender) {
    FightHeroData& supporter = AddHero();
    supporter.HeroType = HeroType::Supporter;
    supporter.HeroGender = HeroGender::Female;
    AddPlayer();
    AddSkillRules({99, 100, 101, 103, 150, 200, 250, 300, 301, 302, 400, 401, 402, 403, 1001});
    Start();

    // Selector 100 reaches both heroes, 103 the supporter, 301 and 302 split them by gender, and
    // 1001 goes to the caster. Numbers such as 99, 300 or 403 teach nobody.
    EXPECT_THAT(SkillsOf(Hero(0)), ElementsAre(100, 301, 401));
    EXPECT_THAT(SkillsOf(Hero(1)), ElementsAre(100, 103, 302, 402));
    EXPECT_THAT(SkillsOf(*Player(0).AssistSkiller), ElementsAre(1001));
    // The second player has no rules of its own and gets nothing from the first player's.
    EXPECT_THAT(SkillsOf(Hero(2)), ElementsAre());
}

TEST_F(LevelRules, TeachEnemiesByTypeAndId) {
    AddEnemy(2, EnemyType::Boss);
    AddSkillRules({1, 3, 7, 9, 100});
    AddIdleSkill(50);
    PlayerData().RuleList->push_back({AddSkillByEnemyId, 2, 50, 1});
    Start();
    const EnemyEntity& normal = SpawnEnemy();
    const EnemyEntity& boss = SpawnEnemy({}, 2);
    Step(1);

    // 9 fits both enemies, and 100, which teaches heroes, fits neither.
    EXPECT_THAT(SkillsOf(normal), ElementsAre(1, 7, 9));
    EXPECT_THAT(SkillsOf(boss), ElementsAre(3, 9, 50));
}

TEST_F(LevelRules, ExtraEnemiesComeBeforeThePlayersAndOnlyFromTheFirstOne) {
    AddEnemy(2, EnemyType::Boss);
    PlayerData(0).RuleList = {{{ExtraEnemy, 2, 0, 0}}};
    AddPlayer().RuleList = {{{ExtraEnemy, EnemyId, 0, 0}, {NoSkillBall, 0, 0, 0}}};
    Start();

    ASSERT_EQ(All<EnemyEntity>().size(), 1U);
    const EnemyEntity* boss = Enemies().BossEnemy;
    // Ids grow in order of creation, so the smaller one shows that the boss came before the
    // player.
    EXPECT_LT(boss->EntityId, Player().EntityId);
    EXPECT_EQ(boss->Attribute->MaxHp, Hp);
    // The second player's rule is ignored, like its extra enemy.
    EXPECT_FALSE(Levels().CheckRuleNoSkillBall());
}

TEST_F(LevelRules, GaugeRulesAddUpExceptForTheReturnRate) {
    auto& rules = *AddPlayer().RuleList;
    for (int type = ToInt(AssistSkillPointRate); type <= ToInt(DragonStartPoint); ++type) {
        // Using the type's own number as a value gives each sum its own result: type 6 yields 6 +
        // 30 - 2 = 34. Rates are read as percent, so 33 becomes 0.33.
        for (const int value : {type, 30, -2}) rules.push_back({static_cast<AdditionRuleType>(type), value, 0, 0});
    }
    PlayerData(0).RuleList = {{{AssistSkillReturnRate, -50, 0, 0}}};
    Start();

    const LevelSystem& level = Levels();
    EXPECT_EQ(level.CheckRuleAssistSkillPointRate(1), LFloat::Raw(330));
    EXPECT_EQ(level.CheckRuleAssistSkillMaxPoint(1), 34);
    // Here the largest value wins: 30 percent, where a sum would give 35.
    EXPECT_EQ(level.CheckRuleAssistSkillReturnRate(1), LFloat::Raw(300));
    EXPECT_EQ(level.CheckRuleStartAssistPoint(1), 36);
    EXPECT_EQ(level.CheckRuleAssistSkillCdRate(1), 37);
    EXPECT_EQ(level.CheckRuleAssistSkillMakeDamageIncrease(1), 38);
    EXPECT_EQ(level.CheckRuleAssistSkillTakeDamageDecrease(1), 39);
    EXPECT_EQ(level.CheckRuleDragonPointRate(1), LFloat::Raw(400));
    EXPECT_EQ(level.CheckRuleDragonStartPoint(1), 41);
    // A lone -50 gives 0, so the rate never drops below zero.
    EXPECT_EQ(level.CheckRuleAssistSkillReturnRate(0), 0);
    EXPECT_EQ(level.CheckRuleAssistSkillCdRate(9), 0);
}

}  // namespace
}  // namespace tavro
