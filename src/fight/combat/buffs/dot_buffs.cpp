/*
 * Runs damage over time by fixing the damage of one stack in advance and dealing it on a
 * countdown, multiplied by the stacks held at that moment. BuffStart and BuffStack set the damage
 * through CalDamage, and BuffUpdate counts down and deals it through the holder's TakeDamage. A
 * stack count of 0 is the signal to end: RemoveStack and CheckRemove just lower the count, and the
 * next BuffUpdate ends the buff.
 */
#include "fight/combat/buffs/dot_buffs.h"

#include "fight/combat/damage_events.h"
#include "fight/combat/skill_event.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/motion.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/world_system.h"

namespace tavro {

bool DotBuff::IsIgnoredByHolder() const {
    return !BelongPartInfo->CannotPurge && Self->CheckIgnoreDot(ConfiguredType());
}

void DotBuff::BuffStart() {
    BaseBuff::BuffStart();  // Those who react to the debuff see a dot without type or stacks.

    const LFloat firstStacks = Context.Value5();
    m_DotStackCount = firstStacks != 0 ? firstStacks.ToInt() : 1;
    m_SourceSkiller = Giver().GetSkiller();
    m_TargetSkiller = Target->Entity->GetSkiller();
    CalDamage();
    CalNextDamageTime();
}

void DotBuff::BuffStack() {
    // A negative limit leaves duration, stacks and damage as they are. At a positive limit that is
    // already reached, the restack adds no stack but still refreshes the duration and works out
    // the damage anew.
    if (StackLimit() >= 0) {
        RefreshDurationForStack();
        AddStack();
        CalDamage();
    }
    RefreshIcon();
}

void DotBuff::AddStack() {
    // A limit of 0 means no limit.
    if (StackLimit() == 0 || (StackLimit() > 0 && m_DotStackCount < StackLimit())) ++m_DotStackCount;
}

void DotBuff::CalDamage() {
    DotType = ConfiguredType();
    const int typeCode = ToInt(DotType);
    TotalDuration = SkillSystem::CheckDotTimeRange(*Source, *Target, Context.Duration(), DotType).ToInt();

    const auto events = DamageEvents::OfDot(Context);
    events.BeforeGiving(m_SourceSkiller, EntityId());
    events.BeforeTaking(m_TargetSkiller, SourceEntityId());
    RaiseEvent(Holder(), {.Type = SkillTriggerType::TakeDot, .Targets = SourceEntityId(), .Selector = typeCode});

    m_Damage = RollDamage();
    m_Damage += SkillSystem::CheckDotDamageRange(*Source, *Target, m_Damage, DotType);

    RaiseEventOnHostiles(Holder(),
                         {.Type = SkillTriggerType::HostileTakeDot, .Targets = EntityId(), .Selector = typeCode});
}

LFloat DotBuff::RollDamage() {
    enum class Formula { Attack = 0, SourceAttribute = 1, TargetAttribute = 2 };
    SkillSystem& formulas = *World().SkillSystem;

    switch (static_cast<Formula>(BelongPartInfo->ResultSelector2)) {
        // The attack formula reads the dot's type, gap and armour selector with its own meanings as well.
        case Formula::Attack: return formulas.CalDamage(*Source, *Target, Context, /*isDot=*/true).Damage;
        case Formula::SourceAttribute:
        case Formula::TargetAttribute: return formulas.CalDamageDotPer(*Source, *Target, Context);
    }
    return m_Damage;
}

void DotBuff::CalNextDamageTime() {
    // What ran past the last gap is dropped.
    m_NextDamageTime = (PlainGap() / (1 + Source->CheckDotGapChange(DotType))).ToInt();
}

void DotBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (m_DotStackCount <= 0) BuffEnd();
    if (IsEnd) return;  // Even when a tick is due at this very moment.

    UpdateAutoStack();
    m_NextDamageTime -= ToMilliseconds(deltaTime);
    if (m_NextDamageTime <= 0) {
        TakeDamage();
        CalNextDamageTime();
    }
}

void DotBuff::UpdateAutoStack() {
    const LFloat interval = Context.Value4();
    // With an interval of 1000, two automatic stacks are due at 2000 ms. At most one is added per
    // update, so a long step is caught up over several updates.
    if (interval <= 0 || m_AutoStackCount >= SafeDiv(CurDuration, interval.ToInt())) return;
    // Counted even when AddStack is held back by the limit, so a stack missed that way is not made
    // up later.
    ++m_AutoStackCount;
    AddStack();
}

void DotBuff::TakeDamage() {
    const LFloat damage = m_Damage * m_DotStackCount;
    Self->TakeDamage({
        .Damage = damage,
        .Type = DamageType::Dot,
        .Giver = Giver(),
        .Skill = *BelongSkillInfo,
        .Part = *BelongPartInfo,
        .IgnoreArmor = BelongPartInfo->ResultSelector4 == 1,
        .IsDot = true,
    });
    DamageEvents::OfDot(Context).AfterGiving(m_SourceSkiller, EntityId(), damage, DamageType::Dot);
}

void DotBuff::OnBuffRemove() {
    if (IsDebuff()) RaiseEvent(Holder(), {.Type = SkillTriggerType::DebuffEnd, .Selector = EndedDebuff::Dot});
}

LFloat DotBuff::GetLeftDamage() const {
    // With 50 damage, 2 stacks, 3000 ms left and a gap of 1000, the result is 50 * 2 * 3 = 300.
    // Gap buffs are not taken into account.
    return m_Damage * m_DotStackCount * SafeDiv(TotalDuration - CurDuration, PlainGap());
}

void DotBuff::CheckRemove(tavro::DotType type, BaseEntity& remover) {
    if (BelongPartInfo->CannotPurge || (type != DotType::Undefined && type != DotType)) return;

    // Has to come before the stack count is cleared, because GetLeftDamage multiplies by it and
    // would give 0.
    const int spared = GetLeftDamage().ToInt();
    m_DotStackCount = 0;
    RaiseEvent(remover, {.Type = SkillTriggerType::AfterRemoveDot, .Targets = EntityId(), .CustomVal = spared});
}

LFloat DotRangeBuff::ChangeTimeResult(LFloat val) { return RollExtra(val, Context.Value2(), Context.Value3()); }

LFloat DotRangeBuff::ChangeDamageResult(LFloat val) { return RollExtra(val, Context.Value4(), Context.Value5()); }

}  // namespace tavro
