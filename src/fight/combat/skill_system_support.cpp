// The formulas for heals, attribute changes, armour, shields and controls.

#include <algorithm>
#include <limits>

#include "core/log.h"
#include "fight/combat/buffs/attribute_buffs.h"
#include "fight/combat/buffs/dot_buffs.h"
#include "fight/combat/percent.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

// The shared end of both heals. The crit works on the bare amount, the bonuses follow, and the
// buffs that last until a heal is computed end only after both have been read.
LFloat FinishHeal(LFloat heal, CAttribute& source, CAttribute& target) {
    heal = source.CheckHealCrit(heal, source.CritProbability);
    // The two bonuses are added before they become one factor, so 20 from the healer and 10 from
    // the receiver count as 30. No limits apply, unlike with the damage ratios.
    heal *= PercentFactor(source.MakeHealIncrease + target.TakeHealIncrease);
    source.CheckBuffEnd(DurationType::CalHealOver);
    target.CheckBuffEnd(DurationType::CalHealOver);
    return heal;
}

/// The amount of which a percentage heal restores a share.
LFloat HealShareBase(const CAttribute& target, const SkillPartInfo& part, LFloat customVal) {
    enum class Base { MaxHp = 0, Hp = 1, LostHp = 2, CustomVal = 3 };
    // Only the receiver's hit points can serve as a base: 700 of 1000 gives 300 for LostHp. An
    // unknown selector gives 0, which leaves the flat value as the whole heal before crit and
    // bonuses.
    switch (static_cast<Base>(part.ResultSelector)) {
        case Base::MaxHp: return target.MaxHp;
        case Base::Hp: return target.CurHp;
        case Base::LostHp: return target.MaxHp - target.CurHp;
        case Base::CustomVal: return customVal;
    }
    return 0;
}

/// The multiples that have a number of their own. Hero types, genders and hit points take ranges of numbers.
enum class Multiple {
    SourceAttr = 1,
    TargetAttr = 2,
    TargetDebuffs = 3,
    TargetDots = 4,
    TargetPoisons = 5,
    TargetBleeds = 6,
    TargetBurns = 7,
    OtherHeroes = 99,
    Heroes = 100,
    TargetCounting = 1001,
    SourceCounting = 1002,
    SourceEnergy = 1003,
};

// A multiple of a range is its base plus a hero type or a gender.
constexpr int HeroTypeBase = 100;
constexpr int HeroGenderBase = 300;
constexpr int HeroRangeSize = 100;

/// Types 2001 to 2004 count hundredths of the hit points, 3001 to 3004 thousandths, 4001 to 4004 ten-thousandths.
/// Any other type counts 1.
int HpMultiple(int type, const CAttribute& source, const CAttribute& target) {
    enum class Fraction { SourceHp = 1, SourceLostHp = 2, TargetHp = 3, TargetLostHp = 4 };
    if (type < 2000 || type >= 5000) return 1;
    // The thousands digit sets how finely the share is counted, and the rest picks whose share it
    // is. For a caster who has lost a quarter of its hit points, 2002 gives 25, 3002 gives 250 and
    // 4002 gives 2500.
    const int scale = type < 3000 ? 100 : type < 4000 ? 1000 : 10000;

    switch (static_cast<Fraction>(type % 1000)) {
        case Fraction::SourceHp: return (source.GetHpPercent() * scale).ToInt();
        case Fraction::SourceLostHp: return (source.GetLostHpPercent() * scale).ToInt();
        case Fraction::TargetHp: return (target.GetHpPercent() * scale).ToInt();
        case Fraction::TargetLostHp: return (target.GetLostHpPercent() * scale).ToInt();
    }
    return 1;
}

// The code 0 means no cap, -1 takes the fifth value itself, and any other code takes that share of
// the caster's attribute: 0.2 of 2000 caps at 400. Only the upper side is limited, so a change of
// -500 passes unaltered.
LFloat CapAttrChange(LFloat change, const CAttribute& source, const SkillContext& context) {
    constexpr int NoCap = 0;
    constexpr int FixedCap = -1;
    const int capAttrCode = context.PartInfo->ResultSelector5;
    if (capAttrCode == NoCap) return change;
    return LMath::Min(change,
                      capAttrCode == FixedCap ? context.Value5() : source.GetAttr(capAttrCode) * context.Value5());
}

/// Visits the giver's buffs of a kind and then the receiver's, each with the side that its holder is on.
template <class RangeBuff, class Visit>
void ForEachRangeBuff(CAttribute& giver, CAttribute& receiver, Visit visit) {
    // A fighter that is both giver and receiver has its list visited twice, once for each side.
    // That is why the visitor is told the side and has to check it.
    for (const RangeSide side : {RangeSide::Giver, RangeSide::Receiver}) {
        for (const auto& buff : (side == RangeSide::Giver ? giver : receiver).BuffList) {
            if (auto* rangeBuff = buff->As<RangeBuff>()) visit(*rangeBuff, side);
        }
    }
}

/// The amount of which the part's second value adds a share to an armour.
LFloat ArmorShareBase(const CAttribute& source, const CAttribute& target, const SkillPartInfo& part, LFloat customVal) {
    // The second selector says where the amount comes from, and the first is the attribute code to
    // read there.
    enum class Base { SourceAttr = 0, TargetAttr = 1, CustomVal = 2 };
    const auto base = static_cast<Base>(part.ResultSelector2);
    const int attrCode = part.ResultSelector;

    // Tested before the attribute code, because a custom value needs none and would otherwise be
    // lost when the code is 0.
    if (base == Base::CustomVal) return customVal;
    if (attrCode == 0) return 0;
    if (base == Base::SourceAttr) return source.GetAttr(attrCode);
    if (base == Base::TargetAttr) return target.GetAttr(attrCode);
    DebugService::LogError("计算护甲吸收，属性来源配置错误");
    return 0;
}

/// Dividing first drops all below a tenth of a point, and recorded fights rely on it.
LFloat ShieldArmorBonus(LFloat amount, const CAttribute& source) { return amount / 100 * source.ShieldArmorIncrease; }

}  // namespace

LFloat SkillSystem::CalHeal(CAttribute& source, CAttribute& target, const SkillContext& context) {
    return FinishHeal(context.FlatValue() + context.Value2() * source.Atk, source, target);
}

// The flat value is added after the share is taken, so the share does not scale it. Crit and
// bonuses then apply to the sum.
LFloat SkillSystem::CalHealPer(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal) {
    const LFloat base = HealShareBase(target, *context.PartInfo, customVal);
    return FinishHeal(base * context.Value2() + context.FlatValue(), source, target);
}

AttrChange SkillSystem::CalChangeAttr(CAttribute& source, CAttribute& target, const SkillContext& context) const {
    const SkillPartInfo& part = *context.PartInfo;
    // Any number but 0 means the caster here, whereas in CalArmor 0 means the caster.
    const bool scalesWithSource = part.ResultSelector2 != 0;
    const int scaleAttrCode = part.ResultSelector3;
    const int multipleType = part.ResultSelector4;
    const int multipleParam = part.ResultSelector6;

    LFloat value = context.FlatValue();
    if (scaleAttrCode != 0) value += (scalesWithSource ? source : target).GetAttr(scaleAttrCode) * context.Value2();
    // The multiple scales the flat value too. With a flat 10, an attribute of 200 and a second
    // value of 0.1 the amount is 30. A multiple of 7 with divisor 2 counts as 3, which makes 90.
    value *=
        LimitMultiple(GetMultiple(multipleType, multipleParam, source, target), context.Value3(), context.Value4());

    AttrChange change = CheckAttrRange(source, target, value, part.SkillFlag);
    // Capped last, so range buffs cannot carry the change past its limit. The duration rate they
    // give is not capped.
    change.Value = CapAttrChange(change.Value, source, context);
    return change;
}

// Returns the bare count, which may be 0. LimitMultiple divides, caps and raises it afterwards.
// Heroes are counted for the caster's player, whoever the target is.
int SkillSystem::GetMultiple(int type, int param, const CAttribute& source, const CAttribute& target) const {
    const HeroSystem& heroes = *World->HeroSystem;
    const int playerId = source.Entity->PlayerId;
    const int sourceId = source.Entity->EntityId;

    switch (static_cast<Multiple>(type)) {
        case Multiple::SourceAttr: return source.GetAttr(param).ToInt();
        case Multiple::TargetAttr: return target.GetAttr(param).ToInt();
        case Multiple::TargetDebuffs: return target.GetDebuffCount();
        case Multiple::TargetDots: return target.GetDotCount(DotType::Undefined);
        case Multiple::TargetPoisons: return target.GetDotCount(DotType::Poison);
        case Multiple::TargetBleeds: return target.GetDotCount(DotType::Bleed);
        case Multiple::TargetBurns: return target.GetDotCount(DotType::Burn);
        case Multiple::OtherHeroes: return heroes.GetHeroCount(playerId) - 1;
        case Multiple::Heroes: return heroes.GetHeroCount(playerId);
        case Multiple::TargetCounting: return target.GetBuffCounting(param, sourceId);
        case Multiple::SourceCounting: return source.GetBuffCounting(param, sourceId);
        case Multiple::SourceEnergy: return source.GetEnergy(param).ToInt();
    }
    // Reached only by numbers the switch does not name, so 100 is already taken by the hero count.
    // Both ends are excluded: 103 asks for hero type 3, while 200 falls through to HpMultiple and
    // counts 1.
    if (type > HeroTypeBase && type < HeroTypeBase + HeroRangeSize) {
        return heroes.GetHeroCountByType(playerId, static_cast<HeroType>(type - HeroTypeBase));
    }
    if (type > HeroGenderBase && type < HeroGenderBase + HeroRangeSize) {
        return heroes.GetHeroCountByGender(playerId, static_cast<HeroGender>(type - HeroGenderBase));
    }
    return HpMultiple(type, source, target);
}

// The order matters: 17 with divisor 5 becomes 3, and a cap of 2 then makes it 2. Capping first
// would give 0 after the division, which the last step would raise to 1.
int SkillSystem::LimitMultiple(int multiple, LFloat divisor, LFloat cap) {
    if (divisor >= 1) multiple = SafeDiv(multiple, divisor.ToInt());
    if (cap != 0 && cap != -1 && multiple > cap) multiple = cap.ToInt();
    // A count of 0 still applies the change once, so a bonus per debuff gives its single amount to
    // a target that has none.
    return std::max(multiple, 1);
}

AttrChange SkillSystem::CheckAttrRange(CAttribute& source, CAttribute& target, LFloat val,
                                       std::span<const int> skillFlag) {
    AttrChange change{.Value = val};
    ForEachRangeBuff<ChangeAttrRangeBuff>(source, target, [&](ChangeAttrRangeBuff& buff, RangeSide side) {
        if (!buff.ActsOn(side) || !buff.CheckSkillFlag(skillFlag)) return;
        // Each buff is given the original value, not the running sum, so buffs do not compound. If
        // two of them each add a tenth to 200, the result is 240, not 242.
        const auto adjustment = buff.ChangeResult(val);
        change.Value += adjustment.Extra;
        change.DurationRate += adjustment.DurationRate;
    });
    return change;
}

LFloat SkillSystem::CheckDotTimeRange(CAttribute& source, CAttribute& target, LFloat val, DotType dotType) {
    LFloat time = val;
    ForEachRangeBuff<DotRangeBuff>(source, target, [&](DotRangeBuff& buff, RangeSide side) {
        // Also worked out from the original time, so the order of the buffs does not change the
        // total.
        if (buff.ActsOn(side, dotType)) time += buff.ChangeTimeResult(val);
    });
    return time;
}

LFloat SkillSystem::CheckDotDamageRange(CAttribute& source, CAttribute& target, LFloat val, DotType dotType) {
    // Starts at zero and leaves out the value itself, so a caller has to add the two.
    LFloat extra;
    ForEachRangeBuff<DotRangeBuff>(source, target, [&](DotRangeBuff& buff, RangeSide side) {
        if (buff.ActsOn(side, dotType)) extra += buff.ChangeDamageResult(val);
    });
    return extra;
}

ArmorAmount SkillSystem::CalArmor(CAttribute& source, CAttribute& target, const SkillContext& context,
                                  LFloat customVal) {
    const SkillPartInfo& part = *context.PartInfo;
    const LFloat base = context.Value1() + ArmorShareBase(source, target, part, customVal) * context.Value2();

    // Both sides may draw, the giver first.
    ArmorAmount armor{.Value = base + ShieldArmorBonus(base, source)};
    armor.Value += source.CheckArmorRange(base, /*isTarget=*/false);
    armor.Value += target.CheckArmorRange(base, /*isTarget=*/true);

    // A share of 0 leaves the limit at 0, which stands for none. The limit is only reported beside
    // the amount, which is not cut here.
    if (const LFloat limitShare = context.Value3(); limitShare != 0) {
        // Any second selector but 0 reads the target's attribute, and that includes armour based
        // on the custom value.
        const bool scalesWithSource = part.ResultSelector2 == 0;
        armor.Limit = limitShare * (scalesWithSource ? source : target).GetAttr(part.ResultSelector);
    }

    // Ended only now, because the range checks above still need these buffs.
    source.CheckBuffEnd(DurationType::CalArmorOver);
    target.CheckBuffEnd(DurationType::CalArmorOver);
    return armor;
}

ShieldStrength SkillSystem::CalShieldHp(CAttribute& source, const SkillContext& context) {
    const int firstAttrCode = context.PartInfo->ResultSelector;
    const int secondAttrCode = context.PartInfo->ResultSelector2;

    // Both attributes belong to the caster, and a code of 0 leaves its term out. The bonuses below
    // are taken from the finished base.
    LFloat base = context.FlatValue();
    if (firstAttrCode != 0) base += source.GetAttr(firstAttrCode) * context.Value2();
    if (secondAttrCode != 0) base += source.GetAttr(secondAttrCode) * context.Value3();

    // Initialisers in braces run from left to right, so the range check comes before the one for
    // ignored hits, and both come before the buffs end.
    const ShieldStrength shield{.Hp = base + source.CheckShieldRange(base) + ShieldArmorBonus(base, source),
                                .IgnoreDamageCount = source.CheckShieldIgnoreDamage()};
    source.CheckBuffEnd(DurationType::CalShieldOver);
    return shield;
}

// Only works out the chance and draws no number.
LFloat SkillSystem::CalControlProbability(const CAttribute& source, const CAttribute& target,
                                          const SkillContext& context) {
    return context.Value1() *
           PercentFactor(source.MakeControlIncreaseProbability - target.TakeControlDecreaseProbability);
}

int SkillSystem::CalControlTime(const CAttribute& source, const CAttribute& target, const SkillContext& context) {
    // A control that ends by some other event has no time to scale, so it returns before the
    // factors are read.
    if (context.PartInfo->ResultDurationType != DurationType::Time) return std::numeric_limits<int>::max();
    // The target's decrease is subtracted from the caster's factor, not multiplied with it. A
    // decrease of 50 takes 0.5 off the factor, which for a duration of 2000 is 1000 ms less,
    // whatever the caster's increase.
    const LFloat factor = PercentFactor(source.MakeControlTimeIncrease) - target.TakeControlTimeDecrease / 100;
    return (factor * context.Duration()).ToInt();
}

}  // namespace tavro
