// The endless mode. The level keeps the score and the difficulty that follows from it; the enemy system spends one
// budget after another on waves of enemies.

#include "core/checked.h"
#include "core/lists.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

/// An enemy that the wave may spawn next.
struct WaveCandidate {
    const PlaneBattleEnemySpawnInfo* Spawn;
    LFloat Cost;
    int Weight;
};

/// `candidates` is not empty.
const WaveCandidate& DrawByWeight(std::span<const WaveCandidate> candidates, IRandomService& random) {
    int totalWeight = 0;
    for (const WaveCandidate& candidate : candidates) totalWeight += candidate.Weight;

    int roll = random.Range(0, totalWeight);
    for (const WaveCandidate& candidate : candidates) {
        if (roll < candidate.Weight) return candidate;
        roll -= candidate.Weight;
    }
    return candidates.back();
}

}  // namespace

void LevelSystem::AddPlaneBattleScore(int addScore) {
    if (!IsPlaneBattle() || addScore <= 0) return;
    PlaneBattleScore += addScore;

    // The last row that is reached applies, even when an earlier one needs more.
    const auto& rows = GameConfigService->GetFightConfig().PlaneBattleDifficultyList;
    for (int index = 0; index < Count(rows); ++index) {
        if (rows[index].NeedScore <= PlaneBattleScore) PlaneBattleDifficultyIndex = index;
    }
}

const PlaneBattleDifficultyInfo* LevelSystem::GetCurrentPlaneBattleDifficulty() const {
    const auto& rows = GameConfigService->GetFightConfig().PlaneBattleDifficultyList;
    return HasIndex(rows, PlaneBattleDifficultyIndex) ? &rows[PlaneBattleDifficultyIndex] : nullptr;
}

LFloat LevelSystem::GetPlaneBattleEnemySpeedRatio() const {
    const PlaneBattleDifficultyInfo* difficulty = GetCurrentPlaneBattleDifficulty();
    return difficulty && difficulty->EnemySpeedRatio > 0 ? difficulty->EnemySpeedRatio : LFloat::one;
}

bool EnemySystem::HasPlaneBattleWaves() const {
    if (!World->LevelSystem->IsPlaneBattle()) return false;
    const FightConfig& config = GameConfigService->GetFightConfig();
    return !config.PlaneBattleEnemyTypeList.empty() && !config.PlaneBattleEnemySpawnList.empty() &&
           config.PlaneBattleFirstWaveParam > 0;
}

LFloat EnemySystem::WaveParamIncrease() const {
    const PlaneBattleDifficultyInfo* difficulty = World->LevelSystem->GetCurrentPlaneBattleDifficulty();
    return difficulty ? difficulty->WaveParamIncrease : LFloat::zero;
}

void EnemySystem::InitPlaneBattleWaves() {
    m_PlaneBattleWaveRemainParam = GameConfigService->GetFightConfig().PlaneBattleFirstWaveParam;
    m_PlaneBattleNextWaveParam = m_PlaneBattleWaveRemainParam + WaveParamIncrease();
}

void EnemySystem::UpdatePlaneBattleEnemySpawn(LFloat deltaTime) {
    if (World->LevelSystem->IsVictory || World->LevelSystem->IsLevelWaiting()) return;

    // At the cap, the gap stands still too.
    const int maxAlive = GameConfigService->GetFightConfig().PlaneBattleMaxAliveEnemy;
    if (maxAlive > 0 && GetEnemyCount(/*isLive=*/true, /*containIgnoreCount=*/true) >= maxAlive) return;

    if (m_PlaneBattleWaveRemainParam <= 0) {
        m_PlaneBattleWaveRemainParam = m_PlaneBattleNextWaveParam;
        m_PlaneBattleNextWaveParam += WaveParamIncrease();
    }

    if (m_PlaneBattleSpawnGapTime > 0) {
        m_PlaneBattleSpawnGapTime -= deltaTime;
    } else {
        SpawnPlaneBattleEnemy();
    }
}

bool EnemySystem::CanSpawnInWave(const PlaneBattleEnemyTypeInfo& type) const {
    if (type.ParamCost <= 0 || type.ParamCost > m_PlaneBattleWaveRemainParam) return false;
    if (type.MinScore > 0 && World->LevelSystem->PlaneBattleScore < type.MinScore) return false;

    const auto isAliveOfType = [&](const EnemyEntity& enemy) { return !enemy.IsDead && enemy.EnemyId == type.EnemyId; };
    return type.MaxAlive <= 0 || CountEntities<EnemyEntity>(*GameStateService, isAliveOfType) < type.MaxAlive;
}

void EnemySystem::SpawnPlaneBattleEnemy() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    const auto& types = config.PlaneBattleEnemyTypeList;

    ScratchList<WaveCandidate> candidates;
    for (const PlaneBattleEnemySpawnInfo& spawn : config.PlaneBattleEnemySpawnList) {
        const PlaneBattleEnemyTypeInfo* type = FindBy(types, &PlaneBattleEnemyTypeInfo::EnemyId, spawn.EnemyId);
        if (!type || !CanSpawnInWave(*type)) continue;
        const int weight =
            spawn.InitialWeight + World->LevelSystem->PlaneBattleDifficultyIndex * spawn.WeightChangePerLevel;
        if (weight > 0) candidates.push_back({.Spawn = &spawn, .Cost = type->ParamCost, .Weight = weight});
    }
    if (candidates.empty()) {
        m_PlaneBattleWaveRemainParam = 0;
        return;
    }

    const WaveCandidate& chosen = DrawByWeight(candidates, *RandomService);
    const LFloat x = RandomService->Range(config.PlayerPosRangeX.x, config.PlayerPosRangeX.y);
    CreateEnemy({.EnemyId = chosen.Spawn->EnemyId,
                 .StartPos = {x, config.PlaneBattleSpawnPosY},
                 .NeedWait = true,
                 .AiTypeId = chosen.Spawn->AiTypeId,
                 .IsLoot = true});

    // Also when a rule refused the enemy.
    m_PlaneBattleWaveRemainParam -= chosen.Cost;
    const LVector2 gapRange = config.PlaneBattleSpawnIntervalRange;
    m_PlaneBattleSpawnGapTime = RandomService->Range(gapRange.x, gapRange.y);
}

}  // namespace tavro
