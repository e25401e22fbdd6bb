/*
 * Carries a buff from start to end: derived kinds put their effect in force in OnBuffAdd and undo
 * it in OnBuffRemove. BuffInit must come first, since Holder, Giver and World read through the
 * pointers that it sets. BuffUpdate then counts the time and ends the buff when its duration type
 * says so, while CheckBuffEnd ends it on an event. Both ways meet in BuffEnd.
 */
#include "fight/combat/buffs/base_buff.h"

#include "fight/combat/skill_event.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/motion.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {

void BaseBuff::BuffInit(CAttribute& self, CAttribute& source, CAttribute& target, const SkillContext& context,
                        LFloat customVal) {
    BuffId = context.BuffId();
    BelongSkillInfo = context.Info;
    BelongPartInfo = context.PartInfo;
    Context = context;
    Self = &self;
    Source = &source;
    Target = &target;
    CurDuration = 0;
    TotalDuration = context.Duration();
    CustomVal = customVal;

    // A holder pinned by its own buff could never be freed.
    if (Source != Self) m_SourcePin = source.Entity;
    if (Target != Self) m_TargetPin = target.Entity;
}

void BaseBuff::BuffStart() {
    // The effect comes first because IsDebuff may depend on it: ChangeAttrBuff judges by the total
    // that OnBuffAdd builds up.
    OnBuffAdd();
    RefreshIcon();
    if (!BelongPartInfo->BuffEmitIcon.empty()) {
        World().ViewService->ShowEmitDebuff(BelongPartInfo->BuffEmitIcon, Holder().Transform.Pos);
    }
    if (IsDebuff()) {
        RaiseEvent(Giver(), {.Type = SkillTriggerType::GiveDebuff, .Targets = EntityId()});
        RaiseEventOnHostiles(Holder(), {.Type = SkillTriggerType::HostileTakeDebuff, .Targets = EntityId()});
    }
}

// Unlike BuffStart, this raises no debuff events of its own and does not refresh the icon.
void BaseBuff::BuffStack() {
    CurDuration = 0;  // Only the kinds that stack in their own way heed NotRefreshDurationWhenStack.
    OnBuffAdd();
}

void BaseBuff::BuffUpdate(LFloat deltaTime) {
    CurDuration += ToMilliseconds(deltaTime);
    // An override that goes on after this call should look at IsEnd, as the buff may have ended
    // here.
    if (HasRunOut()) BuffEnd();
}

bool BaseBuff::HasRunOut() const {
    // For the two hit-point kinds, the duration field holds a fraction in thousandths.
    switch (BelongPartInfo->ResultDurationType) {
        case DurationType::Time: return CurDuration >= TotalDuration;  // -1 is not endless: that is Infinite.
        // A duration field of 300 stands for 0.3: this kind ends once the holder has 30% of its
        // hit points or more, the next once it has 30% or less.
        case DurationType::HpPerHigh: return Self->GetHpPercent() >= LFloat::Raw(Context.Duration());
        case DurationType::HpPerLow: return Self->GetHpPercent() <= LFloat::Raw(Context.Duration());
        case DurationType::SkillPrepareEnd: return !Self->CheckSkillPrepare(BelongPartInfo->ResultDurationSelector);
        default: return false;
    }
}

void BaseBuff::BuffEnd() {
    if (IsEnd) return;
    // Set before the rest, so that a second call made while the buff is being removed returns at
    // once and the effect is not undone twice.
    IsEnd = true;
    RefreshIcon();

    // This needs the buff to be owned by a shared_ptr already; the copy keeps it alive until
    // OnBuffRemove has returned.
    const std::shared_ptr<BaseBuff> self = shared_from_this();  // The list may be the last owner.
    Self->RemoveBuff(self);
    OnBuffRemove();
}

WorldSystem& BaseBuff::World() const { return *Holder().World; }
int BaseBuff::EntityId() const { return Holder().EntityId; }
int BaseBuff::SourceEntityId() const { return Giver().EntityId; }
BaseEntity& BaseBuff::Holder() const { return *Self->Entity; }
BaseEntity& BaseBuff::Giver() const { return *Source->Entity; }

void BaseBuff::RefreshDurationForStack() {
    if (!BelongPartInfo->NotRefreshDurationWhenStack) CurDuration = 0;
}

void BaseBuff::RefreshIcon() const {
    IEntityView* view = Holder().EntityView;
    if (view && !BelongPartInfo->BuffIcon.empty()) view->RefreshBuffIcon(*Self);
}

// The comparison is strict: with a chance of 30, a roll of 30 fails.
bool BaseBuff::RollChance() const { return Context.Value1() > World().RandomService->Roll(); }

LFloat BaseBuff::DrawExtra(LFloat val, LFloat minFactor, LFloat maxFactor) const {
    // Only the difference is returned: 200 with a factor of 1.3 gives 60, and with 0.9 it gives
    // -20.
    return val * (World().RandomService->Range(minFactor, maxFactor) - 1);
}

}  // namespace tavro
