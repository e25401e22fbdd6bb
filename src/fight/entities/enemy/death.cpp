// How an enemy ends: killed, escaped, or just removed.

#include "core/checked.h"
#include "core/log.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/motion.h"
#include "fight/entities/prop_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/skill_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "fight/systems/prop_system.h"

namespace tavro {

namespace {

// Ends an enemy in one of three ways. DoDie marks it dead and reports it; for a kill it also
// triggers the die skills, enters the Die status and gives the rewards, and the enemy stays until
// its die action is over. An escape sets m_IsEscape, which makes DoDie skip the kill steps, and
// destroys the enemy at once. DoDestroy alone removes it and its sub-enemies without a kill,
// reward or count.
constexpr LFloat EscapeLeftX = -1000;
constexpr LFloat EscapeRightX = 3000;

}  // namespace

/// True when the enemy has left the field, and so the fight.
bool EnemyEntity::HandleEscape() {
    const LVector2 pos = Transform.Pos;
    // A boss is exempt here, though SwitchStage can still send it off through DoEscape after its
    // last stage. No upper limit on y is tested, so an enemy may be above the field without
    // escaping.
    const bool escapes = !m_IsBoss && (pos.y <= m_EscapePos || pos.x <= EscapeLeftX || pos.x >= EscapeRightX);
    if (escapes) DoEscape();
    return escapes;
}

void EnemyEntity::DoEscape() {
    // Has to be set before DoDie, which reads it to tell an escape from a kill.
    m_IsEscape = true;
    DoDie();
    DoDestroy();
}

void EnemyEntity::NoticeBlockPass(int32_t blockIndex) {
    // m_IsEscape is not set here, so this death counts as a kill, with its die skills and rewards.
    if (AiTypeInfo && AiTypeInfo->DieWhenBlockPass && blockIndex == CreateBlockIndex) DoDie();
}

void EnemyEntity::DoDestroy() {
    if (IsDestroyed) return;
    // Makes a later DoDie return at once, so a removed enemy can no longer be counted or rewarded.
    IsDead = true;
    for (EnemyEntity* subEnemy : SubEnemyList) subEnemy->DoDestroy();
    BaseEntity::DoDestroy();
}

void EnemyEntity::DoDie() {
    if (IsDead) return;
    // Set before anything else runs, so that a die skill or a system that leads back here cannot
    // count the death twice.
    IsDead = true;
    BoundingBox.NoNeed = true;
    ReceiveForceAttack = false;

    World->EnemySystem->EnemyDie(*this, m_IsEscape);
    if (m_IsBoss && !IsSubEnemy) AnnounceBossDeath();
    if (!m_IsEscape) {
        Skiller.TriggerSkill({.Type = SkillTriggerType::Die});
        // Restarts the choice of action, so that the next SetActionAndPart takes the stage's
        // DieActionId.
        SetStatus(EnemyStatus::Die);
        ShowDeath();
        RecordKill();
        if (IsSubEnemy && SubEnemyType == SubEnemyType::DamageWhenDie) PassDeathToParent();
        GiveRewards();
    }
    // An escape counts too, or a block that waits for its kills would never pass.
    DeadCount();
}

void EnemyEntity::AnnounceBossDeath() {
    World->ViewService->NoticeBossDie(*this);
    if (BerserkTimeLeft != LFloat::MaxValue) DebugService::LogDebug("BOSS剩余狂暴时间：{0}", BerserkTimeLeft);
}

void EnemyEntity::ShowDeath() {
    const AiStageInfo& stage = CurStageInfo();
    if (stage.DieEffectId != 0) {
        // A die skill may have destroyed the enemy, and its boxes with it.
        const LVector2 center = Transform.Pos + BoundingBox.FirstBoxCenter();
        World->BulletSystem->CreateBulletBoxEffect(stage.DieEffectId, this, center);
    }

    if (stage.DieSoundId != 0) {
        World->AudioService->PlaySound(stage.DieSoundId);
    } else {
        const bool isBall = Info->EnemyType == EnemyType::SkillBall;
        World->AudioService->PlaySound(isBall ? FightSoundDefine::BallDie : FightSoundDefine::EnemyDie);
    }
}

void EnemyEntity::RecordKill() {
    World->DataSystem->AddEnemyKill(EnemyId);
    // Narrower than the tally by enemy id above: it takes only enemies created by the level that
    // are not exempt from the count.
    if (IsCreateByLevel && !IgnoreDeadCount) World->DataSystem->AddLevelEnemyKill();
}

void EnemyEntity::PassDeathToParent() {
    // An id of 0 switches the damage to the parent off.
    if (FightConfig->HurtParentSkillId == 0) return;
    const SkillInfo& skill = World->GameConfigService->RequireInfo<SkillInfo>(FightConfig->HurtParentSkillId);
    const SkillPartInfo& part = At(skill.SkillPartInfoList, 0, "part of the skill HurtParentSkillId");
    // The hit carries the sub-enemy's full hit points: one with a MaxHp of 500 passes on a hit of
    // 500. The skill and its first part only describe the source.
    HurtParent({.Damage = Attribute->MaxHp, .Giver = *this, .Skill = skill, .Part = part});
}

void EnemyEntity::HurtParent(const Hit& hit) {
    Require(ParentEnemy, "the parent of the enemy").Attribute->TakeRealDamage(hit);
}

void EnemyEntity::GiveRewards() {
    // Goes to team A whoever made the kill.
    World->HeroSystem->AddAssistSkillPointByTeam(EntityTeam::A, m_AssistPoint);
    if (CheckCanLoot()) LootCoin();
    ScoreKill();
}

bool EnemyEntity::CheckCanLoot() const {
    return World->ConstStateService->ConstData->EnableLoot && IsLoot && !AiTypeInfo->NoLoot;
}

void EnemyEntity::LootCoin() {
    IRandomService& random = *World->RandomService;
    const LVector2 speedRange = FightConfig->LootBornSpeedRange;
    const LVector2 timeRange = FightConfig->LootBornDurationRange;
    const int32_t propId =
        AiTypeInfo->CustomLootPropId != 0 ? AiTypeInfo->CustomLootPropId : FightConfig->LootCoinPropId;

    for (int32_t dropped = 0; dropped < m_LootCoinCount; ++dropped) {
        // The three draws come before the coin is created, so a coin that fails to appear uses up
        // as many random values as one that does. Changing their number or order changes every
        // later draw of the fight.
        const int32_t deg = random.Range(0, 360);
        const LFloat speed = random.Range(speedRange.x, speedRange.y);
        const LFloat time = random.Range(timeRange.x, timeRange.y);

        // The coin flies out and slows to a stop.
        const LVector2 velocity = VectorAlong(deg, speed);
        PropEntity* coin = World->PropSystem->CreateProp(propId, 0, Transform.Pos, PropSystem::AnyPlayer);
        // A speed of 300 over a time of 2 gives a deceleration of 150, which reaches zero just as
        // the time runs out.
        if (coin) coin->SetMove(velocity, -velocity / time, time);
    }
}

void EnemyEntity::ScoreKill() {
    const BaseEntity* killer = Attribute->LastGiveDamageEntity;
    // Whoever last dealt damage is taken as the killer, even if a passed block ended the enemy.
    // One that nobody hurt scores nothing.
    if (!killer) return;

    LevelSystem& level = *World->LevelSystem;
    if (level.IsScoreMatch()) {
        World->DataSystem->AddScoreMatch(killer->PlayerId, AiTypeInfo->ScoreMatchScore);
        World->ViewService->NoticeScoreMatch(*this, killer->PlayerId);
    }
    if (level.IsPlaneBattle() && Info->PlaneBattleScore > 0) level.AddPlaneBattleScore(Info->PlaneBattleScore);
}

void EnemyEntity::DeadCount() {
    DataSystem& data = *World->DataSystem;
    switch (Info->EnemyType) {
        case EnemyType::Normal: data.AddKilledCount(KilledCountType::Normal); break;
        case EnemyType::Elite: data.AddKilledCount(KilledCountType::Elite); break;
        case EnemyType::Boss: data.AddKilledCount(KilledCountType::Boss); break;
        default: break;
    }

    // The tallies by type above include such enemies; the flag only keeps them out of the block's
    // progress. For the others the kill is entered first, and then the block is checked.
    if (IgnoreDeadCount) return;
    World->LevelSystem->CheckBlockKillCount(Info->EnemyType, CreateBlockIndex);
    World->LevelSystem->CheckBlockPass();
}

}  // namespace tavro
