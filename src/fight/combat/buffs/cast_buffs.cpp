/*
 * Carries out a preparation that announces its start and triggers a chosen part when it ends, a
 * filter for repeated casts, and a lock that ends with its target.
 */
#include "fight/combat/buffs/cast_buffs.h"

#include "fight/combat/skill_event.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/framework/base_entity.h"

namespace tavro {

void SkillPrepareBuff::OnBuffAdd() {
    RaiseEvent(Giver(), {.Type = SkillTriggerType::SkillPrepareStart, .Selector = CheckType()});
}

void SkillPrepareBuff::OnBuffRemove() {
    CSkiller* skiller = Giver().GetSkiller();
    if (!skiller) return;

    // Read before SkillPrepareEnd is triggered, so nothing that trigger sets off can change which
    // part follows.
    const int preparedPartId = BelongPartInfo->ResultSelector2;
    skiller->TriggerSkill({.Type = SkillTriggerType::SkillPrepareEnd, .Selector = CheckType()});
    skiller->TriggerSingleSkill(BelongSkillInfo->SkillId, {.Type = SkillTriggerType::Part, .Selector = preparedPartId});
}

bool MultiCastBuff::CheckType(SkillType skillType) const {
    // Undefined matches every skill type. A wanted type other than General, Ultra or Auto matches
    // none, not even itself.
    const auto wanted = static_cast<SkillType>(BelongPartInfo->ResultSelector);
    const bool canBeNamed = wanted == SkillType::General || wanted == SkillType::Ultra || wanted == SkillType::Auto;
    return wanted == SkillType::Undefined || (canBeNamed && wanted == skillType);
}

void LockTargetBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (Target->Entity->IsDead || Target->Entity->IsDestroyed) BuffEnd();
}

}  // namespace tavro
