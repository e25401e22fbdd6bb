/*
 * Decides whether a control takes hold and for how long, and announces the outcome as events.
 * CalControl tests immunity, then rolls, then asks SkillSystem for the time. The start check and
 * the stack check both go through it, so each restack draws a fresh roll unless the control is
 * ignored. Type, set in OnBuffAdd, is what BuffStart registers with the holder's attributes and
 * OnBuffRemove takes off again, so it must not change in between.
 */
#include "fight/combat/buffs/control_buffs.h"

#include "fight/combat/skill_event.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"

namespace tavro {
namespace {

bool IsUncontrollable(const BaseEntity& entity) {
    const auto* enemy = dynamic_cast<const EnemyEntity*>(&entity);
    return enemy && (enemy->Info->EnemyType == EnemyType::Boss || enemy->Info->EnemyType == EnemyType::Block);
}

}  // namespace

bool ControlBuff::IsIgnored() const {
    // CannotPurge switches off just the last test, the holder's own immunity buffs. Uncontrollable
    // enemies and a giver whose controls are ignored still stop such a control.
    return IsUncontrollable(Holder()) || Source->CheckControlBeIgnored(ConfiguredType()) ||
           (!BelongPartInfo->CannotPurge && Self->CheckIgnoreControl(SourceEntityId()));
}

int ControlBuff::CalControl() {
    if (IsIgnored()) {
        RaiseEvent(
            Giver(),
            {.Type = SkillTriggerType::ControlBeIgnored, .Targets = EntityId(), .Selector = ToInt(ConfiguredType())});
        return 0;
    }
    const bool lands = World().RandomService->Roll() <= SkillSystem::CalControlProbability(*Source, *Self, Context);
    return lands ? SkillSystem::CalControlTime(*Source, *Self, Context) : 0;
}

bool ControlBuff::CheckStartValid() {
    TotalDuration = CalControl();
    // An infinite control starts regardless: on a boss, through immunity and after a failed roll.
    return IsInfinite() || TotalDuration > 0;
}

bool ControlBuff::CheckStackValid() {
    const int time = CalControl();
    // A finite control is replaced just by one that outlasts what is left. At 1000 of 3000 ms,
    // 2000 remain: a new time of 2000 is refused, while 2500 restarts the control at 0 of 2500. A
    // failed roll gives 0 and so cannot shorten it.
    if (!IsInfinite() && TotalDuration - CurDuration >= time) return false;
    CurDuration = 0;
    TotalDuration = time;
    return true;
}

void ControlBuff::OnBuffAdd() {
    Type = ConfiguredType();
    const int typeCode = ToInt(Type);
    RaiseEvent(Giver(), {.Type = SkillTriggerType::GiveControl, .Targets = EntityId(), .Selector = typeCode});
    RaiseEvent(Holder(), {.Type = SkillTriggerType::TakeControl, .Selector = typeCode});
    RaiseEventOnHostiles(Holder(),
                         {.Type = SkillTriggerType::HostileTakeControl, .Targets = EntityId(), .Selector = typeCode});

    if (Giver().IsHeroTeamEntity()) {
        World().DataSystem->AddFightContribution(Giver(), ContributionType::Control, 1);
        World().DataSystem->AddFightContribution(Giver(), ContributionType::ControlTime, TotalDuration);
    }
}

void ControlBuff::BuffStart() {
    BaseBuff::BuffStart();  // Before the control is in force, so that the holder can still react to it.
    Self->OnControlAdded(Type);
}

void ControlBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (Removed) BuffEnd();
}

void ControlBuff::OnBuffRemove() {
    Self->OnControlRemoved(Type);
    if (IsDebuff()) RaiseEvent(Holder(), {.Type = SkillTriggerType::DebuffEnd, .Selector = EndedDebuff::Control});
}

bool IgnoreControlBuff::CheckIgnore(int sourceEntityId) const {
    // With a selector of 1, controls that the holder puts on itself still get through; with other
    // selectors the source makes no difference.
    const bool allowsOwnControls = BelongPartInfo->ResultSelector == 1;
    return !allowsOwnControls || sourceEntityId != EntityId();
}

void IgnoreControlBuff::OnBuffAdd() { Self->RemoveAllControl(); }

}  // namespace tavro
