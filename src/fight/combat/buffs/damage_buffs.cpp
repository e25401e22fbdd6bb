/*
 * Works out how buffs alter a single hit or heal: ignoring it by chance, sparing the holder part
 * of it, settling whether it crits or is parried, or raising a heal. ShareDamage does more than
 * answer, since it deals the passed part to the receivers before it returns.
 */
#include "fight/combat/buffs/damage_buffs.h"

#include "core/checked.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

void IgnoreDamageBuff::OnBuffAdd() { LeftIgnoreCount = MaxIgnoreCount().ToInt(); }

bool IgnoreDamageBuff::CheckIgnoreDamage() {
    // The test for a used-up count matters because the buff ends just at its next update, and
    // further hits may come before that. Without a maximum the count runs below zero, which
    // IsUsedUp disregards.
    if (IsUsedUp() || !RollChance()) return false;
    --LeftIgnoreCount;
    return true;
}

void IgnoreDamageBuff::BuffUpdate(LFloat deltaTime) {
    BaseBuff::BuffUpdate(deltaTime);
    if (IsUsedUp()) BuffEnd();
}

LFloat ShareTakeDamageBuff::ShareDamage(const Hit& hit) {
    const LFloat cancelled = hit.Damage * Context.Value2();
    if (Holder().EntityType != EntityType::Hero) return cancelled;

    const ScratchList<CAttribute*> receivers = Receivers();
    // The holder counts as one more sharer. For 100 damage with 0.2 cancelled, 80 remain; two
    // linked heroes give a share of 2/3, so about 53.3 is passed on, each of the three bears about
    // 26.7, and the result is about 73.3. With no linked hero the share is 0.
    const LFloat passedShare = SplitsAmongTeam() ? 1 - LFloat::one / (Count(receivers) + 1) : Context.Value1();
    const LFloat passed = (hit.Damage - cancelled) * passedShare;
    for (CAttribute* receiver : receivers) {
        receiver->TakeRealDamage(
            {.Damage = passed / Count(receivers), .Giver = hit.Giver, .Skill = hit.Skill, .Part = hit.Part});
    }
    return cancelled + passed;  // Also when there was nobody to take it.
}

ScratchList<CAttribute*> ShareTakeDamageBuff::Receivers() const {
    ScratchList<CAttribute*> receivers;
    if (SplitsAmongTeam()) {
        for (HeroEntity* hero : World().HeroSystem->GetHeroes(Holder().PlayerId)) {
            const bool isLinked = hero != &Holder() && hero->Attribute.CheckBuffExistBySkill(BelongSkillInfo->SkillId);
            if (isLinked) receivers.push_back(&hero->Attribute);
        }
    } else if (Giver().EntityType == EntityType::Hero) {
        receivers.push_back(Source);
    }
    return receivers;
}

SureCritParryType SureCritBuff::Verdict(Subject subject) const {
    // One buff speaks for crits or for parries, so it answers None when asked about the other.
    if (static_cast<Subject>(BelongPartInfo->ResultSelector) != subject) return SureCritParryType::None;
    const bool forbids = BelongPartInfo->ResultSelector2 != 0;
    return forbids ? SureCritParryType::SureNot : SureCritParryType::Sure;
}

LFloat HealCritBuff::CheckCrit(LFloat heal, LFloat critProbability) {
    return World().RandomService->Roll() <= critProbability ? heal * Context.Value1() : heal;
}

}  // namespace tavro
