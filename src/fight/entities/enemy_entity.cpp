/*
 * Builds an enemy from its data rows and runs its tick. The start resolves the AI type first, then
 * fills heading, components and attributes, and only then creates sub-enemies, which may share
 * this enemy's attributes. The tick is a fixed chain in which waiting, destruction or escape cuts
 * off the later steps. Position is the state they share: scrolling, following and the base update
 * work on Transform.Pos, and LastPos keeps where the tick began.
 */
#include "fight/entities/enemy_entity.h"

#include "core/lists.h"
#include "core/log.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/enemy_attribute_data.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

constexpr LFloat DefaultEscapePos = -1000;

}  // namespace

// The start

void EnemyEntity::DoAwake() {
    HasView = true;
    EntityType = EntityType::Enemy;
    EntityTeam = EntityTeam::B;
}

void EnemyEntity::DoStart() {
    // The code below reads AiTypeInfo without further checks, so a missing row ends the start
    // here, before any component is registered.
    AiTypeInfo = FindBy(Info->AiTypeList, &tavro::AiTypeInfo::AiTypeId, AiTypeId);
    if (!AiTypeInfo) {
        DoDestroy();
        DebugService::LogError("敌人{0} - {1}没有找到指定的Ai信息 AiTypeId:{2}", EnemyId, Info->EnemyName, AiTypeId);
        return;
    }

    // The row can only switch this on; a true that was set before the start survives.
    if (Info->IgnoreDeadCount) IgnoreDeadCount = true;
    m_IsBoss = Info->EnemyType == EnemyType::Boss;
    // With a born line of 8 and a SkewBorn of 2, waiting ends once y is 10 or less.
    m_RealBornPos = (AiTypeInfo->OverrideBornPosition ? AiTypeInfo->BornPosition : Info->BornPosition) + SkewBorn;
    ReleaseBulletSkew = Info->ReleaseBulletSkew;
    PrefabName = Info->PrefabName.value_or("");
    InitHeading();
    InitComponents();
    // Needs m_IsBoss from above, which goes into the attribute setup.
    InitAttribute();
    BaseEntity::DoStart();

    SetStatus(EnemyStatus::Wait);
    // Holds for as long as the enemy waits; LeaveWait clears it.
    BoundingBox.NoNeed = true;

    // Nesting stops at one level: a sub-enemy whose AI type lists sub-enemies creates none of
    // them.
    if (IsSubEnemy && !AiTypeInfo->SubEnemyList.empty()) {
        // The rest is skipped too, so this enemy's berserk countdown has already run out.
        DebugService::LogError("子敌人不可再拥有子敌人！ {0} {1}", EnemyId, Info->EnemyName);
        return;
    }
    // Must follow InitAttribute, because a sub-enemy with UseParentAttribute takes over this
    // enemy's Attribute pointer.
    CreateSubEnemies();

    BerserkTimeLeft = LFloat::MaxValue;
    m_EscapePos = AiTypeInfo->CustomEscape ? AiTypeInfo->CustomEscapePos : DefaultEscapePos;
    if (IsCreateByLevel && !IgnoreDeadCount) World->DataSystem->AddLevelEnemyCreate();
}

// With StartDeg 30 and StartDegRange 60, a random heading lies between 30 and 60, not between 30
// and 90. A fixed heading makes no call to RandomService.
void EnemyEntity::InitHeading() {
    // StartDegRange is the upper bound, not a width.
    Transform.Deg = AiTypeInfo->RandomStartDeg
                        ? World->RandomService->Range(AiTypeInfo->StartDeg, AiTypeInfo->StartDegRange)
                        : AiTypeInfo->StartDeg;
}

void EnemyEntity::InitComponents() {
    BoundingBox.Group = CollisionGroup::TeamBBody;
    // In PvP a contested prop joins a second collision group, so that both sides can hit it.
    // Elsewhere it stays in the enemy group alone.
    const bool isHitByBothTeams = Info->EnemyType == EnemyType::PvpProp && World->LevelSystem->IsPvp();
    if (isHitByBothTeams) BoundingBox.Group2 = CollisionGroup::TeamABody;

    RegisterComponent(BoundingBox);
    // With a shared attribute the parent has already registered the component, and m_OwnAttribute
    // stays unused.
    if (!UseParentAttribute()) RegisterComponent(m_OwnAttribute);
    RegisterComponent(Skiller);

    BoundingBox.AddBox(Info->BoundingCenter, Info->BoundingHalfSize);
    for (const ExtraBoundingBox& box : Info->ExtraBoundingBoxList) {
        BoundingBox.AddBox(box.BoundingCenter, box.BoundingHalfSize);
    }
}

void EnemyEntity::InitAttribute() {
    // Shares the pointer and copies nothing, so parent and sub-enemy draw on the same hit points.
    // The early return also leaves this enemy's assist points and loot coins at 0.
    if (UseParentAttribute()) {
        Attribute = ParentEnemy->Attribute;
        return;
    }

    const int32_t templateId = CustomAttributeId != 0 ? CustomAttributeId : Info->AttributeId;
    const EnemyAttributeData& data = World->GameConfigService->GetEnemyAttribute(templateId);
    Attribute->InitByEnemyAttribute(data, *World->LevelSystem->Difficulty, m_IsBoss, Info->HpIsCount);
    if (AiTypeInfo->HpIsSegment) Attribute->InitHpSegment(AiTypeInfo->MaxHpSegment);
    m_AssistPoint = data.AssistPoint;
    m_LootCoinCount = data.LootCoin;
    if (Info->EnemyType == EnemyType::PvpProp) InitPvpProp();
}

void EnemyEntity::CreateSubEnemies() {
    for (const SubEnemyInfo& sub : AiTypeInfo->SubEnemyList) {
        // The offset is added unrotated, whatever the parent's heading: a parent at (3, 10) with a
        // SkewPos of (-2, 1) asks for (1, 11).
        EnemyEntity& subEnemy = World->EnemySystem->CreateSubEnemy(
            sub.EnemyId, Transform.Pos + sub.SkewPos, sub.AiTypeId, sub.Type, sub.Follow, sub.BindBone, *this);
        SubEnemyList.emplace_back(&subEnemy);
    }
}

// The tick

void EnemyEntity::DoUpdate(LFloat deltaTime) {
    // An enemy that was destroyed earlier in this tick still gets as far as its stage step; recorded fights rely on it.
    LastPos = Transform.Pos;
    // During the wait the berserk countdown, the actions and the base update all stand still. On
    // the tick that ends the wait, the rest of the chain runs at once.
    if (HandleWait(deltaTime)) return;

    HandleBerserk(deltaTime);
    // Comes before HandlePart, which runs the part chosen here.
    SetActionAndPart();
    HandlePart(deltaTime);
    HandleStage();
    if (IsDestroyed) return;

    HandleFollow();
    if (HandleEscape()) return;

    // The tick length is in seconds and the timer in milliseconds, so a tick of 0.05 takes off 50.
    // The last step may go below 0, where the test stops it.
    if (DamageShakeTime > 0) DamageShakeTime -= ToMilliseconds(deltaTime);
    BaseEntity::DoUpdate(deltaTime);
    if (Info->EnemyType == EnemyType::PvpProp) CheckPvpPropDie();
    // Measured last, so that it includes the part's own movement and what HandleFollow added.
    // Ticks that return early leave the old value.
    m_CurSpeed = Transform.Pos - LastPos;
}

/// True while the enemy still waits.
bool EnemyEntity::HandleWait(LFloat deltaTime) {
    if (EnemyStatus != EnemyStatus::Wait) return false;

    const bool keepsWaiting =
        IsSubEnemy ? ParentEnemy->EnemyStatus == EnemyStatus::Wait : NeedWait && Transform.Pos.y > m_RealBornPos;
    if (keepsWaiting) {
        Transform.Pos.y -= World->LevelSystem->GetMapRollSpeed() * deltaTime;
    } else {
        LeaveWait();
    }
    return keepsWaiting;
}

void EnemyEntity::LeaveWait() {
    EnterStatus(EnemyStatus::StartStage);
    SetStageSkill();
    World->LevelSystem->CheckRuleAddSkill(*this);
    BoundingBox.NoNeed = false;
    // Takes the baseline for HandleFollow now; a stale one would make the first follow step a
    // jump.
    if (FollowEnemy) m_TempFollowPos = FollowEnemy->Transform.Pos;

    // Music starts only for a boss that really scrolled in, not for one that began without waiting
    // or as part of another enemy.
    const bool bossHasScrolledIn = m_IsBoss && NeedWait && !IsSubEnemy;
    const int32_t bossMusicId = World->LevelSystem->Info->BossMusicId;
    if (bossHasScrolledIn && bossMusicId != 0) World->AudioService->PlayMusic(bossMusicId);
}

// Adds only the leader's displacement, which keeps the distance and this enemy's own moves: a
// leader going from (5, 20) to (5, 19) adds (0, -1). Once the leader is dead, this enemy moves on
// alone.
void EnemyEntity::HandleFollow() {
    if (!FollowEnemy || FollowEnemy->IsDead) return;
    Transform.Pos += FollowEnemy->Transform.Pos - m_TempFollowPos;
    m_TempFollowPos = FollowEnemy->Transform.Pos;
}

// What others ask

bool EnemyEntity::ShowEmitNumber() const { return !Info->NoEmitNumber; }

bool EnemyEntity::AlwaysUpdateSkill() const { return Info->AlwaysUpdateSkill; }

CAttribute* EnemyEntity::GetAttribute() const {
    return UseParentAttribute() ? ParentEnemy->Attribute : BaseEntity::GetAttribute();
}

// Before the first part has been chosen CurPartInfo is null, and the enemy counts as ignored.
bool EnemyEntity::IsBeIgnored() const {
    return EnemyStatus == EnemyStatus::Wait || IsDead || !CurPartInfo || CurPartInfo->BeIgnored ||
           BeIgnoreFromSkill > 0;
}

// Restarts the timer instead of adding to it, so quick hits do not pile up; DoUpdate counts it
// down.
void EnemyEntity::StartFlashShake() {
    if (Info->IsDamageShake) DamageShakeTime = FightConfig->EnemyFlashShakeDuration;
}

void EnemyEntity::ListState(StateFields& fields) const {
    // A row may name no prefab at all, which hashes unlike an empty name.
    const bool hasPrefabName = Info->PrefabName || !PrefabName.empty();

    fields.Add("AiTypeId", AiTypeId);
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("BerserkTimeLeft", BerserkTimeLeft);
    fields.Add("BindBone", BindBone);
    fields.Add("CurActionPartIndex", CurActionPartIndex);
    fields.Add("CurActionPartTime", CurActionPartTime);
    fields.Add("CurNormalActionIndex", CurNormalActionIndex);
    fields.Add("CurStageIndex", CurStageIndex);
    fields.Add("CustomAttributeId", CustomAttributeId);
    fields.Add("DamageShakeTime", DamageShakeTime);
    fields.Add("EnemyId", EnemyId);
    fields.Add("EntityId", EntityId);
    // The quoted key is what gets reported, and it differs from the member here, as it does for
    // m_TempFollowPos below.
    fields.AddLink("FollowParent", FollowEnemy.get(), "EnemyEntity");
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("IsSubEnemy", IsSubEnemy);
    fields.Add("NeedWait", NeedWait);
    fields.Add("PrefabName", hasPrefabName ? std::optional(PrefabName) : std::nullopt);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("m_BezierStartPos", m_BezierStartPos);
    fields.Add("m_CircularAngle", m_CircularAngle);
    fields.Add("m_CircularCenter", m_CircularCenter);
    fields.Add("m_CurActionId", m_CurActionId);
    fields.Add("m_CurActionPartSkillTime", m_CurActionPartSkillTime);
    fields.Add("m_CurSpeed", m_CurSpeed);
    fields.Add("m_FollowHeroPos", m_FollowHeroPos);
    fields.Add("m_HasTriggerSkill", m_HasTriggerSkill);
    fields.Add("m_IsEscape", m_IsEscape);
    fields.Add("m_StageLastTime", m_StageLastTime);
    fields.Add("m_StageRepeatCount", m_StageRepeatCount);
    fields.Add("m_StageSwitchByEnemyDie", m_StageSwitchByEnemyDie);
    fields.Add("m_StageSwitchBySkill", m_StageSwitchBySkill);
    fields.Add("m_TempParentPos", m_TempFollowPos);
    fields.Add("CurActionPartStatus", CurActionPartStatus);
    fields.Add("EnemyStatus", EnemyStatus);
    fields.Add("EntityType", EntityType);
    fields.Add("SubEnemyType", SubEnemyType);
    // For a sub-enemy that shares attributes this lists the parent's values.
    fields.Add("Attribute", *Attribute);
    fields.Add("BoundingBox", BoundingBox);
    fields.Add("Skiller", Skiller);
    fields.Add("Transform", Transform);
    fields.AddList("m_StageSkillList", m_StageSkillList);
}

}  // namespace tavro
