// Those who fight beside a player's heroes: the assist-skill caster, the dragon and the two wingmen.

#include <utility>

#include "core/checked.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/wingman_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

/// Null when the id is not that of a live wingman.
WingmanEntity* FindWingman(const IGameStateService& store, int entityId) {
    // The lookup covers entities of every kind, so the type has to be checked before the cast.
    BaseEntity* entity = store.GetEntity(entityId);
    return entity && entity->EntityType == EntityType::Wingman ? static_cast<WingmanEntity*>(entity) : nullptr;
}

}  // namespace

void HeroSystem::AddAssistSkillPointByTeam(EntityTeam team, LFloat val) {
    for (AssistSkillerEntity* caster : GetAssistSkillerByTeam(team)) caster->AddPoint(val);
}

void HeroSystem::AddAssistSkillPointByPlayer(int playerId, LFloat val) {
    if (AssistSkillerEntity* caster = GetAssistSkillerByPlayer(playerId)) caster->AddPoint(val);
}

void HeroSystem::SetDragonPos(LVector2 pos, LFloat speed) {
    // Walks the store's own list without a copy, so `SetFixedPos` must not make or destroy a
    // dragon.
    for (DragonEntity* dragon : GameStateService->GetEntities<DragonEntity>()) dragon->SetFixedPos(pos, speed);
}

void HeroSystem::ActiveDragon(int playerId, LFloat duration) {
    GamePlayer* player = GetPlayer(playerId);
    // A player has one dragon at a time: while it is there, another call neither replaces it nor
    // prolongs its stay.
    if (!player || player->Dragon) return;
    if (DragonEntity* dragon = player->CreateDragon()) dragon->WingmanModeInit(duration);
}

// Makes one draw for each configured type, the last included: four rows draw from 0 to 3, 1 to 3,
// 2 to 3 and 3 to 3. With fewer than two rows nothing is drawn and the available types stay as
// they were.
void HeroSystem::DrawWingmanTypes() {
    std::vector<int> types;
    for (const WingmanConfigInfo& row : GameConfigService->GetFightConfig().WingmanConfigList) types.push_back(row.Id);
    if (types.size() < 2) return;

    // The whole list is shuffled, even in a level without wingmen: every later draw depends on these.
    for (int index = 0; index < Count(types); ++index) {
        const int other = RandomService->Range(index, Count(types));
        std::swap(types[index], types[other]);
    }
    AvailableWingmanTypes = {types[0], types[1]};
}

void HeroSystem::AddWingman(int playerId, int typeId) {
    GamePlayer* player = GetPlayer(playerId);
    if (typeId <= 0 || !player) return;

    // A type already held keeps its place. A new one goes to the front if that is free, else to
    // the back, replacing what was there: with 3 in front and 5 at the back, adding 7 gives 3 and
    // 7.
    const bool isFront = typeId == player->FrontWingmanTypeId ||
                         (typeId != player->BackWingmanTypeId && player->FrontWingmanTypeId == 0);
    (isFront ? player->FrontWingmanTypeId : player->BackWingmanTypeId) = typeId;
    // A reference, so that the assignment at the end stores the new entity's id in the right
    // place.
    int& wingmanId = isFront ? player->FrontWingmanId : player->BackWingmanId;

    // The same type gains a level, or nothing at the highest. If the recorded wingman is no longer
    // live, a new one starts at level 1 even for the same type.
    if (WingmanEntity* wingman = FindWingman(*GameStateService, wingmanId)) {
        if (wingman->WingmanTypeId == typeId) {
            if (wingman->Level < WingmanEntity::MAX_LEVEL) wingman->LevelUp();
            return;
        }
        wingman->DoDestroy();  // A wingman ignores `DoDie`.
    }
    wingmanId = CreateNewWingman(*player, typeId, isFront);
}

/// Gives its entity id.
int HeroSystem::CreateNewWingman(const GamePlayer& player, int typeId, bool isFront) {
    // Owner, team, type, place and level are filled in before `DoStart`, which can then rely on
    // them.
    WingmanEntity& wingman = GameStateService->CreateWingman();
    wingman.PlayerId = player.PlayerId;
    wingman.EntityTeam = player.EntityTeam;
    wingman.WingmanTypeId = typeId;
    wingman.IsFront = isFront;
    wingman.Level = 1;
    wingman.DoStart();
    return wingman.EntityId;
}

bool HeroSystem::IsWingmanMaxLevel(const GamePlayer& player, int typeId) const {
    const bool isFront = typeId == player.FrontWingmanTypeId;
    // A type that the player holds in neither place is never at its highest level, and neither is
    // one whose wingman is gone.
    if (!isFront && typeId != player.BackWingmanTypeId) return false;
    const WingmanEntity* wingman =
        FindWingman(*GameStateService, isFront ? player.FrontWingmanId : player.BackWingmanId);
    return wingman && wingman->Level >= WingmanEntity::MAX_LEVEL;
}

}  // namespace tavro
