/*
 * Keeps a pool of armour that stacks fill and time can drain, and works out what a range buff adds
 * to armour or shields. BaseBuff runs OnBuffAdd at the start and again at every stack; BuffUpdate
 * then drains the pool and ends it once empty, which leads to OnBuffRemove. Giver and holder hear
 * of the armour through skill events.
 */
#include "fight/combat/buffs/armor_buffs.h"

#include "fight/combat/skill_event.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"

namespace tavro {
namespace {

/// What an armour or shield range buff adds whatever its roll: shares of two attributes of the buff's giver.
LFloat AttributeExtra(const BaseBuff& buff) {
    const int firstAttrCode = buff.BelongPartInfo->ResultSelector;
    const int secondAttrCode = buff.BelongPartInfo->ResultSelector2;

    LFloat extra;
    // A selector of 0 leaves its share out. An attribute of 500 with a factor of 0.1 adds 50.
    if (firstAttrCode != 0) extra += buff.Source->GetAttr(firstAttrCode) * buff.Context.Value4();
    if (secondAttrCode != 0) extra += buff.Source->GetAttr(secondAttrCode) * buff.Context.Value5();
    return extra;
}

}  // namespace

bool ArmorBuff::Decays() const {
    const bool isSetToDecay = BelongPartInfo->ResultSelector3 == 1;
    return isSetToDecay && BelongPartInfo->ResultDurationType == DurationType::Time && TotalDuration > 0;
}

void ArmorBuff::OnBuffAdd() {
    ArmorAmount added = SkillSystem::CalArmor(*Source, *Target, Context, CustomVal);
    if (Target->HpIsCount) added.Value = 1;
    Armor += added.Value;
    // A limit of 0 is no cap. With 80 held, 50 added and a limit of 100, the pool becomes 100,
    // while the events below carry 50.
    if (added.Limit != 0 && Armor > added.Limit) Armor = added.Limit;
    // TotalDuration is in milliseconds and the rate is per second: 600 armour over 4000 ms loses
    // 150 a second. A stack has just reset CurDuration, so the whole pool is spread again over the
    // full time.
    if (Decays()) m_AutoReduce = Armor / TotalDuration * 1000;

    Announce(Giver(), SkillTriggerType::AfterGiveArmor, EntityId(), added.Value);
    Announce(Holder(), SkillTriggerType::AfterTakeArmor, SourceEntityId(), added.Value);
    if (Giver().IsHeroTeamEntity()) {
        World().DataSystem->AddFightContribution(Giver(), ContributionType::AddArmor, added.Value);
    }
}

void ArmorBuff::Announce(BaseEntity& listener, SkillTriggerType type, int otherSideId, LFloat amount) const {
    RaiseEvent(listener, {.Type = type,
                          .Targets = otherSideId,
                          .Selector = SourceEntityId(),
                          .CustomVal = amount.ToInt(),
                          .Flags = BelongPartInfo->SkillFlag});
}

void ArmorBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    // The base update may have just ended the buff, and OnBuffRemove has then already reported
    // what was left.
    if (IsEnd) return;
    if (Decays()) Armor -= m_AutoReduce * deltaTime;
    if (Armor <= 0) BuffEnd();
}

void ArmorBuff::OnBuffRemove() {
    // Only armour that outlasts the buff is reported; a pool that was used up raises nothing here.
    if (Armor > 0) {
        RaiseEvent(Giver(), {.Type = SkillTriggerType::GiveArmorOverTime,
                             .Targets = EntityId(),
                             .CustomVal = Armor.ToInt(),
                             .Flags = BelongPartInfo->SkillFlag});
    }
    if (Self->TotalArmor() <= 0) Self->CheckBuffEnd(DurationType::ArmorClear);
}

LFloat ArmorRangeBuff::ChangeResult(LFloat val, bool isTarget) {
    // Set to neither side, it acts on both.
    if (IsSetTo(isTarget ? RangeSide::Giver : RangeSide::Receiver)) return 0;
    return RollExtra(val, Context.Value2(), Context.Value3()) + AttributeExtra(*this);
}

LFloat ShieldRangeBuff::ChangeResult(LFloat val) {
    return RollExtra(val, Context.Value2(), Context.Value3()) + AttributeExtra(*this);
}

}  // namespace tavro
