// The contested props of two-team fights: enemies that go to the side that first hits them often enough.

#include <algorithm>

#include "core/lists.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void EnemyEntity::InitPvpProp() {
    Attribute->TakeRealDamageCallback = [this](const Hit& hit) { return PvpPropTakeDamage(hit); };
    CurHpByPlayerA = Attribute->CurHp;
    CurHpByPlayerB = Attribute->CurHp;
}

/// Every hit counts one, whatever its damage, and the prop's own hit points never change.
LFloat EnemyEntity::PvpPropTakeDamage(const Hit& hit) {
    LFloat& hitsLeft = hit.Giver.PlayerId == 0 ? CurHpByPlayerA : CurHpByPlayerB;
    hitsLeft -= 1;
    Attribute->StartFlash(/*noShake=*/false);
    return 0;
}

void EnemyEntity::CheckPvpPropDie() {
    const bool wonByA = CurHpByPlayerA <= 0;
    const bool wonByB = CurHpByPlayerB <= 0;
    if (IsDead || (!wonByA && !wonByB)) return;

    int32_t winner = wonByA ? 0 : 1;
    if (wonByA && wonByB) winner = World->RandomService->Range(0, 2);

    std::vector<int32_t> heroIds;
    for (const HeroEntity* hero : World->HeroSystem->GetHeroes(winner)) heroIds.push_back(hero->EntityId);
    Skiller.TriggerSkill({.Type = SkillTriggerType::PvpPropDie, .Targets = heroIds});
    DoDie();
    if (World->LevelSystem->IsPvp()) EmboldenWinner(winner);
}

void EnemyEntity::EmboldenWinner(int32_t playerId) {
    const PvpPropInfo* info = FindBy(FightConfig->PvpPropInfoList, &PvpPropInfo::Id, PvpPropInfoId);
    GamePlayer* winner = World->HeroSystem->GetPlayer(playerId);
    if (!info || !winner || info->AiStrongTime == 0) return;
    winner->AiStrongTime = std::max(winner->AiStrongTime, info->AiStrongTime);
}

}  // namespace tavro
