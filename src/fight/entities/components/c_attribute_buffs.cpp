/*
 * Lays buffs on a fighter and passes later changes on to the buffs that are running. `SetBuff`
 * adds to `BuffList`; the other methods pick buffs out of that list by type, skill or giver, then
 * call them or set their fields. No method here erases an entry itself: `CheckBuffEnd` has the
 * buff run its own `BuffEnd`, and a purge leaves the entry in place. A call that matches no buff
 * changes nothing.
 */
#include "fight/combat/buffs/all_buffs.h"
#include "fight/combat/buffs/buff_factory.h"
#include "fight/entities/components/buff_search.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"

namespace tavro {

using namespace BuffSearch;

namespace {

bool CanBePurged(const BaseBuff& buff) { return !buff.BelongPartInfo->CannotPurge; }

SetBuffResult Stack(std::shared_ptr<BaseBuff> buff) {
    if (!buff->CheckStackValid()) return {};
    buff->BuffStack();
    return {.Buff = std::move(buff), .IsStack = true};
}

}  // namespace

SetBuffResult CAttribute::SetBuff(CAttribute& source, CAttribute& target, const SkillContext& context,
                                  LFloat customVal) {
    const SkillPartInfo& part = *context.PartInfo;
    // With `BuffIdBySource`, givers keep separate buffs of one id: if giver 1 has laid buff 7,
    // giver 2 adds a second one. Without it, giver 2 stacks the first, and the new context and
    // `customVal` are not passed on.
    BaseBuff* running = First<BaseBuff>(BuffList, [&](const BaseBuff& buff) {
        return buff.BuffId == context.BuffId() &&
               (!part.BuffIdBySource || buff.SourceEntityId() == source.Entity->EntityId);
    });
    if (running) return Stack(running->shared_from_this());

    std::shared_ptr<BaseBuff> buff = BuffFactory::CreateBuff(part.BuffType);
    buff->BuffInit(*this, source, target, context, customVal);
    if (!buff->CheckStartValid()) return {};

    // Listed before it starts, so that whatever `BuffStart` sets off already finds it. The local
    // pointer keeps the buff alive should it end during its own start.
    BuffList.push_back(buff);
    buff->BuffStart();
    return {.Buff = std::move(buff)};
}

void CAttribute::CheckBuffEnd(DurationType type) {
    const auto lastsUntil = [=](const BaseBuff& buff) { return buff.BelongPartInfo->ResultDurationType == type; };
    for (const auto& buff : Collect<BaseBuff>(BuffList, lastsUntil)) {
        // One buff's end may have ended the next.
        if (!buff->IsEnd) buff->BuffEnd();
    }
}

void CAttribute::CleanArmor() {
    // The emptied buffs stay listed, and no `ArmorBreak` is raised here, unlike when a hit uses
    // the armour up.
    for (const auto& buff : Collect<ArmorBuff>(BuffList)) buff->Armor = 0;
}

void CAttribute::RemoveControl(ControlType type) {
    for (const auto& buff : Collect<ControlBuff>(BuffList, CanBePurged)) {
        if (buff->Type == type) buff->Removed = true;
    }
}

void CAttribute::RemoveAllControl() {
    for (const auto& buff : Collect<ControlBuff>(BuffList, CanBePurged)) buff->Removed = true;
}

void CAttribute::RemoveDot(DotType type, BaseEntity& remover, int selector) {
    const bool ofAnyGiver = selector == 0;
    const bool ofRemover = selector == 1;
    // A selector other than 0 or 1 matches no dot. The type is not tested here but handed to
    // `CheckRemove`.
    for (const auto& dot : Collect<DotBuff>(BuffList)) {
        if (ofAnyGiver || (ofRemover && dot->SourceEntityId() == remover.EntityId)) dot->CheckRemove(type, remover);
    }
}

void CAttribute::RemoveBuffStack(int skillId) {
    for (const auto& buff : Collect<BaseBuff>(BuffList, FromSkill(skillId))) buff->RemoveStack();
}

void CAttribute::RemoveChangeAttr(int type) {
    for (const auto& buff : Collect<ChangeAttrBuff>(BuffList)) buff->CheckRemoveByType(type);
}

void CAttribute::AddBuffCounting(int skillId, int val, int sourceEntityId) {
    for (const auto& buff : Collect<CountingBuff>(BuffList, FromSkillAndGiver(skillId, sourceEntityId))) {
        buff->AddCount(val);
    }
}

void CAttribute::SetBuffCounting(int skillId, int val, int sourceEntityId) {
    for (const auto& buff : Collect<CountingBuff>(BuffList, FromSkillAndGiver(skillId, sourceEntityId))) {
        buff->SetCount(val);
    }
}

void CAttribute::AddEnergy(int skillId, LFloat val) {
    // Reaches every energy buff of the skill, whoever gave it, while `GetEnergy` reads a single
    // one.
    for (const auto& buff : Collect<EnergyBuff>(BuffList, FromSkill(skillId))) buff->AddEnergy(val);
}

void CAttribute::SetEnergy(int skillId, LFloat val) {
    for (const auto& buff : Collect<EnergyBuff>(BuffList, FromSkill(skillId))) buff->SetEnergy(val);
}

void CAttribute::RecordValue(int skillId, LFloat val) {
    for (const auto& buff : Collect<RecordBuff>(BuffList, FromSkill(skillId))) buff->RecordValue(val);
}

}  // namespace tavro
