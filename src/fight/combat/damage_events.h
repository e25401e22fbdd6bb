#pragma once

#include "fight/combat/skill_context.h"
#include "fight/framework/records/enums/fight_enums.h"

namespace tavro {

class CSkiller;

/// General skills have number styles of their own, except for their dots.
EmitNumberStyle DamageNumberStyle(DamageType damageType, SkillType skillType);

/// The events around one part's damage, which results and dots both raise. A null skiller is skipped.
class DamageEvents {
public:
    static DamageEvents OfHit(const SkillContext& context) { return {context, false}; }
    static DamageEvents OfDot(const SkillContext& context) { return {context, true}; }

    void BeforeGiving(CSkiller* giver, int targetId) const;
    void BeforeTaking(CSkiller* target, int giverId) const;
    /// `damage` is what was asked for, before armour and guards.
    void AfterGiving(CSkiller* giver, int targetId, LFloat damage, DamageType damageType) const;

private:
    DamageEvents(const SkillContext& context, bool isDot)
        : m_Skill(*context.Info), m_Part(*context.PartInfo), m_IsDot(isDot) {}

    /// Dots are announced even when their part says IgnoreTrigger.
    bool IsSilent() const { return m_Part.IgnoreTrigger && !m_IsDot; }
    int SkillTypeCode() const { return ToInt(m_Skill.SkillType); }
    int SeriesCode() const { return ToInt(m_IsDot ? DamageSeries::Dot : m_Part.DamageSeries); }

    const SkillInfo& m_Skill;
    const SkillPartInfo& m_Part;
    bool m_IsDot;
};

}  // namespace tavro
