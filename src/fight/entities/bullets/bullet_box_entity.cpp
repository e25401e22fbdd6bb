/*
 * Releases a skill's bullets in timed combos, from a spot that can move with another entity.
 * DoStart settles the side, the anchor and the offsets. CheckRelease then drives the rest: it
 * waits out the delay, tests for an early stop, follows the anchor, releases what is due, and
 * after a full combo starts the next loop or destroys the emitter. The combo count numbers the
 * bullets, shifts their positions and tells when a combo is complete. The owner's skiller holds a
 * reference to the emitter from DoStart until DoDestroy.
 */
#include "fight/entities/bullet_box_entity.h"

#include "fight/entities/bullet_entity.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/entities/motion.h"
#include "fight/entities/team/hero_team_entity.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/skill_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

void BulletBoxEntity::DoStart() {
    if (BelongSkillId != 0) BelongSkillInfo = World->GameConfigService->GetInfoById<SkillInfo>(BelongSkillId);
    NeedReverse = IsOwnerMirrored();
    if (Info->CreateBulletAsFollowBelong) FollowEntity = FollowBullet;
    if (!FollowEntity) FollowEntity = BelongEntity;
    if (!SourceEntity) SourceEntity = BelongEntity;
    BaseEntity::DoStart();

    StartCombo(Info->ActiveDelay);
    m_BulletBoxSkew = NeedReverse ? -Info->BulletBoxSkew : Info->BulletBoxSkew;
    // The custom part is measured before the skew is added, so that FollowAnchor can add both to
    // the anchor and reach the same spot. With the anchor at x 10, the emitter at 13 and a skew of
    // 2, the custom part is 3 and the emitter starts at 15; once the anchor is at 20, it sits at
    // 25.
    if (const BaseEntity* anchor = Anchor()) {
        m_CustomSkewPos = Transform.Pos - anchor->Transform.Pos;
        Transform.Pos += m_BulletBoxSkew;
    }

    if (CSkiller* skiller = BelongEntity->GetSkiller()) {
        skiller->AddBulletBoxRef(BelongSkillId, BelongSkillPartId, EntityId);
    }
    // Must follow the registration above: without a delay this call can release a whole combo and
    // destroy the emitter, which takes the reference away again.
    CheckRelease(LFloat::zero);
}

void BulletBoxEntity::DoDestroy() {
    if (IsDestroyed) return;
    BaseEntity::DoDestroy();
    if (CSkiller* skiller = BelongEntity->GetSkiller()) {
        skiller->RemoveBulletBoxRef(BelongSkillId, BelongSkillPartId, EntityId);
    }
}

void BulletBoxEntity::DestroyByBelong() {
    if (!Info->NotDestroy) DoDestroy();
}

void BulletBoxEntity::CheckRelease(LFloat deltaTime) {
    // While a delay runs the emitter neither follows nor notices that it should stop.
    m_ActiveDelay += ToMilliseconds(deltaTime);
    // The delay counter goes on growing during the combo, so this gate stays open until StartCombo
    // resets it.
    if (m_ActiveDelay < m_TargetActiveDelay) return;
    if (ShouldStop()) return DoDestroy();

    FollowAnchor();
    ReleaseDueBullets();
    m_ComboGapTime += ToMilliseconds(deltaTime);
    if (m_ComboCount >= Info->ComboNum) CheckEnd();
}

bool BulletBoxEntity::ShouldStop() const {
    // NotDestroy lets the emitter outlive its owner, but not a rush stage that the row ties it to.
    if (BelongEntity->IsDead && !Info->NotDestroy) return true;
    return Info->DieWhenRushStageEnd && !World->HeroSystem->InRushStage();
}

const BaseEntity* BulletBoxEntity::Anchor() const { return Info->BoxFollowCreateBullet ? FollowBullet : FollowEntity; }

void BulletBoxEntity::FollowAnchor() {
    const bool follows = Info->BoxFollowCreateBullet || (Info->BoxFollowBelong && !BelongEntity->IsDestroyed);
    const BaseEntity* anchor = Anchor();
    if (follows && anchor) Transform.Pos = anchor->Transform.Pos + m_BulletBoxSkew + m_CustomSkewPos;
}

// The first bullet of a combo waits for no gap. A release sets the gap time to 0 and CheckRelease
// then adds the tick, so with 50 ms ticks and a GapTime of 100 a bullet leaves every second tick.
void BulletBoxEntity::ReleaseDueBullets() {
    if (Info->GapTime == 0) {
        for (int i = 0; i < Info->ComboNum; ++i) ReleaseBullet();
        PlayReleaseSound();
    } else if (m_ComboCount == 0 || m_ComboGapTime >= Info->GapTime) {
        ReleaseBullet();
        PlayReleaseSound();
    }
}

void BulletBoxEntity::ReleaseBullet() {
    BulletEntity& bullet = World->GameStateService->CreateBullet();
    // Copies only the BulletOrigin part. The fields below are set one by one, and before DoStart,
    // which bases the view, the collision group and the first motion on them.
    static_cast<BulletOrigin&>(bullet) = *this;
    bullet.ComboIndex = m_ComboCount;
    bullet.PrefabName = GetPrefabName();
    bullet.EntityTeam = EntityTeam;
    // Position before heading: both may draw from RandomService, so swapping them changes which
    // number each one gets.
    bullet.Transform.Pos = NextBulletPosition();
    bullet.Transform.Deg = NextBulletHeading();
    bullet.BlurBulletType = BlurOfBullets();
    bullet.DoStart();

    m_ComboGapTime = 0;
    ++m_ComboCount;
}

LVector2 BulletBoxEntity::NextBulletPosition() {
    if (Info->ReleasePositionType == ReleasePositionType::Random) {
        return Transform.Pos + World->RandomService->Range(Info->ReleasePosition);
    }
    // The third bullet has a count of 2, so a ReleasePosition of (0.5, 0) shifts it by 1 in x, or
    // by -1 when mirrored.
    const LVector2 offset = Info->ReleasePosition * m_ComboCount;
    return NeedReverse ? Transform.Pos - offset : Transform.Pos + offset;
}

LFloat BulletBoxEntity::NextBulletHeading() {
    LFloat heading = Info->StartDeg;
    if (Info->RandomStartDeg) heading = World->RandomService->Range(Info->StartDeg, Info->StartDegRange);

    // An enemy's bullets are turned round; a parent bullet's heading already includes that turn.
    const LFloat enemyTurn = EnemySide() ? 180 : 0;
    // For an enemy's parent bullet at 190 and a StartDeg of 15 this gives 15 + (190 - 180) + 180 =
    // 205, which is 15 past the parent's heading.
    if (Info->StartDegBase) {
        heading += FollowBullet ? FollowBullet->Transform.Deg - enemyTurn : BelongEntity->Transform.Deg;
    }
    return heading + enemyTurn;
}

// Depends on the local player, so devices get different values for the same bullet; the simulation
// must not branch on it.
int BulletBoxEntity::BlurOfBullets() const {
    const ISimulatorService& simulator = *World->SimulatorService;
    if (Info->IgnoreBlur || SourceEntity->EntityTeam != simulator.LocalTeam) return BulletEntity::BlurOther;
    return SourceEntity->PlayerId == simulator.LocalPlayerId ? BulletEntity::BlurOwn : BulletEntity::BlurTeam;
}

const std::string& BulletBoxEntity::GetPrefabName() const {
    if (SourceEntity->EntityType != EntityType::Hero && SourceEntity->EntityType != EntityType::Dragon) {
        return Info->PrefabName;
    }
    return static_cast<const HeroTeamEntity&>(*SourceEntity).GetSuitReplacePrefab(Info->PrefabName);
}

void BulletBoxEntity::PlayReleaseSound() const {
    if (Info->ReleaseSoundId != 0) {
        World->AudioService->PlaySound(Info->ReleaseSoundId);
    } else if (BelongSkillInfo && BelongSkillInfo->SkillType == SkillType::General) {
        World->AudioService->PlaySound(FightSoundDefine::Bullet);
    }
}

void BulletBoxEntity::CheckEnd() {
    // Counts the combo just finished: a LoopCount of 3 gives three combos, and 0 still gives one.
    if (++m_LoopCount >= Info->LoopCount) return DoDestroy();
    StartCombo(Info->LoopDelay);
}

void BulletBoxEntity::StartCombo(int delay) {
    m_ComboGapTime = m_ComboCount = m_ActiveDelay = 0;
    m_TargetActiveDelay = delay;
}

void BulletBoxEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("BelongSkillId", BelongSkillId);
    fields.Add("BelongSkillPartId", BelongSkillPartId);
    fields.Add("BulletId", BulletId);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("m_ActiveDelay", m_ActiveDelay);
    fields.Add("m_ComboCount", m_ComboCount);
    fields.Add("m_ComboGapTime", m_ComboGapTime);
    fields.Add("m_CustomSkewPos", m_CustomSkewPos);
    fields.Add("m_LoopCount", m_LoopCount);
    fields.Add("m_TargetActiveDelay", m_TargetActiveDelay);
    fields.Add("BulletType", BulletType);
    fields.Add("EntityType", EntityType);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
