/*
 * Brings a hero into the fight, runs its timers and animation each tick, and ends it. DoStart
 * picks the prefab and data row, registers the body box and places the hero; DoUpdate then moves
 * it first and settles its animation state last but for the start scale. SetSkillShow and
 * SetCustomAnim load millisecond countdowns, which HandleAnimation runs down on later ticks. DoDie
 * gives out the points, fires the death skill and effects, destroys the hero and only then has its
 * side checked for survivors.
 */
#include "fight/entities/hero_entity.h"

#include <algorithm>

#include "core/checked.h"
#include "core/text.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

void HeroEntity::DoAwake() {
    EntityType = EntityType::Hero;
    HasView = true;
}

void HeroEntity::DoStart() {
    const int32_t suitId = Require(FightHeroData, "the hero's set-up record").HeroSuit;
    PrefabName = Format("hero_{0}", suitId);
    // Team B has prefabs of its own: suit 12 gives "hero_12" for team A and "hero_12_front" for
    // team B.
    if (EntityTeam == EntityTeam::B) PrefabName += "_front";
    // Name, InfoId and SetSkillShow read through this pointer without a test, so they may be
    // called only after this line has run.
    Info = &World->GameConfigService->RequireInfo<HeroInfo>(HeroInfoId);
    BindPlayer();

    BoundingBox.Group = EntityTeam == EntityTeam::A ? CollisionGroup::TeamABody : CollisionGroup::TeamBBody;
    RegisterComponent(BoundingBox);
    RegisterFighterComponents();
    BaseEntity::DoStart();
    AddBodyBox();

    // The scale is still 0 here, so in a waiting level every hero starts on the centre slot.
    PositionBulletId = GamePlayer::NoBullet;
    HandleHeroPos(true, 0);

    WearSuit(Info->SuitReplaceInfoList, suitId);
    // Has to stay below HandleHeroPos, since a scale set any earlier would be seen by the first
    // placement.
    PrefabScale = World->LevelSystem->InLevelStartAnim() ? FightConfig->LevelStartHeroScale : LFloat::one;
    ReceiveForceAttack = true;
}

void HeroEntity::AddBodyBox() {
    const LVector2 halfSize =
        World->LevelSystem->IsPvp() ? FightConfig->PvpHeroBoundingHalfSize : FightConfig->HeroBoundingHalfSize;
    // Only the centre is turned to the ship's facing; the half size is used as it stands.
    BoundingBox.AddBox(Ship().Facing(FightConfig->HeroBoundingCenter), halfSize);
}

void HeroEntity::DoUpdate(LFloat deltaTime) {
    HandleHeroPos(false, deltaTime);
    // May end below zero: 10 ms left and a tick of 33 ms give -23, after which the test stops the
    // countdown.
    if (DamageShakeTime > 0) DamageShakeTime -= ToMilliseconds(deltaTime);
    BaseEntity::DoUpdate(deltaTime);
    HandleAnimation(deltaTime);
    HandleStartScale(*FightConfig, deltaTime);
}

std::string HeroEntity::Name() const { return Info->HeroName; }

int32_t HeroEntity::InfoId() const { return Info->HeroId; }

HeroType HeroEntity::HeroType() const { return FightHeroData->HeroType; }

HeroGender HeroEntity::HeroGender() const { return FightHeroData->HeroGender; }

bool HeroEntity::IsBeIgnored() const {
    const HeroSystem& heroes = *World->HeroSystem;
    // One of the four is enough. The last two come from the hero system, so they hold for all
    // heroes at once, while the first two belong to this hero.
    return IsDead || BeIgnoreFromSkill > 0 || heroes.VictoryBeIgnored || heroes.IsInvisible();
}

// Skills

void HeroEntity::InitSkill(const std::vector<FightSkill>& skillList) {
    for (const FightSkill& skill : skillList) LearnSkill(skill);
    // Runs after the loop, so the level's rules meet a hero that already knows its own skills.
    World->LevelSystem->CheckRuleAddSkill(*this);
}

void HeroEntity::TriggerUltraSkill(int32_t type) {
    // The view is told of the ultra skill only if the skiller reports that something was
    // triggered.
    if (Skiller.TriggerSkill({.Type = SkillTriggerType::Ball, .Selector = type})) {
        World->ViewService->ReleaseUltraSkill(*this);
    }
}

// Appearance

void HeroEntity::SetSkillShow(int32_t skillId, int32_t skillPartId) {
    // Takes the first row that matches both ids; a later duplicate has no effect.
    const auto show = std::ranges::find_if(Info->SkillAnimInfoList, [&](const SkillAnimInfo& candidate) {
        return candidate.SkillId == skillId && candidate.SkillPartId == skillPartId;
    });
    if (show == Info->SkillAnimInfoList.end()) return;

    if (!show->AnimQueue.empty()) {
        AnimationState = AnimationStateType::Skill;
        // Starts again from 0, so a new skill replaces what was left of the previous one. Clips of
        // 300 and 500 ms give 800.
        m_SkillAnimRemainTime = 0;
        for (const AnimTimeInfo& animation : show->AnimQueue) m_SkillAnimRemainTime += animation.AnimTime;
        if (EntityView) EntityView->PlaySkillAnimation(show->AnimQueue);
    }
    // A skin with a time of 0 is not put on at all: HandleAnimation restores the normal skin only
    // when a running countdown ends, so that skin would stay.
    if (!show->SkinName.empty() && show->SkinTime != 0) {
        m_SkinRemainTime = show->SkinTime;
        if (EntityView) EntityView->ChangeSkin(show->SkinName);
    }
}

// The state changes at the next HandleAnimation, and only for a time above 0. The name is kept
// after the time has run out.
void HeroEntity::SetCustomAnim(std::optional<std::string> name, int32_t time) {
    CustomAnimName = std::move(name);
    m_CustomAnimRemainTime = time;
}

void HeroEntity::StartFlashShake() {
    // Set, not added: a further hit restarts the shake at full length.
    DamageShakeTime = FightConfig->HeroFlashShakeDuration;
    World->HeroSystem->StartHeroHitCamera();
}

// Picks the state by rank: a custom animation beats a skill animation, and the ship's lean is
// shown when neither is running. The skin has its own countdown beside these.
void HeroEntity::HandleAnimation(LFloat deltaTime) {
    const int32_t elapsed = ToMilliseconds(deltaTime);
    if (m_SkinRemainTime > 0) {
        m_SkinRemainTime -= elapsed;
        // Reached once per skin, on the tick that uses up the time: 20 ms left minus 33 gives -13,
        // and the outer test fails from then on.
        if (m_SkinRemainTime <= 0 && EntityView) EntityView->ChangeSkin(NORMAL_SKIN_NAME);
    }

    if (m_CustomAnimRemainTime > 0) {
        AnimationState = AnimationStateType::Custom;
        m_CustomAnimRemainTime -= elapsed;
        // Drops the skill animation for good, so it does not resume when the custom one ends.
        m_SkillAnimRemainTime = 0;
    } else if (m_SkillAnimRemainTime > 0) {
        AnimationState = AnimationStateType::Skill;
        m_SkillAnimRemainTime -= elapsed;
    } else {
        AnimationState = Ship().GetLean();
    }
}

// Death

void HeroEntity::DoDie() {
    // No test for an earlier death: recorded fights rely on a second call going through all of this again.
    HeroSystem& heroes = *World->HeroSystem;
    // Set before the calls below, so whatever they trigger already finds this hero dead and
    // IsBeIgnored true.
    IsDead = true;
    heroes.AddAssistSkillPointByPlayer(PlayerId, FightConfig->AssistSkillDiePoint);
    Skiller.TriggerSkill({.Type = SkillTriggerType::Die});
    CreateDeathEffects();
    heroes.TriggerHeroDie(*this);
    DoDestroy();
    heroes.CheckHeroAllDie(PlayerId, EntityTeam);
    // Still reads the attributes and hero data after DoDestroy, so destroying must leave the
    // object itself readable.
    AnnounceDeath();
}

void HeroEntity::CreateDeathEffects() {
    World->BulletSystem->CreateBulletBoxEffect(FightConfig->HeroDieEffectId, this, Transform.Pos);
    // The camera event and the screen effect belong to player 0 of team A; other heroes get just
    // the effect at their position.
    if (EntityTeam == EntityTeam::A && PlayerId == 0) {
        World->CameraSystem->CreateCameraEvent(FightConfig->HeroDieCameraEvent);
        World->BulletSystem->CreateBulletBoxEffect(FightConfig->HeroDieScreenEffectId, this, Transform.Pos);
    }
}

void HeroEntity::AnnounceDeath() {
    World->ViewService->NoticeHeroDie(Attribute.LastGiveDamageEntity, *this);
    World->DataSystem->AddFightContribution(*this, ContributionType::DieTick, World->Tick);
    const bool isFemale = HeroGender() == HeroGender::Female;
    World->AudioService->PlaySound(isFemale ? FightSoundDefine::HeroDieFemale : FightSoundDefine::HeroDie);
}

// The labels are literal strings, so renaming a member does not change what is listed.
void HeroEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("CustomAnimName", CustomAnimName);
    fields.Add("DamageShakeTime", DamageShakeTime);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("HeroIndex", HeroIndex);
    fields.Add("HeroInfoId", HeroInfoId);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PlayerId", PlayerId);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("m_CustomAnimRemainTime", m_CustomAnimRemainTime);
    fields.Add("m_SkillAnimRemainTime", m_SkillAnimRemainTime);
    fields.Add("m_SkinRemainTime", m_SkinRemainTime);
    fields.Add("AnimationState", AnimationState);
    fields.Add("EntityType", EntityType);
    fields.Add("Attribute", Attribute);
    fields.Add("BoundingBox", BoundingBox);
    fields.Add("Skiller", Skiller);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
