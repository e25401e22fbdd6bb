/*
 * Answers questions about a fighter by searching `BuffList` for one type of buff, narrowed by a
 * test, and then asking whether there is any, how many there are, what they add up to or what the
 * first one says. The queries are const and keep no result, so each call searches the list as it
 * stands. The rolls at the end are different: they draw random numbers, so calling one more or
 * less often, or in another order, changes what later draws give.
 */
#include "core/lists.h"
#include "fight/combat/buffs/all_buffs.h"
#include "fight/entities/components/buff_search.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {

using namespace BuffSearch;

namespace {

// Captures by value because the returned test outlives the parameter.
auto OfDotType(DotType type) {
    return [=](const DotBuff& dot) { return type == DotType::Undefined || dot.DotType == type; };
}

// The giver must match here in every case, unlike in the searches by skill, where it counts only
// for buffs kept apart by giver.
auto OfDotTypeAndGiver(DotType type, int sourceEntityId) {
    return [=](const DotBuff& dot) { return OfDotType(type)(dot) && dot.SourceEntityId() == sourceEntityId; };
}

/// The sum is cut to a whole number after every dot.
int SumLeftDamage(const List& buffs, const auto& test) {
    int sum = 0;
    // Two dots with 2.6 left each give 2 and then 4, not the 5 that cutting the full sum would
    // give.
    for (const auto& dot : Collect<DotBuff>(buffs, test)) sum = (sum + dot->GetLeftDamage()).ToInt();
    return sum;
}

SureCritParryType FirstVerdict(const List& buffs, SureCritParryType (SureCritBuff::*verdict)() const) {
    // The first buff with a verdict decides, even if a later one says otherwise. Buffs that answer
    // `None` are passed over and do not end the search.
    const SureCritBuff* decider = First<SureCritBuff>(
        buffs, [&](const SureCritBuff& buff) { return (buff.*verdict)() != SureCritParryType::None; });
    return decider ? (decider->*verdict)() : SureCritParryType::None;
}

}  // namespace

bool CAttribute::CheckBuffExist(int buffId, int sourceEntityId) const {
    return Any<BaseBuff>(BuffList,
                         [&](auto& buff) { return buff.BuffId == buffId && CountsForGiver(buff, sourceEntityId); });
}

bool CAttribute::CheckBuffExistBySkill(int skillId) const { return Any<BaseBuff>(BuffList, FromSkill(skillId)); }

// Matches on the id alone, so a buff kept apart by giver counts whoever laid it.
bool CAttribute::CheckBuffExistByBuffId(int buffId) const {
    return Any<BaseBuff>(BuffList, [&](auto& buff) { return buff.BuffId == buffId; });
}

bool CAttribute::CheckHasDebuff() const { return Any<BaseBuff>(BuffList, &BaseBuff::IsDebuff); }

int CAttribute::GetDebuffCount() const { return CountOf<BaseBuff>(BuffList, &BaseBuff::IsDebuff); }

bool CAttribute::CheckCannotDie() const { return Any<CannotDieBuff>(BuffList); }

bool CAttribute::CheckCannotRevive() const { return Any<CannotReviveBuff>(BuffList); }

bool CAttribute::CheckIgnoreBadAttr() const { return Any<IgnoreBadAttrBuff>(BuffList); }

bool CAttribute::CheckLocked(int targetEntityId) const {
    // Every lock buff in the list must have a target with an entity, as both are followed
    // unchecked.
    return Any<LockTargetBuff>(BuffList, [&](auto& buff) { return buff.Target->Entity->EntityId == targetEntityId; });
}

bool CAttribute::CheckSkillPrepare(int type) const {
    return Any<SkillPrepareBuff>(BuffList, [&](auto& buff) { return buff.CheckType() == type; });
}

int CAttribute::GetBuffCounting(int skillId, int sourceEntityId) const {
    return Sum<CountingBuff>(BuffList, &CountingBuff::Count, FromSkillAndGiver(skillId, sourceEntityId));
}

LFloat CAttribute::GetEnergy(int skillId) const {
    const EnergyBuff* gauge = First<EnergyBuff>(BuffList, FromSkill(skillId));
    // Zero can mean an empty gauge or no gauge at all.
    return gauge ? gauge->CurEnergy : LFloat::zero;
}

// Armour and shields

LFloat CAttribute::TotalArmor() const { return Sum<ArmorBuff>(BuffList, &ArmorBuff::Armor); }

// Asks for the buff, not the amount: an armour that was used up still counts while it is listed,
// so this can be true when `TotalArmor` is 0.
bool CAttribute::CheckHasArmor() const { return Any<ArmorBuff>(BuffList); }

bool CAttribute::CheckHasArmorBySource(int sourceEntityId) const {
    return Any<ArmorBuff>(BuffList, [&](auto& buff) { return buff.SourceEntityId() == sourceEntityId; });
}

bool CAttribute::CheckHasArmorBySkillFlag(int skillFlag) const {
    return Any<ArmorBuff>(BuffList, [&](auto& buff) { return Contains(buff.BelongPartInfo->SkillFlag, skillFlag); });
}

int CAttribute::CheckShieldIgnoreDamage() const {
    return Sum<ShieldIgnoreDamageBuff>(BuffList, &ShieldIgnoreDamageBuff::GetIgnoreCount);
}

// Hits and controls

SureCritParryType CAttribute::CheckSureCrit() const { return FirstVerdict(BuffList, &SureCritBuff::SureCrit); }

// Asks the same `SureCritBuff` type as `CheckSureCrit`, so one buff can decide both, and different
// buffs may decide each.
SureCritParryType CAttribute::CheckSureParry() const { return FirstVerdict(BuffList, &SureCritBuff::SureParry); }

LFloat CAttribute::CheckIgnoreDef(SkillType skillType) const {
    // The rates add up with no cap here: 0.6 and 0.7 give 1.3.
    return Sum<IgnoreDefBuff>(BuffList, [&](auto& buff) { return buff.GetIgnoreDefRate(skillType); });
}

bool CAttribute::CheckIgnoreControl(int sourceEntityId) const {
    return Any<IgnoreControlBuff>(BuffList, [&](auto& buff) { return buff.CheckIgnore(sourceEntityId); });
}

bool CAttribute::CheckControlBeIgnored(ControlType type) const {
    return Any<ControlBeIgnoredBuff>(BuffList, [&](auto& buff) { return buff.Check(type); });
}

// Damage over time

bool CAttribute::CheckIgnoreDot(DotType dotType) const {
    return Any<IgnoreDotBuff>(BuffList, [&](auto& buff) { return buff.CheckIgnore(dotType); });
}

bool CAttribute::CheckInDot(DotType type) const { return Any<DotBuff>(BuffList, OfDotType(type)); }

bool CAttribute::CheckInCasterDot(int entityId, DotType type) const {
    return Any<DotBuff>(BuffList, OfDotTypeAndGiver(type, entityId));
}

// Counts buffs, not stacks: a single dot with three stacks is 1 here and 3 in `GetDotStack`.
int CAttribute::GetDotCount(DotType type) const { return CountOf<DotBuff>(BuffList, OfDotType(type)); }

int CAttribute::GetDotAndControlCount() const { return CountOf<DotBuff>(BuffList) + CountOf<ControlBuff>(BuffList); }

int CAttribute::GetDotStack(int skillId, int sourceEntityId) const {
    return Sum<DotBuff>(BuffList, &DotBuff::GetStackCount, FromSkillAndGiver(skillId, sourceEntityId));
}

int CAttribute::GetDotLeftDamageById(int skillId, int sourceEntityId) const {
    return SumLeftDamage(BuffList, FromSkillAndGiver(skillId, sourceEntityId));
}

int CAttribute::GetDotLeftDamageByTypeAndSource(int dotType, int sourceEntityId) const {
    // The code is cast without a check. That of `DotType::Undefined` takes in every dot of this
    // giver.
    return SumLeftDamage(BuffList, OfDotTypeAndGiver(static_cast<DotType>(dotType), sourceEntityId));
}

LFloat CAttribute::CheckDotGapChange(DotType type) const {
    return Sum<DotGapBuff>(BuffList, [&](auto& buff) { return buff.GetTimeRate(type); });
}

// Rolls

int CAttribute::CheckMultiCast(SkillType skillType) {
    // Drawn even without such a buff: skipping it would shift every later draw.
    const LFloat roll = World().RandomService->Roll();
    // One roll serves both questions, so the higher result is asked first; the other way round, a
    // roll good enough for both would give 1. All buffs are asked for the third cast before any is
    // asked for the second, so their order in the list does not matter.
    if (Any<MultiCastBuff>(BuffList, [&](auto& buff) { return buff.CheckType(skillType) && buff.CheckThird(roll); })) {
        return 2;
    }
    if (Any<MultiCastBuff>(BuffList, [&](auto& buff) { return buff.CheckType(skillType) && buff.CheckSecond(roll); })) {
        return 1;
    }
    return 0;
}

LFloat CAttribute::CheckShieldRange(LFloat val) {
    // Each buff is given the original value, so the additions do not compound: two buffs that each
    // add 10 to 100 give 20. The result leaves out the value itself.
    return Sum<ShieldRangeBuff>(BuffList, [&](auto& buff) { return buff.ChangeResult(val); });
}

LFloat CAttribute::CheckArmorRange(LFloat val, bool isTarget) {
    return Sum<ArmorRangeBuff>(BuffList, [&](auto& buff) { return buff.ChangeResult(val, isTarget); });
}

LFloat CAttribute::CheckHealCrit(LFloat heal, LFloat critProbability) {
    HealCritBuff* buff = First<HealCritBuff>(BuffList);
    // Without such a buff the heal comes back unchanged, whatever `critProbability` is. With
    // several, only the first is asked.
    return buff ? buff->CheckCrit(heal, critProbability) : heal;
}

}  // namespace tavro
