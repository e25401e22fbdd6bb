/*
 * Both answers come from the owner alone, so `BelongEntity` must be set before either is asked;
 * the mirror lookup runs only for hero-team owners.
 */
#include "fight/entities/bullets/bullet_origin.h"

#include "fight/framework/base_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

bool BulletOrigin::IsOwnerMirrored() const {
    return BelongEntity->IsHeroTeamEntity() &&
           BelongEntity->World->HeroSystem->GetReverseAttack(BelongEntity->PlayerId);
}

bool BulletOrigin::EnemySide() const { return BelongEntity->EntityType == EntityType::Enemy; }

}  // namespace tavro
