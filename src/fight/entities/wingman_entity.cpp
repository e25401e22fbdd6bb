/*
 * Keeps a wingman near its player's ship and gives it the skill of its level. Starting binds the
 * player and finds the configuration first, because attributes, skills and the starting place are
 * derived from them. Each update then follows the ship, or destroys the wingman once its player is
 * missing or dead.
 */
#include "fight/entities/wingman_entity.h"

#include <algorithm>

#include "core/error.h"
#include "core/lists.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void WingmanEntity::DoAwake() {
    EntityType = EntityType::Wingman;
    HasView = true;
}

void WingmanEntity::DoStart() {
    BindPlayer();
    ConfigInfo = FindBy(FightConfig->WingmanConfigList, &WingmanConfigInfo::Id, WingmanTypeId);
    if (!ConfigInfo) throw DataError("WingmanConfigList has no wingman {0}", WingmanTypeId);
    PrefabName = std::to_string(ConfigInfo->Id);

    RegisterFighterComponents();
    InitAttribute();
    BaseEntity::DoStart();

    // Skills of all levels are learnt up front, so that levelling up only has to switch between
    // them.
    for (int32_t level = 1; level <= MAX_LEVEL; ++level) Skiller.AddSkill(SkillOfLevel(level), 1);
    ApplyLevelSkills();
    Transform.Pos = GetTargetPos();
}

void WingmanEntity::InitAttribute() {
    Attribute.InitByEnemyAttribute(World->GameConfigService->GetEnemyAttribute(ConfigInfo->AttributeId),
                                   *World->LevelSystem->Difficulty, /*isBoss=*/false, /*hpIsCount=*/false);
}

void WingmanEntity::DoUpdate(LFloat deltaTime) {
    if (IsPlayerGone()) return DoDestroy();
    BaseEntity::DoUpdate(deltaTime);
    HandlePos(deltaTime);
}

LVector2 WingmanEntity::GetTargetPos() const {
    // Lets DoStart finish without a player; the next DoUpdate then destroys the wingman.
    if (!BelongPlayer) return LVector2::zero;
    // Not mirrored for a player at the top of the field.
    LVector2 station = Ship().Transform.Pos + (IsFront ? FightConfig->WingmanPosFront : FightConfig->WingmanPosBack);
    station.y += FightConfig->PlayerPosSkew;
    return station;
}

void WingmanEntity::HandlePos(LFloat deltaTime) {
    const LFloat speed = FightConfig->HeroSpeed * 12 / 10;  // A fifth faster than the ship, so that it keeps up.
    StepToward(Transform.Pos, GetTargetPos(), speed * deltaTime);
}

void WingmanEntity::LevelUp() {
    if (Level >= MAX_LEVEL) return;
    // The old skill is switched off before Level changes, since both calls derive the skill from
    // Level.
    Skiller.DisableSkill(SkillOfLevel(Level));
    ++Level;
    Skiller.EnableSkill(SkillOfLevel(Level));
}

void WingmanEntity::ApplyLevelSkills() {
    for (int32_t level = 1; level <= MAX_LEVEL; ++level) Skiller.DisableSkill(SkillOfLevel(level));
    Skiller.EnableSkill(SkillOfLevel(Level));
}

// Levels use consecutive ids: a SkillId of 500 gives 502 at level 3. A negative result becomes 0.
int32_t WingmanEntity::SkillOfLevel(int32_t level) const { return std::max(ConfigInfo->SkillId + level - 1, 0); }

}  // namespace tavro
