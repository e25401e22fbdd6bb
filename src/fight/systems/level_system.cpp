/*
 * Sets up a level from its data and drives it tick by tick, from the start wait through the blocks
 * to victory and the final stop. Each update moves the scroll speed and the waits first, because
 * the block walk depends on both. Passing the last block leads to `FightVictory`, which starts a
 * countdown; when that runs out, `SetLevelEnd` halts the map. The defeat timer, the real time and
 * a custom timer run beside this, each under its own conditions.
 */
#include "fight/systems/level_system.h"

#include <limits>

#include "core/checked.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/entities/prop_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/prop_system.h"

namespace tavro {
namespace {

// Lifts levels below 1 to 1 and reads a ratio of 0 as not set, making it 1; a ratio of 0.5 stays.
// It changes the data in place.
void Normalise(LevelDifficultyData& data) {
    for (int* level :
         {&data.AtkLv, &data.DefLv, &data.HpLv, &data.CritLv, &data.AntiCritLv, &data.ParryLv, &data.AntiParryLv,
          &data.MakeDamageIncreaseLv, &data.TakeDamageDecreaseLv, &data.BreakDefLv, &data.AntiBreakDefLv,
          &data.CritDamageRateLv, &data.ParryDamageRateLv, &data.SpMakeDamageIncreaseLv, &data.SpTakeDamageDecreaseLv,
          &data.TargetMakeDamageIncreaseLv, &data.TargetTakeDamageDecreaseLv, &data.SkillTakeDamageDecreaseLv,
          &data.SkillSpTakeDamageDecreaseLv}) {
        if (*level < 1) *level = 1;
    }
    // The boss ratios stay: their 0 means that these apply.
    for (LFloat* ratio : {&data.AtkRatio, &data.DefRatio, &data.HpRatio}) {
        if (*ratio == 0) *ratio = 1;
    }
}

}  // namespace

void LevelSystem::DoStart() {
    // Comes first, because the steps below read `Info`.
    Info = &GameConfigService->RequireInfo<LevelInfo>(ConstStateService->ConstData->LevelId);
    InitStartWait();
    InitDifficulty();
    InitDefeatTime();
    HideCustomTime();
    InitLoot();
    InitBlock();
    CheckRuleExtraEnemy();
}

void LevelSystem::InitStartWait() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    MapRollSpeedRatio = 1;
    MapRollSpeedRatioTarget = 1;

    if (IsPvp() || IsScoreMatch()) {
        WaitTime = config.PvpStartWaitTime;
    } else if (IsPlaneBattle()) {
        WaitTime = config.LevelStartWaitTime;
    } else if (!Info->NoStartAnim) {
        WaitTime = config.LevelStartWaitTime;
        // The map rolls at this ratio until `PlayStartAnim` eases it back to 1. The other branches
        // keep the ratio of 1 set above.
        SetMapRollChange(config.LevelStartSpeedRatio);
    }
}

void LevelSystem::InitDifficulty() {
    LevelDifficultyData& difficulty = Require(ConstStateService->ConstData->Difficulty, "the fight's Difficulty");
    Normalise(difficulty);
    // Points into the fight's own data, which has just been normalised, so that data must stay
    // alive as long as this is used.
    Difficulty = &difficulty;
}

// A positive time from the fight's set-up wins over the level's own, and -1 in the level means
// that it brings none. With 0 from the set-up and 180 in the level, the countdown starts at 180.
void LevelSystem::InitDefeatTime() {
    const LFloat fromSetUp = ConstStateService->ConstData->LevelDefeatTime;
    if (fromSetUp > 0) {
        TargetLevelDefeatTime = fromSetUp;
    } else if (Info->LevelDefeatTime != -1) {
        TargetLevelDefeatTime = Info->LevelDefeatTime;
    }
    LevelDefeatTime = TargetLevelDefeatTime;
}

void LevelSystem::InitLoot() {
    if (const auto& loot = ConstStateService->ConstData->LootData) PassProps = loot->PassProps;
}

// The order matters: the wait goes down before `UpdateBlock`, so the tick that ends it already
// scrolls. The live-count clock comes after the blocks, so one started in this tick also gains
// this tick's time.
void LevelSystem::DoUpdate(LFloat deltaTime) {
    if (!m_StartPropGet) CreateStartProps();
    UpdateMapRoll(deltaTime);
    UpdateWaiting(deltaTime);
    UpdateLevelEndWait(deltaTime);
    UpdateBlock(deltaTime);
    UpdateEnemyLiveCountDuration(deltaTime);
    UpdateTimers(deltaTime);
}

void LevelSystem::CreateStartProps() {
    for (const LevelStartPropInfo& row : Info->StartPropList) {
        PropEntity* prop = World->PropSystem->CreateProp(row.PropId, row.InstanceParameter, {}, PropSystem::AnyPlayer);
        // Props of type `OnStart` are not triggered here; the others are handed to player 0 at
        // once instead of waiting to be picked up.
        const bool needsTaker = prop && prop->Info->PropGetType != PropGetType::OnStart;
        if (needsTaker) prop->TriggerPropGet(World->HeroSystem->GetPlayer(0));
    }
    m_StartPropGet = true;
}

void LevelSystem::UpdateWaiting(LFloat deltaTime) {
    if (IsLevelWaiting()) WaitTime -= deltaTime;
    if (!HasStartAnim()) return;

    const FightConfig& config = GameConfigService->GetFightConfig();
    // With a wait of 5 and an animation time of 2, the animation starts when less than 2 is left,
    // so it ends at about the same time as the wait.
    if (!m_LevelStartAnimPlayed && WaitTime < config.LevelStartAnimTime) PlayStartAnim();
    if (!m_LevelWaitFinished && !IsLevelWaiting()) {
        m_LevelWaitFinished = true;
        const LVector2 boundary = config.LevelNormalCameraBoundary;
        ViewService->SetCameraBoundary(boundary.x.ToFloat(), boundary.y.ToFloat(), 0);
    }
}

void LevelSystem::PlayStartAnim() {
    const LFloat duration = GameConfigService->GetFightConfig().LevelStartAnimTime;
    m_LevelStartAnimPlayed = true;
    // The map and the camera get the same duration, so they settle together.
    SetMapRollChange(1, duration);
    ViewService->ScaleCamera(1, ToMilliseconds(duration));
    World->HeroSystem->LevelStartAnim();
}

void LevelSystem::FightVictory(bool isBoss, bool showVictory) {
    if (IsVictory) return;
    // Set before the calls below, so that a call which comes back in through them, for instance
    // while enemies are cleared, returns at once.
    IsVictory = true;
    VictoryTick = World->Tick;
    ViewService->FightVictory(isBoss, showVictory);
    World->HeroSystem->VictoryIgnore();
    World->EnemySystem->ClearEnemy();
    if (showVictory) AudioService->PlaySound(FightSoundDefine::Victory);

    const FightConfig& config = GameConfigService->GetFightConfig();
    m_LevelEndWaitTime = isBoss ? config.LevelEndWaitTimeBoss : config.LevelEndWaitTime;
}

void LevelSystem::UpdateLevelEndWait(LFloat deltaTime) {
    // A wait that is tuned to 0 never starts, so such a level never ends.
    if (IsLevelEnd || m_LevelEndWaitTime <= 0) return;
    m_LevelEndWaitTime -= deltaTime;
    if (m_LevelEndWaitTime <= 0) SetLevelEnd();
}

void LevelSystem::SetLevelEnd() {
    IsLevelEnd = true;
    // The stop is counted in milliseconds, so the largest int lasts more than 24 days: in practice
    // the map never rolls again.
    SetMapRollStop(std::numeric_limits<int>::max());

    const int effectId = GameConfigService->GetFightConfig().LevelEndEffectId;
    for (GamePlayer* player : World->HeroSystem->GetPlayersByTeam(EntityTeam::A)) {
        World->BulletSystem->CreateBulletBoxEffect(effectId, player, player->Transform.Pos);
    }
}

void LevelSystem::UpdateTimers(LFloat deltaTime) {
    if (!IsLevelWaiting() && !IsVictory) {
        // Only a level with a target time counts down. The last step can take the value slightly
        // below 0, from 0.02 to -0.01 with a tick of 0.03, after which it stays there.
        if (TargetLevelDefeatTime > 0 && LevelDefeatTime > 0 && !PauseLevelDefeatTime) LevelDefeatTime -= deltaTime;
        // Goes on while the defeat timer is paused.
        LevelRealTime += deltaTime;
    }
    // Outside the check above, so a custom timer also runs during the start wait and after
    // victory.
    if (TargetCustomTime > 0 && CurCustomTime > 0) CurCustomTime -= deltaTime;
}

void LevelSystem::ShowCustomTime(LFloat time, int tipId) {
    TargetCustomTime = time;
    CurCustomTime = time;
    CustomTimeTipId = tipId;
}

// Only the world position is listed, so a difference in the timers or the block index does not
// show in this list.
void LevelSystem::ListState(StateFields& fields) const { fields.Add("m_WorldPos", WorldPos); }

int32_t LevelSystem::GetHash(int32_t& idx) const { return HashState(*this, idx); }

void LevelSystem::DumpStr(std::string& text, std::string_view prefix) const { DumpState(*this, text, prefix); }

}  // namespace tavro
