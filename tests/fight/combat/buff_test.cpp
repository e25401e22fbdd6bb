/*
 * Exercises buffs inside a small simulated fight: helpers describe a buff as a skill part, the
 * fixture gives it to a hero or an enemy, and the fight is stepped until the effect shows. A step
 * advances 30 ms, so a duration of 90 lasts three steps, and most expected step counts rest on
 * that. Results are read from attributes, from hp, from the contribution record and from the
 * announcements that listening skills caught. Reading those announcements with Casts yields just
 * the ones since the last read, so the order of gives and reads matters within a test.
 */
#include "fight/combat/buffs/buff_factory.h"
#include "fight/combat/combat_fixture.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "support/recording_entity_view.h"

namespace tavro {
namespace {

using enum SkillResultType;
using enum SkillTriggerType;

// Attack and hp start at 100 and 1000 for the fighters here, which is what the expected sums are
// built on. Amounts have three decimals: Raw(300) is 0.3.
class Buffs : public CombatTest {
protected:
    // The two extra heroes must join before Start; the damage sharing test reaches them as Hero(1)
    // and Hero(2).
    void SetUp() override {
        fight.AddHero();
        fight.AddHero();
        Start();
    }

    // Counts the steps until the buff is marked as ended. The shared pointer keeps the buff
    // readable even after its holder's list has dropped it.
    int TicksToEnd(const std::shared_ptr<BaseBuff>& buff) {
        return fight.StepUntil([&] { return buff->IsEnd; });
    }

    /// A change of attack by 10 times the skill level.
    static SkillPartInfo AtkChange(int stackCount, int sign = 1) {
        // Level 1 gives 10 and each further level adds 10, so level 5 would give 50. A sign of -1
        // makes the change a debuff.
        return {.StackCount = stackCount,
                .ResultDuration = 90,
                .ResultValue = 10 * sign,
                .LvAddResultValue = 10 * sign,
                .ResultSelector = AttrType::Atk};
    }

    /// A poison of 10 a stack every 100 ms.
    static SkillPartInfo Poison(int duration, int stackCount = 0) {
        // With steps of 30 ms, the interval of 100 ms is first reached in the fourth step, at 120
        // ms.
        return {.BuffType = BuffType::Dot,
                .StackCount = stackCount,
                .ResultDuration = duration,
                .ResultValue = 10,
                .ResultValue3 = 100,
                .ResultSelector = ToInt(DotType::Poison),
                .ResultSelector2 = 1,
                .ResultSelector3 = AttrType::Atk};
    }

    // ResultValue is the chance to land, not a strength; at 100 the stun does not fail its roll.
    static SkillPartInfo Stun(int duration, DurationType durationType = DurationType::Time) {
        return {.BuffType = BuffType::Control,
                .ResultDurationType = durationType,
                .ResultDuration = duration,
                .ResultValue = 100,
                .ResultSelector = ToInt(ControlType::Stun)};
    }

    // The enemy deals the hit whatever the target, and the amount arrives as given: 30 takes 30
    // off hp or armor.
    void Strike(BaseEntity* target, int damage) {
        Apply(Define({.ResultType = DamagePer, .ResultValue = damage, .ResultSelector6 = 1}), enemy, target);
    }

    // Dereferences what Find returns, so the hero must already have a record when this is called.
    const FightContribution& HeroRecord() const {
        return *fight.World().DataSystem->GetFightContribution().Find(hero->StatisticId);
    }
};

TEST_F(Buffs, AnUnknownKindIsAnError) { EXPECT_ERROR(BuffFactory::CreateBuff(BuffType{27}), OutOfRangeError, "27"); }

TEST_F(Buffs, EndByTheirDurationType) {
    // CannotDie serves as a plain carrier here, so that nothing but the duration type decides when
    // it ends. Selector 4 ties the SkillPrepareEnd case to the preparation given below with the
    // same number.
    const auto marker = [&](DurationType type, int duration) {
        return Give(Define({.BuffType = BuffType::CannotDie,
                            .ResultDurationType = type,
                            .ResultDuration = duration,
                            .ResultDurationSelector = 4}),
                    hero, hero);
    };
    EXPECT_EQ(TicksToEnd(marker(DurationType::Time, 90)), 3);
    // A negative time does not mean endless: the buff ends in the first step.
    EXPECT_EQ(TicksToEnd(marker(DurationType::Time, -1)), 1);
    EXPECT_EQ(TicksToEnd(marker(DurationType::HpPerHigh, 1000)), 1);

    // Given at full hp, this one has to survive the four steps of the preparation below, and ends
    // once hp is at 300. The limit itself counts as low.
    const auto untilLow = marker(DurationType::HpPerLow, 300);
    Give(Define({.BuffType = BuffType::SkillPrepare, .ResultDuration = 120, .ResultSelector = 4}), hero, hero);
    EXPECT_EQ(TicksToEnd(marker(DurationType::SkillPrepareEnd, 0)), 4);
    Of(hero).CurHp = 300;
    EXPECT_EQ(TicksToEnd(untilLow), 1);
}

TEST_F(Buffs, AnIconFloatsUpOnlyAtTheStartButIsRedrawnAtEveryChange) {
    RecordingEntityView view(fight.Calls);
    enemy->EntityView = &view;
    const SkillContext marked =
        Define({.BuffIcon = "row", .BuffEmitIcon = "float", .ResultDuration = 900, .ResultSelector = AttrType::Atk});

    Give(marked, hero, enemy);
    // The second give restacks the first buff, so there are three changes to redraw: the start,
    // the restack and the end.
    Give(marked, hero, enemy)->BuffEnd();
    Hold(enemy, {.BuffType = BuffType::CannotDie});  // Has no icons.
    // The view is a local of this test, so the enemy must let go of it before it is destroyed.
    enemy->EntityView = nullptr;

    EXPECT_EQ(fight.Calls.Of("RefreshBuffIcon").size(), 3u);
    EXPECT_THAT(fight.Calls.Of("ShowEmitDebuff"), ElementsAre(testing::StartsWith("ShowEmitDebuff(float")));
}

// Every stack is worth 10 plus the giver's defence at the time of giving, so the three gives are
// worth 11, 12 and 14. With room for two, the oldest is dropped: 100 + 12 + 14 = 126. The last
// give also restarts the 90 ms, hence three more steps.
TEST_F(Buffs, AnAttributeChangeKeepsItsNewestValues) {
    SkillPartInfo part = AtkChange(2);
    part.ResultValue2 = 1;
    part.ResultSelector2 = 1;
    part.ResultSelector3 = AttrType::Def;
    const SkillContext context = Define(part);

    std::shared_ptr<BaseBuff> buff;
    for (const int giversDef : {1, 2, 4}) {
        fight.Step();
        Of(enemy).Def = giversDef;
        buff = Give(context, enemy, hero);
    }
    EXPECT_EQ(Of(hero).Atk, LFloat(126));
    EXPECT_EQ(buff->ShowNum(), 2);
    EXPECT_EQ(TicksToEnd(buff), 3);
    EXPECT_EQ(Of(hero).Atk, LFloat(100));
}

TEST_F(Buffs, TheStackLimitDecidesWhatARestackDoes) {
    // Limit, whether a restack returns a buff, and the attack after three gives. 0 stacks freely,
    // 100 + 3 x 10; 1 and -2 accept the restack but stay at one stack's worth; -1 refuses it with
    // null.
    const std::tuple<int, bool, int> cases[] = {{0, true, 130}, {1, true, 110}, {-1, false, 110}, {-2, true, 110}};
    for (const auto& [limit, accepted, attack] : cases) {
        SkillPartInfo part = AtkChange(limit);
        part.NotRefreshDurationWhenStack = true;
        SkillContext context = Define(part);
        const auto buff = Give(context, hero, hero);
        fight.Step();
        context.Level = 5;  // The buff keeps its first level.
        Give(context, hero, hero);
        EXPECT_EQ(Give(context, hero, hero) != nullptr, accepted) << limit;
        EXPECT_EQ(Of(hero).Atk, LFloat(attack)) << limit;
        // One of the three steps had passed and restacking does not refresh the time, so two are
        // left. Waiting for the end also returns the attack to 100 for the next case.
        EXPECT_EQ(TicksToEnd(buff), 2) << limit;
    }
}

TEST_F(Buffs, ADebuffIsAnnouncedAndCanBePurgedOrWardedOff) {
    Listen(hero, {HostileTakeDebuff, GiveDebuff});
    Listen(hero, {GiveChangeAttr}, /*selector=*/1);
    Listen(enemy, {DebuffEnd}, EndedDebuff::ChangeAttr);
    SkillPartInfo weaken = AtkChange(0, -1);
    weaken.BuffEmitIcon = "weak";

    const auto debuff = Give(Define(weaken), hero, enemy);
    // A raise from the same giver causes none of the three announcements, which therefore appear
    // once, for the weakening alone.
    Give(Define(AtkChange(0)), hero, enemy);
    EXPECT_THAT(Casts(), ElementsAre("GiveChangeAttr", "GiveDebuff", "HostileTakeDebuff"));
    EXPECT_EQ(fight.Calls.Of("ShowEmitDebuff").size(), 1u);

    // The purge takes the debuff and spares the raise, so the attack goes from 100 to 110.
    Apply(Define({.ResultType = RemoveChangeAttr, .ResultSelector = 1}), hero, enemy);
    EXPECT_EQ(TicksToEnd(debuff), 1);
    EXPECT_THAT(Casts(), ElementsAre("DebuffEnd"));
    EXPECT_EQ(Of(enemy).Atk, LFloat(110));

    Hold(enemy, {.BuffType = BuffType::IgnoreBadAttr});
    EXPECT_FALSE(Give(Define(weaken), hero, enemy)->IsDebuff());
    // A change that cannot be purged also passes the ward: 110 - 10 = 100.
    weaken.CannotPurge = true;
    Give(Define(weaken), hero, enemy);
    EXPECT_EQ(Of(enemy).Atk, LFloat(100));
}

TEST_F(Buffs, ANestedEndTakesAChangeBackOnlyOnce) {
    // The first buff's end causes a hit, which ends the second one before the outer pass reaches it.
    SkillPartInfo weaken = AtkChange(0, -1);
    weaken.ResultDurationType = DurationType::TakeDamage;
    // Two separate definitions make two buffs instead of two stacks of one. Together they bring
    // the attack to 80; taking one of them back twice would leave 110.
    Give(Define(weaken), enemy, hero);
    Give(Define(weaken), enemy, hero);
    Learn(hero, {{.TriggerType = DebuffEnd, .ResultType = LossHp, .ResultValue = Raw(1)}});
    Strike(hero, 1);
    EXPECT_EQ(Of(hero).Atk, LFloat(100));
    EXPECT_THAT(Of(hero).BuffList, IsEmpty());
}

/// Counts its updates, and ends another buff in its own update. Of no kind that a query looks for.
class EndingBuff final : public BaseBuff {
public:
    // Built without the factory, so the holder and the part that a buff refers to are set by hand.
    // The counter belongs to the test and must outlive the buff.
    EndingBuff(CAttribute& holder, int& updates) : BaseBuff(BuffType{-1}), m_Updates(updates) {
        Self = &holder;
        BelongPartInfo = &Part;
    }
    // Does not call the base update, so no duration runs out here; the buff ends only when BuffEnd
    // is called from outside.
    void BuffUpdate(LFloat /*deltaTime*/) override {
        ++m_Updates;
        if (const auto other = ToEnd.lock()) other->BuffEnd();
    }

    // Static, so that the pointer in BelongPartInfo stays valid however long a buff lives.
    static inline const SkillPartInfo Part{};
    // Weak, because an owning pointer would keep the ended buff alive and the test could not see
    // it freed.
    std::weak_ptr<BaseBuff> ToEnd;

private:
    int& m_Updates;
};

// The order in the list matters: the ender is updated first and ends the other in the same pass.
// The ended one still gets that step's update, and is gone from the list and from memory once the
// step is over.
TEST_F(Buffs, ABuffThatAnEarlierOneEndsInATickIsStillUpdatedThenFreed) {
    int enderUpdates = 0;
    int endedUpdates = 0;
    auto ender = std::make_shared<EndingBuff>(Of(hero), enderUpdates);
    auto ended = std::make_shared<EndingBuff>(Of(hero), endedUpdates);
    ender->ToEnd = ended;
    const std::weak_ptr<BaseBuff> endedLeft = ended;
    Of(hero).BuffList = {ender, std::move(ended)};  // The list is the one that ends the second's only owner.

    fight.Step();
    EXPECT_EQ(enderUpdates, 1);
    EXPECT_EQ(endedUpdates, 1);
    EXPECT_TRUE(endedLeft.expired());
    EXPECT_THAT(Of(hero).BuffList, ElementsAre(ender));
}

// Giving the change announces it, the announcement heals, and the heal ends the buff before Give
// has returned. The 10 is still on the attack afterwards.
TEST_F(Buffs, AChangeEndedByItsOwnAnnouncementStaysOn) {
    SkillPartInfo part = AtkChange(0);
    part.ResultDurationType = DurationType::CalHealOver;
    Learn(hero, {{.TriggerType = GiveChangeAttr, .ResultType = Heal}});
    EXPECT_TRUE(Give(Define(part), hero, hero)->IsEnd);
    EXPECT_EQ(Of(hero).Atk, LFloat(110));
}

// The announcement gives the same skill again while the first give is still under way, which puts
// 20 on the attack in spite of the limit of 1. The end must take back both parts; taking back one
// stack would leave 110.
TEST_F(Buffs, AChangeRestackedByItsOwnAnnouncementIsTakenBackWhole) {
    const SkillContext context = Define(AtkChange(1));
    Learn(hero, {{.TriggerType = GiveChangeAttr,
                  .CdTime = -1,
                  .CustomInitCd = true,
                  .ResultType = AddBuffById,
                  .ResultSelector = context.Info->SkillId,
                  .ResultSelector2 = 1}});
    const auto buff = Give(context, hero, hero);
    EXPECT_EQ(Of(hero).Atk, LFloat(120));
    TicksToEnd(buff);
    EXPECT_EQ(Of(hero).Atk, LFloat(100));
}

TEST_F(Buffs, ADotDropsItsOvershootAndEndsBeforeALastTick) {
    SkillPartInfo part = Poison(360);
    // Starts the poison at three stacks, so a tick costs 30 hp.
    part.ResultValue5 = 3;
    const auto dot = Give(Define(part), hero, enemy);
    EXPECT_EQ(fight.StepUntil([&] { return Of(enemy).CurHp == 970; }), 4);
    // Again four steps, because the 20 ms beyond the interval are dropped; carried over, they
    // would bring this tick in three. The third tick would fall at 360 ms together with the end,
    // and the end wins: hp stays at 940.
    EXPECT_EQ(fight.StepUntil([&] { return Of(enemy).CurHp == 940; }), 4);
    EXPECT_EQ(TicksToEnd(dot), 4);
    EXPECT_EQ(Of(enemy).CurHp, LFloat(940));
}

TEST_F(Buffs, ADotIsAnnouncedAtItsStartAndAfterEachTickEvenWhenSilenced) {
    Listen(hero, {HostileTakeDot, GiveDot, GiveDamageBySkillType, AfterGiveDamageBySkillType});
    Listen(hero, {GiveDamageByDamageSeries}, ToInt(DamageSeries::Dot));
    Listen(enemy, {TakeDot, TakeDamageBySkillType});
    SkillPartInfo part = Poison(900);
    // Silences the skill's own triggers, yet the announcements below are still expected.
    part.IgnoreTrigger = true;

    Give(Define(part), hero, enemy);
    EXPECT_THAT(Casts(), ElementsAre("GiveDamageBySkillType", "GiveDot", "GiveDamageByDamageSeries",
                                     "TakeDamageBySkillType", "TakeDot", "HostileTakeDot"));
    fight.Step(4);
    EXPECT_THAT(Casts(), ElementsAre("AfterGiveDamageBySkillType 10"));
}

TEST_F(Buffs, ADotStacksByItselfUpToItsLimit) {
    SkillPartInfo part = Poison(9000, 3);
    // Adds a stack every 60 ms: two at 60 ms, three at 120 ms, which is the fourth step. Four more
    // steps add none, as the limit is 3.
    part.ResultValue4 = 60;
    const auto dot = Give(Define(part), hero, enemy);
    EXPECT_EQ(fight.StepUntil([&] { return dot->ShowNum() == 3; }), 4);
    fight.Step(4);
    EXPECT_EQ(dot->ShowNum(), 3);

    // An interval of 0 ticks once per step, and a stacking interval of 0 adds no stacks: two steps
    // cost 2 x 10. The remaining damage is reported as 0 although most of the duration is left.
    part.ResultValue3 = part.ResultValue4 = Raw(500);  // Both truncate to 0 ms.
    const auto instant = Give<DotBuff>(Define(part), enemy, hero);
    fight.Step(2);
    EXPECT_EQ(Of(hero).CurHp, LFloat(980));
    EXPECT_EQ(instant->GetLeftDamage(), LFloat(0));
}

TEST_F(Buffs, PurgingADotReportsWhatItSpared) {
    Listen(hero, {AfterRemoveDot});
    const SkillContext poison = Define(Poison(1000));
    Give(poison, enemy, hero);
    const auto dot = Give(poison, enemy, hero);
    fight.Step(3);

    Apply(Define({.ResultType = RemoveDot, .ResultSelector = ToInt(DotType::Burn)}), hero, hero);
    Apply(Define({.ResultType = RemoveDot}), hero, hero);
    // After 90 ms no tick has come yet. The 910 ms left hold nine ticks of two stacks at 10 each,
    // which makes 180. The removal aimed at burns found none and reported nothing.
    EXPECT_THAT(Casts(), ElementsAre("AfterRemoveDot 180"));
    EXPECT_EQ(TicksToEnd(dot), 1);
    EXPECT_EQ(Of(hero).CurHp, LFloat(1000));

    Hold(hero, {.BuffType = BuffType::IgnoreDot, .ResultSelector = ToInt(DotType::Poison)});
    EXPECT_EQ(Give(poison, enemy, hero), nullptr);
}

TEST_F(Buffs, OtherBuffsLengthenStrengthenAndHastenADot) {
    const SkillPartInfo receiverSide{.BuffType = BuffType::DotRange,
                                     .ResultValue = 100,
                                     .ResultValue2 = 2,
                                     .ResultValue3 = 2,
                                     .ResultValue4 = 3,
                                     .ResultValue5 = 3,
                                     .ResultSelector3 = 1};
    Hold(hero, receiverSide);
    Hold(enemy, receiverSide);
    Hold(hero, {.BuffType = BuffType::DotGap, .ResultValue = 1});
    // The duration doubles from 500. Hp is down by 30 after two steps, where a plain poison would
    // need four for a loss of 10.
    EXPECT_EQ(Give(Define(Poison(500)), hero, enemy)->TotalDuration, 1000);
    EXPECT_EQ(fight.StepUntil([&] { return Of(enemy).CurHp == 970; }), 2);
}

TEST_F(Buffs, ADotOutlivesItsGiver) {
    fight.World().EnemySystem->CreateEnemy({.EnemyId = TestFight::EnemyId});
    EnemyEntity* giver = fight.Store().GetEntities<EnemyEntity>()[1];  // Not pinned by the test.
    Give(Define(Poison(900)), giver, hero);
    giver->DoDestroy();
    // Eight steps cover ticks at 120 and 240 ms, 10 hp each, after the giver is gone.
    fight.Step(8);
    EXPECT_EQ(Of(hero).CurHp, LFloat(980));
}

TEST_F(Buffs, OnlyALongerControlReplacesARunningOne) {
    Listen(hero, {HostileTakeControl, GiveControl});
    Listen(enemy, {TakeControl});
    const SkillContext stun = Define(Stun(300));
    const auto buff = Give(stun, hero, enemy);
    EXPECT_THAT(Casts(), ElementsAre("GiveControl", "TakeControl", "HostileTakeControl"));
    // An equally long stun is refused while the full 300 ms are left. One step later 270 ms
    // remain, so the same stun is longer and renews the existing buff. The record counts the two
    // that landed, 2 x 300 ms, and not the refused one.
    EXPECT_EQ(Give(stun, hero, enemy), nullptr);

    fight.Step();
    EXPECT_EQ(Give(stun, hero, enemy), buff);
    EXPECT_EQ(HeroRecord().Control, LFloat(2));
    EXPECT_EQ(HeroRecord().ControlTime, LFloat(600));
    EXPECT_EQ(fight.StepUntil([&] { return !Of(enemy).CheckInControl(ControlType::Stun); }), 10);
}

TEST_F(Buffs, AControlLandsWhenTheRollDoesNotExceedItsChance) {
    SkillPartInfo stun = Stun(300);
    // One thousandth decides: 16.837 fails and 16.838 lands, with one draw either way. The figures
    // depend on the fixture's random sequence, so an additional draw before this point would shift
    // them.
    stun.ResultValue = Raw(16'837);
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(Give(Define(stun), hero, enemy), nullptr); }), 1);
    stun.ResultValue = Raw(16'838);
    EXPECT_EQ(DrawsOf([&] { EXPECT_NE(Give(Define(stun), hero, enemy), nullptr); }), 1);
}

TEST_F(Buffs, BossesIgnoreAllButInfiniteControls) {
    fight.AddEnemy(2, EnemyType::Boss);
    EnemyEntity* boss = &SpawnEnemy(2);
    Listen(hero, {ControlBeIgnored});
    // No draw at all: the boss is ruled out before the chance is rolled.
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(Give(Define(Stun(300)), enemy, boss), nullptr); }), 0);

    Give(Define(Stun(0, DurationType::Infinite)), hero, boss);
    EXPECT_THAT(Casts(), ElementsAre("ControlBeIgnored"));
    EXPECT_TRUE(Of(boss).CheckInControl(ControlType::Stun));
}

TEST_F(Buffs, ImmunityPurgesAndWardsOffControls) {
    const auto running = Give(Define(Stun(900)), enemy, hero);
    Hold(hero, {.BuffType = BuffType::IgnoreControl, .ResultSelector = 1});
    EXPECT_EQ(TicksToEnd(running), 1);
    EXPECT_EQ(Give(Define(Stun(900)), enemy, hero), nullptr);
    // The immunity stops the enemy's stun but not one that the hero gives itself.
    EXPECT_NE(Give(Define(Stun(900)), hero, hero), nullptr);

    SkillPartInfo unpurgeable = Stun(900);
    unpurgeable.CannotPurge = true;
    EXPECT_NE(Give(Define(unpurgeable), enemy, hero), nullptr);
    // Held by the giver, this stops even the stun that the receiver's immunity lets through.
    Hold(enemy, {.BuffType = BuffType::ControlBeIgnored});
    EXPECT_EQ(Give(Define(unpurgeable), enemy, hero), nullptr);
}

TEST_F(Buffs, AnUnknownControlIsLoggedAndAnnouncedButHoldsNobody) {
    Listen(hero, {GiveControl});
    SkillPartInfo part = Stun(30);
    // Reduced modulo 32 this would be Stun again, so the check that nobody is stunned also shows
    // that the value is not folded back into range.
    part.ResultSelector = 32 + ToInt(ControlType::Stun);
    LogCapture log;
    const auto buff = Give(Define(part), hero, enemy);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_THAT(Casts(), ElementsAre("GiveControl"));
    EXPECT_FALSE(Of(enemy).CheckInControl(ControlType::Stun));
    EXPECT_EQ(TicksToEnd(buff), 1);
}

TEST_F(Buffs, ArmorStacksToItsLimitAndReportsWhatOutlivesIt) {
    Listen(hero, {AfterTakeArmor, AfterGiveArmor, GiveArmorOverTime});
    const SkillContext armor = Define({.BuffType = BuffType::Armor,
                                       .ResultDuration = 60,
                                       .ResultValue = 60,
                                       .ResultValue3 = 1,
                                       .ResultSelector = AttrType::Atk});
    const auto whileArmored =
        Give(Define({.BuffType = BuffType::CannotDie, .ResultDurationType = DurationType::ArmorClear}), hero, hero);

    Give(armor, hero, hero);
    EXPECT_THAT(Casts(), ElementsAre("AfterGiveArmor 60", "AfterTakeArmor 60"));
    // The limit is one time the attack of 100, so 60 + 60 is cut to 100, while the record counts
    // the full 120. The strike takes 30, and the 70 left when the 60 ms run out are reported.
    Give(armor, hero, hero);
    EXPECT_EQ(HeroRecord().AddArmor, LFloat(120));
    Strike(hero, 30);
    EXPECT_EQ(TicksToEnd(whileArmored), 2);
    EXPECT_THAT(Casts(), ElementsAre("GiveArmorOverTime 70"));

    // Where hp is a count of hits, the armor is 1 whatever its computed amount.
    Of(enemy).HpIsCount = true;
    EXPECT_EQ(Give<ArmorBuff>(armor, hero, enemy)->Armor, LFloat(1));
}

TEST_F(Buffs, DecayingArmorDividesBeforeItScales) {
    const auto armor = Give<ArmorBuff>(
        Define({.BuffType = BuffType::Armor, .ResultDuration = 3000, .ResultValue = 100, .ResultSelector3 = 1}), hero,
        hero);
    fight.Step(10);
    // 100 / 3000 is cut to three decimals before it is multiplied: 0.033 x 300 ms = 9.9.
    // Multiplying first would lose exactly 10 and leave 90.
    EXPECT_EQ(armor->Armor, Raw(90'100));  // 0.033 a millisecond.
    Apply(Define({.ResultType = CleanArmor}), hero, hero);
    EXPECT_EQ(TicksToEnd(armor), 1);
}

TEST_F(Buffs, IgnoringDamageUsesUpItsCount) {
    const auto guard =
        Give(Define({.BuffType = BuffType::IgnoreDamage, .ResultDuration = 900, .ResultValue = 100, .ResultValue2 = 2}),
             hero, hero);
    EXPECT_EQ(DrawsOf([&] {
                  // The amounts differ so that hp tells which strike got through: 1 and 2 are
                  // ignored, 4 lands. The third strike draws nothing because the count is used up.
                  for (const int damage : {1, 2, 4}) Strike(hero, damage);
              }),
              2);
    EXPECT_EQ(Of(hero).CurHp, LFloat(996));
    EXPECT_EQ(TicksToEnd(guard), 1);
}

TEST_F(Buffs, DamageIsSharedAmongLinkedHeroesOrWithTheGiver) {
    HeroEntity* second = &fight.Hero(1);
    HeroEntity* third = &fight.Hero(2);
    const SkillContext link = Define(
        {.BuffType = BuffType::ShareTakeDamage, .ResultDuration = 30, .ResultValue2 = Raw(300), .ResultSelector = 1});
    for (HeroEntity* linked : {hero, second, third}) Give(link, hero, linked);
    // The hero keeps 70 x 0.333 = 23.31, and the other two split 46.69 into 23.345 each.
    Strike(hero, 100);  // Of the remaining 70, 0.667 is passed on.
    EXPECT_EQ(Of(hero).CurHp, Raw(976'690));
    EXPECT_EQ(Of(third).CurHp, Raw(976'655));

    // Lets the links of 30 ms run out, so that the second strike is shared with the giver alone:
    // 60 for the hero and 40 for the third.
    fight.Step();
    Give(Define({.BuffType = BuffType::ShareTakeDamage, .ResultValue = Raw(400)}), third, hero);
    Strike(hero, 100);
    EXPECT_EQ(Of(hero).CurHp, Raw(916'690));
    EXPECT_EQ(Of(third).CurHp, Raw(936'655));
}

TEST_F(Buffs, ACountIsCappedAndEndsAtExactlyZero) {
    const SkillContext context = Define({.BuffType = BuffType::Counting, .ResultDuration = 900, .ResultValue = 2});
    Listen(hero, {TakeCountingBuff}, context.Info->SkillId);
    std::shared_ptr<CountingBuff> buff;
    for (int i = 0; i < 3; ++i) buff = Give<CountingBuff>(context, enemy, hero);
    EXPECT_THAT(Casts(), ElementsAre("TakeCountingBuff 1", "TakeCountingBuff 2", "TakeCountingBuff 2"));

    // Below zero is not zero: the buff goes on after this step, until the removal below.
    buff->SetCount(-4);
    fight.Step();
    EXPECT_FALSE(buff->IsEnd);
    Apply(Define({.ResultType = RemoveBuffStackBySkillId, .ResultSelector = context.Info->SkillId}), hero, hero);
    EXPECT_EQ(TicksToEnd(buff), 1);
}

TEST_F(Buffs, EnergyIsClampedWhenAddedButNotWhenSet) {
    const SkillContext context = Define({.BuffType = BuffType::Energy, .ResultValue = 10, .ResultSelector = 1});
    const auto gauge = Give<EnergyBuff>(context, hero, hero);
    const auto energyAfter = [&](int value, bool replaces) {
        Apply(Define({.ResultType = ChangeEnergy,
                      .ResultValue = value,
                      .ResultSelector = replaces,
                      .ResultSelector2 = context.Info->SkillId}),
              hero, hero);
        return gauge->CurEnergy;
    };
    // The three calls build on each other: 0 + 25 is capped at 10, 10 - 25 stops at 0, and
    // replacing sets 25 past the cap.
    EXPECT_EQ(energyAfter(25, false), LFloat(10));
    EXPECT_EQ(energyAfter(-25, false), LFloat(0));
    EXPECT_EQ(energyAfter(25, true), LFloat(25));
    TicksToEnd(gauge);
    // The hero still refers to its gauge after the gauge has ended.
    EXPECT_EQ(hero->EnergyBuff, gauge);
}

TEST_F(Buffs, ARecordGivesOneBuffATickEvenWhenItsRewardIsMissing) {
    const int rewardId = Define(AtkChange(0)).Info->SkillId;
    SkillPartInfo part{.BuffType = BuffType::Record,
                       .ResultDuration = 900,
                       .ResultValue = Raw(500),
                       .ResultSelector3 = rewardId,
                       .ResultSelector4 = 1};
    // A reward costs 500 here, so 1100 pays for two. They come in separate steps, attack 110 and
    // then 120, and the 100 left over buys nothing in the third.
    Apply(Define({.ResultType = RecordValue, .ResultSelector = Hold(hero, part)}), hero, hero, 1100);
    for (const int attack : {110, 120, 120}) {
        fight.Step();
        EXPECT_EQ(Of(hero).Atk, LFloat(attack));
    }

    // Points at a reward part that does not exist. The 500 is spent all the same, 700 - 500 = 200,
    // with one error logged, and the list holds nothing but the record itself.
    part.ResultSelector4 = 8;
    const auto broken = Give<RecordBuff>(Define(part), enemy, enemy);
    broken->RecordValue(700);
    LogCapture log;
    fight.Step(2);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(broken->Value, LFloat(200));
    EXPECT_EQ(Of(enemy).BuffList.size(), 1u);
}

TEST_F(Buffs, APreparationStartsItsPartWhenItEnds) {
    Listen(hero, {SkillPrepareStart, SkillPrepareEnd}, /*selector=*/4);
    // The preparation lasts two steps and then starts part 2, the second in this list, whose
    // trigger is Part.
    Learn(hero, {{.TriggerType = Rush,
                  .ResultType = AddBuff,
                  .BuffType = BuffType::SkillPrepare,
                  .ResultDuration = 60,
                  .ResultSelector = 4,
                  .ResultSelector2 = 2},
                 {.TriggerType = Part, .ResultType = NoResult}})
        .TriggerSkill({.Type = Rush});
    EXPECT_THAT(Casts(), ElementsAre("SkillPrepareStart"));
    fight.Step(2);
    EXPECT_THAT(Casts(), ElementsAre("SkillPrepareEnd", "Part"));
}

TEST_F(Buffs, ALockEndsWithItsTarget) {
    // The caster holds the lock and the enemy is its target. Destroying the enemy ends it long
    // before its 900 ms are over.
    Apply(Define({.ResultType = AddBuffSelf, .BuffType = BuffType::LockTarget, .ResultDuration = 900}), hero, enemy);
    fight.Step();
    EXPECT_TRUE(Of(hero).CheckLocked(enemy->EntityId));
    enemy->DoDestroy();
    fight.Step();
    EXPECT_THAT(Of(hero).BuffList, IsEmpty());
}

}  // namespace
}  // namespace tavro
