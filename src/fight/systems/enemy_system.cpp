/*
 * Creates enemies, updates them and passes on news of their deaths. Level spawns, sub-enemies and
 * Pvp props all go through `NewEnemy`, which fills in the basics; the caller then sets what is
 * special to its kind and calls `DoStart`. Each tick first advances the spawn schedules that apply
 * to the level and then updates the enemies. The entities themselves belong to the game state
 * service, so the queries here search its list, and `BossEnemy` merely points into it.
 */
#include "fight/systems/enemy_system.h"

#include "core/checked.h"
#include "core/log.h"
#include "fight/combat/skill_event.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

/// The enemy-type selectors of rules and skill conditions.
enum class EnemySelector : int {
    Normal = 1,
    Elite = 2,
    Boss = 3,
    Block = 4,
    SkillBall = 5,
    Any = 6,
    NormalOrElite = 7,
    Bait = 8,
    NormalEliteOrBoss = 9,
};

bool IsBoss(const EnemyEntity& enemy) { return enemy.Info->EnemyType == EnemyType::Boss; }

void TellFamily(const EnemyEntity& deadChild, EnemyEntity& parent) {
    const SkillEvent event{
        .Type = SkillTriggerType::SubEnemyDie, .Targets = deadChild.EntityId, .Selector = deadChild.EnemyId};
    // The parent hears first, then the siblings. The list is copied because a reaction to the
    // event may change it, and the dead child is left out.
    RaiseEvent(parent, event);
    for (EnemyEntity* sibling : Snapshot(parent.SubEnemyList)) {
        if (sibling != &deadChild) RaiseEvent(*sibling, event);
    }
}

}  // namespace

void EnemySystem::DoStart() {
    if (World->LevelSystem->IsPvp()) InitPvpProps();
    if (HasPlaneBattleWaves()) InitPlaneBattleWaves();
}

void EnemySystem::DoUpdate(LFloat deltaTime) {
    if (World->LevelSystem->IsPvp()) UpdatePvpProps(deltaTime);
    if (HasPlaneBattleWaves()) UpdatePlaneBattleEnemySpawn(deltaTime);
    UpdateEntities<EnemyEntity>(*GameStateService, deltaTime);
}

/// An enemy that has yet to be started. Its row is looked up first, so that a missing one leaves nothing half made.
EnemyEntity& EnemySystem::NewEnemy(int enemyId, int aiTypeId, LVector2 position) {
    const EnemyInfo& info = GameConfigService->RequireInfo<EnemyInfo>(enemyId);
    EnemyEntity& enemy = GameStateService->CreateEnemy();
    enemy.EnemyId = enemyId;
    enemy.Info = &info;
    enemy.AiTypeId = aiTypeId;
    enemy.Transform.Pos = position;
    // A default for the enemies that do not come from a block; `CreateEnemy` overwrites it with
    // the value of its spawn.
    enemy.CreateBlockIndex = EnemySpawn::NoBlock;
    return enemy;
}

void EnemySystem::CreateEnemy(EnemySpawn spawn) {
    // Victory stops only the spawns that come through here. `CreateSubEnemy` and the Pvp props do
    // not ask.
    if (World->LevelSystem->IsVictory) return;

    // Taken from the requested id, before a test boss can replace it, so the checks below judge
    // what the level asked for.
    const EnemyType type = GameConfigService->RequireInfo<EnemyInfo>(spawn.EnemyId).EnemyType;
    if (type == EnemyType::SkillBall && World->LevelSystem->CheckRuleNoSkillBall()) return;
    if (type == EnemyType::Boss && ConstStateService->IsTestFight && ConstStateService->TestBossId > 0) {
        // Changes the local copy of the spawn, so the enemy is both built and counted under the
        // test id. If the level asks for boss 100 and the test id is 7, the count goes to 7.
        spawn.EnemyId = ConstStateService->TestBossId;
        spawn.AiTypeId = ConstStateService->TestBossAiType;
    }

    // Everything from the spawn is filled in before `DoStart`, so that starting can already rely
    // on it.
    EnemyEntity& enemy = NewEnemy(spawn.EnemyId, spawn.AiTypeId, spawn.StartPos);
    enemy.SkewBorn = spawn.SkewBorn;
    enemy.NeedWait = spawn.NeedWait;
    enemy.CustomAttributeId = spawn.CustomAttributeId;
    enemy.FollowEnemy = spawn.FollowEnemy;
    enemy.IsLoot = spawn.IsLoot;
    enemy.IsCreateByLevel = spawn.IsCreateByLevelPart;
    enemy.CreateBlockIndex = spawn.CreateBlockIndex;
    enemy.DoStart();

    // Also when it could not start, and is already destroyed.
    if (IsBoss(enemy)) BossEnemy = &enemy;
    World->DataSystem->AddEnemyCreate(spawn.EnemyId);
}

EnemyEntity& EnemySystem::CreateSubEnemy(int enemyId, LVector2 startPos, int aiTypeId, SubEnemyType type, bool follow,
                                         const std::string& bindBone, EnemyEntity& parent) {
    EnemyEntity& enemy = NewEnemy(enemyId, aiTypeId, startPos);
    enemy.IsSubEnemy = true;
    enemy.SubEnemyType = type;
    // The parent is recorded whether or not the child follows it, because `EnemyDie` needs it to
    // tell the family. `follow` decides only about movement along with the parent.
    enemy.ParentEnemy = &parent;
    enemy.BindBone = bindBone;
    if (follow) enemy.FollowEnemy = &parent;
    enemy.DoStart();
    return enemy;
}

void EnemySystem::EnemyDie(EnemyEntity& dieEnemy, bool isEscape) {
    // Every enemy gets the chance to switch stage, even when the other one escaped. The family is
    // told of an escape too; only the event for the hostiles is held back, as it is for blocks.
    for (EnemyEntity* enemy : GetAllEnemy()) enemy->SwitchStageByEnemyDie(dieEnemy.EnemyId);
    if (dieEnemy.IsSubEnemy && dieEnemy.ParentEnemy) TellFamily(dieEnemy, *dieEnemy.ParentEnemy);
    if (!isEscape && dieEnemy.Info->EnemyType != EnemyType::Block) {
        RaiseEventOnHostiles(dieEnemy, {.Type = SkillTriggerType::HostileDie, .Targets = dieEnemy.EntityId});
    }
}

void EnemySystem::ClearEnemy() {
    // Walks a list returned by value, so deaths can change the entity list during the loop. Blocks
    // are left standing.
    for (EnemyEntity* enemy : GetAllEnemy()) {
        if (enemy->Info->EnemyType != EnemyType::Block) enemy->DoDie();
    }
    DebugService::LogDebug("清屏敌人");
}

void EnemySystem::NoticeBlockPass(int blockIndex) {
    for (EnemyEntity* enemy : GetAllEnemy()) enemy->NoticeBlockPass(blockIndex);
}

int EnemySystem::GetEnemyCount(bool isLive, bool containIgnoreCount) const {
    return CountEntities<EnemyEntity>(*GameStateService, [&](const EnemyEntity& enemy) {
        // Without `isLive` everything counts, the dead included, and `containIgnoreCount` has no
        // effect. Take 5 enemies, one dead and another, living, with `IgnoreDeadCount`: the result
        // is 5 without `isLive`, 4 with both flags and 3 with `isLive` alone.
        return !isLive || (!enemy.IsDead && (containIgnoreCount || !enemy.IgnoreDeadCount));
    });
}

ScratchList<EnemyEntity*> EnemySystem::GetAllEnemy() const { return AllEntities<EnemyEntity>(*GameStateService); }

ScratchList<EnemyEntity*> EnemySystem::GetPvpProp() const {
    return SelectEntities<EnemyEntity>(
        *GameStateService, [](const EnemyEntity& enemy) { return enemy.Info->EnemyType == EnemyType::PvpProp; });
}

EnemyEntity* EnemySystem::GetBoss() const {
    const auto isLiveBoss = [](const EnemyEntity& enemy) { return IsBoss(enemy) && !enemy.IsDead; };
    EnemyEntity* liveBoss = FindEntity<EnemyEntity>(*GameStateService, isLiveBoss);
    // Falls back to a dead boss that is still in the list, so a result does not mean that the boss
    // lives. Null if there is none at all.
    return liveBoss ? liveBoss : FindEntity<EnemyEntity>(*GameStateService, IsBoss);
}

bool EnemySystem::CheckEnemyTypeMatch(int typeId, EnemyType enemyType) {
    const bool isNormalOrElite = enemyType == EnemyType::Normal || enemyType == EnemyType::Elite;
    // A number that is no selector, such as 0 or 10, matches no case and ends in false below.
    // `Any` also accepts types without a selector of their own, such as `PvpProp`.
    switch (static_cast<EnemySelector>(typeId)) {
        case EnemySelector::Normal: return enemyType == EnemyType::Normal;
        case EnemySelector::Elite: return enemyType == EnemyType::Elite;
        case EnemySelector::Boss: return enemyType == EnemyType::Boss;
        case EnemySelector::Block: return enemyType == EnemyType::Block;
        case EnemySelector::SkillBall: return enemyType == EnemyType::SkillBall;
        case EnemySelector::Any: return true;
        case EnemySelector::NormalOrElite: return isNormalOrElite;
        case EnemySelector::Bait: return enemyType == EnemyType::Bait;
        case EnemySelector::NormalEliteOrBoss: return isNormalOrElite || enemyType == EnemyType::Boss;
    }
    return false;
}

void EnemySystem::AddAttrRatio(int type, LFloat val) {
    // Slots count from `AtkRatio`, which is slot 0. Values add up and do not multiply: 0.2 and
    // then 0.3 raise the ratio by 0.5. A type outside the array is ignored, and `GetAttrRatio`
    // answers it with one.
    if (HasIndex(m_AttrRatios, type - AtkRatio)) m_AttrRatios[type - AtkRatio] += val;
}

LFloat EnemySystem::GetAttrRatio(int type) const {
    return HasIndex(m_AttrRatios, type - AtkRatio) ? m_AttrRatios[type - AtkRatio] : LFloat::one;
}

}  // namespace tavro
