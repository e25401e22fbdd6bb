#pragma once

#include <vector>

#include "fight/combat/skill_event.h"
#include "math/lvector2.h"

namespace tavro {

class IRandomService;

/// Replaces `targets` with the entities that the part's picker chooses for this owner.
void StartPick(BaseEntity& owner, const SkillPartInfo& part, EventTargets eventTargets,
               std::vector<BaseEntity*>& targets);

/// Draws up to `count` of the targets without replacement and keeps those, in the order drawn.
void KeepRandom(std::vector<BaseEntity*>& targets, LFloat count, IRandomService& random);

/// Where bullets and effects appear on an entity: the centre of its first box, or else its position.
LVector2 BodyCenter(const BaseEntity& entity);

}  // namespace tavro
