/*
 * Announces one part's damage as trigger events: on giver and target beforehand, and on the giver
 * again afterwards. Each step offers the same damage under several keys, such as skill type and
 * damage series, so a listening part can match on whichever it needs. Nothing is kept between
 * calls, and listeners react in the order of the TriggerSkill calls.
 */
#include "fight/combat/damage_events.h"

#include "fight/combat/skill_event.h"
#include "fight/entities/components/c_skiller.h"

namespace tavro {

// A damage type without a case of its own gets the Dot style, so a new type shows as a dot until
// it is added here.
EmitNumberStyle DamageNumberStyle(DamageType damageType, SkillType skillType) {
    const bool isGeneral = skillType == SkillType::General;
    switch (damageType) {
        case DamageType::Normal: return isGeneral ? EmitNumberStyle::NormalS : EmitNumberStyle::Normal;
        case DamageType::Crit: return isGeneral ? EmitNumberStyle::CritS : EmitNumberStyle::Crit;
        case DamageType::Parry: return isGeneral ? EmitNumberStyle::ParryS : EmitNumberStyle::Parry;
        default: return EmitNumberStyle::Dot;
    }
}

using enum SkillTriggerType;

void DamageEvents::BeforeGiving(CSkiller* giver, int targetId) const {
    if (!giver || IsSilent()) return;
    const std::span<const int> flags = m_Part.SkillFlag;

    giver->TriggerSkill(
        {.Type = GiveDamageBySkillType, .Targets = targetId, .Selector = SkillTypeCode(), .Flags = flags});
    giver->TriggerSkill({.Type = GiveDamageThisSkill, .Targets = targetId, .Selector = m_Skill.SkillId});
    // Only a dot raises this extra event, keyed by the part's ResultSelector. The series event
    // below then reports DamageSeries::Dot, whatever series the row names.
    if (m_IsDot) {
        const int dotType = m_Part.ResultSelector;
        giver->TriggerSkill({.Type = GiveDot, .Targets = targetId, .Selector = dotType});
    }
    giver->TriggerSkill(
        {.Type = GiveDamageByDamageSeries, .Targets = targetId, .Selector = SeriesCode(), .Flags = flags});
}

void DamageEvents::BeforeTaking(CSkiller* target, int giverId) const {
    if (!target || IsSilent()) return;
    const std::span<const int> flags = m_Part.SkillFlag;

    // Targets names the other side of the damage: here the giver, so a part that reacts to being
    // hurt is handed whoever dealt it.
    target->TriggerSkill(
        {.Type = TakeDamageBySkillType, .Targets = giverId, .Selector = SkillTypeCode(), .Flags = flags});
    target->TriggerSkill(
        {.Type = TakeDamageByDamageSeries, .Targets = giverId, .Selector = SeriesCode(), .Flags = flags});
}

void DamageEvents::AfterGiving(CSkiller* giver, int targetId, LFloat damage, DamageType damageType) const {
    if (!giver || IsSilent()) return;
    const int amount = damage.ToInt();
    const int typeCode = ToInt(damageType);

    giver->TriggerSkill({.Type = AfterGiveDamageByDamageType,
                         .Targets = targetId,
                         .Selector = typeCode,
                         .CustomVal = amount,
                         .Flags = m_Part.SkillFlag});
    // Two codes share one selector here: skill type code 2 with damage type code 1 gives 2 + 100 *
    // 1 = 102. The pairs stay distinct only while skill type codes lie between 0 and 99.
    giver->TriggerSkill({.Type = AfterGiveDamageBySkillType,
                         .Targets = targetId,
                         .Selector = SkillTypeCode() + DamageTypeStep * typeCode,
                         .CustomVal = amount});
    // Here the damage type travels by itself in Selector2, since Selector is taken up by the skill
    // id.
    giver->TriggerSkill({.Type = AfterGiveDamageThisSkill,
                         .Targets = targetId,
                         .Selector = m_Skill.SkillId,
                         .Selector2 = typeCode,
                         .CustomVal = amount});
    giver->TriggerSkill({.Type = AfterGiveDamageByDamageSeries,
                         .Targets = targetId,
                         .Selector = SeriesCode(),
                         .Selector2 = typeCode,
                         .CustomVal = amount,
                         .Flags = m_Part.SkillFlag});
}

}  // namespace tavro
