// How a hero keeps its place in the formation.

#include "core/checked.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

LVector2 FlipX(LVector2 offset) { return {-offset.x, offset.y}; }

/// One axis of a wander leg's speed, turned back when the hero is outside `range` or the leg would end outside it.
LFloat TurnBackFromBorders(LFloat speed, int32_t ticks, LFloat pos, LVector2 range) {
    // A hero already outside heads inward whatever the sign of its speed. Inside 0 to 10, a leg
    // from 8 at speed 1 for 5 ticks would end at 13, so it is turned back and ends at 3.
    if (pos > range.y) return -Abs(speed);
    if (pos < range.x) return Abs(speed);
    const LFloat end = pos + speed * ticks;
    return end > range.y || end < range.x ? -speed : speed;
}

}  // namespace

bool HeroEntity::CheckCanMove() const {
    return !Attribute.CheckInControl(ControlType::Stun) && !Attribute.CheckInControl(ControlType::Fetter);
}

// The checks run by precedence. A hero on a bullet is carried even when stunned, and one that is
// stunned or fettered does not wander when confused. Only a hero free of all these keeps
// formation.
void HeroEntity::HandleHeroPos(bool init, LFloat deltaTime) {
    if (PositionBulletId != GamePlayer::NoBullet) return RideBullet();
    if (!CheckCanMove()) return;
    if (Attribute.CheckInControl(ControlType::Confuse)) return Wander();

    const LevelSystem& level = *World->LevelSystem;
    if (init || level.IsLevelWaiting() || level.IsLevelEnd) {
        // Sets the place outright, which discards any drift. FollowShip only adds steps to the
        // place the hero already has.
        Transform.Pos = Ship().Transform.Pos + GetFormationOffset();
    } else {
        FollowShip(deltaTime);
    }
}

LVector2 HeroEntity::GetFormationOffset() const {
    LVector2 slot = SlotOffset();
    // The slots spread with the enlarged model and close up as it shrinks. At a scale of 1.5, a
    // slot at (40, 20) lies at (60, 30). PlayerPosSkew is not scaled.
    if (World->LevelSystem->IsLevelWaiting()) slot *= PrefabScale;
    return Ship().Facing(LVector2(LFloat::zero, FightConfig->PlayerPosSkew) + slot);
}

LVector2 HeroEntity::SlotOffset() const {
    // Slots 2 and 3 mirror each other, as do 5 and 6. Any other index, 4 included, gets no offset
    // from the formation's centre.
    switch (HeroIndex) {
        case 1: return FightConfig->MinorHeroSkewFront;
        case 2: return FightConfig->MinorHeroSkewSide;
        case 3: return FlipX(FightConfig->MinorHeroSkewSide);
        case 5: return FightConfig->MinorHeroSkewBackSide;
        case 6: return FlipX(FightConfig->MinorHeroSkewBackSide);
        default: return LVector2::zero;
    }
}

void HeroEntity::RideBullet() {
    if (const BaseEntity* bullet = World->GameStateService->GetEntity(PositionBulletId)) {
        Transform.Pos = bullet->Transform.Pos;
    } else {
        // The hero stays put for this tick and moves by the other rules from the next.
        PositionBulletId = GamePlayer::NoBullet;
    }
}

void HeroEntity::Wander() {
    // The time counts ticks, not seconds. A leg of 3 moves the hero three times, and the fourth
    // call draws a new one.
    if (m_ConfuseMoveTime <= 0) DecideWanderLeg();
    --m_ConfuseMoveTime;
    Transform.Pos += m_ConfuseMoveSpeed;
}

void HeroEntity::DecideWanderLeg() {
    IRandomService& random = *World->RandomService;
    const int32_t ticks =
        random.Range(FightConfig->ConfuseMoveTimeRange.x, FightConfig->ConfuseMoveTimeRange.y).ToInt();
    const int32_t deg = random.Range(0, 360);
    const LVector2 speed = VectorAlong(deg, FightConfig->ConfuseMoveSpeed);

    const HeroSystem& heroes = *World->HeroSystem;
    m_ConfuseMoveTime = ticks;
    // Each axis is turned by itself, so a leg that would cross a side border keeps its vertical
    // course. Only signs change, not the amount of speed.
    m_ConfuseMoveSpeed = {TurnBackFromBorders(speed.x, ticks, Transform.Pos.x, heroes.GetPlayerPosRangeX()),
                          TurnBackFromBorders(speed.y, ticks, Transform.Pos.y, heroes.GetPlayerPosRangeY(EntityTeam))};
}

void HeroEntity::FollowShip(LFloat deltaTime) {
    // Drawn for the centre hero too, which does not use it.
    const LVector2 delayRange = FightConfig->MinorHeroMoveDelayTimeRange;
    const int32_t delay = World->RandomService->Range(delayRange.x.ToInt(), delayRange.y.ToInt());

    // The ship's step of `delay` ticks ago, or else its step of this tick.
    const GamePlayer& ship = Ship();
    const std::vector<LVector2>& trail = ship.LastPosList;
    const int32_t length = Count(trail);
    // With 10 positions and a delay of 3, the hero repeats the step from index 6 to index 7. The
    // trail must not be empty, since the other case reads its last entry.
    const bool isDelayed = HeroIndex != CenterSlot && delay > 0 && delay < length;
    const LVector2 from = isDelayed ? trail[length - delay - 1] : trail.back();
    const LVector2 to = isDelayed ? trail[length - delay] : ship.Transform.Pos;

    // The formation point is taken at the start of the step, because the step itself is added
    // below and would otherwise count twice.
    if (World->Tick >= m_NextDecideShakeTick) DecideDrift(from + GetFormationOffset());
    Transform.Pos += to - from + DecideShakeSpeed * deltaTime;
}

// Picks a point within reach of the formation point and the speed that gets there as the drawn
// ticks run out. This also corrects the offsets left by changing delays. The centre hero has no
// reach, so it aims at its exact place.
void HeroEntity::DecideDrift(LVector2 formationPoint) {
    IRandomService& random = *World->RandomService;
    const LVector2 wayBack = formationPoint - Transform.Pos;
    const LFloat reach = HeroIndex == CenterSlot ? LFloat::zero : FightConfig->MinorHeroShakeRange;
    const LVector2 tickRange = FightConfig->MinorHeroDecideShakeTimeRange;

    const LFloat wayX = random.Range(wayBack.x - reach, wayBack.x + reach);
    const LFloat wayY = random.Range(wayBack.y - reach, wayBack.y + reach);
    const LFloat ticks = random.Range(tickRange.x, tickRange.y);

    // Dividing by 1000 turns milliseconds into seconds: 20 ticks of 50 make 1 second, so a way of
    // 30 gives a speed of 30. The drawn ticks must be above zero, as the next line divides by the
    // result.
    const LFloat seconds = ticks * World->ConstStateService->UpdateDeltaTime / 1000;
    DecideShakeSpeed = {wayX / seconds, wayY / seconds};
    // From its old value, not from now: after a long wait the drift is drawn every tick until this has caught up.
    m_NextDecideShakeTick = (m_NextDecideShakeTick + ticks).ToInt();
}

}  // namespace tavro
