/*
 * Moves, turns and scales a bullet along its current segment. StartMotion sets the starting values
 * once per segment, and Fly runs each tick: Move picks the kind of motion, which updates
 * m_FlyPosition, the offset from where the segment began. Fly turns that offset into a world
 * position, derives CurSpeed from the change, and only then updates rotation and scale. Row values
 * are written for the unmirrored side, so most directions pass through Mirrored on their way in.
 */
#include "core/log.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

void BulletEntity::StartMotion() {
    const BulletPathInfo& path = *PathInfo;
    // Fly adds the followed position back every tick. A bullet at 12 that follows an entity at 10
    // stores 2, and is at 17 when the entity reaches 15 and the bullet has not moved by itself.
    PathStartPosition = path.FollowBelong ? Transform.Pos - FollowEntity->Transform.Pos : Transform.Pos;
    m_FlyPosition = LVector2::zero;
    m_RotateSpeed = path.RotateParameter;
    m_TrackEntityId = 0;
    m_TrackTowardSpeed = path.TrackTowardSpeed;
    // Starts from the scale reached so far, so that a second scaling segment continues without a
    // jump.
    if (path.ScaleChange) m_PathStartScale = PrefabScale;

    switch (path.MoveType) {
        case PathMoveType::BySpeed: m_FlySpeed = Mirrored(path.FlySpeed + ComboOffset()); break;
        case PathMoveType::ByTarget:
        case PathMoveType::TweenSpeed: m_FlySpeed = LVector2::zero; break;
        case PathMoveType::Track:
            m_FlySpeed = {path.TrackSpeed, LFloat::zero};
            // Drawn once per segment, so the point aimed at keeps the same offset from the target
            // throughout.
            m_TrackSkew = path.TrackSkew + World->RandomService->Range(path.TrackRandomRange);
            break;
        case PathMoveType::CircularMotion:
            m_CircularAngle = path.CircularStartAngle + MirrorTurn() + ComboOffset().x;
            m_CircularRadius = path.CircularRadius;
            // The centre is placed so that centre plus arm gives the start position; the bullet
            // therefore begins on the circle and does not jump onto it.
            m_CircularCenter = PathStartPosition - VectorAlong(m_CircularAngle, m_CircularRadius);
            break;
        case PathMoveType::ByDeg:
            m_FlySpeed = {path.DegSpeed, path.DegVerticalSpeed};
            // Changes the bullet's real heading, which later segments inherit.
            Transform.Deg += ComboOffset().x;
            break;
        // CurSpeed is a measured step in world space, so it is already mirrored and includes any
        // movement of a followed entity.
        case PathMoveType::Keep: m_FlySpeed = CurSpeed; break;
    }
}

LVector2 BulletEntity::ComboOffset() const {
    const BulletPathInfo& path = *PathInfo;
    // With frequency 0.5, phase 0 and amplitude 10, the bullets at index 0, 1, 2 and 3 get 0, 10,
    // 0 and -10.
    const auto wave = [&](LFloat frequency, LFloat phase, LFloat amplitude) {
        return LMath::Sin(frequency * LMath::PI * (ComboIndex + phase)) * amplitude;
    };

    switch (path.ComboChangeType) {
        case ComboChangeType::Direct: return path.ComboParamA * ComboIndex;
        case ComboChangeType::Sine:
            return {wave(path.ComboParamA.x, path.ComboParamB.x, path.ComboParamC.x),
                    wave(path.ComboParamA.y, path.ComboParamB.y, path.ComboParamC.y)};
        default: return LVector2::zero;
    }
}

bool BulletEntity::Fly(LFloat deltaTime) {
    const LVector2 previous = Transform.Pos;
    // Only tracking can return false. The bullet may then be on another segment or destroyed, so
    // nothing below may run.
    if (!Move(deltaTime)) return false;

    Transform.Pos = PathStartPosition + m_FlyPosition;
    if (PathInfo->FollowBelong) Transform.Pos += FollowEntity->Transform.Pos;
    // Must precede UpdateRotation, which takes the course from it.
    CurSpeed = Transform.Pos - previous;

    if (PathInfo->RotateType != EntityRotateType::None) UpdateRotation(deltaTime);
    if (PathInfo->ScaleChange) UpdateScale();
    return true;
}

bool BulletEntity::Move(LFloat deltaTime) {
    switch (PathInfo->MoveType) {
        case PathMoveType::BySpeed: MoveBySpeed(deltaTime); break;
        case PathMoveType::ByTarget: MoveAlongCurve(); break;
        case PathMoveType::Track: return MoveByTracking(deltaTime);
        case PathMoveType::TweenSpeed: MoveByTween(deltaTime); break;
        case PathMoveType::CircularMotion: MoveOnCircle(deltaTime); break;
        case PathMoveType::ByDeg: MoveByHeading(deltaTime); break;
        case PathMoveType::Keep: KeepMoving(deltaTime); break;
    }
    return true;
}

void BulletEntity::MoveBySpeed(LFloat deltaTime) {
    // The stored speed is already mirrored, so the acceleration has to be as well. It is added
    // before the move: from rest, an acceleration of 10 and a tick of 0.1 s give speed 1 and a
    // step of 0.1.
    m_FlySpeed += Mirrored(PathInfo->FlyAcceleration * deltaTime);
    MoveAtFlySpeed(deltaTime);
}

void BulletEntity::MoveByTween(LFloat deltaTime) {
    m_FlySpeed = Mirrored(LVector2::Lerp(PathInfo->TweenSpeedStart, PathInfo->TweenSpeedEnd, EasedProgress()));
    MoveAtFlySpeed(deltaTime);
}

void BulletEntity::MoveAtFlySpeed(LFloat deltaTime) {
    m_FlyPosition.x += m_FlySpeed.x * deltaTime;
    // The map's drift is not mirrored, as it runs the same way for both sides.
    m_FlyPosition.y += (m_FlySpeed.y - MapRollSpeed()) * deltaTime;
}

void BulletEntity::MoveAlongCurve() {
    const bool isAbsolute = PathInfo->IsAbsolute;
    const LVector2 start = isAbsolute ? PathStartPosition : LVector2::zero;

    ScratchList<LVector2> points;
    points.push_back(start);
    for (const LVector2 point : PathInfo->BezierPoint) {
        points.push_back(isAbsolute && NeedReverse ? FieldMirror(point) : Mirrored(point));
    }
    // The start is subtracted because Fly adds it again. A bullet starting at (3, 1) with an
    // absolute end point of (5, 4) ends with the offset (2, 3).
    m_FlyPosition = LVector2::Bezier(EasedProgress(), points) - start;
}

void BulletEntity::MoveOnCircle(LFloat deltaTime) {
    m_CircularCenter += Mirrored(PathInfo->CircularCenterSpeed * deltaTime);
    // Angle and radius are not mirrored here: the half turn in the starting angle already puts a
    // mirrored bullet on the opposite side.
    m_CircularAngle += PathInfo->CircularSpeed * deltaTime;
    m_CircularRadius += PathInfo->CircularRadiusSpeed * deltaTime;
    m_FlyPosition = m_CircularCenter + VectorAlong(m_CircularAngle, m_CircularRadius) - PathStartPosition;
}

// The speed's x runs along the heading, its y across it.
void BulletEntity::MoveByHeading(LFloat deltaTime) {
    m_FlySpeed.x += PathInfo->DegAcceleration * deltaTime;
    m_FlySpeed.y += PathInfo->DegVerticalAcceleration * deltaTime;

    // The heading is read anew each tick, so a bullet that also rotates flies a curve. At 90
    // degrees a speed of (5, 0) moves it by 5 per second in y, before mirroring.
    const LFloat radians = LMath::ToRadians(Transform.Deg + PathInfo->DegSkewDeg);
    const LFloat cos = LMath::Cos(radians);
    const LFloat sin = LMath::Sin(radians);
    m_FlyPosition += Mirrored(LVector2((cos * m_FlySpeed.x - sin * m_FlySpeed.y) * deltaTime,
                                       (sin * m_FlySpeed.x + cos * m_FlySpeed.y) * deltaTime));
}

// The speed is the last tick's step, so it is a distance per tick and not per second.
void BulletEntity::KeepMoving(LFloat deltaTime) {
    m_FlySpeed += PathInfo->KeepAcceleration * deltaTime;
    m_FlyPosition += m_FlySpeed;
    m_FlyPosition.y -= MapRollSpeed() * deltaTime;
}

LFloat BulletEntity::EasedProgress() const {
    // Progress is elapsed time over total time, so tween and curve segments need a finite
    // duration.
    if (m_FlyDuration == Endless) DebugService::LogError("id:{0} 持续为永久的子弹不能使用该移动方式", BulletId);
    return LMath::EaseEvaluate(PathInfo->EaseType, LFloat(m_CurDuration), LFloat(m_FlyDuration));
}

LFloat BulletEntity::MapRollSpeed() const {
    return PathInfo->AddMapRollSpeed ? World->LevelSystem->GetMapRollSpeed() : LFloat::zero;
}

void BulletEntity::UpdateRotation(LFloat deltaTime) {
    const BulletPathInfo& path = *PathInfo;
    const bool turnsItself = path.MoveType == PathMoveType::Track && path.TrackDirection == TrackDirection::TurnToward;
    // Tracking turns the bullet itself in this mode; going on would turn it twice in a tick.
    if (turnsItself) return;

    if (path.RotateType == EntityRotateType::ByOwn) {
        // The two parameters change meaning with the type: here they are starting speed and
        // acceleration, below the turning parameter and an angle added to the course.
        m_RotateSpeed += path.RotateParameter2 * deltaTime;
        Transform.Deg += Mirrored(m_RotateSpeed * deltaTime);
    } else if (path.RotateType == EntityRotateType::ByPath && CurSpeed != LVector2::zero) {
        // A bullet that did not move has no course, so it keeps its heading.
        const LFloat course = CTransform2D::ToDeg(CurSpeed.normalized());
        const LFloat aim = CTransform2D::AbsDeg(course + path.RotateParameter2) + MirrorTurn();
        Transform.Deg = TurnAlongPath(Transform.Deg, aim, path.RotateParameter, deltaTime);
    }
}

void BulletEntity::UpdateScale() {
    const LFloat progress = LFloat(m_CurDuration) / LFloat(m_FlyDuration);
    // Interpolates from the fixed starting scale, not the current one, so steps do not compound. A
    // quarter of the way from 1 to 3 gives 1.5, and a box of half size 2 with a row scale of 1
    // then becomes 3.
    PrefabScale = LVector2::Lerp(m_PathStartScale, Mirrored(PathInfo->TargetScale), progress);

    // The box is gone when losing its target destroyed the bullet earlier in this tick.
    if (!PathInfo->AlsoScaleBoundingBox || !BoundingBox.HasBox()) return;
    // A mirrored bullet's scale is negative, and so then is its box.
    BoundingBox.GetFirstBox()->SetBoxSize({Info->BoundingHalfSize.x * (PrefabScale.x / Info->PrefabScale.x),
                                           Info->BoundingHalfSize.y * (PrefabScale.y / Info->PrefabScale.y)});
}

}  // namespace tavro
