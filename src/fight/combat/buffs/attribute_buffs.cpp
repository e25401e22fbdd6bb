/*
 * Puts attribute changes in force on a holder, one value per stack, and takes them back when the
 * buff ends; a range buff works out how much to scale such a change. m_TotalValue is kept as the
 * sum of m_BuffValue, so that removal undoes just what is still in force. BuffStack makes room
 * under the limit first and then reuses OnBuffAdd for the new value.
 */
#include "fight/combat/buffs/attribute_buffs.h"

#include "fight/combat/skill_event.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {

// The sum of the stacks decides, not the latest one: +30 and -50 together make a debuff.
bool ChangeAttrBuff::IsDebuff() const { return !BelongPartInfo->NotDebuff && m_TotalValue < 0; }

void ChangeAttrBuff::OnBuffAdd() {
    constexpr int Lowering = 1;
    constexpr int Raising = 2;
    const SkillPartInfo& part = *BelongPartInfo;

    AttrChange change = World().SkillSystem->CalChangeAttr(*Source, *Target, Context);
    // An ignored change becomes 0 but is still recorded below, so it takes up a stack like any
    // other.
    if (change.Value < 0 && !part.CannotPurge && !part.NotDebuff && Self->CheckIgnoreBadAttr()) change.Value = 0;
    // Each stack sets the duration anew: 4000 ms at a rate of 0.5 becomes 6000 ms.
    TotalDuration = (Context.Duration() * (1 + change.DurationRate)).ToInt();

    // Reactions run before the change is in force. One that ends this buff leaves the change on for good.
    const bool becomesDebuff = !part.NotDebuff && m_TotalValue + change.Value < 0;
    RaiseEvent(Giver(), {.Type = SkillTriggerType::GiveChangeAttr,
                         .Targets = EntityId(),
                         .Selector = becomesDebuff ? Lowering : Raising});

    Self->TakeChangeAttr(AttrCode(), change.Value);
    m_BuffValue.push_back(change.Value);
    m_TotalValue += change.Value;
}

void ChangeAttrBuff::BuffStack() {
    if (StackLimit() >= 0) {
        RefreshDurationForStack();
        ++m_StackCount;
        // The count leaves out the first value. With a limit of 3, the third stack raises it to 3,
        // the oldest value goes and it falls to 2, and OnBuffAdd brings the values back to three.
        if (StackLimit() > 0 && m_StackCount >= StackLimit()) TakeBackOldestValue();
        OnBuffAdd();
    }
    RefreshIcon();
}

void ChangeAttrBuff::TakeBackOldestValue() {
    if (m_BuffValue.empty()) return;  // Stacked by a reaction to its own first value, which is not in force yet.

    const LFloat oldest = m_BuffValue.front();
    Self->TakeChangeAttr(AttrCode(), -oldest);
    m_TotalValue -= oldest;
    m_BuffValue.erase(m_BuffValue.begin());
    --m_StackCount;
}

void ChangeAttrBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (m_Removed) BuffEnd();
}

void ChangeAttrBuff::OnBuffRemove() {
    // The total itself is left as it was, because IsDebuff on the next line still reads it.
    Self->TakeChangeAttr(AttrCode(), -m_TotalValue);
    if (IsDebuff()) RaiseEvent(Holder(), {.Type = SkillTriggerType::DebuffEnd, .Selector = EndedDebuff::ChangeAttr});
}

void ChangeAttrBuff::CheckRemoveByType(int type) {
    constexpr int Any = 0;
    constexpr int Debuffs = 1;
    constexpr int Benefits = 2;
    if (!BelongPartInfo->CannotPurge && (type == Any || type == (IsDebuff() ? Debuffs : Benefits))) m_Removed = true;
}

bool ChangeAttrRangeBuff::CheckSkillFlag(std::span<const int> skillFlag) const {
    return PassesFlagFilter(BelongPartInfo->ResultSelector2, skillFlag);
}

ChangeAttrRangeBuff::Adjustment ChangeAttrRangeBuff::ChangeResult(LFloat val) {
    constexpr int OnlyRaises = 1;
    constexpr int OnlyLowerings = 2;
    // A change of exactly 0 counts as a raise here.
    const bool isLeftOut = BelongPartInfo->ResultSelector == (val < 0 ? OnlyRaises : OnlyLowerings);
    if (isLeftOut || !RollChance()) return {};

    // One successful roll grants both draws. A change of -20 with a factor of 1.5 gets -10 more,
    // so a lowering grows deeper.
    const LFloat extra = DrawExtra(val, Context.Value2(), Context.Value3());
    const LFloat durationRate = World().RandomService->Range(Context.Value4(), Context.Value5());
    return {extra, durationRate};
}

}  // namespace tavro
