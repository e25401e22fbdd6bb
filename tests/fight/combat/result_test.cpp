/*
 * Applies skill results to fighters, shields and the dragon of a running fight and checks what
 * they leave behind: hit points, buffs, raised events, effect boxes and changes in the world. Most
 * tests hand a one-part skill straight to Apply, which acts at once; a fight step follows where a
 * result repeats, expires or takes hold a tick later. Events and follow-up parts are seen through
 * listeners and parts that do nothing, whose result entities NewResults collects. One tick lasts
 * 30 milliseconds, which the step counts rely on.
 */
#include "fight/combat/combat_fixture.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/prop_entity.h"
#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

using enum SkillResultType;
using enum SkillTriggerType;

// Adds to the common fight a second hero, a dragon and an effect whose boxes can be counted.
class Results : public CombatTest {
protected:
    static constexpr int EffectId = 5;

    // The rows and the player data must be in place before Start. The effect's long delay keeps
    // its boxes in the fight, so that they can still be counted at the end of a test.
    void SetUp() override {
        fight.AddBullet(EffectId, {{.ActiveDelay = 90'000}});
        fight.AddHero();
        fight.PlayerData().Dragon = std::make_shared<FightDragon>(FightDragon{.DragonId = 1});
        Start();
    }

    // Counts the boxes of every bullet, a shield's included, so a test that raises a shield has to
    // compare with an earlier count.
    size_t EffectCount() { return fight.All<BulletBoxEntity>().size(); }

    /// The ids of the parts that have cast since the last call.
    std::vector<int> StartedParts() {
        // Shares its position with Casts through NewResults: whatever one of them has read, the
        // other no longer reports. Only parts of type NoResult show up, so a first part with a
        // real effect is left out.
        std::vector<int> partIds;
        for (const SkillResultEntity* result : NewResults()) partIds.push_back(result->PartId());
        return partIds;
    }

    /// Starts a part that has parts 2 and 3 of its skill as follow-ups.
    void CastWithFollowUps(SkillPartInfo first) {
        first.TriggerType = Rush;
        first.CastCount = -1;  // Endless casts draw no multicast roll.
        // Takes its targets from the part that started it. As it does nothing, its result entity
        // is the trace by which a test sees that it ran.
        const SkillPartInfo followUp{
            .TriggerType = Part, .PickerType = SkillPickerType::FromTrigger, .ResultType = NoResult, .CastCount = -1};
        // The part is triggered directly, so the cast and its follow-ups are done when this
        // returns.
        Learn(hero, {first, followUp, followUp}).TriggerSkill({.Type = Rush});
    }

    /// A shield of 500 hit points around the enemy.
    BulletEntity* RaiseShield() {
        // The long flight keeps the shield up for the rest of the test.
        fight.AddBullet(6, {{.BoundingHalfSize = {50, 50}}}).BoxInfoList[0].PathInfoList = {{.FlyDuration = 90'000}};
        Learn(enemy, {{.TriggerType = Passive,
                       .PickerType = SkillPickerType::Bullet,
                       .ResultType = Shield,
                       .ResultValue = 500,
                       .BulletId = 6}});
        // The passive skill launches its bullet during a tick, not while it is learned.
        fight.StepUntil([&] { return !fight.All<BulletEntity>().empty(); });
        return fight.All<BulletEntity>()[0];
    }
};

TEST_F(Results, DamageRaisesItsEventsInOrderUnlessSilenced) {
    // Listeners are added in another order than the events are expected in, so the list below
    // shows the order of raising and not that of learning.
    Listen(hero, {AfterGiveDamageByDamageSeries, AfterGiveDamageBySkillType, AfterGiveDamageByDamageType,
                  GiveDamageByDamageSeries, GiveDamageBySkillType});
    Listen(hero, {GiveDamageThisSkill}, /*selector=*/1);
    Listen(enemy, {AfterTakeDamageByDamageType, TakeDamageByDamageSeries, TakeDamageBySkillType});

    Apply(Define({.ResultType = Damage, .ResultValue = Raw(30'900)}), hero, enemy);
    EXPECT_EQ(Of(enemy).CurHp, Raw(969'100));
    // The events before the loss of hit points carry no value; those after it carry the damage,
    // which Casts cuts from 30.9 to 30.
    EXPECT_THAT(Casts(), ElementsAre("GiveDamageBySkillType", "GiveDamageThisSkill", "GiveDamageByDamageSeries",
                                     "TakeDamageBySkillType", "TakeDamageByDamageSeries",
                                     "AfterTakeDamageByDamageType 30", "AfterGiveDamageByDamageType 30",
                                     "AfterGiveDamageBySkillType 30", "AfterGiveDamageByDamageSeries 30"));

    // Selector 3 takes the custom value of 69 as the base: 969.1 - 69 = 900.1. IgnoreTrigger
    // leaves the damage as it is and only silences the events.
    Apply(Define({.ResultType = DamagePer,
                  .IgnoreTrigger = true,
                  .ResultValue2 = 1,
                  .ResultSelector = 3,
                  .ResultSelector6 = 1}),
          hero, enemy, 69);
    EXPECT_EQ(Of(enemy).CurHp, Raw(900'100));
    EXPECT_THAT(Casts(), IsEmpty());
}

TEST_F(Results, DamageWearsDownAShieldButNotTheCastersOwn) {
    BulletEntity* shield = RaiseShield();
    Of(hero).ShieldMakeDamageIncrease = 50;
    const SkillContext tenth =
        Define({.ResultType = DamagePer, .ResultValue2 = Raw(100), .EffectBulletId = EffectId}, SkillType::General);
    // The shield has a box of its own, so only the difference counts.
    const size_t boxesBefore = EffectCount();

    Apply(tenth, hero, shield);
    Apply(tenth, enemy, shield);
    // A tenth of the shield's 500 is 50, and the hero's increase of 50 percent makes it 75. The
    // enemy's cast on its own shield takes nothing, and the enemy behind the shield is not hurt.
    EXPECT_EQ(shield->ShieldCurHp, LFloat(425));
    EXPECT_EQ(Of(enemy).CurHp, LFloat(1000));
    // Both casts show their effect, also the one that did no damage, whereas the number below is
    // shown only once.
    EXPECT_EQ(EffectCount(), boxesBefore + 2);
    EXPECT_THAT(fight.Calls.Of("ShowEmitNumber"), ElementsAre(testing::StartsWith("ShowEmitNumber(NormalS, 75, True")));
    EXPECT_EQ(fight.World().DataSystem->GetFightContribution().Find(hero->StatisticId)->ShieldAtk, LFloat(75));
}

TEST_F(Results, OnlyAnEnemysHitFallsBackOnTheCommonEffect) {
    // The skill below names no effect itself, so a box can only come from this setting. It appears
    // neither for the hero's hit nor when the target is the player instead of a hero.
    fight.Tuning.CommonHitEffectId = EffectId;
    const SkillContext hit = Define({.ResultType = Damage});
    Apply(hit, hero, enemy);
    Apply(hit, enemy, &fight.Player());
    EXPECT_EQ(EffectCount(), 0u);
    Apply(hit, enemy, hero);
    EXPECT_EQ(EffectCount(), 1u);
}

TEST_F(Results, AHealRepeatsAtItsGapAndEndsATickLater) {
    Of(hero).CurHp = 100;
    Apply(Define({.ResultType = Heal,
                  .ResultCount = 3,
                  .OnlyFirstEffect = true,
                  .ResultGap = 100,
                  .ResultValue = 10,
                  .EffectBulletId = EffectId}),
          hero, hero);
    const SkillResultEntity* result = fight.All<SkillResultEntity>().at(0);
    EXPECT_EQ(Of(hero).CurHp, LFloat(110));
    // The first heal comes with the cast. The second is due at 100 and falls on the fourth tick,
    // at 120; the third is due at 200 and falls three ticks later, at 210. The surplus of 20 is
    // thus carried over, or the third would need four ticks too.
    EXPECT_EQ(fight.StepUntil([&] { return Of(hero).CurHp == 120; }), 4);
    EXPECT_EQ(fight.StepUntil([&] { return Of(hero).CurHp == 130; }), 3);
    // The entity outlives its last heal by one tick, so code that looks for running results still
    // finds it in between.
    EXPECT_EQ(fight.StepUntil([&] { return result->IsDestroyed; }), 1);
    // OnlyFirstEffect leaves one box for three heals.
    EXPECT_EQ(EffectCount(), 1u);
}

TEST_F(Results, BeingIgnoredLastsItsTimeOrForEver) {
    Apply(Define({.ResultType = BeIgnore, .ResultDuration = -1, .ResultSelector = 1}), hero, enemy);
    Apply(Define({.ResultType = BeIgnore, .ResultDuration = 90}), hero, hero);
    // 90 milliseconds are three ticks.
    EXPECT_EQ(fight.StepUntil([&] { return !hero->IsBeIgnored(); }), 3);
    // A duration of -1 is stored as it is and does not count down.
    EXPECT_EQ(enemy->BeIgnoreFromSkill, -1);
}

TEST_F(Results, ARefusedBuffShowsNoEffectUnlessGivenById) {
    const SkillContext once = Define({.ResultType = AddBuff,
                                      .StackCount = -1,
                                      .ResultDuration = 900,
                                      .ResultSelector = AttrType::Atk,
                                      .EffectBulletId = EffectId});
    Apply(once, hero, enemy);
    // With this stack count the second buff is refused, and its effect is left out with it.
    Apply(once, hero, enemy);
    ASSERT_EQ(EffectCount(), 1u);
    // The box is tied to the buff that it was made for.
    EXPECT_EQ(fight.All<BulletBoxEntity>()[0]->BelongBuff, Of(enemy).BuffList.at(0));

    Apply(Define({.ResultType = AddBuffById,
                  .ResultSelector = once.Info->SkillId,
                  .ResultSelector2 = 1,
                  .EffectBulletId = EffectId}),
          hero, enemy);
    // The same buff is refused again when given by its id, but here the effect is shown all the
    // same.
    EXPECT_EQ(EffectCount(), 2u);
}

TEST_F(Results, CountingGivesItsBuffAndCountsThatAsOne) {
    const int counting = Define({.BuffType = BuffType::Counting, .ResultDuration = 900}).Info->SkillId;
    SkillPartInfo part{.ResultType = ChangeCounting,
                       .ResultValue = 3,
                       .ResultSelector2 = counting,
                       .ResultSelector3 = 1,
                       .ResultSelector4 = 1};
    const auto countAfter = [&] {
        Apply(Define(part), hero, enemy);
        return Of(enemy).GetBuffCounting(counting, hero->EntityId);
    };
    // The enemy has no counting buff yet. The result lays it first, and that already counts as one
    // of the 3; added on top, it would make 4.
    EXPECT_EQ(countAfter(), 3);
    EXPECT_EQ(countAfter(), 6);

    // This selector sets the count instead of adding to it: 2.5 x 2 heroes = 5, where adding would
    // lead to 11. The fraction has to survive until after the multiplication, since 2 x 2 would
    // give only 4.
    part.ResultSelector = 1;
    part.ResultSelector5 = 100;  // For each of the two heroes.
    part.ResultValue = Raw(2'500);
    EXPECT_EQ(countAfter(), 5);
}

TEST_F(Results, AMissingRowIsLoggedAndTheRestRuns) {
    const int counting = Hold(enemy, {.BuffType = BuffType::Counting});
    LogCapture log;
    Apply(Define({.ResultType = ChangeCounting,
                  .ResultValue = 3,
                  .ResultSelector2 = counting,
                  .ResultSelector3 = 2,
                  .ResultSelector4 = 8}),
          hero, enemy);
    Apply(Define({.ResultType = AddBuffById, .ResultSelector = 9999, .EffectBulletId = EffectId}), hero, enemy);
    Apply(Define({.ResultType = AddSkill, .ResultSelector = 9999}), hero, enemy);

    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
    // The buff starts at 1 and still gets its 3 although an error was logged.
    EXPECT_EQ(Of(enemy).GetBuffCounting(counting, 0), 4);
    EXPECT_EQ(Of(enemy).BuffList.size(), 1u);
    // The unknown buff is not laid, as the list holds just the counting buff, but its effect
    // appears.
    EXPECT_EQ(EffectCount(), 1u);
    EXPECT_THAT(enemy->Skiller.GetAllSkill(), IsEmpty());
}

TEST_F(Results, LossOfHitPointsPassesArmorAndMayRestore) {
    Hold(enemy, {.BuffType = BuffType::Armor, .ResultValue = 900});
    Apply(Define({.ResultType = LossHp, .ResultValue = Raw(500)}), hero, enemy);
    Apply(Define({.ResultType = LossHp, .ResultValue = Raw(-100), .ResultSelector = 1}), hero, enemy);
    Apply(Define({.ResultType = LossHp, .ResultValue = 2, .ResultSelector = 2}), hero, enemy, 7);
    // The armor of 900 absorbs none of this. 1000 - 500 leaves 500, the negative tenth of the
    // maximum restores 100, and twice the custom value of 7 takes 14.
    EXPECT_EQ(Of(enemy).CurHp, LFloat(586));
}

TEST_F(Results, TeachSkillsAndCutCooldowns) {
    const int slowId = Define({.TriggerType = Rush, .CdTime = 1000}, SkillType::Ultra).Info->SkillId;
    SkillContext teach = Define({.ResultType = AddSkill, .ResultSelector = slowId, .ResultSelector2 = 1});
    // The taught skill takes over the level of the cast that teaches it.
    teach.Level = 4;
    Apply(teach, hero, enemy);
    const SkillPart& slow = *enemy->Skiller.GetSkillPart(slowId, 1);
    EXPECT_EQ(slow.BelongSkill->SkillLv, 4);

    // The taught skill starts on cooldown, with 1000 to go. This cut takes a fixed 100, the next a
    // quarter of the full 1000 and not of the 900 left, which gives 650, or 0.65 seconds.
    Apply(Define({.ResultType = CutDownSkillCd, .ResultValue = 100, .ResultSelector2 = 1}), hero, enemy);
    Apply(Define({.ResultType = CutDownSkillCd, .ResultValue = Raw(250), .ResultSelector = 2, .ResultSelector2 = 2}),
          hero, enemy);
    // Differs from the last cut only in its selector, which does not reach this skill. Without a
    // selector, a cut with no value ends the cooldown altogether.
    Apply(Define({.ResultType = CutDownSkillCd, .ResultSelector = 1}), hero, enemy);
    EXPECT_EQ(slow.GetRemainCd(), Raw(650));
    Apply(Define({.ResultType = CutDownSkillCd}), hero, enemy);
    EXPECT_TRUE(slow.CheckCd());

    SkillPart& own = Learn(hero, {{.TriggerType = Rush,
                                   .CdTime = 1000,
                                   .CustomInitCd = true,
                                   .ResultType = CutDownCdThisSkill,
                                   .ResultValue = 300}});
    own.TriggerSkill({.Type = Rush});
    // The cast starts the cooldown before its result acts; in the reverse order there would be
    // nothing to cut and the full second would remain.
    EXPECT_EQ(own.GetRemainCd(), Raw(700));
}

TEST_F(Results, ReachIntoTheWorld) {
    Apply(Define({.ResultType = CallEnemyAt, .ResultSelector = TestFight::EnemyId, .ResultSelector4 = 1}), enemy, hero);
    // Index 0 is the enemy from the set-up.
    const EnemyEntity* called = fight.All<EnemyEntity>().at(1);
    EXPECT_EQ(called->Transform.Pos, hero->Transform.Pos);
    // The called enemy appears at the target but follows the caster.
    EXPECT_EQ(called->FollowEnemy, enemy);

    Apply(Define({.ResultType = ReleasePropAt, .ResultSelector = TestFight::CoinId}), hero, enemy);
    EXPECT_EQ(fight.All<PropEntity>().at(0)->Transform.Pos, enemy->Transform.Pos);

    Apply(Define({.ResultType = MapRollSpeed, .ResultValue = 3}), hero, hero);
    EXPECT_EQ(fight.World().LevelSystem->MapRollSpeedRatio, LFloat(3));

    Listen(hero, {Ball});
    Apply(Define({.ResultType = TriggerUltra}), enemy, hero);
    // The result raises the target's trigger, so the hero casts although the enemy was the caster.
    EXPECT_THAT(Casts(), ElementsAre("Ball"));

    const BulletEntity* shield = RaiseShield();
    // Clears the bullets of the caster, not of the target: the shield is the enemy's, and the hero
    // is only the target.
    Apply(Define({.ResultType = ClearBulletBySelf}), enemy, hero);
    EXPECT_TRUE(shield->IsDead);
}

TEST_F(Results, ChargeAndAdvanceAnEnemy) {
    std::vector<AiStageInfo>& stages = fight.AddEnemy(2).AiTypeList[0].AiStageList;
    // The row has to be complete before the enemy is spawned from it.
    stages = {{.SwitchType = StageSwitchType::BySkill, .Energy = 50, .ActionList = {1}}, {.ActionList = {1}}};
    EnemyEntity* staged = &SpawnEnemy(2);
    fight.Step();

    // 20 is below the 50 that the first stage asks for, so the switch further down comes from
    // SwitchStage alone.
    Apply(Define({.ResultType = AddEnemyEnergy, .ResultValue = 20}), hero, staged);
    EXPECT_EQ(staged->CurEnergy, LFloat(20));
    Apply(Define({.ResultType = SwitchStage}), hero, staged);
    // The switch is only requested by the result and carried out in the next tick.
    fight.Step();
    EXPECT_EQ(staged->CurStageIndex, 1);
}

TEST_F(Results, AdvanceTheSubEnemiesAndCutAnActionPartShort) {
    fight.AddEnemy(2).AiTypeList[0].AiStageList = {{.SwitchType = StageSwitchType::ByParent, .ActionList = {1}},
                                                   {.ActionList = {1}}};
    fight.AddEnemy(3).AiTypeList[0].SubEnemyList = {{.EnemyId = 2}};
    EnemyEntity* parent = &SpawnEnemy(3);
    // Gives the parent time to bring out its sub-enemy, which the result needs to find.
    fight.Step(2);

    Apply(Define({.ResultType = SubEnemySwitchStage}), hero, parent);
    fight.Step();
    EXPECT_EQ(parent->SubEnemyList.at(0)->CurStageIndex, 1);
    // Only the sub-enemy moves on; the parent keeps its own stage.
    EXPECT_EQ(parent->CurStageIndex, 0);

    // If the parent were still choosing, the last expectation would hold without the result doing
    // anything.
    ASSERT_NE(parent->CurActionPartStatus, ActionPartStatus::Choosing);
    Apply(Define({.ResultType = EnemyEndActionPart}), hero, parent);
    // Unlike a stage switch, this takes effect at once, with no step in between.
    EXPECT_EQ(parent->CurActionPartStatus, ActionPartStatus::Choosing);
}

TEST_F(Results, CleansingEndsAControlAtTheNextTick) {
    // The probability of 100 makes sure that there is a control to clean.
    Hold(hero, {.BuffType = BuffType::Control, .ResultValue = 100, .ResultSelector = ToInt(ControlType::Stun)});
    Apply(Define({.ResultType = CleanControl}), hero, hero);
    // The control still holds in the tick of the cleansing, so code that runs after the result in
    // that tick sees a stunned hero.
    EXPECT_TRUE(Of(hero).CheckInControl(ControlType::Stun));
    fight.Step();
    EXPECT_FALSE(Of(hero).CheckInControl(ControlType::Stun));
}

TEST_F(Results, TheDragonPlaysItsUltimateForTheGivenSeconds) {
    DragonEntity* dragon = fight.Player().Dragon;
    Apply(Define({.ResultType = DragonUltraAnim, .ResultValue = Raw(90)}), hero, dragon);
    // 0.09 seconds are three ticks. The animation still plays after the third and gives way in the
    // fourth.
    fight.Step(3);
    EXPECT_EQ(dragon->AnimationState, DragonAnimationState::Skill);
    fight.Step();
    EXPECT_EQ(dragon->AnimationState, DragonAnimationState::Normal);
}

TEST_F(Results, AreDumpedWithTheirTimeAndTargets) {
    // The second heal, 100 milliseconds away, keeps the entity alive over the step.
    Apply(Define({.ResultType = Heal, .ResultCount = 2, .ResultGap = 100}), hero, enemy);
    fight.Step();
    const SkillResultEntity* result = Formulas().SkillResultEntities().at(0);

    std::string dump;
    result->DumpStr(dump, "");
    EXPECT_THAT(dump, testing::StartsWith(Format("BeIgnoreFromSkill:0\nEntityId:{0}\nHasView:False\nIsDead:False\n"
                                                 "IsDestroyed:False\nPrefabName:\nReceiveForceAttack:",
                                                 result->EntityId)));
    // One tick of 30 has passed and one of the two heals is done. The names, their order and the
    // form of the values are fixed here, so renaming or moving a dumped field fails this test.
    EXPECT_THAT(dump, testing::HasSubstr("m_CurDuration:30\nm_ResultCount:1\nEntityType:SkillResult\n"
                                         "m_ResultTimeType:Count\nTransform:\n\t"));
    EXPECT_THAT(dump, testing::ContainsRegex(Format("TargetIdList.*{0}", enemy->EntityId)));
}

TEST_F(Results, ChargeTheAssistAndSendTheDragon) {
    Apply(Define({.ResultType = AssistSkillChargePoint, .ResultValue = 40}), enemy, hero);
    // The points go to the assist of the player, although the target is the hero.
    EXPECT_EQ(fight.Player().AssistSkiller->Point, LFloat(40));

    DragonEntity* dragon = fight.Player().Dragon;
    Apply(Define({.ResultType = DragonForceMove,
                  .ResultValue = 9,
                  .ResultValue2 = 5000,
                  .ResultValue3 = 300,
                  .ResultValue4 = 400}),
          hero, dragon);
    fight.Step(30);
    // The last two values are the destination. The dragon has arrived within 30 ticks and rests
    // exactly there, without overshooting.
    EXPECT_EQ(dragon->Transform.Pos, LVector2(300, 400));
}

TEST_F(Results, DestroyAndRevive) {
    const SkillContext revive = Define({.ResultType = ReviveHero, .ResultValue = Raw(400), .EffectBulletId = EffectId});
    Apply(revive, hero, hero);
    // With no hero to bring back, the result does nothing and shows no effect.
    EXPECT_EQ(EffectCount(), 0u);

    HeroEntity* second = &fight.Hero(1);
    Apply(Define({.ResultType = Destroy}), enemy, second);
    EXPECT_TRUE(second->IsDestroyed);
    Apply(revive, hero, hero);
    // The target is the living hero, yet the other one returns, with 0.4 x 1000 hit points. It is
    // looked up again because the old pointer belongs to the destroyed entity.
    EXPECT_EQ(fight.Hero(1).Attribute.CurHp, LFloat(400));
    EXPECT_EQ(EffectCount(), 1u);
}

TEST_F(Results, FollowUpsActOnTheSameTargetsAfterOrBeforeTheEffect) {
    Listen(hero, {GiveHeal});
    CastWithFollowUps({.PickerType = SkillPickerType::AllEnemy, .ResultType = Heal, .TriggerPartList = {3, 2}});
    const auto results = NewResults();
    // The heal does not appear itself, being no NoResult part. The three are the answer to
    // GiveHeal, then part 3 and part 2 in the order of the list.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1]->PartId(), 3);
    // The first part picked the enemies, and the follow-up was handed the same target.
    EXPECT_THAT(results[2]->TargetIdList, ElementsAre(enemy->EntityId));

    CastWithFollowUps({.ResultType = Heal, .TriggerPartList = {2}, .TriggerBeforeResult = true});
    // With TriggerBeforeResult the follow-up starts before the heal raises its event.
    EXPECT_THAT(Casts(), ElementsAre("Part", "GiveHeal"));
}

TEST_F(Results, OneFollowUpIsDrawnOrChosenByTheWingmen) {
    // From seed 1, a draw of one in two takes the first.
    EXPECT_EQ(DrawsOf([&] {
                  CastWithFollowUps({.ResultType = Shield, .TriggerPartList = {3, 2}, .TriggerSinglePart = true});
              }),
              1);
    // The single draw is the choice between the two parts, and it takes the first of the list.
    EXPECT_THAT(StartedParts(), ElementsAre(3));

    const auto byWingman = [&] {
        CastWithFollowUps({.ResultType = Shield, .TriggerPartList = {2, 3}, .TriggerPartByWingman = true});
    };
    // With no wingman type available there is nothing to choose, so neither a draw nor a follow-up
    // happens.
    EXPECT_EQ(DrawsOf(byWingman), 0);
    EXPECT_THAT(StartedParts(), IsEmpty());

    HeroSystem& heroes = *fight.World().HeroSystem;
    heroes.AvailableWingmanTypes = {3, 2};
    EXPECT_EQ(DrawsOf(byWingman), 1);
    // The draw takes type 3, which comes first among the available types, although the list of
    // parts starts with 2.
    EXPECT_THAT(StartedParts(), ElementsAre(3));

    fight.Tuning.WingmanConfigList = {{.Id = 3, .AttributeId = TestFight::AttributeId}};
    for (int skillId = 1; skillId <= 4; ++skillId) fight.AddSkill(skillId);
    // Five additions bring type 3 to where it is no longer offered. Type 2 is then the only choice
    // left and is taken without a draw.
    for (int level = 1; level <= 5; ++level) heroes.AddWingman(0, 3);
    EXPECT_EQ(DrawsOf(byWingman), 0);
    EXPECT_THAT(StartedParts(), ElementsAre(2));
}

}  // namespace
}  // namespace tavro
