// The ways in which a ship moves. Each tick takes exactly one of them.

#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

/// A sideways move of more than this in one tick tilts the ship.
constexpr LFloat LeanThreshold = 5;

LFloat WholeUnits(LFloat value) { return LFloat(value.ToLong()); }

/// A bound is truncated too, so the result may lie a fraction outside it.
LFloat ClampToWholeUnits(int64_t units, LFloat min, LFloat max) {
    // With a maximum of 90.5, an input of 95 is clamped to 90.5 and then cut to 90. With a minimum
    // of 10.5, an input of 5 ends at 10, just below the bound.
    return WholeUnits(LMath::Clamp(LFloat(units), min, max));
}

}  // namespace

// The order decides who has control. A forced move beats a bullet, and both beat steering. The
// three modes tested next are steered even while the level waits or has ended, because they return
// before those phases are looked at.
void GamePlayer::Move(LFloat deltaTime) {
    if (m_IsForceMove) return HandleForceMove();
    if (PositionBulletId != NoBullet) return RideBullet();

    const LevelSystem& level = *World->LevelSystem;
    if (level.IsPvp() || level.IsScoreMatch() || level.IsPlaneBattle()) return HandleOperate(deltaTime);
    if (World->HeroSystem->IsRush()) return HandleRush(deltaTime);
    if (level.IsLevelWaiting()) return HandleLevelWaiting(deltaTime);
    if (level.IsLevelEnd) return HandleLevelEnd(deltaTime);
    HandleOperate(deltaTime);
}

AnimationStateType GamePlayer::GetLean() const {
    // Compares with the position saved before the move, so it is meant to be read after Move in
    // the same tick. A move of exactly the threshold still counts as idle.
    const LFloat movedX = Transform.Pos.x - PlayerLastPos.x;
    if (movedX > LeanThreshold) return AnimationStateType::Right;
    if (movedX < -LeanThreshold) return AnimationStateType::Left;
    return AnimationStateType::Idle;
}

// Out of the player's hands

void GamePlayer::SetForceMove(LVector2 target, LFloat speed) {
    m_ForceMoveTarget = target;
    // A distance per tick: HandleForceMove does not multiply it by the tick's time, unlike the
    // other speeds here.
    m_ForceMoveSpeed = speed;
    m_IsForceMove = true;
}

void GamePlayer::HandleForceMove() {
    SaveLastPos();
    // Arrival ends the forced move, however many ticks it takes.
    if (StepToward(Transform.Pos, m_ForceMoveTarget, m_ForceMoveSpeed)) m_IsForceMove = false;
}

void GamePlayer::RideBullet() {
    const BaseEntity* bullet = World->GameStateService->GetEntity(PositionBulletId);
    if (!bullet) {
        // The ship stays where it is for this tick, and the next Move picks another way.
        PositionBulletId = NoBullet;
        return;
    }
    SaveLastPos();
    Transform.Pos = bullet->Transform.Pos;
}

// Steering

void GamePlayer::HandleOperate(LFloat deltaTime) {
    const HeroSystem& heroes = *World->HeroSystem;
    if (!heroes.CheckPlayerCanMove(PlayerId)) return;
    // Saved before the move, so that the last trail entry and the new position together form this
    // tick's step, which heroes without a delay copy.
    SaveLastPos();

    // A ship that is not steered settles on whole units.
    const bool isSteered = Input->MovePos != PlayerInput::NoMove && heroes.GetAllowOperate();
    LVector2 target = isSteered ? UnpackMoveTarget(Input->MovePos)
                                : LVector2(WholeUnits(Transform.Pos.x), WholeUnits(Transform.Pos.y));
    LFloat speed = FightConfig->HeroSpeed;
    // In this stage the height is fixed and the player steers only sideways, at a speed that
    // builds up from the start of the rush.
    if (heroes.InRushStage()) {
        target.y = WholeUnits(FightConfig->RushStagePlayerPos.y);
        speed = SpeedUpInRushStage(deltaTime);
    }
    Transform.MoveTo(target, speed * deltaTime);
}

// One number carries both coordinates, x in the multiples of InputRange and y in the remainder. If
// InputRange were 1000, 250040 would mean x 250 and y 40. The extra room widens only the sideways
// range, its x on the left and its y on the right.
LVector2 GamePlayer::UnpackMoveTarget(int64_t movePos) const {
    const HeroSystem& heroes = *World->HeroSystem;
    const LVector2 rangeX = heroes.GetPlayerPosRangeX();
    const LVector2 extraRoom = heroes.GetHeroPosXFix(EntityTeam);
    const LVector2 rangeY = heroes.GetPlayerPosRangeY(EntityTeam);
    return {ClampToWholeUnits(movePos / IInputService::InputRange, rangeX.x - extraRoom.x, rangeX.y + extraRoom.y),
            ClampToWholeUnits(movePos % IInputService::InputRange, rangeY.x, rangeY.y)};
}

LFloat GamePlayer::SpeedUpInRushStage(LFloat deltaTime) {
    const LFloat topSpeed = FightConfig->RushStagePlayerSpeed;
    if (m_RushCurSpeed < topSpeed) {
        // The cap keeps the last gain from passing the top speed: at 95 of 100, a gain of 10 gives
        // 100.
        m_RushCurSpeed = LMath::Min(m_RushCurSpeed + FightConfig->RushStagePlayerAcceleration * deltaTime, topSpeed);
    }
    return m_RushCurSpeed;
}

// The rush

void GamePlayer::StartRush(LFloat posX, LFloat deg) {
    m_RushPointX = posX;
    RushDeg = deg;
    // SpeedUpInRushStage builds up from here, so each rush starts slowly again.
    m_RushCurSpeed = 0;
}

void GamePlayer::HandleRush(LFloat deltaTime) {
    SaveLastPos();
    LVector2 speed(LFloat::zero, RushClimbSpeed());
    // The point moves before the way to it is measured, so the ship heads for where it is in this
    // tick.
    MoveRushPoint(deltaTime);

    // The rush has no sideways speed of its own.
    const LFloat sidewaysSpeed = FightConfig->RushSpeedY;
    const LFloat wayX = m_RushPointX - Transform.Pos.x;
    if (Abs(wayX) > sidewaysSpeed * deltaTime) {
        speed.x = sidewaysSpeed * LMath::Sign(wayX);
    } else {
        // When one step would reach or pass the point, the ship is set on it and speed.x stays
        // zero, so it does not swing from side to side.
        Transform.Pos.x = m_RushPointX;
    }

    Transform.Pos += speed * deltaTime;
    World->ViewService->UpdateSlideSkewPos(Transform.Pos);
}

LFloat GamePlayer::RushClimbSpeed() const {
    if (Transform.Pos.y >= FightConfig->RushAddPositionY) return 0;
    const LFloat duration = FightConfig->RushDuration;
    const LFloat elapsed = duration - LFloat::Raw(World->HeroSystem->GetRushRemainTime());
    // The speed falls as the eased share of the duration grows: at a share of 0.25 the ship climbs
    // at three quarters of RushSpeedY, and at 1 it stops climbing.
    return FightConfig->RushSpeedY * (1 - LMath::EaseEvaluate(FightConfig->RushSpeedYEaseType, elapsed, duration));
}

void GamePlayer::MoveRushPoint(LFloat deltaTime) {
    if (RushDeg != 0) {
        const LevelSystem& level = *World->LevelSystem;
        // What the map rolls beyond its normal speed. At normal speed this is zero and the point
        // does not shift.
        const LFloat extraRollSpeed = level.GetMapRollSpeed() - FightConfig->MapRollSpeed * level.MapRollSpeedRatio;
        const LFloat radians = LMath::ToRadians(RushDeg);
        // Sine over cosine is the sideways way per unit of extra roll. At 45 degrees, an extra
        // speed of 10 shifts the point by 1 in 0.1 seconds. RushDeg must keep clear of 90, where
        // the cosine is zero.
        m_RushPointX += extraRollSpeed * deltaTime * LMath::Sin(radians) / LMath::Cos(radians);
    }
    const LVector2 range = World->HeroSystem->GetPlayerPosRangeX();
    // Applied even when RushDeg is zero, so a point given to StartRush outside the range is pulled
    // in as well.
    m_RushPointX = LMath::Min(LMath::Max(m_RushPointX, range.x), range.y);
}

// Flying in and out of the level

LVector2 GamePlayer::StartPosition() const {
    const int32_t teamIndex = EntityTeam == EntityTeam::A ? 0 : 1;
    return World->HeroSystem->GetPlayerStartPosition(teamIndex, PlayerId);
}

void GamePlayer::HandleLevelWaiting(LFloat deltaTime) {
    SaveLastPos();
    // During the start animation the ship returns to its start position, without hovering or
    // jitter.
    if (m_LevelStartAnim) {
        Transform.MoveTo(StartPosition(), FightConfig->LevelStartPlayerBackSpeed * deltaTime);
        return;
    }
    if (m_StartMoveToTarget) {
        Hover(deltaTime);
    } else {
        Climb(deltaTime);
    }
    JitterSideways(deltaTime);
}

void GamePlayer::Climb(LFloat deltaTime) {
    LFloat& y = Transform.Pos.y;
    y += FightConfig->LevelStartHeroSpeed * deltaTime;
    if (y > FightConfig->LevelStartPlayerTargetPos) {
        // Set to the exact height because Hover uses it as the bottom of its swing.
        y = FightConfig->LevelStartPlayerTargetPos;
        m_StartMoveToTarget = true;
    }
}

// Swings between the bottom and LevelStartPlayerShakePos above it. It turns only after passing an
// end, so it may overshoot by up to a step.
void GamePlayer::Hover(LFloat deltaTime) {
    LFloat& y = Transform.Pos.y;
    const LFloat step = FightConfig->LevelStartPlayerShakeSpeed * deltaTime;
    const LFloat bottom = FightConfig->LevelStartPlayerTargetPos;
    if (m_ShakeBack) {
        y -= step;
        if (y < bottom) m_ShakeBack = false;
    } else {
        y += step;
        if (y > bottom + FightConfig->LevelStartPlayerShakePos) m_ShakeBack = true;
    }
}

void GamePlayer::JitterSideways(LFloat deltaTime) {
    // The farther the ship has drifted, the more the draw leans back toward the start.
    const LFloat drift = (Transform.Pos.x - StartPosition().x) / FightConfig->LevelStartPlayerShakePosXRange;
    const LFloat maxSpeed = FightConfig->LevelStartPlayerShakeSpeedXRange;
    // With a drift of 0.5 and a maximum of 10, the draw runs from -15 to 5. At a drift of 1 it
    // runs from -20 to 0, so the ship can no longer move farther away.
    const LFloat speed = World->RandomService->Range(maxSpeed * (-1 - drift), maxSpeed * (1 - drift));
    Transform.Pos.x += speed * deltaTime;
}

void GamePlayer::HandleLevelEnd(LFloat deltaTime) {
    SaveLastPos();
    Transform.Pos.y += FightConfig->LevelStartHeroSpeed * deltaTime;
}

}  // namespace tavro
