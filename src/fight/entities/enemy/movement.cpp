// How the current part of an enemy's action moves and turns it.

#include "core/log.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

/// One axis of following a hero: a step toward `goal`, or onto it when it is nearer than that.
LFloat CloseIn(LFloat pos, LFloat goal, LFloat step) {
    // Landing on the goal keeps the enemy from swinging around it. From 10 with a step of 5, a
    // goal of 13 gives 13, a goal of 30 gives 15 and a goal of 0 gives 5.
    if (Abs(goal - pos) < step) return goal;
    return goal > pos ? pos + step : pos - step;
}

/// The direction of `way`, turned by `skewDeg`.
LFloat AimAlong(LVector2 way, LFloat skewDeg) {
    return CTransform2D::AbsDeg(CTransform2D::ToDeg(way.normalized()) + skewDeg);
}

/// These moves go where the heading points, so the part's turning leaves it alone.
bool SteersByHeading(const ActionPartInfo& part) {
    return part.MoveType == EnemyMoveType::ByDeg || (part.MoveType == EnemyMoveType::TrackHero && part.TrackToward);
}

}  // namespace

// Elites and bosses are immune to all three controls. The optional `confuse` reports confusion
// separately, since the result is false for a stun or a fetter as well.
bool EnemyEntity::CheckCanMove(bool* confuse) const {
    const bool isImmune = Info->EnemyType == EnemyType::Elite || Info->EnemyType == EnemyType::Boss;
    const auto isHeldBy = [&](ControlType control) { return !isImmune && Attribute->CheckInControl(control); };
    if (confuse) *confuse = isHeldBy(ControlType::Confuse);
    return !isHeldBy(ControlType::Stun) && !isHeldBy(ControlType::Confuse) && !isHeldBy(ControlType::Fetter);
}

// As the part starts

/// False when the move cannot be made.
bool EnemyEntity::StartMove(const ActionPartInfo& part, LFloat deltaTime) {
    // Each case stores what its move needs on later ticks. BySpeed and TweenSpeed work from the
    // part and its clock alone.
    switch (part.MoveType) {
        case EnemyMoveType::ByTarget: return AimAtTarget(part);
        case EnemyMoveType::FollowHero: RememberHeroPos(); break;
        case EnemyMoveType::ByBezier: m_BezierStartPos = Transform.Pos; break;
        case EnemyMoveType::CircularMotion:
            m_CircularAngle = part.CircularStartAngle;
            m_CircularRadius = part.CircularRadius;
            // Set back from the enemy by the same vector that MoveInCircle adds again, so the
            // circle runs through the present position and starts without a jump.
            m_CircularCenter = Transform.Pos - VectorAlong(m_CircularAngle, m_CircularRadius);
            break;
        // Turns the distance of one tick into a speed per second, as Move multiplies by the tick
        // length again. A step of 5 in a tick of 0.05 s becomes 100.
        case EnemyMoveType::Keep: m_MoveSpeed = m_CurSpeed / deltaTime; break;
        case EnemyMoveType::TrackHero:
            // Copied because the tracking changes both speeds while it runs, and each start of the
            // part must begin from the configured values.
            m_TrackSpeed = part.TrackSpeed;
            m_TrackTowardSpeed = part.TrackTowardSpeed;
            break;
        case EnemyMoveType::ByDeg: m_ByDegSpeed = part.DegSpeed; break;
        case EnemyMoveType::BySpeed:
        case EnemyMoveType::TweenSpeed: break;
    }
    return true;
}

// The target is fixed once, at the start, and the speed then stays constant. A distance of 300
// with a Duration of 2000 ms gives 150 per second.
bool EnemyEntity::AimAtTarget(const ActionPartInfo& part) {
    ReportIfEndless(part);
    // Drawn before the duration is checked, so a part that fails still uses up its random values.
    LVector2 target = part.MoveParameter + World->RandomService->Range(part.RandomTarget);
    if (part.RelativeTarget) target += Transform.Pos;
    if (part.Duration == 0) {
        DebugService::LogError("{0} {1} 移动到目标点组成部分持续时间不能为0！", EnemyId, Info->EnemyName);
        return false;
    }
    // Dividing first leaves whole units per second, and an endless part flies away from its target. Both must stay.
    m_MoveSpeed = (target - Transform.Pos) / part.Duration * 1000;
    return true;
}

void EnemyEntity::RememberHeroPos() {
    // Without a valid hero the last remembered position stays the goal.
    if (const HeroEntity* hero = World->HeroSystem->GetFirstValidHero(EntityTeam::A)) {
        m_FollowHeroPos = hero->Transform.Pos;
    }
}

void EnemyEntity::ReportIfEndless(const ActionPartInfo& part) const {
    if (part.Duration != EndlessDuration) return;
    DebugService::LogError("{0} {1} 持续为永久的部分不能使用该移动方式", EnemyId, Info->EnemyName);
}

// Each tick

void EnemyEntity::Move(const ActionPartInfo& part, LFloat deltaTime) {
    switch (part.MoveType) {
        case EnemyMoveType::BySpeed: MoveBySpeed(part, deltaTime); break;
        case EnemyMoveType::ByTarget:
        case EnemyMoveType::Keep: Transform.Pos += m_MoveSpeed * deltaTime; break;
        case EnemyMoveType::FollowHero: MoveAfterHero(part, deltaTime); break;
        case EnemyMoveType::ByBezier: MoveByBezier(part); break;
        case EnemyMoveType::TweenSpeed: MoveByTweenSpeed(part, deltaTime); break;
        case EnemyMoveType::CircularMotion: MoveInCircle(part, deltaTime); break;
        case EnemyMoveType::TrackHero: TrackHero(part, deltaTime); break;
        case EnemyMoveType::ByDeg: MoveByDeg(part, deltaTime); break;
    }
}

LFloat EnemyEntity::EasedProgress(const ActionPartInfo& part) const {
    // Uses the part clock, which stands still under a control, so an eased move resumes where it
    // was held up. On the first tick the clock is 0.
    return LMath::EaseEvaluate(part.EaseType, CurActionPartTime, part.Duration);
}

/// The speed at which the map carries the enemy down.
LFloat EnemyEntity::MapDrift(const ActionPartInfo& part) const {
    return part.AddMapRollSpeed ? World->LevelSystem->GetMapRollSpeed() : LFloat::zero;
}

void EnemyEntity::MoveBySpeed(const ActionPartInfo& part, LFloat deltaTime) {
    const LevelSystem& level = *World->LevelSystem;
    LVector2 speed = part.MoveParameter;
    speed.y -= MapDrift(part);
    // The ratio scales the map drift along with the enemy's own speed, and leaves x alone. A y
    // speed of -100 with a drift of 40 becomes -140, and a ratio of 1.5 makes it -210.
    if (level.IsPlaneBattle()) speed.y *= level.GetPlaneBattleEnemySpeedRatio();
    Transform.Pos += speed * deltaTime;
}

void EnemyEntity::MoveAfterHero(const ActionPartInfo& part, LFloat deltaTime) {
    // Otherwise the goal stays where the hero stood when the part started.
    if (part.KeepFollow) RememberHeroPos();
    // The skew is subtracted here, while TrackHero adds its own, so the same value puts the enemy
    // on opposite sides of the hero.
    const LVector2 goal = m_FollowHeroPos - part.FollowSkew;
    // Each axis has its own speed, so one can arrive before the other and the path need not be
    // straight.
    const LVector2 step = part.MoveParameter * deltaTime;
    Transform.Pos = {CloseIn(Transform.Pos.x, goal.x, step.x), CloseIn(Transform.Pos.y, goal.y, step.y)};
}

void EnemyEntity::MoveByBezier(const ActionPartInfo& part) {
    ScratchList<LVector2> points;
    // The start is the curve's first point: as a position for absolute points, as zero for
    // offsets. From (100, 500), a last point of (0, -200) leads to (100, 300) as an offset, but to
    // (0, -200) itself when absolute.
    points.push_back(part.IsAbsolute ? m_BezierStartPos : LVector2::zero);
    points.Append(part.BezierPoint);
    const LVector2 point = LVector2::Bezier(EasedProgress(part), points);
    // Computed from the start position each tick and not added up, so any other shift of the enemy
    // during the part is overwritten.
    Transform.Pos = part.IsAbsolute ? point : m_BezierStartPos + point;
}

void EnemyEntity::MoveByTweenSpeed(const ActionPartInfo& part, LFloat deltaTime) {
    ReportIfEndless(part);
    LVector2 speed = LVector2::Lerp(part.MoveParameter, part.TweenSpeedEnd, EasedProgress(part));
    speed.y -= MapDrift(part);
    Transform.Pos += speed * deltaTime;
}

void EnemyEntity::MoveInCircle(const ActionPartInfo& part, LFloat deltaTime) {
    // Centre, angle and radius all advance before the position is taken from them. A moving centre
    // or a changing radius turns the circle into a loop or a spiral.
    m_CircularCenter += part.CircularCenterSpeed * deltaTime;
    m_CircularAngle += part.CircularSpeed * deltaTime;
    m_CircularRadius += part.CircularRadiusSpeed * deltaTime;
    Transform.Pos = m_CircularCenter + VectorAlong(m_CircularAngle, m_CircularRadius);
}

void EnemyEntity::TrackHero(const ActionPartInfo& part, LFloat deltaTime) {
    const HeroEntity* hero = World->HeroSystem->GetFirstValidHero(EntityTeam::A);
    // With nobody to track the enemy stays put and its speed does not build up either.
    if (!hero) return;

    m_TrackSpeed += part.TrackAcceleration;  // Per tick, unlike a bullet's.
    const LVector2 target = hero->Transform.Pos + part.TrackSkew;
    if (part.TrackToward) {
        SteerToward(target, part, deltaTime);
    } else {
        // Goes straight for the target and leaves the heading to Turn, whereas steering changes
        // the heading itself.
        Transform.MoveTo(target, m_TrackSpeed * deltaTime);
    }
}

void EnemyEntity::SteerToward(LVector2 target, const ActionPartInfo& part, LFloat deltaTime) {
    m_TrackTowardSpeed += part.TrackTowardAcceleration * deltaTime;
    const LFloat aim = AimAlong(target - Transform.Pos, part.TrackTowardSkewDeg);
    // The pivot is the angle from the heading to the direction of travel. A heading of 30 with a
    // pivot of 90 is a course of 120; if the aim is 180 and 10 degrees are allowed this tick, the
    // course becomes 130 and the heading 40.
    const LFloat oldCourse = Transform.Deg + part.TrackTowardPivotDeg;
    const LFloat course = CTransform2D::TurnToward(aim, oldCourse, m_TrackTowardSpeed * deltaTime).Deg;
    Transform.Deg = course - part.TrackTowardPivotDeg;
    // Follows the new course and not the line to the target, so a slow turn makes a wide curve.
    Transform.Pos += VectorAlong(course, m_TrackSpeed * deltaTime);
}

void EnemyEntity::MoveByDeg(const ActionPartInfo& part, LFloat deltaTime) {
    m_ByDegSpeed += part.DegAcceleration * deltaTime;
    // The skew lets the enemy fly at an angle to its heading, which this move does not change.
    Transform.Pos += VectorAlong(Transform.Deg + part.ByDegSkewDeg, m_ByDegSpeed) * deltaTime;
}

void EnemyEntity::Turn(const ActionPartInfo& part, LFloat deltaTime) {
    if (SteersByHeading(part)) return;
    // RotateParameter is a turn per second here. By path, RotateParameter2 is the skew from the
    // direction of the last step, and an enemy that has not moved keeps its heading because it has
    // no such direction.
    if (part.RotateType == EntityRotateType::ByOwn) {
        Transform.Deg += part.RotateParameter * deltaTime;
    } else if (part.RotateType == EntityRotateType::ByPath && Transform.Pos != LastPos) {
        const LFloat aim = AimAlong(Transform.Pos - LastPos, part.RotateParameter2);
        Transform.Deg = TurnAlongPath(Transform.Deg, aim, part.RotateParameter, deltaTime);
    }
}

}  // namespace tavro
