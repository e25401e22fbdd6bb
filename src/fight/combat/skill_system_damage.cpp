// The damage formulas. Every product truncates, so neither regroup the arithmetic nor merge factors.

#include "fight/combat/percent.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

// Limits one difference of attributes at a time, not their total: -120 counts as -75 and 1200 as
// 900.
LFloat RatioFactor(LFloat percent) {
    return PercentFactor(LMath::Clamp(percent, SkillSystem::DamageRatioMin, SkillSystem::DamageRatioMax));
}

// ApplyCrit multiplies by this factor and ApplyParry divides by it. A rate of 20 counts as 50, and
// one of 400 as 300.
LFloat CritOrParryFactor(LFloat percent) {
    return PercentFactor(LMath::Clamp(percent, SkillSystem::CritRateRangeMin, SkillSystem::CritRateRangeMax));
}

/// A roll of exactly 0 succeeds even at a chance of 0.
bool Succeeds(SureCritParryType verdict, LFloat roll, LFloat chance) {
    // A buff's verdict outranks the roll. Without one, a chance of 25 succeeds on a roll of
    // exactly 25, and a negative chance, which the callers' subtractions can give, fails on any
    // roll from 0 up.
    return verdict == SureCritParryType::Sure || (verdict != SureCritParryType::SureNot && roll <= chance);
}

/// The percentage of defence that an edge in defence breaking cuts away. Each doubling is worth ten more.
LFloat DefenceCut(LFloat edge) {
    // An attacker with less defence breaking than the target resists gets no cut, but the target's
    // defence does not grow either.
    if (edge <= 0) return 0;
    // Raw counts thousandths, so this is 0.02 per point. Neighbouring pieces meet at their border:
    // 1000 gives 20 here and 10 + 10 = 20 in the next line. Change one piece and the next has to
    // move with it.
    if (edge <= 1000) return edge * LFloat::Raw(20);
    if (edge <= 2000) return edge * LFloat::Raw(10) + 10;
    if (edge <= 4000) return edge * LFloat::Raw(5) + 20;
    // A slope of 0.0025 is too fine for thousandths, so the edge is multiplied by 2.5 first and
    // divided by 1000 afterwards: 6000 gives 15 + 30 = 45.
    if (edge <= 8000) return edge * LFloat::Raw(2500) / 1000 + 30;
    if (edge <= 16000) return edge * LFloat::Raw(1250) / 1000 + 40;
    // The last slope reaches 60 at 16000, and beyond that the cut stays there.
    return 60;
}

LFloat EffectiveDefence(const CAttribute& source, const CAttribute& target, SkillType skillType) {
    // The cut is a percentage of the defence. With Def 1000 and an edge of 1000 the cut is 20,
    // which leaves 800.
    LFloat defence = target.Def * (1 - DefenceCut(source.BreakDef - target.AntiBreakDef) / 100);
    const LFloat ignoredShare = source.CheckIgnoreDef(skillType);
    // The ignored share is a fraction of what the cut has left, not of the full defence: 0.25 of
    // 800 leaves 600.
    if (ignoredShare > 0) defence -= ignoredShare * defence;
    // Without this floor, an ignored share above 1 would make the defence negative and so add to
    // the attack.
    return LMath::Max(defence, LFloat::zero);
}

/// The count of some skill's buffs; each one adds the attack term once more.
LFloat AttackStacks(const CAttribute& source, const CAttribute& target, const SkillPartInfo& part) {
    enum class Stacks { TargetCounting = 1, SourceCounting = 2, SourceEnergy = 3, TargetDots = 4 };
    const int skillId = part.ResultSelector2;
    const int sourceId = source.Entity->EntityId;

    // A selector outside the list, such as 0, gives no stacks, and the attack term then counts
    // once. The buff lookups also pass the caster's id, while energy is asked for by skill alone.
    switch (static_cast<Stacks>(part.ResultSelector)) {
        case Stacks::TargetCounting: return target.GetBuffCounting(skillId, sourceId);
        case Stacks::SourceCounting: return source.GetBuffCounting(skillId, sourceId);
        case Stacks::SourceEnergy: return source.GetEnergy(skillId);
        case Stacks::TargetDots: return target.GetDotStack(skillId, sourceId);
    }
    return 0;
}

/// The amount of which the part's third value adds a share to the damage.
LFloat BonusBase(const CAttribute& source, const CAttribute& target, const SkillPartInfo& part) {
    enum class Base {
        SourceDef = 1,
        TargetDef = 2,
        SourceArmor = 3,
        TargetArmor = 4,
        SourceHp = 5,
        TargetAtk = 6,
        SourceMaxHp = 7,
        TargetMaxHp = 8,
        DotLeftOfSkill = 9,
        DotLeftOfType = 10,
    };
    // One field with two meanings: a skill id for DotLeftOfSkill and a dot type for DotLeftOfType.
    const int dotSkillOrType = part.ResultSelector5;
    const int sourceId = source.Entity->EntityId;

    // A selector of 0 names no base, so the part's third value then adds nothing.
    switch (static_cast<Base>(part.ResultSelector4)) {
        case Base::SourceDef: return source.Def;
        case Base::TargetDef: return target.Def;
        case Base::SourceArmor: return source.TotalArmor();
        case Base::TargetArmor: return target.TotalArmor();
        case Base::SourceHp: return source.CurHp;
        case Base::TargetAtk: return target.Atk;
        case Base::SourceMaxHp: return source.MaxHp;
        case Base::TargetMaxHp: return target.MaxHp;
        case Base::DotLeftOfSkill: return target.GetDotLeftDamageById(dotSkillOrType, sourceId);
        case Base::DotLeftOfType: return target.GetDotLeftDamageByTypeAndSource(dotSkillOrType, sourceId);
    }
    return 0;
}

// These numbers come from the skill data, so they must keep their meaning. Fighters use the whole
// list, while for shields only the first two are told apart.
enum class ShareOf {
    TargetMaxHp = 0,
    TargetHp = 1,
    TargetLostHp = 2,
    CustomVal = 3,
    SourceArmor = 4,
    SourceAtk = 5,
    TargetAtk = 6,
    SourceMaxHp = 7,
    SourceHp = 8,
    SourceLostHp = 9,
};

/// The amount of which a percentage damage deals a share.
LFloat ShareBase(const CAttribute& source, const CAttribute& target, const SkillPartInfo& part, LFloat customVal) {
    // Unlike in BonusBase, 0 is a real choice here: the target's full hit points. An unknown
    // number gives a base of 0, which leaves just the part's first value as damage.
    switch (static_cast<ShareOf>(part.ResultSelector)) {
        case ShareOf::TargetMaxHp: return target.MaxHp;
        case ShareOf::TargetHp: return target.CurHp;
        case ShareOf::TargetLostHp: return target.MaxHp - target.CurHp;
        case ShareOf::CustomVal: return customVal;
        case ShareOf::SourceArmor: return source.TotalArmor();
        case ShareOf::SourceAtk: return source.Atk;
        case ShareOf::TargetAtk: return target.Atk;
        case ShareOf::SourceMaxHp: return source.MaxHp;
        case ShareOf::SourceHp: return source.CurHp;
        case ShareOf::SourceLostHp: return source.MaxHp - source.CurHp;
    }
    return 0;
}

LFloat ShieldShareBase(LFloat maxHp, LFloat curHp, const SkillPartInfo& part) {
    switch (static_cast<ShareOf>(part.ResultSelector)) {
        case ShareOf::TargetMaxHp: return maxHp;
        case ShareOf::TargetHp: return curHp;
        // Everything but 0 and 1 means the shield's lost hit points, including numbers that name
        // an attribute of a fighter for ShareBase.
        default: return maxHp - curHp;
    }
}

/// Percentage damage always adds the part's own first value, never the caster's extra value.
LFloat ShareDamage(LFloat base, const SkillContext& context) { return base * context.Value2() + context.Value1(); }

// An attribute code of 0 means no cap. Otherwise, with an attribute of 1000 and a third value of
// 0.3, a damage of 500 is cut to 300. The callers apply the minimum of 1 afterwards, so a cap of 0
// still lets 1 through.
LFloat CapBySourceAttribute(LFloat damage, const CAttribute& source, const SkillContext& context) {
    const int attrCode = context.PartInfo->ResultSelector2;
    return attrCode == 0 ? damage : LMath::Min(damage, source.GetAttr(attrCode) * context.Value3());
}

LFloat AtLeastOne(LFloat damage) { return LMath::Max(damage, LFloat::one); }

// Has to come after the last read of an attribute or verdict, since a buff ended earlier would be
// missing from the very hit it was meant for.
void EndDamageBuffs(CAttribute& source, CAttribute& target) {
    source.CheckBuffEnd(DurationType::CalDamageOver);
    target.CheckBuffEnd(DurationType::CalDamageOver);
}

// The plain and the Sp difference are limited separately and multiplied in two steps, because
// joining them would change both the limits and the truncation.
LFloat ApplySeriesRatios(LFloat damage, const CAttribute& source, const CAttribute& target, DamageSeries series) {
    switch (series) {
        case DamageSeries::Physical:
            damage *= RatioFactor(source.PhysicalMakeIncrease - target.PhysicalTakeDecrease);
            return damage * RatioFactor(source.PhysicalSpMakeIncrease - target.PhysicalSpTakeDecrease);
        case DamageSeries::Magic:
            damage *= RatioFactor(source.MagicMakeIncrease - target.MagicTakeDecrease);
            return damage * RatioFactor(source.MagicSpMakeIncrease - target.MagicSpTakeDecrease);
        case DamageSeries::Chaos:
            damage *= RatioFactor(source.ChaosMakeIncrease - target.ChaosTakeDecrease);
            return damage * RatioFactor(source.ChaosSpMakeIncrease - target.ChaosSpTakeDecrease);
        case DamageSeries::Dot:
            damage *= RatioFactor(source.DotMakeDamageIncrease - target.DotTakeDamageDecrease);
            return damage * RatioFactor(source.DotSpMakeIncrease - target.DotSpTakeDecrease);
        // A series without attributes of its own leaves the damage as it is.
        default: return damage;
    }
}

/// The percentage that follows from what kinds of fighter meet.
LFloat OpponentKindRatio(const CAttribute& source, const CAttribute& target) {
    // Starts at zero. All terms are summed before the caller limits them once, so they share one
    // range. An enemy hitting a hero who has an enemy decrease of 15, with a PvP difference of 5,
    // gives -15 + 5 = -10.
    LFloat percent;
    if (target.Entity->EntityType == EntityType::Enemy) {
        // The boss attribute replaces the one for enemies and is not added to it.
        percent += target.Entity->IsBossEnemy() ? source.BossMakeDamageIncrease : source.EnemyMakeDamageIncrease;
    }
    if (source.Entity->EntityType == EntityType::Enemy) {
        percent -= source.Entity->IsBossEnemy() ? target.BossTakeDamageDecrease : target.EnemyTakeDamageDecrease;
    }
    // Both terms look at the target, so a hero resists enemies with its PvP attribute too.
    if (target.Entity->EntityType == EntityType::Hero) {
        percent += source.PvpMakeDamageIncrease - target.PvpTakeDamageDecrease;
    }
    return percent;
}

}  // namespace

// Builds the raw amount first, then lets parry, crit, ratios and spread change it in turn. The
// generator is used in the order parry, crit, spread, so moving a step hands its number to another
// and changes the rest of the fight.
DamageRoll SkillSystem::CalDamage(CAttribute& source, CAttribute& target, const SkillContext& context, bool isDot) {
    const SkillPartInfo& part = *context.PartInfo;
    const LFloat defence = EffectiveDefence(source, target, context.Info->SkillType);
    // Keeps a share of the attack however high the defence is. If the share were 0.1, an attack of
    // 1000 against 950 would count as 100 instead of 50.
    const LFloat attack = LMath::Max(source.Atk - defence, source.Atk * FightConfig().MinAtkDefGap);

    DamageRoll hit{.Damage = context.Value2() * attack};
    // Stacks multiply the attack term alone, because the flat value and the bonus are added
    // afterwards. An attack term of 600 with two stacks becomes 1800, and a flat 100 then makes it
    // 1900.
    hit.Damage *= 1 + AttackStacks(source, target, part);
    hit.Damage += context.FlatValue();
    hit.Damage += context.Value3() * BonusBase(source, target, part);

    ApplyParry(hit, source, target);
    ApplyCrit(hit, source, target, part.DamageSeries);
    // The spread follows the ratios, and the minimum comes last so that neither can push the hit
    // below 1.
    hit.Damage = AtLeastOne(ApplySpread(CalDamageRange(hit.Damage, source, target, context, isDot)));

    EndDamageBuffs(source, target);
    return hit;
}

void SkillSystem::ApplyParry(DamageRoll& hit, const CAttribute& source, const CAttribute& target) {
    // Drawn even when a buff has decided: skipping it would shift every later draw.
    const LFloat roll = RandomService->Roll();
    // It is the attacker's buffs that force or forbid a parry.
    if (!Succeeds(source.CheckSureParry(), roll, target.ParryProbability - source.AntiParryProbability)) return;

    // The rate divides, so a higher parry rate of the target means a smaller hit, and the
    // attacker's anti-parry rate weakens that.
    hit.Damage /= CritOrParryFactor(target.ParryDamageRate - source.AntiParryDamageRate);
    hit.Type = DamageType::Parry;
}

void SkillSystem::ApplyCrit(DamageRoll& hit, const CAttribute& source, const CAttribute& target, DamageSeries series) {
    // The general chance and rate are reduced by the target's resistance, while the series
    // attributes of the attacker are added with nothing set against them. A crit of 30 against 10,
    // plus a physical crit of 5, gives a chance of 25.
    LFloat chance = source.CritProbability - target.AntiCritProbability;
    LFloat rate = source.CritDamageRate - target.AntiCritDamageRate;
    if (series == DamageSeries::Physical) {
        chance += source.PhysicalCrit;
        rate += source.PhysicalCritDamageRate;
    } else if (series == DamageSeries::Magic) {
        chance += source.MagicCrit;
        rate += source.MagicCritDamageRate;
    } else if (series == DamageSeries::Chaos) {
        chance += source.ChaosCrit;
        rate += source.ChaosCritDamageRate;
    }

    // As with the parry, the number is drawn before any verdict is asked for, so forced and
    // forbidden crits use up one draw too.
    const LFloat roll = RandomService->Roll();
    if (!Succeeds(source.CheckSureCrit(), roll, chance)) return;

    hit.Damage *= CritOrParryFactor(rate);
    hit.Type = DamageType::Crit;  // Also when the hit was parried.
}

// With an offset of 0.05 the factor lies between 0.95 and 1.05. The draw is made even if the
// offset is 0, so the setting does not change how many numbers a hit takes.
LFloat SkillSystem::ApplySpread(LFloat damage) {
    const LFloat offset = FightConfig().DamageOffsetRate;
    return damage * RandomService->Range(1 - offset, 1 + offset);
}

// Draws nothing and ends no buffs. It multiplies factor by factor, and since each product
// truncates, the order of the lines is part of the result.
LFloat SkillSystem::CalDamageRange(LFloat damage, const CAttribute& source, const CAttribute& target,
                                   const SkillContext& context, bool isDot) const {
    damage *= RatioFactor(source.MakeDamageIncrease - target.TakeDamageDecrease);
    // A dot takes the dot ratios in place of those of the part's own series, not on top of them.
    damage = ApplySeriesRatios(damage, source, target, isDot ? DamageSeries::Dot : context.PartInfo->DamageSeries);
    if (context.Info->SkillType == SkillType::Assist) {
        damage *= RatioFactor(source.AssistSkillMakeDamageIncrease - target.AssistSkillTakeDamageDecrease);
    }
    damage *= RatioFactor(OpponentKindRatio(source, target));
    // This pair needs a PvP level as well as a hero as target, unlike the PvP pair in
    // OpponentKindRatio, which looks at the target alone.
    if (target.Entity->EntityType == EntityType::Hero && World->LevelSystem->IsPvp()) {
        damage *= PercentFactor(source.PvpModeMakeIncrease - target.PvpModeTakeDecrease);  // The one without limits.
    }
    if (source.Entity->EntityType == EntityType::Dragon) {
        damage *= RatioFactor(source.DragonMakeDamageIncrease - target.DragonTakeDamageDecrease);
    }
    damage *= RatioFactor(source.SpMakeDamageIncrease - target.SpTakeDamageDecrease);
    return damage * RatioFactor(source.SkillSpMakeIncrease - target.SkillSpTakeDecrease);
}

LFloat SkillSystem::CalShieldDamageRange(LFloat damage, const CAttribute& source, const CAttribute& shieldOwner) {
    return damage * RatioFactor(source.ShieldMakeDamageIncrease - shieldOwner.ShieldTakeDamageDecrease);
}

// There is no parry or crit here, so the spread is the only draw of its own. With a base of 10000,
// a second value of 0.1 and a first of 50, the share is 1050 before the ratios.
LFloat SkillSystem::CalDamagePer(CAttribute& source, CAttribute& target, const SkillContext& context,
                                 LFloat customVal) {
    LFloat damage = ShareDamage(ShareBase(source, target, *context.PartInfo, customVal), context);
    damage = ApplySpread(CalDamageRange(damage, source, target, context, /*isDot=*/false));
    // Capped after the ratios and the spread, so neither can lift the damage over the limit.
    damage = AtLeastOne(CapBySourceAttribute(damage, source, context));
    EndDamageBuffs(source, target);
    return damage;
}

// Takes no number from the generator, so swapping it with CalDamagePer would shift the later draws
// of the fight as well as the damage.
LFloat SkillSystem::CalDamageDirect(CAttribute& source, CAttribute& target, const SkillContext& context,
                                    LFloat customVal) {
    LFloat damage = ShareDamage(ShareBase(source, target, *context.PartInfo, customVal), context);
    damage = AtLeastOne(CapBySourceAttribute(damage, source, context));
    EndDamageBuffs(source, target);
    return damage;
}

// The base comes from the shield's own hit points, but the ratios are those of its owner, since
// the shield is not a party to the attribute pairs.
LFloat SkillSystem::CalDamagePerToShield(CAttribute& source, CAttribute& target, LFloat maxHp, LFloat curHp,
                                         const SkillContext& context) {
    LFloat damage = ShareDamage(ShieldShareBase(maxHp, curHp, *context.PartInfo), context);
    damage = ApplySpread(CalDamageRange(damage, source, target, context, /*isDot=*/false));
    damage = AtLeastOne(CapBySourceAttribute(damage, source, context));
    source.CheckBuffEnd(DurationType::CalDamageOver);  // The shield's owner keeps its buffs.
    return damage;
}

LFloat SkillSystem::CalDamageDotPer(CAttribute& source, CAttribute& target, const SkillContext& context) {
    // Here the second selector picks the side whose attribute is scaled: 1 for the caster,
    // anything else for the target. CapBySourceAttribute reads the same field as an attribute
    // code, so it has no place in this formula.
    const bool scalesWithSource = context.PartInfo->ResultSelector2 == 1;
    const int attrCode = context.PartInfo->ResultSelector3;

    LFloat damage = ShareDamage((scalesWithSource ? source : target).GetAttr(attrCode), context);
    // Passing true for isDot selects the dot ratios whatever series the part names.
    damage = AtLeastOne(ApplySpread(CalDamageRange(damage, source, target, context, /*isDot=*/true)));
    EndDamageBuffs(source, target);
    return damage;
}

}  // namespace tavro
