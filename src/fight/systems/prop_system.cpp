#include "fight/systems/prop_system.h"

#include "core/lists.h"
#include "fight/entities/game_player.h"
#include "fight/entities/prop_entity.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void PropSystem::DoUpdate(LFloat deltaTime) { UpdateEntities<PropEntity>(*GameStateService, deltaTime); }

PropEntity* PropSystem::CreateProp(int propId, int instanceParameter, LVector2 startPos, int playerId) {
    propId = ReplaceForLevel(propId);
    const PropInfo& info = GameConfigService->RequireInfo<PropInfo>(propId);
    if (info.Type == PropType::ActiveDragon && !FirstPlayerOwnsDragon()) return nullptr;

    PropEntity& prop = GameStateService->CreateProp();
    prop.PropId = propId;
    prop.InstanceParameter = instanceParameter;
    prop.LockPlayerId = playerId;
    prop.Transform.Pos = startPos;
    prop.Info = &info;
    prop.DoStart();
    World->DataSystem->AddPropCreate(propId);
    return &prop;
}

// A replacement is not replaced in its turn.
int PropSystem::ReplaceForLevel(int propId) const {
    const PropReplaceInfo* replacement =
        FindBy(World->LevelSystem->Info->PropReplaceList, &PropReplaceInfo::Id, propId);
    return replacement ? replacement->NewId : propId;
}

bool PropSystem::FirstPlayerOwnsDragon() const {
    const GamePlayer* player = World->HeroSystem->GetPlayer(0);
    return player && player->DragonData && player->DragonData->DragonId != 0;
}

}  // namespace tavro
