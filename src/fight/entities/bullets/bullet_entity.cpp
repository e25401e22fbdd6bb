/*
 * Runs a bullet's life from its start to its removal. DoStart prepares skill, box and view and
 * enters the first segment; DoUpdate then checks for an early end, moves the bullet, creates child
 * emitters and goes on to the next segment when the time is up. PathInfo is the state that the
 * steps share: it points either into the row's segment list or at the row's destroy segment. DoDie
 * switches to the destroy segment if the row shows one, and DoDestroy follows when that has run
 * out, or at once without one.
 */
#include "fight/entities/bullet_entity.h"

#include "core/checked.h"
#include "core/error.h"
#include "fight/combat/buffs/base_buff.h"
#include "fight/entities/child_operation.h"
#include "fight/entities/motion.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/skill_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

namespace {

/// A range holds its minimum in x and its maximum in y.
bool IsOutside(LFloat value, LVector2 range) { return value < range.x || value > range.y; }

}  // namespace

void BulletEntity::DoAwake() {
    EntityType = EntityType::Bullet;
    // Set before DoStart, because InitView only ever switches it off.
    HasView = true;
}

void BulletEntity::DoStart() {
    if (Info->PathInfoList.empty()) throw DataError("bullet {0} has a box without path segments", BulletId);
    if (BelongSkillId != 0) {
        if (!BelongSkillInfo) BelongSkillInfo = &World->GameConfigService->RequireInfo<SkillInfo>(BelongSkillId);
        BelongPartInfo = BelongSkillInfo->GetSkillPartInfoById(BelongSkillPartId);
    }
    // Needed before InitBoundingBox and StartPath, which both mirror values by it.
    NeedReverse = IsOwnerMirrored();
    if (!SourceEntity) SourceEntity = BelongEntity;

    InitSpecial();
    InitBoundingBox();
    InitAutoFightDanger();
    InitView();
    // InitView has run by now, so the base start sees the final HasView and PrefabName.
    BaseEntity::DoStart();

    CurPathIndex = 0;
    PathInfo = &Info->PathInfoList.front();
    // Must be set before StartPath, which may take it as the starting scale of the segment.
    // Mirroring negates both axes, which looks like a half turn.
    PrefabScale = Info->NoFlip ? Info->PrefabScale : Mirrored(Info->PrefabScale);
    CreatePosition = Transform.Pos;
    CreateFollowSkew = Transform.Pos - FollowEntity->Transform.Pos;
    StartPath();
}

void BulletEntity::InitAutoFightDanger() {
    // Without a skill part the flag stays false, even for a warning.
    if (!BelongPartInfo) return;
    const SkillResultType result = BelongPartInfo->ResultType;
    AutoFightDanger = Info->IsWarning || result == SkillResultType::Damage || result == SkillResultType::DamagePer;
}

// Both fields are hashed, so devices of different display quality disagree about the state hash.
void BulletEntity::InitView() {
    // Tested first, so that the empty name never gets the low-quality suffix.
    if (PrefabName == BULLET_EMPTY) {
        HasView = false;
    } else if (World->ViewService->CheckIsLowQuality()) {
        if (Info->HideInLowQuality) {
            HasView = false;
        } else if (Info->LowQualityPrefab) {
            PrefabName += LOW_SUFFIX;
        }
    }
}

// The bullet can die in the middle of this, and then finishes the tick on its destroy segment. No step may therefore
// hold on to `PathInfo` across a call that can kill it.
void BulletEntity::DoUpdate(LFloat deltaTime) {
    // Without the IsDead test, a bullet whose reason to die persists would call DoDie every tick,
    // restart its destroy segment each time and never finish it.
    if (!IsDead && ShouldDie()) return DoDie();
    // Applies to dying bullets too, and skips the destroy segment.
    if (HasLeftTheField()) return DoDestroy();
    if (Info->Pierce && Info->PierceResetTime != 0) UpdatePierceReset(deltaTime);

    // Counted before the move, so that progress includes this tick: a 100 ms segment with 50 ms
    // ticks is flown at 0.5 and then at 1 before it finishes.
    m_CurDuration += ToMilliseconds(deltaTime);
    if (!Fly(deltaTime)) return;

    if (m_CreateBulletCount < PathInfo->CreateBulletCount) UpdateChildEmitters(deltaTime);
    // Endless is -1, which any elapsed time exceeds, so it needs its own test. FinishPath comes
    // last because it may change PathInfo and reset the counters.
    if (m_FlyDuration != Endless && m_CurDuration >= m_FlyDuration) FinishPath();
}

bool BulletEntity::ShouldDie() const {
    if (PathInfo->FollowBelong && (BelongEntity->IsDestroyed || BelongEntity->IsDead)) return true;
    // A bullet that belongs to no buff is not bound by this rule.
    if (Info->DieWhenBuffEnd && BelongBuff && BelongBuff->IsEnd) return true;
    if (Info->DieWhenRushStageEnd && !World->HeroSystem->InRushStage()) return true;
    return m_ShieldDead;
}

bool BulletEntity::HasLeftTheField() const {
    if (Info->NotDestroyByPos) return false;
    return IsOutside(Transform.Pos.x, BulletSystem().BulletClearX) ||
           IsOutside(Transform.Pos.y, BulletSystem().BulletClearY);
}

void BulletEntity::StartPath() {
    const BulletPathInfo& path = *PathInfo;
    m_CurDuration = 0;
    // A FlyDuration of 500 with 100 added per place gives the bullet at index 3 a duration of 800.
    // Endless is passed through, since adding to -1 would make it finite.
    m_FlyDuration = path.FlyDuration == Endless ? Endless : path.FlyDuration + path.ComboAddDuration * ComboIndex;
    m_CreateBulletCount = 0;
    m_CreateBulletGapTime = 0;
    // Only the timer restarts. The list of entities already hit is kept, so a new segment does not
    // make them targets again.
    m_PierceResetCur = 0;
    BoundingBox.NoNeed = IsOnDestroyPath() || path.NoNeedCheck;

    StartMotion();
    // The first segment changes nothing on the view. The second test is needed because a bullet
    // that dies on its first segment still has index 0.
    if (CurPathIndex != 0 || IsOnDestroyPath()) ShowPathOnView();
}

void BulletEntity::ShowPathOnView() const {
    if (EntityView && PathInfo->NeedChangeAnim) EntityView->ChangeAnimation(PathInfo->ChangeAnimName, true);
    for (const BulletChildOperate& operation : PathInfo->ChildOperateList) {
        ApplyChildOperation(EntityView, operation.Type, operation.ChildName);
    }
}

void BulletEntity::UpdateChildEmitters(LFloat deltaTime) {
    // The gap is tested before the tick is added. With a gap of 100 and 50 ms ticks, the first
    // emitter comes on the third tick and the others every second tick after it; a gap of 0 gives
    // one per tick.
    if (m_CreateBulletGapTime >= PathInfo->CreateBulletGapTime) {
        ++m_CreateBulletCount;
        m_CreateBulletGapTime = 0;
        CreateChildEmitter(PathInfo->CreateBulletId, Transform.Pos);
    }
    m_CreateBulletGapTime += ToMilliseconds(deltaTime);
}

void BulletEntity::CreateChildEmitter(int bulletId, LVector2 position) {
    BulletSystem().CreateBulletBox(bulletId, *BelongEntity,
                                   {.SkillId = BelongSkillId,
                                    .SkillPartId = BelongSkillPartId,
                                    .SkillLv = BelongSkillLv,
                                    .SkillEffect = BelongSkillEffect,
                                    .SkillExtraValue = BelongSkillExtraValue,
                                    .CreatePos = position,
                                    .FollowBullet = this});
}

void BulletEntity::FinishPath() {
    // Must come first: CurPathIndex still names the segment on which the bullet died, so a dying
    // bullet would otherwise go on with the segment after that one.
    if (IsOnDestroyPath()) return DoDestroy();

    if (HasIndex(Info->PathInfoList, CurPathIndex + 1)) {
        PathInfo = &At(Info->PathInfoList, ++CurPathIndex, "PathInfoList");
        return StartPath();
    }
    // Reached only when the last regular segment runs out. A bullet that ends by a hit or by
    // ShouldDie goes to DoDie directly and skips this.
    if (Info->TriggerAtFinish) HitSelf();
    DoDie();
}

// Compares addresses, so PathInfo must point into the row itself and never at a copy.
bool BulletEntity::IsOnDestroyPath() const { return PathInfo == &Info->DestroyPath; }

void BulletEntity::DoDie() {
    IsDead = true;
    if (BulletType == BulletType::Shield) AnnounceShieldDeath();
    if (!Info->ShowDestroyPath) return DoDestroy();

    PathInfo = &Info->DestroyPath;
    StartPath();
}

void BulletEntity::DoDestroy() {
    // The owner's next weak point resumes from here, even when this one broke and is below 0.
    if (BulletType == BulletType::WeakPoint) BelongEntity->WeakPointHp = ShieldCurHp;
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

BulletSystem& BulletEntity::BulletSystem() const { return *World->BulletSystem; }

void BulletEntity::ListState(StateFields& fields) const {
    fields.Add("AutoFightDanger", AutoFightDanger);
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("BelongSkillId", BelongSkillId);
    fields.Add("BelongSkillPartId", BelongSkillPartId);
    fields.Add("BulletId", BulletId);
    fields.Add("ComboIndex", ComboIndex);
    fields.Add("CurPathIndex", CurPathIndex);
    fields.Add("CurSpeed", CurSpeed);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("PrefabScale", PrefabScale);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("ShieldCurHp", ShieldCurHp);
    fields.Add("ShieldMaxHp", ShieldMaxHp);
    // The key differs from the field's name, PathStartPosition.
    fields.Add("StartPosition", PathStartPosition);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("m_CircularAngle", m_CircularAngle);
    fields.Add("m_CircularCenter", m_CircularCenter);
    fields.Add("m_CircularRadius", m_CircularRadius);
    fields.Add("m_CreateBulletCount", m_CreateBulletCount);
    fields.Add("m_CreateBulletGapTime", m_CreateBulletGapTime);
    fields.Add("m_CurDuration", m_CurDuration);
    fields.Add("m_FlyDuration", m_FlyDuration);
    fields.Add("m_FlyPosition", m_FlyPosition);
    fields.Add("m_FlySpeed", m_FlySpeed);
    fields.Add("m_PathStartScale", m_PathStartScale);
    fields.Add("m_PierceResetCur", m_PierceResetCur);
    fields.Add("m_TrackEntityId", m_TrackEntityId);
    fields.Add("m_TrackPos", m_TrackPos);
    fields.Add("m_TrackSkew", m_TrackSkew);
    fields.Add("BulletType", BulletType);
    fields.Add("EntityType", EntityType);
    fields.Add("BoundingBox", BoundingBox);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
