// A skill part's cast sequence. Any event raised here may start this same part again, so the counters and the target
// list are members that are read afresh after each one.

#include "core/lists.h"
#include "fight/combat/cast_conditions.h"
#include "fight/combat/skill.h"
#include "fight/combat/skill_system.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/nesting_guard.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"

namespace tavro {
namespace {

/// The ship of a hero or dragon; anyone else stands for itself.
BaseEntity& PlayerOrSelf(BaseEntity& owner) {
    // Stays null for an owner that is neither hero nor dragon, and for a hero or dragon without a
    // player; in both cases the return falls back to the owner.
    GamePlayer* player = nullptr;
    if (auto* hero = dynamic_cast<HeroEntity*>(&owner)) player = hero->BelongPlayer;
    if (auto* dragon = dynamic_cast<DragonEntity*>(&owner)) player = dragon->BelongPlayer;
    return player ? *player : owner;
}

}  // namespace

// Clears what the last start left behind, then makes the first cast at once. The return value
// tells only whether that first cast met its conditions: with three casts due and the first one
// failing, this returns false while m_IsCasting stays true for the other two.
bool SkillPart::StartCast(EventTargets eventTargets, int customVal) {
    const NestingGuard guard("skill casts");

    m_CastGapTime = 0;
    m_CastedCount = 0;
    m_CastTotalCount = PartInfo->CastCount;
    m_TargetInOnceTrigger.clear();
    // Adds to the total set above, so it has to come after that assignment.
    CheckMultiCast();
    ClearBulletBox();
    ReportStart();

    // The cooldown restarts even when the first cast fails.
    m_CdFinish = false;
    // The cooldown is set before Cast because a part with a single cast reaches CastEnd in there,
    // and the FinishCd that may follow must have the last word.
    m_TargetCdTime = PartInfo->CdTime;
    // Must also precede Cast: CastEnd clears this flag, and setting it afterwards would leave a
    // finished part marked as casting.
    m_IsCasting = true;
    m_ConditionSuccessInTrigger = false;

    if (!Cast(eventTargets, customVal)) return false;
    // Reached only when the first cast passes, so a later cast that succeeds does not make up for
    // the missing events.
    AnnounceStart();
    return true;
}

void SkillPart::CheckMultiCast() {
    // The endless count is a marker and not a number to add to; a bonus on top would turn it into
    // an ordinary total at which Cast stops.
    if (PartInfo->CastCount == EndlessCasts) return;
    // This draws a roll whether or not the owner has a multicast buff.
    m_CastTotalCount += BelongAttribute().CheckMultiCast(Context.Info->SkillType);
}

// Runs once per start and before any condition is checked, so failed starts are counted too, while
// the repeated casts of one start are not.
void SkillPart::ReportStart() {
    const EntityType ownerType = BelongEntity->EntityType;
    if (ownerType == EntityType::Hero) static_cast<HeroEntity*>(BelongEntity)->SetSkillShow(SkillId, SkillPartId);
    if (ownerType == EntityType::Hero || ownerType == EntityType::AssistSkiller || ownerType == EntityType::Dragon) {
        World->DataSystem->AddSkillTriggerCount(BelongEntity->StatisticId, SkillId, Context.Level);
    }
}

void SkillPart::AnnounceStart() {
    AnnounceIfActiveSkill(SkillTriggerType::Skill);

    const SkillType skillType = Context.Info->SkillType;
    // Only a part that starts by itself counts as the main part here, and only in a General or
    // Auto skill; an Ultra skill leaves at the next line.
    if (PartInfo->TriggerType != SkillTriggerType::Auto) return;
    if (skillType != SkillType::General && skillType != SkillType::Auto) return;
    const int mainPartOf = skillType == SkillType::General ? MainPartOf::General : MainPartOf::Auto;
    RaiseEvent(*BelongEntity, {.Type = SkillTriggerType::SkillMainPart, .Selector = mainPartOf});
}

// The selector carries the skill's own id, which Accepts compares with the listening part's skill,
// so these events do not directly start a part of the skill that raised them.
void SkillPart::AnnounceIfActiveSkill(SkillTriggerType type) {
    const SkillType skillType = Context.Info->SkillType;
    if (skillType != SkillType::Ultra && skillType != SkillType::Auto) return;
    RaiseEvent(*BelongEntity, {.Type = type, .Selector = SkillId, .Flags = PartInfo->SkillFlag});
}

// Makes one cast: pick, check, announce, thin out, then results and bullets. A cast that fails its
// conditions still uses up one of the total.
bool SkillPart::Cast(EventTargets eventTargets, int customVal) {
    m_CastGapTime = 0;
    ++m_CastedCount;

    StartPick(*BelongEntity, *PartInfo, eventTargets, m_TempTargetList);
    const bool passed = CheckCastConditions(*this, customVal, m_TempTargetList);
    if (passed) {
        m_ConditionSuccessInTrigger = true;
        // Raised before the results are created, so whatever listeners do takes effect ahead of
        // them. The targets are thinned out only afterwards, from the list as it then stands.
        AnnounceIfActiveSkill(SkillTriggerType::BeforeSkill);
        ThinOutTargets();
        if (!CreateResultWhenBulletHit()) {
            World->SkillSystem->CreateSkillResult(m_TempTargetList, Context, *BelongEntity, LFloat(customVal));
        }
        if (PartInfo->BulletId != 0) ReleaseBullets(eventTargets);
    }

    // Both counters are read here and not earlier because the events above may have restarted the
    // part. With a total of 3, the third cast brings the count to 3 and ends the sequence.
    if (m_CastTotalCount != EndlessCasts && m_CastedCount >= m_CastTotalCount) CastEnd();
    return passed;
}

void SkillPart::CastEnd() {
    m_IsCasting = false;
    // Unlike ClearCd, this also frees a locked part.
    if (PartInfo->ClearCdWhenAllCastFailed && !m_ConditionSuccessInTrigger) FinishCd();
}

// Drops used targets first, then draws, then records. With targets 1, 2 and 3 and a random count
// of 1, a first cast that keeps 2 leaves the next one to draw from 1 and 3.
void SkillPart::ThinOutTargets() {
    const bool usesEachOnce = PartInfo->NoRepeatTargetInOnceTrigger;
    if (usesEachOnce) {
        std::erase_if(m_TempTargetList,
                      [this](const BaseEntity* target) { return Contains(m_TargetInOnceTrigger, target->EntityId); });
    }
    if (PartInfo->RandomTargetCount > 0) {
        KeepRandom(m_TempTargetList, LFloat(PartInfo->RandomTargetCount), *World->RandomService);
    }
    // Recorded after the draw, since recording earlier would also bar targets that were not kept
    // and so never hit.
    if (usesEachOnce) {
        for (const BaseEntity* target : m_TempTargetList) m_TargetInOnceTrigger.push_back(target->EntityId);
    }
}

// Whether the result waits for the bullets. Without a bullet, or when the picker itself is of the
// Bullet kind, it does not wait, and Cast creates the result directly.
bool SkillPart::CreateResultWhenBulletHit() const {
    return PartInfo->CreateResultWhenBulletHit && PartInfo->BulletId != 0 &&
           PartInfo->PickerType != SkillPickerType::Bullet;
}

// The trigger's entities take precedence over the picked targets, and the owner is the fallback. A
// part set to release from its trigger also falls through when the event brought no list.
void SkillPart::ReleaseBullets(EventTargets eventTargets) {
    if (PartInfo->ReleaseFromTrigger && eventTargets.HasList()) {
        for (const int id : eventTargets.Ids()) {
            // The list holds ids, so an entity that can no longer be found is passed over.
            const BaseEntity* entity = World->GameStateService->GetEntity(id);
            if (entity) ReleaseBox(BodyCenter(*entity), m_TempTargetList, nullptr);
        }
    } else if (PartInfo->ReleaseFromTarget && PartInfo->PickerType != SkillPickerType::Bullet) {
        // Loops over a copy because creating a box may lead to another start of this part, which
        // refills the member list.
        for (const BaseEntity* target : Snapshot(m_TempTargetList)) {
            ReleaseBox(BodyCenter(*target), m_TempTargetList, nullptr);
        }
    } else {
        ReleaseFromOwner();
    }
}

void SkillPart::ReleaseFromOwner() {
    BaseEntity& origin = PartInfo->ReleaseFromPlayer ? PlayerOrSelf(*BelongEntity) : *BelongEntity;
    const LVector2 position = origin.Transform.Pos + origin.ReleaseBulletSkew;

    if (PartInfo->ReleasePerTarget && PartInfo->PickerType != SkillPickerType::Bullet) {
        // Three targets give three boxes from the same point, each with one target to lock; the
        // other branch gives one box with all three.
        for (BaseEntity* target : Snapshot(m_TempTargetList)) ReleaseBox(position, {&target, 1}, &origin);
    } else {
        ReleaseBox(position, m_TempTargetList, &origin);
    }
}

void SkillPart::ReleaseBox(LVector2 position, std::span<BaseEntity* const> lockTargets, BaseEntity* followEntity) {
    BulletRelease release{.SkillId = SkillId,
                          .SkillPartId = SkillPartId,
                          .SkillLv = Context.Level,
                          .SkillEffect = Context.Effect,
                          .SkillExtraValue = Context.ExtraValue,
                          .CreatePos = position,
                          .FollowEntity = followEntity};
    // Without a deferred result the bullets get no lock list, as the targets have already had
    // their result from Cast.
    if (CreateResultWhenBulletHit()) release.LockTargetList = lockTargets;
    World->BulletSystem->CreateBulletBox(PartInfo->BulletId, *BelongEntity, release);
}

}  // namespace tavro
