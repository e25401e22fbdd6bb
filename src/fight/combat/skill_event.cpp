/*
 * Hands an event to the skills of one entity, or of each entity listed as hostile to it; an entity
 * without a skiller is passed over.
 */
#include "fight/combat/skill_event.h"

#include "fight/entities/components/c_skiller.h"
#include "fight/framework/base_entity.h"

namespace tavro {

void RaiseEvent(BaseEntity& entity, const SkillEvent& event) {
    if (CSkiller* skiller = entity.GetSkiller()) skiller->TriggerSkill(event);
}

void RaiseEventOnHostiles(BaseEntity& entity, const SkillEvent& event) {
    for (BaseEntity* hostile : entity.GetAllHostileEntity(/*allSkiller=*/true, /*excludeSkillBall=*/false)) {
        RaiseEvent(*hostile, event);
    }
}

}  // namespace tavro
