/*
 * Turns contacts of a bullet's box into skill results. InitBoundingBox picks the collision groups
 * and sets the callback that leads to TriggerSkillResult. That asks MayHit whether the target
 * counts, lets TakeSkillEffect create the result or a pilot emitter, and then decides whether the
 * bullet flies on or dies. The list of entities already hit lives in the box; for piercing bullets
 * UpdatePierceReset empties it at intervals, so that they can hit the same target again.
 */
#include <algorithm>

#include "core/checked.h"
#include "fight/combat/percent.h"
#include "fight/combat/skill_system.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

namespace {

// The type test must stay in front of the cast, which is unchecked.
bool IsContestedProp(const BaseEntity& entity) {
    return entity.EntityType == EntityType::Enemy &&
           static_cast<const EnemyEntity&>(entity).Info->EnemyType == EnemyType::PvpProp;
}

bool IsShield(const BaseEntity& entity) {
    return entity.EntityType == EntityType::Bullet &&
           static_cast<const BulletEntity&>(entity).BulletType == BulletType::Shield;
}

}  // namespace

void BulletEntity::InitBoundingBox() {
    // The order decides: a magnet or a warning joins no team group, whatever its team. Without a
    // team the box keeps its default group.
    if (BulletType == BulletType::Magnet) {
        BoundingBox.Group = CollisionGroup::Magnet;
    } else if (Info->IsWarning) {
        BoundingBox.Group = CollisionGroup::AutoFightWarning;
    } else if (EntityTeam != EntityTeam::None) {
        JoinTeamGroups();
    }
    RegisterComponent(BoundingBox);

    BoundingBox.AddBox({Info->BoundingCenter.x, Mirrored(Info->BoundingCenter.y)}, Info->BoundingHalfSize);
    // The callback holds a plain pointer to this bullet. That works because the box is a member
    // and does not outlive it.
    BoundingBox.TriggerEvent = [this](BaseEntity& target) { TriggerSkillResult(target); };
}

void BulletEntity::JoinTeamGroups() {
    // Shields and weak points stand among the bodies, where the other side's bullets find them.
    const CollisionGroup groupOfA = IsShieldOrWeakPoint() ? CollisionGroup::TeamABody : CollisionGroup::TeamABullet;
    const CollisionGroup groupOfB = IsShieldOrWeakPoint() ? CollisionGroup::TeamBBody : CollisionGroup::TeamBBullet;

    const bool isOfTeamB = EntityTeam == EntityTeam::B;
    // The two conditions cancel out: a bullet of team B with ReverseBounding collides as A, and
    // one of team A as B.
    const bool collidesAsB = isOfTeamB != Info->ReverseBounding;
    BoundingBox.Group = collidesAsB ? groupOfB : groupOfA;
    // A contested prop is hostile to both teams.
    if (isOfTeamB && IsContestedProp(*BelongEntity)) BoundingBox.Group2 = collidesAsB ? groupOfA : groupOfB;
}

void BulletEntity::TriggerSkillResult(BaseEntity& targetEntity) {
    // A contact that gives no result costs the bullet nothing: it is neither counted nor fatal.
    if (!MayHit(targetEntity) || !TakeSkillEffect(targetEntity)) return;

    std::vector<int>& alreadyHit = BoundingBox.NoCheckIdList;
    const bool hitsSeveral = Info->Pierce || Info->HitCount > 1;
    if (hitsSeveral) alreadyHit.push_back(targetEntity.EntityId);

    // With a HitCount of 3 the bullet flies on after its first and second target and dies at the
    // third. Piercing bullets ignore HitCount.
    const bool fliesOn = Info->Pierce || (hitsSeveral && Count(alreadyHit) < Info->HitCount);
    if (!fliesOn) DoDie();
}

bool BulletEntity::MayHit(const BaseEntity& target) const {
    if (LockTargetList && !Info->HitIgnoreLocked) {
        if (std::ranges::find(*LockTargetList, &target, &Ref<BaseEntity>::get) == LockTargetList->end()) return false;
    }
    // While the lock holds, the bullet passes through everything but its tracked target. Once
    // tracking has ended, this rule no longer limits it.
    if (PathInfo->MoveType == PathMoveType::Track && PathInfo->TrackLockTarget && IsStillTracking()) {
        if (target.EntityId != m_TrackEntityId) return false;
    }
    // Hitting an ignored entity takes consent from both sides: the target's ReceiveForceAttack and
    // the row's ForceAttack.
    if (target.IsBeIgnored() && !(target.ReceiveForceAttack && Info->ForceAttack)) return false;
    if (Info->NotHitShield && IsShield(target)) return false;
    return !(Info->NotHitSkillBall && target.IsPickUpEnemy());
}

bool BulletEntity::TakeSkillEffect(BaseEntity& target) {
    if (BulletType == BulletType::Effect || !BelongPartInfo) return false;
    if (BelongPartInfo->PickerType != SkillPickerType::Bullet && !BelongPartInfo->CreateResultWhenBulletHit)
        return false;

    const LVector2 hitPosition = BodyCenter(*this);
    if (Info->PilotBulletId != 0) {
        CreateChildEmitter(Info->PilotBulletId, hitPosition);
        // Counts as a hit although no result exists yet, so the bullet is used up here and the
        // emitter's bullets carry the skill on.
        return true;
    }

    BaseEntity* const targets[] = {&target};
    // Piercing bullets pass an empty span, others their own centre. Both spans refer to locals, so
    // they are valid only during the call below.
    const std::span<const LVector2> effectPositions(&hitPosition, Info->Pierce ? 0 : 1);
    World->SkillSystem->CreateSkillResult(targets, Context(), *BelongEntity, LFloat::zero, effectPositions);
    return true;
}

SkillContext BulletEntity::Context() const {
    return {.Info = BelongSkillInfo,
            .PartInfo = BelongPartInfo,
            .Level = BelongSkillLv,
            .Effect = BelongSkillEffect,
            .ExtraValue = BelongSkillExtraValue};
}

void BulletEntity::UpdatePierceReset(LFloat deltaTime) {
    LFloat elapsed = deltaTime * 1000;
    if (Info->PierceResetByCdRate && BelongSkillInfo) elapsed *= PercentFactor(OwnerCdRate());

    m_PierceResetCur = (m_PierceResetCur + elapsed).ToInt();
    // The remainder is kept, so the interval does not drift. With a reset time of 100 and 60 ms
    // ticks the counter goes 60, 120, and then drops to 20 as the list is cleared. Exactly 100
    // does not clear it yet.
    if (m_PierceResetCur > Info->PierceResetTime) {
        m_PierceResetCur -= Info->PierceResetTime;
        BoundingBox.NoCheckIdList.clear();
    }
}

// Reads BelongSkillInfo unchecked, so callers must test it first. For assist skills the rate comes
// from the player's assist caster and not from the owner's attributes.
LFloat BulletEntity::OwnerCdRate() const {
    switch (BelongSkillInfo->SkillType) {
        case SkillType::General: return OwnerAttribute().GeneralSkillCdRate;
        case SkillType::Auto: return OwnerAttribute().AutoSkillCdRate;
        case SkillType::Assist: {
            const GamePlayer& player = World->HeroSystem->RequirePlayer(BelongEntity->PlayerId);
            return Require(player.AssistSkiller, "the assist-skill caster of a bullet's player").CdRate;
        }
        default: return LFloat::zero;
    }
}

CAttribute& BulletEntity::OwnerAttribute() const {
    return Require(BelongEntity->GetAttribute(), "the attributes of a bullet's owner");
}

}  // namespace tavro
