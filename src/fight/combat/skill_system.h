#pragma once

#include <span>

#include "fight/combat/skill_context.h"
#include "fight/framework/base_system.h"
#include "fight/framework/snapshot.h"
#include "math/lvector2.h"

namespace tavro {

class BaseEntity;
class CAttribute;
class SkillResultEntity;
struct FightConfig;

struct DamageRoll {
    LFloat Damage{};
    DamageType Type = DamageType::Normal;
};

struct AttrChange {
    LFloat Value{};
    LFloat DurationRate{};  ///< 0.5 makes the change last half as long again.
};

struct ArmorAmount {
    LFloat Value{};
    LFloat Limit{};  ///< Of the whole pool; 0 for none.
};

struct ShieldStrength {
    LFloat Hp{};
    int IgnoreDamageCount = 0;  ///< Hits that the shield ignores whole.
};

/// Makes and ticks the skill results, and holds every combat formula.
///
/// The formulas are not pure: they draw from the fight's generator, and they end the buffs that last until such a
/// formula has run. The order of their steps, truncations and draws is part of every replay.
class SkillSystem final : public BaseSystem {
public:
    // In percent: the limits of the crit and parry damage rates, and of each damage ratio.
    static constexpr LFloat CritRateRangeMin = 50;
    static constexpr LFloat CritRateRangeMax = 300;
    static constexpr LFloat DamageRatioMin = -75;
    static constexpr LFloat DamageRatioMax = 900;

    std::string_view ClassName() const override { return "SkillSystem"; }
    void DoUpdate(LFloat deltaTime) override;

    const tavro::FightConfig& FightConfig() const;
    /// A copy of the list of live results.
    ScratchList<SkillResultEntity*> SkillResultEntities() const;

    /// Applies the part's result to the targets at once. `effectPosList` is empty or has a position for each target.
    void CreateSkillResult(std::span<BaseEntity* const> targetList, const SkillContext& context,
                           BaseEntity& belongEntity, LFloat customVal, std::span<const LVector2> effectPosList = {});

    // Damage: skill_system_damage.cpp. No damage is less than 1.

    /// Attack against defence, then parry, crit, the ratios and the spread.
    DamageRoll CalDamage(CAttribute& source, CAttribute& target, const SkillContext& context, bool isDot);
    /// A share of hit points or of another amount, then the ratios and the spread.
    LFloat CalDamagePer(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal);
    /// The same share with no ratios and no spread.
    LFloat CalDamageDirect(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal);
    /// A share of a shield's hit points; the target is the shield's owner.
    LFloat CalDamagePerToShield(CAttribute& source, CAttribute& target, LFloat maxHp, LFloat curHp,
                                const SkillContext& context);
    /// One tick of one stack of a dot that scales with an attribute.
    LFloat CalDamageDotPer(CAttribute& source, CAttribute& target, const SkillContext& context);
    /// Applies each pair of make-damage and take-damage attributes that concerns this hit.
    LFloat CalDamageRange(LFloat damage, const CAttribute& source, const CAttribute& target,
                          const SkillContext& context, bool isDot) const;
    /// Applies the pair that concerns hits on shields.
    static LFloat CalShieldDamageRange(LFloat damage, const CAttribute& source, const CAttribute& shieldOwner);

    // Everything else: skill_system_support.cpp

    static LFloat CalHeal(CAttribute& source, CAttribute& target, const SkillContext& context);
    static LFloat CalHealPer(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal);

    AttrChange CalChangeAttr(CAttribute& source, CAttribute& target, const SkillContext& context) const;
    /// The count that `type` selects, such as the heroes in the team or the target's debuffs.
    int GetMultiple(int type, int param, const CAttribute& source, const CAttribute& target) const;
    /// A multiple divided by `divisor` (if at least 1), capped (unless the cap is 0 or -1), and at least 1.
    static int LimitMultiple(int multiple, LFloat divisor, LFloat cap);

    /// These two give the amount as the range buffs of both sides leave it.
    static AttrChange CheckAttrRange(CAttribute& source, CAttribute& target, LFloat val,
                                     std::span<const int> skillFlag);
    static LFloat CheckDotTimeRange(CAttribute& source, CAttribute& target, LFloat val, DotType dotType);
    /// This one gives only what they add.
    static LFloat CheckDotDamageRange(CAttribute& source, CAttribute& target, LFloat val, DotType dotType);

    static ArmorAmount CalArmor(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal);
    static ShieldStrength CalShieldHp(CAttribute& source, const SkillContext& context);

    /// In percent.
    static LFloat CalControlProbability(const CAttribute& source, const CAttribute& target,
                                        const SkillContext& context);
    /// In milliseconds; the largest int for a control that does not end by time.
    static int CalControlTime(const CAttribute& source, const CAttribute& target, const SkillContext& context);

private:
    void ApplyParry(DamageRoll& hit, const CAttribute& source, const CAttribute& target);
    void ApplyCrit(DamageRoll& hit, const CAttribute& source, const CAttribute& target, DamageSeries series);
    LFloat ApplySpread(LFloat damage);
};

}  // namespace tavro
