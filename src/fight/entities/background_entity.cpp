/*
 * Scrolls a background tile and wraps it: an update first puts back a tile that has reached its
 * line, then applies the new movement.
 */
#include "fight/entities/background_entity.h"

#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void BackgroundEntity::DoAwake() {
    EntityType = EntityType::Background;
    HasView = true;
}

void BackgroundEntity::DoUpdate(LFloat deltaTime) {
    LFloat& y = Transform.Pos.y;
    // The sign of the ratio gives the direction, and so the side from which the line is crossed.
    const bool hasPassedTheLine = MoveSpeedRatio >= 0 ? y <= ResetTarget : y >= ResetTarget;
    // Carries the overshoot along, so the tiles keep their spacing: with a target of -20 and a
    // reset position of 40, -21 becomes 39.
    if (hasPassedTheLine) y = ResetPosition + (y - ResetTarget);
    y -= World->LevelSystem->GetMapRollSpeed() * MoveSpeedRatio * deltaTime;
}

void BackgroundEntity::DoDestroy() {
    // A repeated call does not run the base teardown again.
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

void BackgroundEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("EntityType", EntityType);
    fields.Add("Transform", Transform);
    fields.Add("MoveSpeedRatio", MoveSpeedRatio);
    fields.Add("ResetPosition", ResetPosition);
    fields.Add("ResetTarget", ResetTarget);
}

}  // namespace tavro
