// The speed at which a level's map scrolls: eased changes, timed stops and the boost of a rush.

#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

/// The angle that is `progress` of the way through a quarter turn.
LFloat QuarterTurn(LFloat progress) { return LFloat::half * LMath::PI * progress; }

}  // namespace

LFloat LevelSystem::GetMapRollSpeed() const {
    const LFloat ratio = World->HeroSystem->IsRush() ? MapRollSpeedRatio + m_MapRollRushAddRatio : MapRollSpeedRatio;
    return GameConfigService->GetFightConfig().MapRollSpeed * ratio;
}

void LevelSystem::SetMapRollChange(LFloat ratioTarget, LFloat totalTime) {
    MapRollSpeedRatioTarget = ratioTarget;
    m_MapRollChangeStartRatio = MapRollSpeedRatio;
    m_MapRollChangeCurTime = 0;
    m_MapRollChangeTotalTime = totalTime;
    if (totalTime == 0) MapRollSpeedRatio = ratioTarget;
}

void LevelSystem::SetMapRollStop(int time) {
    // The clock of a stop that is already running goes on.
    m_MapRollStopTimeTarget = time;
    SetMapRollChange(0);
}

void LevelSystem::UpdateMapRoll(LFloat deltaTime) {
    UpdateMapRollChange(deltaTime);
    if (World->HeroSystem->IsRush()) UpdateMapRollRush(deltaTime);
    if (m_MapRollStopTimeTarget != 0) UpdateMapRollStop(deltaTime);
}

void LevelSystem::UpdateMapRollChange(LFloat deltaTime) {
    if (MapRollSpeedRatio == MapRollSpeedRatioTarget || m_MapRollChangeCurTime >= m_MapRollChangeTotalTime) {
        MapRollSpeedRatio = MapRollSpeedRatioTarget;
        return;
    }

    // Speeding up starts gently; slowing down ends gently.
    const LFloat angle = QuarterTurn(m_MapRollChangeCurTime / m_MapRollChangeTotalTime);
    const bool isSpeedingUp = MapRollSpeedRatioTarget > m_MapRollChangeStartRatio;
    const LFloat eased = isSpeedingUp ? 1 - LMath::Cos(angle) : LMath::Sin(angle);
    MapRollSpeedRatio = m_MapRollChangeStartRatio + eased * (MapRollSpeedRatioTarget - m_MapRollChangeStartRatio);
    m_MapRollChangeCurTime += deltaTime;
}

void LevelSystem::UpdateMapRollRush(LFloat deltaTime) {
    const FightConfig& config = GameConfigService->GetFightConfig();
    if (World->HeroSystem->GetRushRemainTime() > config.RushEaseTime * 1000) {
        m_MapRollRushAddRatio = config.RushSpeedRatio;
        return;
    }

    // The boost eases to 1, not to 0, and what is left of it vanishes with the rush.
    const LFloat eased = LMath::Sin(QuarterTurn(m_MapRollRushChangeCurTime / config.RushEaseTime));
    m_MapRollRushAddRatio = LMath::Max(config.RushSpeedRatio + eased * (1 - config.RushSpeedRatio), LFloat::one);
    m_MapRollRushChangeCurTime += deltaTime;
}

void LevelSystem::UpdateMapRollStop(LFloat deltaTime) {
    if (m_MapRollStopTime < m_MapRollStopTimeTarget) {
        m_MapRollStopTime += ToMilliseconds(deltaTime);
        return;
    }
    SetMapRollChange(1);
    m_MapRollStopTime = 0;
    m_MapRollStopTimeTarget = 0;
}

}  // namespace tavro
