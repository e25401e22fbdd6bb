/*
 * Sends hits and heals into the hero's attributes and checks what becomes of them: armour, guards,
 * shares, segments and limits alter the amount, then hit points, statistics, shown numbers and
 * triggers report it. These reports differ on purpose, as some carry the whole amount and others
 * just what changed the hit points. Hits are applied directly, without a bullet or a step, so what
 * a test sees right after a call has not yet been through the fighter's update.
 */
#include "fight/entities/duel.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class Intake : public Duel {
protected:
    // The hit refers to the fixture's skill and part, so a later change to them shows in a hit
    // that already exists.
    Hit HitOf(LFloat damage) { return {.Damage = damage, .Giver = enemy, .Skill = skill, .Part = part}; }
    void Heal(LFloat amount) { attribute.TakeHeal(amount, hero, skill, part); }
    ArmorBuff& AddArmor(LFloat amount) { return *BuffHero(BuffPart(BuffType::Armor, amount))->As<ArmorBuff>(); }
    std::vector<std::string> Numbers() const { return fight.Calls.Of("ShowEmitNumber"); }

    CAttribute& attribute = hero.Attribute;
    SkillInfo skill;
    SkillPartInfo part;
};

TEST_F(Intake, OverkillIsShownButNotCountedAndDeathWaitsForTheUpdate) {
    const Listener deadly = Listen(SkillTriggerType::TakeDeadlyDamage);
    const Listener after = Listen(SkillTriggerType::AfterTakeDamageByDamageType);
    attribute.TakeDamage(HitOf(1500));
    // At 0 hit points but not yet dead, the hero takes no further hit: this one shows no number
    // and fires no trigger.
    attribute.TakeDamage(HitOf(7));

    EXPECT_EQ(attribute.CurHp, LFloat(0));
    EXPECT_THAT(Numbers(), ElementsAre(StartsWith("ShowEmitNumber(Normal, 1500, False")));
    // Statistics count the 1000 hit points that were there to lose, while the number and the
    // trigger carry 1500.
    EXPECT_EQ(HeroStatistics().TakeDamage, LFloat(1000));
    EXPECT_EQ(deadly.Count(), 1);
    EXPECT_EQ(after.ValueSum(), LFloat(1500));
    EXPECT_EQ(attribute.LastGiveDamageEntity, &enemy);

    EXPECT_FALSE(hero.IsDead);
    fight.Step();
    EXPECT_TRUE(hero.IsDead);
}

TEST_F(Intake, ArmoursAbsorbInOrderAndAnEmptyOneBreaksAgain) {
    const Listener breaks = Listen(SkillTriggerType::ArmorBreak);
    AddArmor(100);
    const ArmorBuff& second = AddArmor(50);

    // The first armour takes 100 and breaks, and the second takes the other 20. Damage that armour
    // absorbed is part of the returned amount.
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(120)), LFloat(120));
    EXPECT_EQ(second.Armor, LFloat(30));
    EXPECT_EQ(breaks.Count(), 1);

    attribute.TakeRealDamage(HitOf(30));  // Exactly empties the second, which therefore does not break.
    EXPECT_EQ(breaks.Count(), 2);
    EXPECT_EQ(attribute.TotalArmor(), LFloat(0));
    EXPECT_EQ(attribute.CurHp, LFloat(1000));
}

TEST_F(Intake, AReactionToABrokenArmourMayHitTheSameFighter) {
    SkillPartInfo backlash = Reaction(SkillTriggerType::ArmorBreak, SkillResultType::DamagePer);
    backlash.ResultValue = 20;
    // The cooldown limits the backlash to once. Its own hit meets the emptied first armour, whose
    // break would otherwise set it off again.
    backlash.CdTime = 1000;
    Teach(backlash);
    hero.Skiller.ClearCd(SkillType::Undefined);
    AddArmor(100);
    AddArmor(50);

    // The backlash takes 20 of the second armour before the remaining 40 of the hit reach it.
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(140)), LFloat(140));
    // Of the second armour's 50 the backlash takes 20, which leaves 30 for the remaining 40, so 10
    // reach the hit points.
    EXPECT_EQ(attribute.CurHp, LFloat(990));
}

TEST_F(Intake, IgnoredArmourStillCountsAgainstADeadlyHit) {
    const Listener deadly = Listen(SkillTriggerType::TakeDeadlyDamage);
    AddArmor(50);
    Hit hit = HitOf(1049);
    hit.IgnoreArmor = true;
    attribute.TakeDamage(hit);

    // 1049 stays below 1000 hit points plus 50 armour, so the hit is not announced as deadly,
    // although it skips the armour and empties the hit points.
    EXPECT_EQ(deadly.Count(), 0);
    EXPECT_EQ(attribute.CurHp, LFloat(0));
    EXPECT_EQ(attribute.TotalArmor(), LFloat(50));
}

TEST_F(Intake, AHitStopsAtTheEndOfItsSegmentEvenFromBelow) {
    const Listener segmentDown = Listen(SkillTriggerType::HpSegmentDown);
    attribute.InitHpSegment(4);
    // Four segments of 250 put the first end at 750, which cuts 600 down to 250. The next hit
    // stops at 501, one short of the following end.
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(600)), LFloat(250));
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(249)), LFloat(249));
    EXPECT_EQ(segmentDown.Count(), 1);

    attribute.SafeAddHp(-401);
    // The bare loss went from 501 to 100 without ending the segment. Its end is still 500, so the
    // hit sets the hit points there and returns 100 - 500 = -400.
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(1)), LFloat(-400));
    EXPECT_EQ(attribute.CurHp, LFloat(500));
}

TEST_F(Intake, CannotDieLeavesOneHitPointButNotAgainstABareLoss) {
    BuffHero(BuffPart(BuffType::CannotDie));
    EXPECT_EQ(attribute.TakeRealDamage(HitOf(5000)), LFloat(1000));
    EXPECT_EQ(attribute.CurHp, LFloat(1));

    // SafeAddHp does not ask the buff and goes below zero, where a normal heal has no effect.
    attribute.SafeAddHp(-3);
    Heal(100);
    EXPECT_EQ(attribute.CurHp, LFloat(-2));
}

TEST_F(Intake, CountedHitPointsChangeByAtMostOne) {
    attribute.HpIsCount = true;
    attribute.TakeDamage(HitOf(500));
    attribute.TakeDamage(HitOf(500));
    attribute.TakeDamage(HitOf(-500));
    Heal(300);
    // The two hits take one each, down to 998. The negative hit and the heal together give back
    // one.
    EXPECT_EQ(attribute.CurHp, LFloat(999));
}

TEST_F(Intake, AnIgnoredHitAsksEveryGuardAndStillEndsBuffs) {
    SkillPartInfo guard = BuffPart(BuffType::IgnoreDamage, 100);
    // Each guard can ignore one hit. The first hit spends both of them, so the second finds no
    // guard left.
    guard.ResultValue2 = 1;
    BuffHero(guard);
    BuffHero(guard);
    SkillPartInfo fragile = BuffPart(BuffType::CannotRevive);
    fragile.ResultDurationType = DurationType::TakeDamage;
    BuffHero(fragile);

    attribute.TakeDamage(HitOf(100));
    EXPECT_EQ(attribute.CurHp, LFloat(1000));
    EXPECT_FALSE(attribute.CheckCannotRevive());
    EXPECT_EQ(attribute.FlashRemainTime, fight.Tuning.HeroFlashDuration);

    attribute.TakeDamage(HitOf(100));
    EXPECT_EQ(attribute.CurHp, LFloat(900));
}

TEST_F(Intake, ShareBuffsAreRankedAgainstTheWholePartOfTheBest) {
    for (const auto& [priority, share] : {std::pair{5700, 100}, {5300, 200}, {5000, 300}}) {
        SkillPartInfo sharing = BuffPart(BuffType::ShareTakeDamage);
        sharing.ResultValue2 = LFloat::Raw(share);
        sharing.ResultValue3 = LFloat::Raw(priority);
        BuffHero(sharing);
    }
    attribute.TakeDamage(HitOf(100));
    // The third share, 0.2, does not come from the highest priority: 5.3 beats the 5 that is left
    // of 5.7, and 5.0 does not beat the 5 of 5.3. The hit drops from 100 to 80.
    EXPECT_EQ(attribute.CurHp, LFloat(920));
}

TEST_F(Intake, ADotIsReportedAsItsOwnSeriesUnlessTheHitIsSilent) {
    const Listener dots = Listen(SkillTriggerType::AfterTakeDamageByDamageSeries, ToInt(DamageSeries::Dot));
    part.DamageSeries = DamageSeries::Magic;
    Hit hit = HitOf(10);
    attribute.TakeDamage(hit);
    // The flag outranks the Magic series of the part, so this hit is the one the listener hears.
    hit.IsDot = true;
    attribute.TakeDamage(hit);
    hit.IgnoreTrigger = true;
    attribute.TakeDamage(hit);
    EXPECT_EQ(dots.Count(), 1);
}

TEST_F(Intake, TheGiverIsCreditedExceptForALossOfHitPoints) {
    skill.SkillType = SkillType::General;
    const Hit crit{.Damage = 30, .Type = DamageType::Crit, .Giver = hero, .Skill = skill, .Part = part};
    enemy.Attribute->TakeDamage(crit);
    // The same hit now counts as a loss of hit points: the enemy still takes it, but the hero's
    // damage stays at 30.
    part.ResultType = SkillResultType::LossHp;
    part.HideEmitNumber = true;
    enemy.Attribute->TakeDamage(crit);

    EXPECT_EQ(HeroStatistics().Damage, LFloat(30));
    EXPECT_THAT(Numbers(), ElementsAre(Format("ShowEmitNumber(CritS, 30, True, {0})", enemy.Transform.Pos)));
}

TEST_F(Intake, AHealReportsItsWholeAmountAndTheOverdose) {
    const Listener given = Listen(SkillTriggerType::AfterGiveHeal);
    const Listener taken = Listen(SkillTriggerType::AfterTakeHeal);
    const Listener overdose = Listen(SkillTriggerType::AfterGiveHealOverdose);
    attribute.CurHp = 900;
    Heal(300);

    EXPECT_EQ(attribute.CurHp, LFloat(1000));
    EXPECT_THAT(Numbers(), ElementsAre(StartsWith("ShowEmitNumber(Heal, 300")));
    EXPECT_EQ(HeroStatistics().Heal, LFloat(100));
    EXPECT_EQ(given.ValueSum(), LFloat(300));
    EXPECT_EQ(taken.ValueSum(), LFloat(300));
    // The 300 split into 100 that fitted under the maximum and 200 that did not.
    EXPECT_EQ(overdose.ValueSum(), LFloat(200));
}

TEST_F(Intake, CannotHealRefusesAllButAForcedHealWhichCanSaveFromZero) {
    attribute.CurHp = 0;
    attribute.OnControlAdded(ControlType::CannotHeal);
    Heal(50);
    EXPECT_THAT(Numbers(), IsEmpty());

    // This forces the heal past the control. It works from 0 because death is not settled before
    // the next update.
    part.ResultSelector2 = 1;
    Heal(50);
    EXPECT_EQ(attribute.CurHp, LFloat(50));
}

}  // namespace
}  // namespace tavro
