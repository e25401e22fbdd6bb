/*
 * Updates the controllers of human players and reports when sensor tests are needed, which is
 * outside Pvp while some controller, human or AI, has status Check.
 */
#include "fight/systems/auto_fight_system.h"

#include "fight/entities/game_player.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/level_system.h"

namespace tavro {

void AutoFightSystem::DoUpdate(LFloat deltaTime) {
    for (GamePlayer* player : GameStateService->GetGamePlayers()) {
        if (!player->AutoFight->IsAi) player->AutoFight->DoUpdate(deltaTime);
    }
}

bool AutoFightSystem::NeedCheckCollision() const {
    const auto isDeciding = [](const GamePlayer& player) { return player.AutoFight->Status == AutoFightStatus::Check; };
    // Pvp is ruled out first, because controllers there set up no sensors.
    return !World->LevelSystem->IsPvp() && FindEntity<GamePlayer>(*GameStateService, isDeciding) != nullptr;
}

}  // namespace tavro
