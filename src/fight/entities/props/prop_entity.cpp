/*
 * Moves a prop through the field and decides when it is got. A touch reported by the box, a height
 * reached in ScrollWithMap or the start itself leads to TriggerPropGet, which either notes the
 * touch of a prop that must be held or goes straight to TryConsumeProp. DoUpdate counts the delay
 * and the holding time first, then moves the prop in one of three ways: toward the first player,
 * along its launch, or with the map. Once PropGet reports it used up, the prop is marked dead and
 * either removed or left to play its animation.
 */
#include "fight/entities/prop_entity.h"

#include "fight/combat/target_picker.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/game_player.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {

namespace {

/// A prop that has scrolled down to here is removed.
constexpr LFloat RemovalHeight = -1000;

bool CanTakeProps(const BaseEntity& entity) {
    if (entity.EntityType == EntityType::Player) return true;
    // The type test must come first, since the cast is valid only for a bullet.
    return entity.EntityType == EntityType::Bullet &&
           static_cast<const BulletEntity&>(entity).BulletType == BulletType::Magnet;
}

}  // namespace

void PropEntity::DoAwake() {
    EntityType = EntityType::Prop;
    HasView = true;
}

void PropEntity::DoStart() {
    BoundingBox.Group = CollisionGroup::Prop;
    RegisterComponent(BoundingBox);
    // The callback holds this, so the prop must stay at its address for as long as the box can
    // fire.
    BoundingBox.TriggerEvent = [this](BaseEntity& target) { TriggerPropGet(&target); };
    PrefabName = Info->PrefabName;
    BoundingBox.AddBox(Info->BoundingCenter, Info->BoundingHalfSize);
    BaseEntity::DoStart();

    IsActive = !Info->DelayActive;
    m_DelayActiveTime = Info->DelayActiveTime;
    BoundingBox.NoNeed = Info->PropGetType != PropGetType::Bounding || Info->DelayActive;
    // Comes last because the prop may be taken, and even end, inside this call. Without a player 0
    // it passes null, which is ignored.
    if (Info->PropGetType == PropGetType::OnStart) TriggerPropGet(FirstPlayer());
}

void PropEntity::DoUpdate(LFloat deltaTime) {
    BaseEntity::DoUpdate(deltaTime);
    UpdateDelay(deltaTime);
    UpdateContinuousCollisionGet(deltaTime);
    CheckStartAttraction();

    // Attraction outranks a launch, and the launch time does not run down while the prop is
    // attracted.
    if (m_TrackPlayer) {
        FlyToPlayer(deltaTime);
    } else if (m_IsMove) {
        FlyLaunched(deltaTime);
    } else {
        ScrollWithMap(deltaTime);
    }

    if (Transform.Pos.y <= RemovalHeight) DoDie();
    // A touch counts for one update only: unless the box reports it again before the next one, the
    // progress drains.
    m_ContinuousGetCollidingThisTick = false;
}

void PropEntity::DoDestroy() {
    // Being taken and scrolling out can both end the same prop, so a repeated call is stopped
    // here.
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

void PropEntity::UpdateDelay(LFloat deltaTime) {
    if (IsActive) return;
    // Activation takes one update more than the countdown: 0.05 s at 0.03 s a tick goes to 0.02,
    // then -0.01, and the third update switches the prop on.
    if (m_DelayActiveTime > 0) {
        m_DelayActiveTime -= deltaTime;
    } else {
        IsActive = true;
        BoundingBox.NoNeed = false;
    }
}

// Getting

void PropEntity::TriggerPropGet(BaseEntity* targetEntity) {
    if (!targetEntity || !CanTakeProps(*targetEntity)) return;
    if (!UseContinuousCollisionGet(*targetEntity)) TryConsumeProp(*targetEntity);
}

bool PropEntity::NeedsContinuousTouch() const {
    return Info->PropGetType == PropGetType::Bounding && Info->EnableContinuousCollisionGet;
}

bool PropEntity::UseContinuousCollisionGet(const BaseEntity& targetEntity) {
    // Holding is asked of ships only; a magnet bullet gets false here and goes on to
    // TryConsumeProp at once.
    if (IsDead || !NeedsContinuousTouch() || targetEntity.EntityType != EntityType::Player) return false;
    m_ContinuousGetCollidingThisTick = true;
    m_ContinuousGetTargetId = targetEntity.EntityId;
    return true;
}

// A taken prop that stays in the world is touched no more, so its progress drains as the view shows it.
void PropEntity::UpdateContinuousCollisionGet(LFloat deltaTime) {
    if (!NeedsContinuousTouch()) return;
    if (!m_ContinuousGetCollidingThisTick) {
        ContinuousGetProgress = LMath::Max(ContinuousGetProgress - deltaTime, LFloat::zero);
        return;
    }

    // A negative time counts as 0, and then the first update after a touch is enough.
    const LFloat needed = LMath::Max(Info->ContinuousCollisionGetTime, LFloat::zero);
    ContinuousGetProgress = LMath::Min(ContinuousGetProgress + deltaTime, needed);
    if (ContinuousGetProgress < needed) return;
    // Looked up by id, because the toucher may have left the world since. The progress then stays
    // full for this update, and the next touch can complete it.
    if (BaseEntity* toucher = World->GameStateService->GetEntity(m_ContinuousGetTargetId)) TryConsumeProp(*toucher);
}

void PropEntity::TryConsumeProp(BaseEntity& targetEntity) {
    if (!PropGet(targetEntity)) {
        // Only a magnet bullet gets here, as PropGet returns true for a ship.
        BoundingBox.NoCheckIdList.push_back(targetEntity.EntityId);
        return;
    }

    if (EntityView) EntityView->GetPropEvent();
    if (Info->GetEffectBulletId != 0) {
        World->BulletSystem->CreateBulletBoxEffect(Info->GetEffectBulletId, &targetEntity, BodyCenter(*this));
    }
    BoundingBox.DoDestroy();
    // Set here and not left to DoDie, which is skipped for a prop with an animation; ScrollWithMap
    // relies on it to avoid taking that prop again.
    IsDead = true;
    World->DataSystem->AddPropGet(PropId);
    // One with an animation to play stays until it scrolls out of the field.
    if (!Info->SetGetAnimation) DoDie();
}

// Moving

void PropEntity::CheckStartAttraction() {
    // Without this return the speed would be reset on every tick, and the acceleration gained in
    // FlyToPlayer would be lost.
    if (m_TrackPlayer) return;
    if (Info->AutoTrackPlayer && IsActive) {
        StartAttraction(FightConfig->MagnetSpeed);
    } else if (World->LevelSystem->IsVictory && IsCollectable()) {
        StartAttraction(FightConfig->VictoryMagnetSpeed);
    }
}

void PropEntity::StartAttraction(int speed) {
    m_TrackPlayer = true;
    m_TrackPlayerSpeed = speed;
}

void PropEntity::FlyToPlayer(LFloat deltaTime) {
    const BaseEntity* player = FirstPlayer();
    if (!player) return;

    const LVector2 way = BodyCenter(*player) - Transform.Pos;
    const LFloat distance = way.magnitude();
    // Already on the centre: there is no direction to fly in, and the share below would divide by
    // 0.
    if (distance == 0) return;

    // Kept as a whole number: 600 with a gain of 3.3 becomes 603, and the rest is not carried
    // over.
    m_TrackPlayerSpeed = (m_TrackPlayerSpeed + FightConfig->MagnetAcceleration * deltaTime).ToInt();
    // Not capped: a fast prop flies past the ship and turns round.
    const LFloat share = m_TrackPlayerSpeed * deltaTime / distance;
    // With 90 units to fly and 60 to go the share is 1.5, which ends 30 beyond the ship.
    Transform.Pos += LVector2(way.x * share, way.y * share);
}

void PropEntity::SetMove(LVector2 speed, LVector2 acceleration, LFloat time) {
    m_IsMove = true;
    m_MoveSpeed = speed;
    m_MoveAcceleration = acceleration;
    m_MoveTime = time;
}

void PropEntity::FlyLaunched(LFloat deltaTime) {
    // Moves with the speed from before this tick's acceleration: 100 with -50 per second over 0.1
    // s moves 10, then slows to 95.
    Transform.Pos += m_MoveSpeed * deltaTime;
    m_MoveSpeed += m_MoveAcceleration * deltaTime;
    m_MoveTime -= deltaTime;
    if (m_MoveTime <= 0) m_IsMove = false;
}

void PropEntity::ScrollWithMap(LFloat deltaTime) {
    LFloat speed = World->LevelSystem->GetMapRollSpeed();
    if (Info->EnableCustomSpeed) speed *= Info->SpeedRatio;
    Transform.Pos.y -= speed * deltaTime;

    // Compared with <= because a tick can step over the height: from 502 to 498 still counts for
    // 500. It stays true on later ticks, hence the IsDead test.
    const bool reachedItsHeight = Info->PropGetType == PropGetType::Pos && Transform.Pos.y <= Info->GetPosY;
    if (reachedItsHeight && !IsDead) TriggerPropGet(FirstPlayer());
}

bool PropEntity::IsCollectable() const { return Info->Type == PropType::Coin || Info->Type == PropType::LootProp; }

BaseEntity* PropEntity::FirstPlayer() const { return World->HeroSystem->GetPlayer(0); }

void PropEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("InstanceParameter", InstanceParameter);
    fields.Add("IsActive", IsActive);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("PropId", PropId);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    // The label differs from the member's name, so look for m_TrackHero in the listing.
    fields.Add("m_TrackHero", m_TrackPlayer);
    fields.Add("EntityType", EntityType);
    fields.Add("BoundingBox", BoundingBox);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
