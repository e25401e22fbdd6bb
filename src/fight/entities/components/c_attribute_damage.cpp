/*
 * Turns hits and heals into changes of armour and `CurHp`, with the events, numbers and statistics
 * that go with them. A hit runs from `TakeDamage`, which shares or ignores it, through
 * `TakeRealDamage` to the callback or `TakeRealDamageBase`, where armour, hit points and the
 * current segment each limit the loss. Events are raised in the middle of this, so a reaction may
 * change `BuffList` or `CurHp` between two steps, and the order of the steps matters. Nothing here
 * sets `IsDead`; a fighter is only left at 0 hit points.
 */
#include <limits>
#include <utility>

#include "fight/combat/buffs/armor_buffs.h"
#include "fight/combat/buffs/damage_buffs.h"
#include "fight/combat/damage_events.h"
#include "fight/entities/components/buff_search.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "math/lmath.h"

namespace tavro {

using namespace BuffSearch;

void CAttribute::TakeDamage(const Hit& hit) {
    // A fighter at 0 hit points who is not yet marked dead takes no further hits by this way.
    // `TakeRealDamage` has no such guard of its own.
    if (Entity->IsDead || CurHp <= 0) return;

    Hit taken = hit;
    taken.Damage -= CheckShareTakeDamage(hit);
    // The armour counts here even when the hit is going to ignore it.
    if (taken.Damage >= CurHp + TotalArmor()) RaiseEvent(*Entity, {.Type = SkillTriggerType::TakeDeadlyDamage});
    // Rolled after the deadly-damage event, so an ignore buff gained in reaction to it still
    // counts. An ignored hit goes on with 0 damage: it still ends buffs that last until damage,
    // and still raises the events below.
    if (CheckIgnoreDamage()) taken.Damage = 0;

    TakeRealDamage(taken);
    // The events carry the damage after sharing and ignoring but before armour. A hit of 100 with
    // 30 shared, against 50 armour, reports 70 although only 20 hit points go. `IgnoreTrigger`
    // silences these two events, not the deadly-damage or `ArmorBreak` ones.
    if (!hit.IgnoreTrigger) RaiseAfterDamageEvents(taken);
}

void CAttribute::RaiseAfterDamageEvents(const Hit& hit) {
    // A dot counts as the `Dot` series, whatever series its part names.
    const DamageSeries series = hit.IsDot ? DamageSeries::Dot : hit.Part.DamageSeries;
    RaiseEvent(*Entity, {.Type = SkillTriggerType::AfterTakeDamageByDamageType,
                         .Targets = hit.Giver.EntityId,
                         .Selector = static_cast<int>(hit.Type),
                         .CustomVal = hit.Damage.ToInt(),
                         .Flags = hit.Part.SkillFlag});
    RaiseEvent(*Entity, {.Type = SkillTriggerType::AfterTakeDamageByDamageSeries,
                         .Targets = hit.Giver.EntityId,
                         .Selector = static_cast<int>(series),
                         .Selector2 = static_cast<int>(hit.Type),
                         .CustomVal = hit.Damage.ToInt(),
                         .Flags = hit.Part.SkillFlag});
}

LFloat CAttribute::CheckShareTakeDamage(const Hit& hit) {
    std::shared_ptr<ShareTakeDamageBuff> chosen;
    // Only the whole part of the best priority is remembered, so 5.3 displaces an earlier 5.7.
    int best = std::numeric_limits<int>::min();
    for (const auto& buff : Collect<ShareTakeDamageBuff>(BuffList)) {
        if (buff->Priority() <= best) continue;
        chosen = buff;
        best = buff->Priority().ToInt();
    }
    // Only the chosen buff shares, and it is called after the search, so the candidates that lost
    // are never asked for a share.
    return chosen ? chosen->ShareDamage(hit) : LFloat::zero;
}

bool CAttribute::CheckIgnoreDamage() {
    return CountOf<IgnoreDamageBuff>(BuffList, &IgnoreDamageBuff::CheckIgnoreDamage) > 0;
}

LFloat CAttribute::TakeRealDamage(const Hit& hit) {
    // Comes before the damage, so an armour or cannot-die buff that lasts until damage no longer
    // helps against this very hit.
    CheckBuffEnd(DurationType::TakeDamage);
    return TakeRealDamageCallback ? TakeRealDamageCallback(hit) : TakeRealDamageBase(hit);
}

LFloat CAttribute::TakeRealDamageBase(const Hit& hit) {
    const LFloat damage = LimitAmount(hit.Damage);
    const LFloat absorbed = hit.IgnoreArmor ? LFloat::zero : AbsorbWithArmor(damage);
    // With 50 hit points and 30 armour, a hit of 100 has 30 absorbed and 70 left, which is cut to
    // 50; the method returns 80. `CurHp` is read only after the armour step, whose events may have
    // changed it.
    const LFloat hpLost = StopAtSegmentEnd(LMath::Min(damage - absorbed, CurHp));
    CurHp -= hpLost;
    if (CurHp <= 0 && CheckCannotDie()) CurHp = 1;

    StartFlash(hit.Part.NoShake);
    // Shows the damage before armour, whereas the statistics get what was really lost.
    ShowNumber(DamageNumberStyle(hit.Type, hit.Skill.SkillType), damage, hit.Part);
    RecordDamage(hit, absorbed + hpLost);
    LastGiveDamageEntity = &hit.Giver;
    return absorbed + hpLost;
}

LFloat CAttribute::LimitAmount(LFloat amount) const {
    return HpIsCount ? LMath::Clamp01(amount) : LMath::Max(amount, LFloat::zero);
}

LFloat CAttribute::AbsorbWithArmor(LFloat damage) {
    LFloat absorbed;
    // Damage of 100 against armours of 30 and 80 empties the first, takes 70 from the second and
    // leaves it 10.
    for (const auto& buff : Collect<ArmorBuff>(BuffList)) {
        const LFloat left = damage - absorbed;
        if (buff->Armor >= left) {
            buff->Armor -= left;
            return damage;
        }
        // An empty armour stays in the list until its next update, and breaks again for every hit until then.
        absorbed += std::exchange(buff->Armor, LFloat::zero);
        // The armour is already at zero here, so a reaction that hits this fighter again cannot
        // use it a second time.
        RaiseEvent(*Entity, {.Type = SkillTriggerType::ArmorBreak,
                             .Selector = buff->SourceEntityId(),
                             .Flags = buff->BelongPartInfo->SkillFlag});
    }
    return absorbed;
}

LFloat CAttribute::StopAtSegmentEnd(LFloat damage) {
    // Both segment counters start at 0, so this also keeps an undivided fighter from the division
    // by zero below.
    if (m_CurHpSegment <= 0) return damage;

    // With 900 hit points in 3 segments, segment 3 ends at 600. A hit of 250 at 700 would pass
    // that, so it takes 100 and segment 2 begins. The last segment ends at 0, so using it up
    // raises the event too.
    const LFloat segmentEnd = MaxHp / m_MaxHpSegment * (m_CurHpSegment - 1);
    if (CurHp - damage > segmentEnd) return damage;

    // Negative for a fighter already below the segment's end, whom the hit then heals up to it.
    const LFloat upToEnd = CurHp - segmentEnd;
    --m_CurHpSegment;
    // The segment is already counted down, but `CurHp` is lowered only after this returns, so
    // reactions still see the old hit points.
    RaiseEvent(*Entity, {.Type = SkillTriggerType::HpSegmentDown});
    return upToEnd;
}

void CAttribute::StartFlash(bool noShake) {
    if (m_FlashCdTime > 0) return;

    const FightConfig& config = *Entity->FightConfig;
    const bool isHero = Entity->EntityType == EntityType::Hero;
    FlashRemainTime = isHero ? config.HeroFlashDuration : config.EnemyFlashDuration;
    m_FlashCdTime = isHero ? config.HeroFlashCdTime : config.EnemyFlashCdTime;
    // A hit without shake has still started the cooldown, so a shaking hit that lands during it
    // does not shake either.
    if (noShake) return;

    if (isHero) static_cast<HeroEntity*>(Entity)->StartFlashShake();
    if (Entity->EntityType == EntityType::Enemy) static_cast<EnemyEntity*>(Entity)->StartFlashShake();
}

void CAttribute::ShowNumber(EmitNumberStyle style, LFloat amount, const SkillPartInfo& part) const {
    if (!Entity->ShowEmitNumber() || part.HideEmitNumber) return;
    const bool onTheRight = Entity->EntityTeam == EntityTeam::B;
    World().ViewService->ShowEmitNumber(style, amount.ToInt(), onTheRight, Entity->Transform.Pos + EmitNumberPos);
}

void CAttribute::RecordDamage(const Hit& hit, LFloat lost) const {
    DataSystem& statistics = *World().DataSystem;
    if (Entity->IsHeroTeamEntity()) {
        statistics.AddFightContribution(*Entity, ContributionType::TakeDamage, lost);
        // The points are a fixed amount for each hit, even one that cost nothing.
        World().HeroSystem->AddAssistSkillPointByPlayer(Entity->PlayerId,
                                                        Entity->FightConfig->AssistSkillTakeDamagePoint);
    }
    // A `LossHp` result counts as damage taken above, but not as damage dealt.
    if (hit.Giver.IsHeroTeamEntity() && hit.Part.ResultType != SkillResultType::LossHp) {
        statistics.AddFightContribution(hit.Giver, ContributionType::Damage, lost);
        statistics.AddSkillDamage(hit.Giver.StatisticId, hit.Skill.SkillId, lost);
    }
}

void CAttribute::TakeHeal(LFloat heal, BaseEntity& giveEntity, const SkillInfo& skillInfo,
                          const SkillPartInfo& skillPartInfo) {
    // At exactly 0 hit points a fighter can still be saved, until its next update.
    if (Entity->IsDead || CurHp < 0) return;
    const bool overridesCannotHeal = skillPartInfo.ResultSelector2 == 1;
    if (CheckInControl(ControlType::CannotHeal) && !overridesCannotHeal) return;

    const LFloat amount = LimitAmount(heal);
    // A heal of 25 at 90 of 100 gains 10. The number and the first two events say 25, the
    // statistics 10 and the overdose event 15.
    const LFloat gain = LMath::Min(amount, MaxHp - CurHp);
    CurHp += gain;
    ShowNumber(EmitNumberStyle::Heal, amount, skillPartInfo);

    DataSystem& statistics = *World().DataSystem;
    if (Entity->IsHeroTeamEntity()) statistics.AddFightContribution(*Entity, ContributionType::TakeHeal, gain);
    if (giveEntity.IsHeroTeamEntity()) statistics.AddFightContribution(giveEntity, ContributionType::Heal, gain);

    const auto healEvent = [&](SkillTriggerType type, const BaseEntity& other, LFloat value) {
        return SkillEvent{.Type = type,
                          .Targets = other.EntityId,
                          .Selector = static_cast<int>(skillInfo.SkillType),
                          .CustomVal = value.ToInt()};
    };
    RaiseEvent(giveEntity, healEvent(SkillTriggerType::AfterGiveHeal, *Entity, amount));
    RaiseEvent(*Entity, healEvent(SkillTriggerType::AfterTakeHeal, giveEntity, amount));
    if (amount > gain)
        RaiseEvent(giveEntity, healEvent(SkillTriggerType::AfterGiveHealOverdose, *Entity, amount - gain));
}

void CAttribute::SafeAddHp(LFloat addVal) {
    if (Entity->IsDead || CurHp < 0) return;
    // Adding -30 at 20 leaves -10, and from below 0 neither this method nor `TakeHeal` raises the
    // hit points again.
    CurHp = LMath::Min(CurHp + addVal, MaxHp);
}

}  // namespace tavro
