/*
 * Keeps running totals on a holder: a count, an energy gauge and a sum of recorded amounts. The
 * count and the sum may change between updates, but what follows from them waits for the next
 * BuffUpdate, which ends an empty count or pays out a full threshold.
 */
#include "fight/combat/buffs/counter_buffs.h"

#include <algorithm>

#include "fight/combat/skill_event.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/world_system.h"

namespace tavro {

void CountingBuff::BuffStart() {
    BaseBuff::BuffStart();
    Count = 1;
    m_MaxCount = Context.Value1().ToInt();
    AnnounceCount();
}

void CountingBuff::BuffStack() {
    RefreshDurationForStack();
    AddCount(1);
    AnnounceCount();
    RefreshIcon();
}

void CountingBuff::AnnounceCount() {
    RaiseEvent(Holder(), {.Type = SkillTriggerType::TakeCountingBuff,
                          .Targets = SourceEntityId(),
                          .Selector = BelongSkillInfo->SkillId,
                          .CustomVal = Count});
}

void CountingBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (Count == 0) BuffEnd();
}

void CountingBuff::AddCount(int val) {
    // With a maximum of 5 and a count of 4, adding 3 gives 7 and is cut to 5, while adding -6
    // gives -2 and is raised to 0, which ends the buff at its next update.
    const int count = std::max(Count + val, 0);
    SetCount(m_MaxCount > 0 ? std::min(count, m_MaxCount) : count);
}

void CountingBuff::SetCount(int val) {
    Count = val;
    RefreshIcon();
}

void EnergyBuff::BuffStart() {
    BaseBuff::BuffStart();
    CurEnergy = 0;
    MaxEnergy = Context.Value1();

    // The bar goes on showing this gauge after the buff has ended.
    const bool showsOverhead = BelongPartInfo->ResultSelector == 1;
    // The cast is needed because shared_from_this yields a pointer to the base class.
    if (showsOverhead) Holder().EnergyBuff = std::static_pointer_cast<EnergyBuff>(shared_from_this());
}

void EnergyBuff::AddEnergy(LFloat val) { CurEnergy = std::max(std::min(CurEnergy + val, MaxEnergy), LFloat::zero); }

void RecordBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    const bool measuresAgainstMaxHp = BelongPartInfo->ResultSelector == 0;
    // A buff that the base update has just ended pays out nothing more.
    if (IsEnd || !measuresAgainstMaxHp) return;

    const LFloat threshold = Context.Value1() * Self->MaxHp;
    if (Value < threshold) return;
    // The rest is carried over. With Value1 at 0.1 and MaxHp 1000 the threshold is 100: a sum of
    // 250 drops to 150 in this update and to 50 in the next, then waits for more.
    Value -= threshold;

    const bool givesBuff = BelongPartInfo->ResultSelector2 == 0;
    if (givesBuff) GiveReward();
}

void RecordBuff::GiveReward() {
    const int skillId = BelongPartInfo->ResultSelector3;
    const int partId = BelongPartInfo->ResultSelector4;
    if (const auto reward = SkillContext::Find(*World().GameConfigService, skillId, partId)) {
        Self->SetBuff(*Self, *Self, *reward, CustomVal);
    }
}

}  // namespace tavro
