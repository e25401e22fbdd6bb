// A boss that is not beaten in time turns berserk, and its sub-enemies with it.

#include <utility>

#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/enemy_system.h"

namespace tavro {

// Counts down the time to berserk in the tick and then moves the enemy and its sub-enemies into
// that status. EnterBerserk is also called by FinishAction, for a sub-enemy that ends its opening
// while its parent is already berserk.
bool EnemyEntity::IsInBerserk() const {
    return EnemyStatus == EnemyStatus::BerserkStart || EnemyStatus == EnemyStatus::BerserkRepeat;
}

void EnemyEntity::HandleBerserk(LFloat deltaTime) {
    if (BerserkTimeLeft == LFloat::MaxValue || (CurPartInfo && CurPartInfo->PauseBerserkCountdown)) return;
    BerserkTimeLeft -= deltaTime;
    // The time goes on falling below zero during an opening, and the change waits for Normal
    // status.
    if (BerserkTimeLeft > 0 || EnemyStatus != EnemyStatus::Normal) return;

    EnterBerserk();
    for (EnemyEntity* subEnemy : SubEnemyList) subEnemy->EnterBerserk();
}

void EnemyEntity::EnterBerserk() {
    if (IsDead) return;
    const AiStageInfo& stage = CurStageInfo();
    if (stage.NoBerserk) return;

    for (const int32_t actionId : {stage.BerserkStartActionId, stage.BerserkRepeatActionId}) {
        // SetStageSkill does not list the berserk actions, so their skills have to be added here.
        for (const ActionPartInfo* part : GetActionPartByActionId(actionId)) Skiller.AddSkill(part->SkillId, 1);
    }
    Skiller.AddSkill(FightConfig->BossBerserkSkillId, 1);
    EnterStatus(EnemyStatus::BerserkStart);

    World->ViewService->BossBerserk(stage.BerserkAnimDelay);
    // The flag lives in the enemy system, so a boss and its sub-enemies turning together show one
    // screen effect between them.
    if (!std::exchange(World->EnemySystem->BerserkEffectPlayed, true)) {
        World->BulletSystem->CreateBulletBoxEffect(FightConfig->BerserkScreenEffectId, this, Transform.Pos);
    }
}

}  // namespace tavro
