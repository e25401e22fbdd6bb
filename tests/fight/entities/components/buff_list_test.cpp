/*
 * Puts buffs on the hero from two givers, the hero and the enemy, and checks how the list stacks,
 * refuses, counts, purges and ends them. Many removals only mark a buff, and the next step of the
 * fight takes it out, so several tests look both before and after a step. Others change the list
 * while it is being walked, because a buff's end or a reaction to a purge can add or end buffs
 * itself.
 */
#include "fight/entities/duel.h"

namespace tavro {
namespace {

class BuffList : public Duel {
protected:
    // The holder is the hero throughout, and just the giver varies. The result is false when the
    // buff was refused.
    SetBuffResult Give(const SkillContext& skill, CAttribute& giver) { return holder.SetBuff(giver, holder, skill, 0); }

    /// Deals `damage` once, at its end.
    static SkillPartInfo DotPart(DotType type, LFloat damage) {
        SkillPartInfo part = BuffPart(BuffType::Dot, damage, ToInt(type));
        part.ResultSelector2 = part.ResultSelector3 = 1;
        part.ResultDurationType = DurationType::Time;
        part.ResultDuration = 1000;
        part.ResultValue3 = 1000;
        return part;
    }

    CAttribute& holder = hero.Attribute;
    CAttribute& foe = *enemy.Attribute;
};

TEST_F(BuffList, GiversShareOneBuffUnlessThePartKeepsThemApart) {
    SkillPartInfo part = BuffPart(BuffType::CannotDie);
    const SkillContext shared = AddSkill(part);
    EXPECT_FALSE(Give(shared, holder).IsStack);
    const SetBuffResult stacked = Give(shared, foe);
    EXPECT_TRUE(stacked.IsStack);
    // Stacking keeps the first giver as the source. For such a shared buff the source is not even
    // compared, which is why the made-up id 999 finds it.
    EXPECT_EQ(stacked.Buff->SourceEntityId(), hero.EntityId);
    EXPECT_TRUE(holder.CheckBuffExist(shared.BuffId(), 999));

    part.BuffIdBySource = true;
    const SkillContext apart = AddSkill(part);
    const SetBuffResult first = Give(apart, holder);
    EXPECT_FALSE(holder.CheckBuffExist(apart.BuffId(), enemy.EntityId));
    EXPECT_TRUE(holder.CheckBuffExistByBuffId(apart.BuffId()));
    EXPECT_FALSE(Give(apart, foe).IsStack);
    EXPECT_EQ(Give(apart, holder).Buff, first.Buff);
    // One shared buff, and one from each of the two givers.
    EXPECT_EQ(holder.BuffList.size(), 3U);
}

TEST_F(BuffList, ARefusedStartOrStackLeavesTheListAlone) {
    SkillPartInfo poison = DotPart(DotType::Poison, 10);
    // A count of -1 refuses a second stack outright.
    poison.StackCount = -1;
    const SkillContext unstackable = AddSkill(poison);
    EXPECT_TRUE(Give(unstackable, foe));
    EXPECT_FALSE(Give(unstackable, foe));

    BuffHero(BuffPart(BuffType::IgnoreDot, 0, ToInt(DotType::Burn)));
    EXPECT_FALSE(Give(AddSkill(DotPart(DotType::Burn, 10)), foe));
    // Undefined asks for dots of any type. The poison is the one dot, as the burn was refused at
    // its start.
    EXPECT_EQ(holder.GetDotCount(DotType::Undefined), 1);
}

TEST_F(BuffList, ABuffEndedByANestedPassDoesNotDerailTheOuterOne) {
    // The armour's end starts a pass of its own, which ends the second buff.
    SkillPartInfo armor = BuffPart(BuffType::Armor, 10);
    SkillPartInfo bonus = BuffPart(BuffType::ChangeAttr, 5, /*selector=*/1);
    SkillPartInfo marker = BuffPart(BuffType::CannotDie);
    armor.ResultDurationType = marker.ResultDurationType = DurationType::SwitchStage;
    bonus.ResultDurationType = DurationType::ArmorClear;
    for (const SkillPartInfo& part : {armor, bonus, marker}) BuffHero(part);
    ASSERT_EQ(holder.Atk, LFloat(105));

    // The bonus sits between the two buffs that end here. If ending it from within shifted the
    // outer pass, the marker behind it would be skipped and survive.
    holder.CheckBuffEnd(DurationType::SwitchStage);
    EXPECT_TRUE(holder.BuffList.empty());
    EXPECT_EQ(holder.Atk, LFloat(100));
}

TEST_F(BuffList, DotsAreSummedByTypeAndGiverWithoutTheirFractions) {
    Give(AddSkill(DotPart(DotType::Poison, LFloat::Raw(10'600))), foe);
    Give(AddSkill(DotPart(DotType::Burn, LFloat::Raw(20'700))), foe);
    const SkillContext own = AddSkill(DotPart(DotType::Burn, 100));
    Give(own, holder);

    // Type 0 covers all types. The fractions are cut before adding, 10 + 20 = 30, where the plain
    // sum of 31.3 would give 31.
    EXPECT_EQ(holder.GetDotLeftDamageByTypeAndSource(0, enemy.EntityId), 30);
    EXPECT_EQ(holder.GetDotLeftDamageByTypeAndSource(ToInt(DotType::Burn), enemy.EntityId), 20);
    // The dot came from the hero but is found under the enemy's id, because its part does not keep
    // givers apart.
    EXPECT_EQ(holder.GetDotLeftDamageById(own.Info->SkillId, enemy.EntityId), 100);
    EXPECT_EQ(holder.GetDotCount(DotType::Burn), 2);
    EXPECT_EQ(holder.GetDebuffCount(), 3);
    EXPECT_FALSE(holder.CheckInCasterDot(hero.EntityId, DotType::Poison));
    EXPECT_FALSE(holder.CheckInDot(DotType::Bleed));
}

TEST_F(BuffList, PurgingDotsPassesOverThoseThatAReactionAdds) {
    const Listener purges = Listen(SkillTriggerType::AfterRemoveDot);
    // The dots this reaction adds match the purge that causes them. A pass that ran on to the new
    // end of the list would purge them as well.
    SkillPartInfo relapse = DotPart(DotType::Bleed, 1);
    relapse.TriggerType = SkillTriggerType::AfterRemoveDot;
    for (int i = 0; i < 8; ++i) Teach(relapse);  // Enough to make the list grow.
    Give(AddSkill(DotPart(DotType::Poison, 10)), holder);
    Give(AddSkill(DotPart(DotType::Poison, 200)), foe);
    Give(AddSkill(DotPart(DotType::Poison, 30)), holder);

    holder.RemoveDot(DotType::Undefined, hero, /*selector=*/2);
    EXPECT_EQ(purges.Count(), 0);
    holder.RemoveDot(DotType::Undefined, hero, /*selector=*/1);
    // Selector 1 takes the dots that the hero gave, 10 + 30. The enemy's 200 stays.
    EXPECT_EQ(purges.ValueSum(), LFloat(40));

    fight.Step();
    EXPECT_EQ(holder.GetDotCount(DotType::Poison), 1);
    EXPECT_EQ(holder.GetDotCount(DotType::Bleed), 8);
}

TEST_F(BuffList, RemovalsOnlyMarkAndSpareWhatCannotBePurged) {
    SkillPartInfo control = BuffPart(BuffType::Control, 100, ToInt(ControlType::Fetter));
    BuffHero(control);
    control.ResultSelector = ToInt(ControlType::Blind);
    control.CannotPurge = true;
    BuffHero(control);
    BuffHero(BuffPart(BuffType::Armor, 10));

    holder.RemoveAllControl();
    holder.CleanArmor();
    // Marked armour no longer counts toward the total, yet the buff can still be found until the
    // next step. The same holds for the purged control in the count of 2.
    EXPECT_EQ(holder.TotalArmor(), LFloat(0));
    EXPECT_TRUE(holder.CheckHasArmorBySource(hero.EntityId));
    EXPECT_EQ(holder.GetDotAndControlCount(), 2);

    fight.Step();
    EXPECT_FALSE(holder.CheckHasArmor());
    EXPECT_FALSE(holder.CheckInControl(ControlType::Fetter));
    EXPECT_TRUE(holder.CheckInControl(ControlType::Blind));
}

TEST_F(BuffList, CountsKeptApartByGiverAreChangedApart) {
    SkillPartInfo part = BuffPart(BuffType::Counting, 100);
    part.BuffIdBySource = true;
    const SkillContext skill = AddSkill(part);
    const int id = skill.Info->SkillId;
    Give(skill, holder);
    Give(skill, foe);

    holder.SetBuffCounting(id, 5, hero.EntityId);
    holder.SetBuffCounting(id, 9, enemy.EntityId);
    holder.AddBuffCounting(id, -2, enemy.EntityId);
    // No giver is named, so both counts drop by one: 5 to 4, and 9 - 2 = 7 to 6.
    holder.RemoveBuffStack(id);
    EXPECT_EQ(holder.GetBuffCounting(id, hero.EntityId), 4);
    EXPECT_EQ(holder.GetBuffCounting(id, enemy.EntityId), 6);
}

TEST_F(BuffList, MultiCastBuffsShareOneRollThatIsAlwaysDrawn) {
    const auto castsFromSeedOne = [&] {
        fight.Random().InitSeed(1);  // Rolls 16.838.
        return holder.CheckMultiCast(SkillType::General);
    };
    EXPECT_EQ(castsFromSeedOne(), 0);
    // This is the second number after the seed, so the roll was drawn even though no buff needed
    // it. Random results therefore do not depend on who holds such a buff.
    EXPECT_EQ(fight.Random().Next(), 1'907'990'780U);

    BuffHero(BuffPart(BuffType::MultiCast, 16));
    BuffHero(BuffPart(BuffType::MultiCast, 100, ToInt(SkillType::Ultra)));
    // 16 lies below the roll of 16.838, and the sure chance belongs to another skill type.
    EXPECT_EQ(castsFromSeedOne(), 0);
    BuffHero(BuffPart(BuffType::MultiCast, 17));
    EXPECT_EQ(castsFromSeedOne(), 1);

    SkillPartInfo third = BuffPart(BuffType::MultiCast);
    // The chance in ResultValue2 stands for a second extra cast and is held against the same roll.
    third.ResultValue2 = 17;
    BuffHero(third);
    EXPECT_EQ(castsFromSeedOne(), 2);
}

TEST_F(BuffList, TheFirstBuffWithAnAnswerDecides) {
    BuffHero(BuffPart(BuffType::SureCrit, 0, /*selector=*/1));  // About parries.
    SkillPartInfo never = BuffPart(BuffType::SureCrit);
    never.ResultSelector2 = 1;
    BuffHero(never);
    BuffHero(BuffPart(BuffType::SureCrit));
    // The buff about parries gives no answer here, so the one after it decides, and the sure crit
    // behind that is not reached.
    EXPECT_EQ(holder.CheckSureCrit(), SureCritParryType::SureNot);
    EXPECT_EQ(holder.CheckSureParry(), SureCritParryType::Sure);

    EXPECT_EQ(holder.CheckHealCrit(10, 100), LFloat(10));
    BuffHero(BuffPart(BuffType::HealCrit, 2));
    BuffHero(BuffPart(BuffType::HealCrit, 5));
    // The first factor applies, 10 * 2, and the 5 behind it is ignored.
    EXPECT_EQ(holder.CheckHealCrit(10, 100), LFloat(20));
}

}  // namespace
}  // namespace tavro
