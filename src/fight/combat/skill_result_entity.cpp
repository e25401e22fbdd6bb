/*
 * Carries one skill part's effect through its life, driven by two calls from outside: TakeResult
 * applies it, and DoUpdate decides by the time type whether to end, repeat or wait. Targets are
 * held as ids and looked up again at each use, so an entity may vanish between two applications.
 * An application may also show an effect bullet and start follow-up parts of the same skill on the
 * same targets. EndResult closes the life, taking back the ignore count where the result had
 * changed one. Context and BelongEntity have to be set before DoStart and TakeResult, which read
 * through them.
 */
#include "fight/combat/skill_result_entity.h"

#include "core/checked.h"
#include "core/lists.h"
#include "fight/combat/skill_event.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

// Kinds not named here fall to Instant, so a new kind that must repeat or be undone later needs a
// case of its own.
ResultTimeType TimeTypeOf(SkillResultType type) {
    switch (type) {
        case SkillResultType::Heal:
        case SkillResultType::HealPer: return ResultTimeType::Count;
        case SkillResultType::BeIgnore: return ResultTimeType::Duration;
        default: return ResultTimeType::Instant;
    }
}

}  // namespace

void SkillResultEntity::DoAwake() { EntityType = EntityType::SkillResult; }

// Reads the part through Context, so it can only run once Context is filled. Until then the time
// type is Undefined and updates do nothing but add up time.
void SkillResultEntity::DoStart() {
    BaseEntity::DoStart();
    m_ResultTimeType = TimeTypeOf(Part().ResultType);
}

void SkillResultEntity::DoUpdate(LFloat deltaTime) {
    constexpr int Forever = -1;

    BaseEntity::DoUpdate(deltaTime);
    m_CurDuration += ToMilliseconds(deltaTime);
    switch (m_ResultTimeType) {
        case ResultTimeType::Undefined: return;
        case ResultTimeType::Instant: return EndResult();
        case ResultTimeType::Count: return UpdateRepeats();
        case ResultTimeType::Duration:
            // A duration of -1 is never reached by time. Otherwise the end falls on the first
            // update at or past the limit: with 1000 and steps of 400 ms, that is the third
            // update, at 1200.
            if (Context.Duration() != Forever && m_CurDuration >= Context.Duration()) EndResult();
            return;
    }
}

// The application made at creation already counts as one. With ResultCount 3, a gap of 500 and
// updates of 100 ms, the effect lands at 0, 500 and 1000, and the result ends on the update after
// that.
void SkillResultEntity::UpdateRepeats() {
    if (m_ResultCount >= Part().ResultCount) return EndResult();
    if (m_CurDuration < Part().ResultGap) return;
    TakeResult(/*firstResult=*/false, {});
    // Subtracting the gap instead of clearing the timer keeps the remainder. One update makes at
    // most one repeat, so a step of 1200 ms with a gap of 500 leaves 700 and the next update
    // repeats again.
    m_CurDuration -= Part().ResultGap;
}

void SkillResultEntity::EndResult() {
    // Keeps the undo below from running twice, which would push the ignore counts past where they
    // started.
    if (IsDead) return;
    if (Part().ResultType == SkillResultType::BeIgnore) {
        for (const int id : TargetIdList) {
            if (BaseEntity* target = World->GameStateService->GetEntity(id)) {
                // Takes back the signed step of this part: 1 when its selector is 0, otherwise -1.
                // Ids dropped by RemoveTarget are no longer in the list and are left as they are.
                target->BeIgnoreFromSkill -= IgnoreChange();
            }
        }
    }
    IsDead = true;
    DoDestroy();
}

void SkillResultEntity::DoDestroy() {
    // Both EndResult and an outside destroy can lead here, so the base teardown is skipped once
    // the entity is marked as destroyed.
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

void SkillResultEntity::TakeResult(bool firstResult, std::span<const LVector2> effectPosList) {
    ++m_ResultCount;
    // The part's flag decides whether follow-up parts meet the targets before or after this effect
    // has changed them. Either way they start once per application, not once per target.
    if (Part().TriggerBeforeResult) TriggerPart();

    // Each target is looked up at its turn, since the effect on an earlier one may have removed it.
    for (int i = 0; i < Count(TargetIdList); ++i) {
        BaseEntity* target = World->GameStateService->GetEntity(TargetIdList[i]);
        if (!target) continue;

        // Positions pair with targets by index, so a target that is gone still uses up its place:
        // with ids 7, 8 and 9 and 8 missing, 9 takes the third position. Repeats pass no positions
        // and use where the body is now.
        const LVector2 effectPos =
            effectPosList.empty() ? BodyCenter(*target) : At(effectPosList, i, "effect position");
        Application application{.Target = *target, .EffectPos = effectPos};
        Apply(application);
        if (application.ShowsEffect) ReleaseEffectBullet(application, firstResult);
    }

    if (!Part().TriggerBeforeResult) TriggerPart();
}

void SkillResultEntity::ReleaseEffectBullet(const Application& application, bool firstResult) {
    // With OnlyFirstEffect, repeats stay unseen, and so does a first application whose buff merely
    // stacked.
    if (Part().OnlyFirstEffect && (!firstResult || application.Given.IsStack)) return;

    const bool isDamage =
        Part().ResultType == SkillResultType::Damage || Part().ResultType == SkillResultType::DamagePer;
    int bulletId = Part().EffectBulletId;
    // Only damage dealt by an enemy falls back to the common hit effect. Any other result without
    // a bullet of its own shows nothing.
    if (bulletId == 0 && isDamage && BelongEntity->EntityType == EntityType::Enemy) {
        bulletId = FightConfig->CommonHitEffectId;
    }
    if (bulletId == 0) return;

    World->BulletSystem->CreateBulletBoxEffect(bulletId, &application.Target, application.EffectPos,
                                               application.Given.Buff, BelongEntity);
}

void SkillResultEntity::TriggerPart() {
    const std::vector<int>& partIds = Part().TriggerPartList;
    // StartPart uses the skiller without checking it, so this test has to come before every path
    // below.
    if (partIds.empty() || !BelongEntity->GetSkiller()) return;

    // The wingman choice outranks the single random pick, which outranks starting the whole list.
    if (Part().TriggerPartByWingman) return TriggerWingmanPart();
    if (Part().TriggerSinglePart) return StartPart(partIds[World->RandomService->Range(0, Count(partIds))]);
    for (const int partId : partIds) StartPart(partId);
}

/// Starts the part numbered like one of the fight's two wingman types, preferring one that can still level up.
void SkillResultEntity::TriggerWingmanPart() {
    const HeroSystem& heroes = *World->HeroSystem;
    const std::vector<int>& types = heroes.AvailableWingmanTypes;
    if (types.size() < 2) return;

    const GamePlayer& player = heroes.RequirePlayer(0);
    const bool isFirstFull = heroes.IsWingmanMaxLevel(player, types[0]);
    const bool isSecondFull = heroes.IsWingmanMaxLevel(player, types[1]);
    // Draws from the fight's generator only when both or neither are at the maximum level. If just
    // the first is full the second is taken, and the other way round.
    const bool takesSecond = isFirstFull == isSecondFull ? World->RandomService->Range(0, 2) == 1 : isFirstFull;

    const int partId = takesSecond ? types[1] : types[0];
    // The wingman type doubles as a part id, and nothing starts if the part does not list it.
    if (Contains(Part().TriggerPartList, partId)) StartPart(partId);
}

// Hands on this result's own target ids, so the follow-up part aims at the same entities instead
// of picking new ones.
void SkillResultEntity::StartPart(int partId) {
    BelongEntity->GetSkiller()->TriggerSingleSkill(
        SkillId(), {.Type = SkillTriggerType::Part, .Targets = TargetIdList, .Selector = partId});
}

// A dropped id is left out of later repeats and of the undo in EndResult.
void SkillResultEntity::RemoveTarget(int entityId) { RemoveFirst(TargetIdList, entityId); }

void SkillResultEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("m_CurDuration", m_CurDuration);
    fields.Add("m_ResultCount", m_ResultCount);
    fields.Add("EntityType", EntityType);
    fields.Add("m_ResultTimeType", m_ResultTimeType);
    fields.Add("Transform", Transform);
    fields.AddList("TargetIdList", TargetIdList);
}

}  // namespace tavro
