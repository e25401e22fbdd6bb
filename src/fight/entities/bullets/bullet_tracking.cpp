/*
 * Moves a bullet that homes in on a target. In each call `MoveByTracking` speeds the bullet up,
 * lets `GetTrackEntity` keep or replace the target, and then steers, coasts or ends the bullet.
 * Between calls the target is held only as an entity id and looked up again, while `m_TrackPos`
 * holds the last step for coasting. A new target comes from a list that depends on the track type,
 * is filtered, and is then narrowed to one by the picker type.
 */
#include "core/checked.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

/// The step along one axis. A full step goes toward the target itself, which need not be the side of the aim point.
LFloat AxisStep(LFloat toAim, LFloat step, bool isTargetAhead) {
    // Closer than one step, the bullet lands exactly on the aim point instead of swinging around
    // it: with a step of 5, a gap of 3 gives 3.
    if (Abs(toAim) < step) return toAim;
    return isTargetAhead ? step : -step;
}

/// The first of the candidates, of which there is at least one, with the lowest score.
BaseEntity* Lowest(std::span<BaseEntity* const> candidates, const auto& score) {
    BaseEntity* best = candidates.front();
    LFloat bestScore = score(*best);
    for (BaseEntity* candidate : candidates.subspan(1)) {
        const LFloat candidateScore = score(*candidate);
        // On a tie the earlier candidate stays, so the order of the list decides.
        if (candidateScore >= bestScore) continue;
        best = candidate;
        bestScore = candidateScore;
    }
    return best;
}

BaseEntity* Nearest(std::span<BaseEntity* const> candidates, LVector2 from) {
    return Lowest(candidates, [=](const BaseEntity& entity) { return (entity.Transform.Pos - from).magnitude(); });
}

BaseEntity* Farthest(std::span<BaseEntity* const> candidates, LVector2 from) {
    // The negated distance turns the search for the lowest score into one for the farthest.
    return Lowest(candidates, [=](const BaseEntity& entity) { return -(entity.Transform.Pos - from).magnitude(); });
}

BaseEntity* Weakest(std::span<BaseEntity* const> candidates) {
    return Lowest(candidates, [](const BaseEntity& entity) {
        const CAttribute* attribute = entity.GetAttribute();
        // An entity without attributes counts as 0 percent, and so ranks among the weakest.
        return attribute ? attribute->GetHpPercent() : LFloat::zero;
    });
}

}  // namespace

// The speed's x is the tracking speed.
bool BulletEntity::MoveByTracking(LFloat deltaTime) {
    // The speed stops growing when the tracking time is over, but what was gained stays.
    if (IsStillTracking()) m_FlySpeed.x += PathInfo->TrackAcceleration * deltaTime;

    const BaseEntity* target = GetTrackEntity();
    if (!target && PathInfo->DieWhenTrackFail) {
        DoDie();
        return false;
    }

    const LFloat step = m_FlySpeed.x * deltaTime;
    if (target && IsStillTracking()) {
        SteerToward(*target, step, deltaTime);
        m_FlyPosition += m_TrackPos;
    } else if (m_TrackEntityId == 0) {
        // No target was ever found, so the bullet flies straight along y. Either condition alone
        // is enough to send it toward lower y.
        m_FlyPosition.y += NeedReverse || EnemySide() ? -step : step;
    } else if (PathInfo->TriggerAtTrackTarget && (m_TrackTargetPos - Transform.Pos).magnitude() < step) {
        // Tests against the aim point of the last steering, not against where the target is now.
        // The bullet goes off within one step of that point, as a further step could overshoot it.
        HitSelf();
        DoDie();
        return false;
    } else {
        // Coasts by repeating the last steering step.
        m_FlyPosition += m_TrackPos;
    }
    return true;
}

bool BulletEntity::IsStillTracking() const {
    return m_CurDuration < PathInfo->TrackDuration || PathInfo->TrackDuration == Endless;
}

void BulletEntity::SteerToward(const BaseEntity& target, LFloat step, LFloat deltaTime) {
    // Kept in a member because the bullet may still have to go off at this point after steering
    // has ended.
    m_TrackTargetPos = BodyCenter(target) + m_TrackSkew;
    const LVector2 toAim = m_TrackTargetPos - Transform.Pos;

    switch (PathInfo->TrackDirection) {
        case TrackDirection::All: {
            const LFloat distance = toAim.magnitude();
            if (distance < step) {
                m_TrackPos = toAim;
            } else if (distance != 0) {
                // An aim point at (30, 40) is 50 away; a step of 10 gives a share of 0.2 and a
                // move of (6, 8).
                const LFloat share = step / distance;
                m_TrackPos = {toAim.x * share, toAim.y * share};
            }
            break;
        }
        case TrackDirection::OnlyX:
            m_TrackPos = {AxisStep(toAim.x, step, target.Transform.Pos.x > Transform.Pos.x), LFloat::zero};
            break;
        case TrackDirection::OnlyY:
            m_TrackPos = {LFloat::zero, AxisStep(toAim.y, step, target.Transform.Pos.y > Transform.Pos.y)};
            break;
        case TrackDirection::TurnToward:
            TurnToward(toAim, deltaTime);
            // Moves along the new heading, not straight at the target, so the path is a curve.
            m_TrackPos = VectorAlong(Transform.Deg + PathInfo->TrackTowardPivotDeg, Mirrored(step));
            break;
    }
}

void BulletEntity::TurnToward(LVector2 toAim, LFloat deltaTime) {
    m_TrackTowardSpeed += PathInfo->TrackTowardAcceleration * deltaTime;
    const LFloat aim = CTransform2D::AbsDeg(CTransform2D::ToDeg(toAim.normalized()) + PathInfo->TrackTowardSkewDeg);

    const LFloat pivot = PathInfo->TrackTowardPivotDeg;
    // The pivot is added for the comparison with the aim and taken off again afterwards. Without a
    // mirror turn, a degree of 10 and a pivot of 90 make a course of 100; if the turn yields 105,
    // the degree becomes 15.
    const LFloat course = Transform.Deg + MirrorTurn() + pivot;
    Transform.Deg = CTransform2D::TurnToward(aim, course, m_TrackTowardSpeed * deltaTime).Deg + MirrorTurn() - pivot;
}

BaseEntity* BulletEntity::GetTrackEntity() {
    BaseEntity* current = World->GameStateService->GetEntity(m_TrackEntityId);
    // Once the tracking time is over, the old target is returned even if it is dead, and no new
    // one is sought.
    if (!IsStillTracking() || (current && CanKeepTracking(*current))) return current;

    // An id of 0 means that no target was found yet, so the bullet may still pick its first.
    if (PathInfo->DieWhenTrackTargetDead && m_TrackEntityId != 0) {
        DoDie();
        return nullptr;
    }

    const ScratchList<BaseEntity*> candidates = ListTrackCandidates();
    if (PathInfo->TrackType == TrackType::Source) return candidates.empty() ? current : Track(candidates.front());
    // The old id stays set, so `MoveByTracking` coasts on the last step instead of flying straight
    // along y.
    if (candidates.empty()) return nullptr;

    switch (PathInfo->TrackPickerType) {
        case TrackPickerType::Random:
            Track(At(candidates, World->RandomService->Range(0, Count(candidates)), "track candidates"));
            // Null for a locked target that has left the fight without dying.
            return World->GameStateService->GetEntity(m_TrackEntityId);
        case TrackPickerType::HpMin: return Track(Weakest(candidates));
        // This picker and `Nearest` measure from the owner; the two `Bullet` pickers measure from
        // the bullet itself.
        case TrackPickerType::Farthest: return Track(Farthest(candidates, BelongEntity->Transform.Pos));
        case TrackPickerType::Nearest: return Track(Nearest(candidates, BelongEntity->Transform.Pos));
        case TrackPickerType::BulletFarthest: return Track(Farthest(candidates, Transform.Pos));
        case TrackPickerType::BulletNearest: return Track(Nearest(candidates, Transform.Pos));
    }
    return current;
}

BaseEntity* BulletEntity::Track(BaseEntity* target) {
    m_TrackEntityId = target->EntityId;
    return target;
}

bool BulletEntity::CanKeepTracking(const BaseEntity& target) const {
    if (target.IsDead || target.IsBeIgnored()) return false;
    // A bullet with several hits moves on from a target that its box no longer checks; one with a
    // single hit keeps it.
    return Info->HitCount <= 1 || !BoundingBox.IsNoCheckId(target.EntityId);
}

ScratchList<BaseEntity*> BulletEntity::ListTrackable() const {
    ScratchList<BaseEntity*> entities;
    switch (PathInfo->TrackType) {
        case TrackType::Hostile: return BelongEntity->GetAllHostileEntity(false, Info->NotHitSkillBall);
        case TrackType::Friendly: return BelongEntity->GetAllFriendlyEntity(false, Info->NotHitSkillBall);
        case TrackType::BySkill:
            // Without a lock list there is nobody to track, although such a bullet can hit
            // anything.
            if (LockTargetList) entities.Append(*LockTargetList);
            break;
        case TrackType::Source: entities.push_back(BelongEntity); break;
        case TrackType::HostilePlayer:
            entities.Append(World->HeroSystem->GetPlayersByTeam(BelongEntity->GetHostileTeam()));
            break;
    }
    return entities;
}

ScratchList<BaseEntity*> BulletEntity::ListTrackCandidates() const {
    ScratchList<BaseEntity*> preferred;
    ScratchList<BaseEntity*> lastResort;
    for (BaseEntity* entity : ListTrackable()) {
        if (entity->IsDead || (entity->IsBeIgnored() && !Info->ForceAttack)) continue;
        if (BoundingBox.IsNoCheckId(entity->EntityId)) continue;
        (IsLastResort(*entity) ? lastResort : preferred).push_back(entity);
    }
    // The condition yields a named list, which would be copied without the move.
    return std::move(preferred.empty() ? lastResort : preferred);
}

bool BulletEntity::IsLastResort(const BaseEntity& candidate) const {
    if (candidate.EntityType != EntityType::Enemy) return false;

    const LFloat height = candidate.Transform.Pos.y;
    const bool isBehindOwner = PathInfo->IgnoreTrackBehind && height < BelongEntity->Transform.Pos.y;
    // Any one reason is enough. Such enemies are still tracked when no other candidate is left.
    return height < PathInfo->IgnoreTrackPosY || isBehindOwner || candidate.IsPickUpEnemy();
}

}  // namespace tavro
