/*
 * Fills a gauge by small gains and sounds a signal at the gain that fills it. InitGauge sets the
 * limit, so it comes before any charging.
 */
#include "fight/entities/team/charging_entity.h"

#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

void ChargingEntity::AddPoint(LFloat val) {
    if (Point >= MaxPoint) return;
    // With a rate of 0.5, a val of 10 gains 15. A rate below -1 would make the gain negative,
    // hence the floor.
    const LFloat gain = LMath::Max(val * (1 + AddPointRate), LFloat::zero);
    Point = LMath::Min(Point + gain, LFloat(MaxPoint));
    // A full gauge returns at the top, so the sound is not repeated while it stays full.
    if (Point == MaxPoint && HasSkillToCharge()) World->AudioService->PlaySound(FightSoundDefine::AssistEnough);
}

void ChargingEntity::InitGauge(LFloat startPoint, int32_t maxPoint, LFloat addPointRate) {
    Point = LMath::Min(startPoint, LFloat(maxPoint));
    MaxPoint = maxPoint;
    AddPointRate = addPointRate;
}

void ChargingEntity::ChargeOverTime(LFloat pointsPerSecond, LFloat deltaTime) {
    const LevelSystem& level = *World->LevelSystem;
    if (!level.IsLevelWaiting() && !level.IsVictory) AddPoint(pointsPerSecond * deltaTime);
}

}  // namespace tavro
