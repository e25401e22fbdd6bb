// Who is hostile or friendly to an entity.
#include <algorithm>

#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services/game_state_service.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

void AddEnemies(ScratchList<BaseEntity*>& list, const WorldSystem& world, bool excludeSkillBall) {
    for (EnemyEntity* enemy : world.GameStateService->GetEntities<EnemyEntity>()) {
        // The flag drops contested props as well as skill balls, since `IsPickUpEnemy` covers
        // both.
        if (!excludeSkillBall || !enemy->IsPickUpEnemy()) list.push_back(enemy);
    }
}

void AddAssistSkillers(ScratchList<BaseEntity*>& list, const WorldSystem& world, EntityTeam team) {
    list.Append(world.HeroSystem->GetAssistSkillerByTeam(team));
}

bool IsAOrB(EntityTeam team) { return team == EntityTeam::A || team == EntityTeam::B; }

}  // namespace

bool BaseEntity::IsHeroTeamEntity() const {
    return EntityType == EntityType::Hero || EntityType == EntityType::AssistSkiller ||
           EntityType == EntityType::Dragon || EntityType == EntityType::Wingman;
}

bool BaseEntity::IsPickUpEnemy() const {
    // Must come before the cast below, which is unchecked and only valid for an `EnemyEntity`.
    if (EntityType != EntityType::Enemy) return false;
    const EnemyType type = static_cast<const EnemyEntity&>(*this).Info->EnemyType;
    return type == EnemyType::SkillBall || type == EnemyType::PvpProp;
}

bool BaseEntity::CheckEnemyInRange() const {
    // Anything outside the hero team gets false, an enemy included, and so does everyone while the
    // level is waiting.
    if (!IsHeroTeamEntity() || World->LevelSystem->IsLevelWaiting()) return false;

    const auto canBeFought = [this](const BaseEntity* other) {
        // Any difference in team counts, so an entity of no team can be fought by either side.
        return other->EntityTeam != EntityTeam && !other->IsBeIgnored();
    };
    const IGameStateService& store = *World->GameStateService;
    if (std::ranges::any_of(store.GetEntities<EnemyEntity>(), canBeFought)) return true;

    // Heroes are only scanned in PvP; in the other modes a hero of another team does not make this
    // true.
    const bool isPvp = World->LevelSystem->Info->LevelSpecialMode == LevelSpecialMode::Pvp;
    return isPvp && std::ranges::any_of(store.GetEntities<HeroEntity>(), canBeFought);
}

ScratchList<BaseEntity*> BaseEntity::GetAllHostileEntity(bool allSkiller, bool excludeSkillBall) const {
    ScratchList<BaseEntity*> hostiles;
    if (IsHeroTeamEntity()) {
        AddEnemies(hostiles, *World, excludeSkillBall);
        // The flag asks for the other side's heroes; `GetAllFriendlyEntity` passes false with the
        // same team.
        hostiles.Append(World->HeroSystem->GetHeroesByTeam(EntityTeam, true));
    } else if (EntityType == EntityType::Enemy) {
        // An enemy gets the heroes of both teams, as no team is compared. `excludeSkillBall` has
        // no effect on this branch.
        hostiles.Append(World->GameStateService->GetEntities<HeroEntity>());
    }

    // `GetHostileTeam` answers A for everything but A, so without the test an entity of no team
    // would be given A's casters. This stands outside the branches: a player ship of team B gets
    // A's casters and nothing else.
    if (allSkiller && IsAOrB(EntityTeam)) AddAssistSkillers(hostiles, *World, GetHostileTeam());
    return hostiles;
}

ScratchList<BaseEntity*> BaseEntity::GetAllFriendlyEntity(bool allSkiller, bool excludeSkillBall) const {
    ScratchList<BaseEntity*> friends;
    if (IsHeroTeamEntity()) {
        friends.Append(World->HeroSystem->GetHeroesByTeam(EntityTeam, false));
        // Here `allSkiller` only matters to the hero team, unlike in `GetAllHostileEntity`. An
        // enemy's friends are enemies alone, and a player ship gets an empty list.
        if (allSkiller && IsAOrB(EntityTeam)) AddAssistSkillers(friends, *World, EntityTeam);
    } else if (EntityType == EntityType::Enemy) {
        AddEnemies(friends, *World, excludeSkillBall);
    }
    return friends;
}

}  // namespace tavro
