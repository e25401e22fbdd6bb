/*
 * Turns a skill part and its targets into a result entity, applies it at once, and leaves repeats
 * and endings to the per-frame update.
 */
#include "fight/combat/skill_system.h"

#include "fight/combat/skill_result_entity.h"
#include "fight/framework/services.h"
#include "fight/systems/entity_lists.h"

namespace tavro {

// Walks a copy of the list, so results created or ended by an update do not disturb the loop. One
// created here gets its first update in the next round.
void SkillSystem::DoUpdate(LFloat deltaTime) {
    for (SkillResultEntity* result : SkillResultEntities()) result->DoUpdate(deltaTime);
}

const FightConfig& SkillSystem::FightConfig() const { return GameConfigService->GetFightConfig(); }

ScratchList<SkillResultEntity*> SkillSystem::SkillResultEntities() const {
    return AllEntities<SkillResultEntity>(*GameStateService);
}

void SkillSystem::CreateSkillResult(std::span<BaseEntity* const> targetList, const SkillContext& context,
                                    BaseEntity& belongEntity, LFloat customVal,
                                    std::span<const LVector2> effectPosList) {
    if (targetList.empty()) return;

    // Even an instant result is an entity: it takes an id and counts in the state hash until its first update.
    SkillResultEntity& result = GameStateService->CreateSkillResult();
    result.TargetIdList.reserve(targetList.size());
    // Only ids are kept, since a target may be gone by the time of a repeat. The pointers given
    // must not be null.
    for (const BaseEntity* target : targetList) result.TargetIdList.push_back(target->EntityId);
    result.Context = context;
    result.BelongEntity = &belongEntity;
    result.CustomVal = customVal;
    // DoStart reads the kind of result from Context, and TakeResult needs the caster, so both are
    // filled in first.
    result.DoStart();
    result.TakeResult(/*firstResult=*/true, effectPosList);
}

}  // namespace tavro
