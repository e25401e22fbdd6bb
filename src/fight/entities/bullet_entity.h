#pragma once

#include <string_view>

#include "fight/entities/bullets/bullet_origin.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/framework/base_entity.h"

namespace tavro {

class BulletSystem;
struct SkillContext;

/// One bullet. It flies the path segments of its row one after the other and turns what it touches into skill results.
/// Shields and weak points are bullets too: they are hit instead of hitting.
///
/// Thousands live at once, so a tick allocates nothing.
class BulletEntity final : public BaseEntity, public BulletOrigin {
public:
    /// The view name of a bullet that has no view.
    static constexpr std::string_view BULLET_EMPTY = "bullet_empty";
    /// Ends the name of the simpler view for low display quality.
    static constexpr std::string_view LOW_SUFFIX = "_low";

    /// The values of `BlurBulletType`: whose bullet this is to the player at this device.
    enum Blur : int { BlurOther = 0, BlurOwn = 1, BlurTeam = 2 };

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    /// Flies the destroy segment first when the row has one. A second call starts that segment again.
    void DoDie() override;
    void DoDestroy() override;

    /// Only shields and weak points can be targets.
    bool IsBeIgnored() const override { return !IsShieldOrWeakPoint(); }

    /// The bullet's box touched that entity.
    void TriggerSkillResult(BaseEntity& targetEntity);
    /// Gives the skill's result to the target, or leaves that to a pilot bullet. False when this bullet has none to
    /// give.
    bool TakeSkillEffect(BaseEntity& target);
    void HitSelf() { TakeSkillEffect(*this); }
    /// A hit on this shield or weak point. One that is used up dies in its next tick.
    void TakeShieldDamage(LFloat damage);

    /// The entity to track this tick, or null. Picking a new one may draw a random number, or end the bullet.
    BaseEntity* GetTrackEntity();

    tavro::BulletSystem& BulletSystem() const;
    void ListState(StateFields& fields) const override;

    const BulletPathInfo* PathInfo = nullptr;  ///< The current segment.
    int CurPathIndex = 0;                      ///< Keeps its value on the destroy segment.
    int ComboIndex = 0;                        ///< The bullet's place in its combo, from 0.
    bool NeedReverse = false;                  ///< It was fired from the mirrored side.
    bool AutoFightDanger = false;              ///< Automatic play keeps away from it.
    int BlurBulletType = BlurOther;
    LVector2 PathStartPosition;  ///< Where the segment began; relative to `FollowEntity` when the segment follows it.
    LVector2 CurSpeed;           ///< How far the last tick moved it.

private:
    static constexpr int Endless = -1;

    // Life: bullets/bullet_entity.cpp
    void InitAutoFightDanger();
    void InitView();
    bool ShouldDie() const;
    bool HasLeftTheField() const;
    void StartPath();
    void ShowPathOnView() const;
    void UpdateChildEmitters(LFloat deltaTime);
    void CreateChildEmitter(int bulletId, LVector2 position);
    void FinishPath();
    bool IsOnDestroyPath() const;

    // Movement: bullets/bullet_movement.cpp
    void StartMotion();
    /// What the bullet's place in its combo adds to a segment's speed (x and y) or angle (x).
    LVector2 ComboOffset() const;
    /// Moves, turns and scales. False when the move ended the bullet, and with it the tick.
    bool Fly(LFloat deltaTime);
    bool Move(LFloat deltaTime);
    void MoveBySpeed(LFloat deltaTime);
    void MoveByTween(LFloat deltaTime);
    void MoveAtFlySpeed(LFloat deltaTime);
    void MoveAlongCurve();
    void MoveOnCircle(LFloat deltaTime);
    void MoveByHeading(LFloat deltaTime);
    void KeepMoving(LFloat deltaTime);
    LFloat EasedProgress() const;
    /// 0 unless the segment drifts with the map.
    LFloat MapRollSpeed() const;
    void UpdateRotation(LFloat deltaTime);
    void UpdateScale();

    /// The value as the mirrored side needs it.
    template <class T>
    T Mirrored(T value) const {
        return NeedReverse ? -value : value;
    }
    /// What the mirrored side adds to an angle.
    LFloat MirrorTurn() const { return NeedReverse ? 180 : 0; }

    // Tracking: bullets/bullet_tracking.cpp
    bool MoveByTracking(LFloat deltaTime);
    bool IsStillTracking() const;
    void SteerToward(const BaseEntity& target, LFloat step, LFloat deltaTime);
    void TurnToward(LVector2 toAim, LFloat deltaTime);
    bool CanKeepTracking(const BaseEntity& target) const;
    ScratchList<BaseEntity*> ListTrackable() const;
    ScratchList<BaseEntity*> ListTrackCandidates() const;
    bool IsLastResort(const BaseEntity& candidate) const;
    BaseEntity* Track(BaseEntity* target);

    // Hits: bullets/bullet_hits.cpp
    void InitBoundingBox();
    void JoinTeamGroups();
    bool MayHit(const BaseEntity& target) const;
    void UpdatePierceReset(LFloat deltaTime);
    LFloat OwnerCdRate() const;
    CAttribute& OwnerAttribute() const;
    SkillContext Context() const;

    // Shields, weak points and position bullets: bullets/bullet_special.cpp
    void InitSpecial();
    void InitShield();
    void InitWeakPoint();
    void InitPositionBullet();
    void WearDownShield(LFloat damage);
    void SpawnPartEffect();
    void BreakWeakPoint();
    void AnnounceShieldDeath();
    bool IsShieldOrWeakPoint() const { return BulletType == BulletType::Shield || BulletType == BulletType::WeakPoint; }

    // The state that every tick reads comes first, to share cache lines. Times are milliseconds.
    int m_CurDuration = 0;  ///< Spent in this segment, out of `m_FlyDuration`.
    int m_FlyDuration = 0;
    LVector2 m_FlyPosition;  ///< From `PathStartPosition`.
    LVector2 m_FlySpeed;     ///< What it means depends on the kind of move.
    int m_CreateBulletCount = 0;
    int m_CreateBulletGapTime = 0;
    int m_PierceResetCur = 0;
    bool m_ShieldDead = false;

public:
    CBoundingBox BoundingBox;  ///< Its `NoCheckIdList` holds the entities already hit.
    const SkillPartInfo* BelongPartInfo = nullptr;

    // For the view.
    LVector2 PrefabScale;
    LVector2 CreatePosition;
    LVector2 CreateFollowSkew;  ///< From `FollowEntity` to where the bullet started.

    tavro::ShieldType ShieldType = ShieldType::Normal;
    int ShieldIgnoreDamageCount = 0;  ///< Hits that the shield still absorbs whole.
    LFloat ShieldMaxHp;
    LFloat ShieldCurHp;

private:
    LFloat m_RotateSpeed;  ///< Degrees per second.
    LVector2 m_PathStartScale;

    int m_TrackEntityId = 0;
    LVector2 m_TrackPos;   ///< The last tracking step.
    LVector2 m_TrackSkew;  ///< From the target to the point aimed at.
    LVector2 m_TrackTargetPos;
    LFloat m_TrackTowardSpeed;  ///< Degrees per second.

    LVector2 m_CircularCenter;
    LFloat m_CircularAngle;
    LFloat m_CircularRadius;
};

}  // namespace tavro
