#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/bullet_enums.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "math/easing.h"
#include "math/lvector2.h"

namespace tavro {

/// Changes a child of the bullet's view when a path segment starts.
struct BulletChildOperate {
    std::string ChildName;
    BulletChildOperateType Type = BulletChildOperateType::Hide;
};
TAVRO_RECORD(BulletChildOperate, ChildName, Type);

/// One segment of a bullet's flight. Times are milliseconds.
struct BulletPathInfo {
    bool NoNeedCheck = false;   ///< The bullet hits nothing during the segment.
    bool FollowBelong = false;  ///< The segment moves with the bullet's owner.
    EntityRotateType RotateType = EntityRotateType::None;
    LFloat RotateParameter;
    LFloat RotateParameter2;
    bool ScaleChange = false;  ///< The view grows to `TargetScale` over the segment.
    bool AlsoScaleBoundingBox = false;
    LVector2 TargetScale;
    int32_t FlyDuration = 0;
    int32_t ComboAddDuration = 0;  ///< Added for each bullet before this one in the combo.

    PathMoveType MoveType = PathMoveType::BySpeed;
    LVector2 FlySpeed;
    LVector2 FlyAcceleration;
    bool AddMapRollSpeed = false;
    LFloatEaseType EaseType = LFloatEaseType::Linear;
    bool IsAbsolute = false;  ///< The Bezier points are positions on the field.
    std::vector<LVector2> BezierPoint;

    // PathMoveType::Track
    tavro::TrackType TrackType = tavro::TrackType::Hostile;
    tavro::TrackDirection TrackDirection = tavro::TrackDirection::All;
    tavro::TrackPickerType TrackPickerType = tavro::TrackPickerType::Random;
    LFloat IgnoreTrackPosY;          ///< Enemies below this y are tracked only when no other is left.
    bool IgnoreTrackBehind = false;  ///< Likewise for enemies below the owner.
    LFloat TrackTowardSpeed;
    LFloat TrackTowardAcceleration;
    LFloat TrackTowardSkewDeg;
    LFloat TrackTowardPivotDeg;
    LFloat TrackSpeed;
    LFloat TrackAcceleration;
    int32_t TrackDuration = 0;          ///< -1 for no limit.
    bool TriggerAtTrackTarget = false;  ///< The bullet takes effect on reaching its target.
    bool TrackLockTarget = false;       ///< It hits nothing but its target.
    LVector2 TrackSkew;
    LVector2 TrackRandomRange;
    bool DieWhenTrackFail = false;
    bool DieWhenTrackTargetDead = false;

    // PathMoveType::TweenSpeed
    LVector2 TweenSpeedStart;
    LVector2 TweenSpeedEnd;

    // PathMoveType::CircularMotion
    LFloat CircularStartAngle;
    LFloat CircularSpeed;
    LFloat CircularRadius;
    LFloat CircularRadiusSpeed;
    LVector2 CircularCenterSpeed;

    // PathMoveType::ByDeg
    LFloat DegSpeed;
    LFloat DegAcceleration;
    LFloat DegSkewDeg;
    LFloat DegVerticalSpeed;
    LFloat DegVerticalAcceleration;

    // PathMoveType::Keep
    LVector2 KeepAcceleration;

    tavro::ComboChangeType ComboChangeType = tavro::ComboChangeType::None;
    LVector2 ComboParamA;
    LVector2 ComboParamB;
    LVector2 ComboParamC;

    int32_t CreateBulletCount = 0;  ///< Further bullets released during the segment.
    int32_t CreateBulletId = 0;
    int32_t CreateBulletGapTime = 0;

    bool NeedChangeAnim = false;
    std::string ChangeAnimName;
    std::vector<BulletChildOperate> ChildOperateList;
};
TAVRO_RECORD(BulletPathInfo, NoNeedCheck, FollowBelong, RotateType, RotateParameter, RotateParameter2, ScaleChange,
             AlsoScaleBoundingBox, TargetScale, FlyDuration, ComboAddDuration, MoveType, FlySpeed, FlyAcceleration,
             AddMapRollSpeed, EaseType, IsAbsolute, BezierPoint, TrackType, TrackDirection, TrackPickerType,
             IgnoreTrackPosY, IgnoreTrackBehind, TrackTowardSpeed, TrackTowardAcceleration, TrackTowardSkewDeg,
             TrackTowardPivotDeg, TrackSpeed, TrackAcceleration, TrackDuration, TriggerAtTrackTarget, TrackLockTarget,
             TrackSkew, TrackRandomRange, DieWhenTrackFail, DieWhenTrackTargetDead, TweenSpeedStart, TweenSpeedEnd,
             CircularStartAngle, CircularSpeed, CircularRadius, CircularRadiusSpeed, CircularCenterSpeed, DegSpeed,
             DegAcceleration, DegSkewDeg, DegVerticalSpeed, DegVerticalAcceleration, KeepAcceleration, ComboChangeType,
             ComboParamA, ComboParamB, ComboParamC, CreateBulletCount, CreateBulletId, CreateBulletGapTime,
             NeedChangeAnim, ChangeAnimName, ChildOperateList);

/// One emitter and the bullets it releases. Times are milliseconds.
struct BulletBoxInfo {
    std::string Desc;
    LVector2 BoundingCenter;
    LVector2 BoundingHalfSize;
    LVector2 BulletBoxSkew;  ///< Of the emitter, from where it is created.

    // Look
    std::string PrefabName = "bullet_empty";
    std::string RotateTransform;  ///< The child of the view that turns with the bullet.
    bool HideInLowQuality = false;
    bool LowQualityPrefab = false;  ///< There is a simpler look for low display quality.
    bool NoFlip = false;            ///< Not mirrored on the far side of a two-team fight.
    bool IgnoreBlur = false;
    LVector2 PrefabScale{1, 1};
    LFloat AnimatorSpeed = LFloat(1);
    SpecialBulletEffect SpecialType = SpecialBulletEffect::None;
    LFloat LaserStartSize;

    // Release
    int32_t ActiveDelay = 0;
    int32_t ComboNum = 1;  ///< Bullets per combo, `GapTime` apart.
    int32_t GapTime = 0;
    int32_t LoopCount = 1;  ///< Combos, `LoopDelay` apart.
    int32_t LoopDelay = 0;
    int32_t ReleaseSoundId = 0;
    tavro::ReleasePositionType ReleasePositionType = tavro::ReleasePositionType::Order;
    LVector2 ReleasePosition;
    LFloat StartDeg;
    bool RandomStartDeg = false;  ///< The heading is drawn between `StartDeg` and `StartDegRange`.
    LFloat StartDegRange;
    bool StartDegBase = false;
    bool BoxFollowCreateBullet = false;  ///< The emitter follows the bullet that created it.
    bool BoxFollowBelong = true;         ///< The emitter follows its owner.
    bool CreateBulletAsFollowBelong = false;

    // Hits
    bool Pierce = false;
    int32_t PierceResetTime = 0;  ///< After which it may hit the same target again; 0 for never.
    bool PierceResetByCdRate = false;
    int32_t HitCount = 1;
    bool NotHitShield = false;
    bool NotHitSkillBall = false;
    bool ForceAttack = false;  ///< It also hits targets that are ignored.
    bool TriggerAtFinish = false;
    bool NotDestroy = false;       ///< The emitter outlives its owner.
    bool NotDestroyByPos = false;  ///< Bullets live on outside the field.
    bool DieWhenBuffEnd = false;
    bool DieWhenRushStageEnd = false;
    bool ReverseBounding = false;  ///< Bullets collide as if they were the other team's.
    bool IsWarning = false;
    bool HitIgnoreLocked = false;  ///< A hit need not be on the locked targets.
    int32_t PilotBulletId = 0;     ///< Released when this bullet takes effect.

    // Flight
    bool ShowDestroyPath = false;  ///< A dying bullet flies `DestroyPath`.
    BulletPathInfo DestroyPath;
    std::vector<BulletPathInfo> PathInfoList;
};
TAVRO_RECORD(BulletBoxInfo, Desc, BoundingCenter, BoundingHalfSize, BulletBoxSkew, PrefabName, RotateTransform,
             HideInLowQuality, LowQualityPrefab, NoFlip, IgnoreBlur, PrefabScale, AnimatorSpeed, SpecialType,
             LaserStartSize, ActiveDelay, ComboNum, GapTime, LoopCount, LoopDelay, ReleaseSoundId, ReleasePositionType,
             ReleasePosition, StartDeg, RandomStartDeg, StartDegRange, StartDegBase, BoxFollowCreateBullet,
             BoxFollowBelong, CreateBulletAsFollowBelong, Pierce, PierceResetTime, PierceResetByCdRate, HitCount,
             NotHitShield, NotHitSkillBall, ForceAttack, TriggerAtFinish, NotDestroy, NotDestroyByPos, DieWhenBuffEnd,
             DieWhenRushStageEnd, ReverseBounding, IsWarning, HitIgnoreLocked, PilotBulletId, ShowDestroyPath,
             DestroyPath, PathInfoList);

/// A bullet pattern: one emitter is created for each of its boxes.
struct BulletInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::BulletInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return BulletId; }

    int32_t BulletId = 0;
    std::string BulletName;
    std::vector<BulletBoxInfo> BoxInfoList;
    int32_t RandomBoxCount = 0;  ///< Above 0, only this many boxes are used, picked at random.
};
TAVRO_RECORD(BulletInfo, BulletId, BulletName, BoxInfoList, RandomBoxCount);

}  // namespace tavro
