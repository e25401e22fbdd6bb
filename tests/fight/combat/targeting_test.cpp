/*
 * Tests the two steps by which a skill finds its targets: a picker gathers entities, then the cast
 * conditions thin out the list or refuse the cast as a whole. Pick and Check run one step each,
 * and one test runs a whole sequence with its random choice of targets. Many checks compare whole
 * lists, so order and duplicates matter as much as membership. The tests share the entities of
 * SetUp and change a few fields to make them differ.
 */
#include "fight/combat/cast_conditions.h"
#include "fight/combat/combat_fixture.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

using Entities = std::vector<BaseEntity*>;

/// Two players on one team. The first has three heroes; they face a plain enemy, an elite and a skill ball.
class Targeting : public CombatTest {
protected:
    // Heroes, dragon, players and enemy types are declared before Start, and their entities
    // fetched after it. Hero 3, used below as a teammate, belongs to the second player.
    void SetUp() override {
        fight.AddHero(0, 2).HeroGender = HeroGender::Female;
        fight.AddHero(0, 3).HeroType = HeroType::Supporter;
        fight.PlayerData().Dragon = std::make_shared<FightDragon>(FightDragon{.DragonId = 1});
        fight.AddPlayer();
        fight.AddEnemy(2, EnemyType::Elite);
        fight.AddEnemy(3, EnemyType::SkillBall);
        Start();
        second = &fight.Hero(1);
        third = &fight.Hero(2);
        elite = &SpawnEnemy(2);
        ball = &SpawnEnemy(3);
    }

    static Entities Pick(BaseEntity* owner, const SkillPartInfo& part, EventTargets eventTargets = {}) {
        Entities targets;
        StartPick(*owner, part, eventTargets, targets);
        return targets;
    }

    /// What the conditions leave of the targets; nothing when they fail.
    Entities Check(SkillConditionLogic logic, std::vector<SkillCastCondition> conditions, Entities targets,
                   BaseEntity* owner = nullptr) {
        const SkillPart& part =
            Learn(owner ? owner : hero,
                  {{.TriggerType = Trigger::None, .ConditionLogic = logic, .CastConditionList = conditions}});
        // The conditions trim this copy in place. An empty return may mean a refused cast or a
        // list with nobody left; the caller cannot tell. The 300 is raw, so it stands for 0.3.
        return CheckCastConditions(part, /*customVal=*/300, targets) ? targets : Entities();
    }

    HeroEntity* second = nullptr;
    HeroEntity* third = nullptr;
    EnemyEntity* elite = nullptr;
    EnemyEntity* ball = nullptr;
};

TEST_F(Targeting, EachPickerChoosesItsOwn) {
    using enum SkillPickerType;
    Of(third).CurHp = 500;
    Of(second).Atk = Of(ball).Atk = 200;
    // Hides elite from the plain picks of enemies; some rows set a selector that takes it in all
    // the same.
    elite->BeIgnoreFromSkill = 1;
    elite->IsSubEnemy = true;
    elite->ParentEnemy = enemy;
    enemy->SubEnemyList = {elite};
    BaseEntity* teammate = &fight.Hero(3);
    const Entities assists{fight.Player(0).AssistSkiller, fight.Player(1).AssistSkiller};

    // A count of 1.5 is rounded up to two heroes, and 9 yields just the three there are. HeroAttr
    // puts the highest value first, or the lowest with PickerSelector2 = 1, and equal values keep
    // their order, so hero comes before third. AllHostile leaves out the ball, which AllEnemy and
    // HostileAttr include. An unknown picker gives nobody, not an error.
    const std::tuple<BaseEntity*, SkillPartInfo, Entities> cases[] = {
        {hero, {.PickerType = Self}, {hero}},
        {hero, {.PickerType = AllHero, .PickerExcludeSelf = true}, {second, third}},
        {hero, {.PickerType = AllHeroEntity}, {hero, second, third, teammate}},
        {hero, {.PickerType = HpMinHero, .PickerParam = Raw(1'500)}, {third, hero}},
        {hero, {.PickerType = HeroAttr, .PickerParam = 9, .PickerSelector = AttrType::Atk}, {second, hero, third}},
        {hero,
         {.PickerType = HeroAttr, .PickerParam = 2, .PickerSelector = AttrType::Atk, .PickerSelector2 = 1},
         {hero, third}},
        {hero, {.PickerType = HeroType, .PickerSelector = 3}, {third}},
        {hero, {.PickerType = HeroGender, .PickerSelector = 2}, {second}},
        {hero, {.PickerType = AllEnemy}, {enemy, ball}},
        {hero, {.PickerType = AllEnemy, .PickerSelector = 1, .PickerSelector2 = 7}, {enemy, elite}},
        {hero, {.PickerType = EnemyById, .PickerSelector = 2}, {}},
        {hero, {.PickerType = EnemyById, .PickerSelector = 2, .PickerSelector2 = 1}, {elite}},
        {hero, {.PickerType = AllHostile}, {enemy}},
        {hero, {.PickerType = AllHostile, .PickerSelector = 1}, {enemy, elite}},
        {hero, {.PickerType = HostileAttr, .PickerParam = 3, .PickerSelector = AttrType::Atk}, {ball, enemy}},
        {elite, {.PickerType = ParentEnemy}, {enemy}},
        {enemy, {.PickerType = ParentEnemy}, {}},
        {enemy, {.PickerType = SubEnemy}, {elite}},
        {enemy, {.PickerType = AssistSkiller}, {}},
        {enemy, {.PickerType = AssistSkiller, .PickerSelector = 1}, assists},
        {enemy, {.PickerType = AssistSkiller, .PickerSelector = 2}, assists},
        {hero, {.PickerType = Dragon}, {fight.All<DragonEntity>().at(0)}},
        {teammate, {.PickerType = Dragon}, {}},
        {enemy, {.PickerType = Dragon}, {}},
        {hero, {.PickerType = SkillPickerType{99}}, {}},
    };
    for (const auto& [owner, part, expected] : cases)
        EXPECT_EQ(Pick(owner, part), expected) << EnumName(part.PickerType);

    const std::vector<int> ids{ball->EntityId, 9999, hero->EntityId};
    EXPECT_THAT(Pick(hero, {.PickerType = FromTrigger}, ids), ElementsAre(ball, hero));

    // A hero of the other team in the owner's slot; the store's list of heroes stays in creation order.
    const auto& slotMate = static_cast<HeroEntity&>(*teammate);
    HeroEntity& rival = fight.World().HeroSystem->AddHero(slotMate.FightHeroData, slotMate.HeroIndex, EntityTeam::B, 1);
    // The rival must be in the other team and in the same slot, so second, in another slot, finds
    // nobody.
    EXPECT_THAT(Pick(hero, {.PickerType = HostileHeroByPos}), ElementsAre(&rival));
    EXPECT_THAT(Pick(second, {.PickerType = HostileHeroByPos}), IsEmpty());
}

TEST_F(Targeting, RandomHeroesAreDrawnWithoutReplacement) {
    // Of three, 16838 picks the third; of two, 1907990780 picks the first; the last needs no draw.
    const SkillPartInfo part{.PickerType = SkillPickerType::HeroRandom, .PickerParam = 5};
    // The wanted 5 is cut down to the three heroes present.
    EXPECT_EQ(DrawsOf([&] { EXPECT_THAT(Pick(hero, part), ElementsAre(third, hero, second)); }), 2);
}

TEST_F(Targeting, ASequenceUsesEachTargetOnce) {
    // Each cast takes one of three enemies at random, so the last two of the five casts have
    // nobody left and must add no target.
    SkillPart& part = Learn(hero, {{.TriggerType = Trigger::Rush,
                                    .PickerType = SkillPickerType::AllEnemy,
                                    .NoRepeatTargetInOnceTrigger = true,
                                    .ResultType = SkillResultType::NoResult,
                                    .CastCount = 5,
                                    .RandomTargetCount = 1}});
    // The second round shows that used targets are remembered for one sequence only; otherwise it
    // would hit nobody.
    for (int sequence = 0; sequence < 2; ++sequence) {
        part.TriggerSkill({.Type = Trigger::Rush});
        while (part.IsCasting()) part.DoUpdate(Raw(30));
        std::vector<int> hit;
        for (const SkillResultEntity* result : NewResults())
            hit.insert(hit.end(), result->TargetIdList.begin(), result->TargetIdList.end());
        EXPECT_THAT(hit, testing::UnorderedElementsAre(enemy->EntityId, elite->EntityId, ball->EntityId));
    }
}

TEST_F(Targeting, FiltersKeepTheTargetsThatPass) {
    using enum SkillCastConditionType;
    Of(second).CurHp = 400;
    Of(elite).Atk = 300;
    // The armor of second comes from hero and has flag 4, while enemy holds its own. Status 2
    // turns away second alone, and status 3 with selector 4 keeps second alone.
    Give(Define({.BuffType = BuffType::Armor, .ResultDuration = 9000, .ResultValue = 5, .SkillFlag = {4}}), hero,
         second);
    Hold(enemy, {.BuffType = BuffType::Armor, .ResultValue = 5});
    Hold(enemy, {.BuffType = BuffType::Control, .ResultValue = 100, .ResultSelector = ToInt(ControlType::Blind)});
    Hold(second, {.BuffType = BuffType::SkillPrepare, .ResultSelector = 6});
    const SkillContext poison =
        Define({.BuffType = BuffType::Dot, .StackCount = 0, .ResultDuration = 9000, .ResultSelector = 1});
    // Two stacks from hero go to enemy, and one from second to elite. So TargetInSelfDot, asked
    // for hero, keeps just enemy, which also has the highest stack.
    for (BaseEntity* holder : {enemy, enemy}) Give(poison, hero, holder);
    Give(poison, second, elite);
    const SkillContext mark = Define({.BuffType = BuffType::Counting, .ResultDuration = 9000});
    // One count for second, two each for enemy and elite. Of two equals the later one is the
    // highest, which is why that row expects elite.
    for (BaseEntity* holder : Entities{second, enemy, enemy, elite, elite}) Give(mark, hero, holder);
    Of(hero).SetBuff(Of(hero), Of(elite), Define({.BuffType = BuffType::LockTarget, .ResultDuration = 9000}), 0);
    // A player is neither hero nor enemy. The row for targets other than the owner keeps it; the
    // other rows turn it away, even those that ask for a low count or no armor.
    BaseEntity* ship = &fight.Player();

    // Limits differ in strictness. At full health, 1, a target fails HpLow and passes HpHigh; at
    // exactly 300 Atk, elite passes AttrGreater and fails AttrLess. TargetDotAndControlCount asks
    // for 1.5, which the single dot on elite does not reach, while the dots and the Blind on enemy
    // do.
    const std::pair<SkillCastCondition, Entities> cases[] = {
        {{TargetIsHero, 0, 2}, {second}},
        {{TargetHeroType, 0, 0}, {hero}},
        {{TargetHeroGender, 0, 2}, {second}},
        {{TargetIsEnemy, 0, 1}, {enemy}},
        {{TargetIsEnemyType, 0, 2}, {elite}},
        {{TargetEntityType, 0, 0}, {hero, second}},
        {{TargetEntityType, 0, 1}, {enemy, elite}},
        {{TargetIsSelf, 0, 1}, {hero}},
        {{TargetIsSelf, 0, 0}, {second, enemy, elite, ship}},
        {{TargetIsSelf, 0, 2}, {}},
        {{TargetIsLocked}, {elite}},
        {{TargetHpLow, 1}, {second}},
        {{TargetHpHigh, 1}, {hero, enemy, elite}},
        {{TargetAttrGreater, 300, AttrType::Atk}, {elite}},
        {{TargetAttrLess, 300, AttrType::Atk}, {hero, second, enemy}},
        {{TargetArmorStatus, 0, 0}, {hero, elite}},
        {{TargetArmorStatus, 0, 1}, {second, enemy}},
        {{TargetArmorStatus, 0, 2}, {hero, enemy, elite}},
        {{TargetArmorStatus, 0, 3, 4}, {second}},
        {{TargetInControl, 0, 5}, {enemy}},
        {{TargetInControl, 0, 0}, {}},
        {{TargetHasDeBuff}, {enemy, elite}},
        {{TargetSkillPrepare, 0, 6}, {second}},
        {{TargetInDot, 0, 1}, {enemy, elite}},
        {{TargetInSelfDot}, {enemy}},
        {{TargetDotAndControlCount, Raw(1'500)}, {enemy}},
        {{TargetBuffCounting, 2, mark.Info->SkillId}, {enemy, elite}},
        {{TargetBuffCountingLess, 2, mark.Info->SkillId}, {hero, second}},
        {{TargetBuffCountingHighest, 0, mark.Info->SkillId}, {elite}},
        {{TargetDotStackHighest, 0, poison.Info->SkillId}, {enemy}},
        {{TargetDotStackHighest, 0, 1}, {}},
    };
    for (const auto& [condition, expected] : cases) {
        EXPECT_EQ(Check(SkillConditionLogic::All, {condition}, {hero, second, enemy, elite, ship}), expected)
            << EnumName(condition.Type) << " " << condition.Selector;
    }
}

TEST_F(Targeting, OtherConditionsPassOrFailTheWholeCast) {
    using enum SkillCastConditionType;
    // Exactly 0.5 of the hp. SelfHpLow and SelfHpHigh both pass at that limit, whereas
    // AllTargetHpLow and AllTargetHpHigh fail there and need the hp to lie beyond it.
    Of(hero).CurHp = 500;
    const int energy = Hold(hero, {.BuffType = BuffType::Energy, .ResultValue = 3});
    Of(hero).AddEnergy(energy, 9);
    // One count is held. The rows ask for 1.001, which it misses by a thousandth, so the limit is
    // not cut to a whole number.
    const int counting = Hold(hero, {.BuffType = BuffType::Counting});
    Hold(ball, {.BuffType = BuffType::Dot, .ResultSelector = 3});
    fight.Player(0).Transform.Pos = {100, 100};
    // 30 across and 40 up make a distance of exactly 50. The Less conditions accept their limit,
    // 50 here and 100 for the x position; the Greater ones do not.
    fight.Player(1).Transform.Pos = {130, 140};

    const std::pair<SkillCastCondition, bool> cases[] = {
        {{None}, true},
        {{SkillCastConditionType{99}}, true},
        {{BuffNotExist}, true},
        {{SelfHasArmor}, false},
        {{SelfHpHigh, Raw(500)}, true},
        {{SelfHpHigh, Raw(501)}, false},
        {{SelfHpLow, Raw(500)}, true},
        {{SelfSkillPrepare}, false},
        {{SelfEnergy, 3, energy}, true},
        {{SelfEnergyLess, 3, energy}, false},
        {{SelfBuffCounting, Raw(1'001), counting}, false},
        {{SelfBuffCountingLess, Raw(1'001), counting}, true},
        {{CustomValHighThenSelfHp, Raw(300)}, true},
        {{CustomValHighThenSelfHp, Raw(301)}, false},
        {{AllTargetHpLow, Raw(500)}, false},
        {{AllTargetHpLow, Raw(501)}, true},
        {{AllTargetHpHigh, Raw(500)}, false},
        {{TeamHasHero, 0, 3}, true},
        {{TeamHasHero, 0, 4}, false},
        {{TeamHeroCount, 3, 100}, true},
        {{TeamHeroCount, 2, 1}, false},
        {{TeamHeroCount, 2, 101}, true},
        {{TeamHeroCountLess, 2, 102}, true},
        {{HasEnemy, 0, 2}, true},
        {{HasNotEnemy, 0, 2}, false},
        {{HostileInDot, 0, 3}, true},
        {{HostileInDot, 0, 1}, false},
        {{PlayerPosXLess, 100}, true},
        {{PlayerPosXGreater, 100}, false},
        {{TeamPlayerDistanceLess, 50}, true},
        {{TeamPlayerDistanceLess, 49}, false},
        {{TeamPlayerDistanceGreater, 50}, false},
        {{LevelSpecialMode, 0, 0}, true},
        {{LevelSpecialMode, 0, 1}, false},
    };
    for (const auto& [condition, passes] : cases) {
        EXPECT_EQ(Check(SkillConditionLogic::All, {condition}, {hero}).size(), passes ? 1u : 0u)
            << EnumName(condition.Type) << " " << condition.Selector;
    }
}

TEST_F(Targeting, AMissingPlayerGivesNoDragonAndFailsItsConditions) {
    using enum SkillCastConditionType;
    fight.Store().DestroyEntity(fight.Player(0));
    EXPECT_THAT(Pick(hero, {.PickerType = SkillPickerType::Dragon}), IsEmpty());
    // Under Anyone a single condition that held would keep hero, so the empty result proves that
    // all four fail. The limits are wide: a missing player taken to be at 0 would pass some of
    // them.
    EXPECT_THAT(Check(SkillConditionLogic::Anyone,
                      {{PlayerPosXLess, 9000},
                       {PlayerPosXGreater, 0},
                       {TeamPlayerDistanceLess, 9000},
                       {TeamPlayerDistanceGreater, -1}},
                      {hero}),
                IsEmpty());
}

TEST_F(Targeting, AllIntersectsAndStopsEarlyWhileAnyoneUnitesAndAsksEveryone) {
    using enum SkillCastConditionType;
    using Logic = SkillConditionLogic;
    const Entities targets{hero, enemy, elite, elite};

    // A single condition keeps the double elite as it is; combining two, as in the next check,
    // leaves each target once.
    EXPECT_THAT(Check(Logic::All, {{TargetIsEnemy, 0, 2}}, targets), ElementsAre(elite, elite));
    EXPECT_THAT(Check(Logic::All, {{TargetIsSelf, 0, 0}, {None}}, targets), ElementsAre(enemy, elite));
    // The union follows the order of the conditions, not of the targets: elite enters through the
    // first, hero through the third, and the failed HasEnemy is passed over.
    EXPECT_THAT(Check(Logic::Anyone, {{TargetIsEnemy, 0, 2}, {HasEnemy, 0, 9}, {TargetIsSelf, 0, 1}}, targets),
                ElementsAre(elite, hero));
    // An empty list of conditions passes under All but fails under Anyone, where nothing could
    // hold. Logic None lets the targets through in spite of a failing condition, and an unknown
    // logic fails.
    EXPECT_EQ(Check(Logic::All, {}, targets), targets);
    EXPECT_EQ(Check(Logic::None, {{HasEnemy, 0, 9}}, targets), targets);
    EXPECT_THAT(Check(Logic::Anyone, {}, targets), IsEmpty());
    EXPECT_THAT(Check(Logic{3}, {}, targets), IsEmpty());

    // All stops at the failed HasEnemy, so Probability makes no draw.
    EXPECT_EQ(DrawsOf([&] { Check(Logic::All, {{HasEnemy, 0, 9}, {Probability, 50}}, targets); }), 0);
    // Anyone goes on after a condition has passed, and so draws. The number of draws matters
    // because one more or less shifts the random numbers that come later.
    EXPECT_EQ(DrawsOf([&] { Check(Logic::Anyone, {{None}, {Probability, 50}}, targets); }), 1);
    // The roll must lie below the chance: 16.838 fails, and 16.839, one thousandth more, passes.
    EXPECT_EQ(DrawsOf([&] { EXPECT_THAT(Check(Logic::All, {{Probability, Raw(16'838)}}, targets), IsEmpty()); }), 1);
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(Check(Logic::All, {{Probability, Raw(16'839)}}, targets), targets); }), 1);
}

}  // namespace
}  // namespace tavro
