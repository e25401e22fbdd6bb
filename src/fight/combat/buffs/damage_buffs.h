#pragma once

#include "fight/combat/buffs/base_buff.h"
#include "fight/framework/snapshot.h"

namespace tavro {

struct Hit;

/// By chance ignores whole hits on its holder, up to a count if it has one.
class IgnoreDamageBuff final : public BuffOfKind<BuffType::IgnoreDamage> {
public:
    void BuffUpdate(LFloat deltaTime) override;

    /// Rolls for one hit and uses up a count on success.
    bool CheckIgnoreDamage();

    int LeftIgnoreCount = 0;

private:
    void OnBuffAdd() override;

    LFloat MaxIgnoreCount() const { return Context.Value2(); }
    bool IsUsedUp() const { return MaxIgnoreCount() > 0 && LeftIgnoreCount <= 0; }
};

/// Cancels a share of the hits on its holder and, for a hero, passes more of them on to other heroes.
class ShareTakeDamageBuff final : public BuffOfKind<BuffType::ShareTakeDamage> {
public:
    /// Of several such buffs only the one with the highest priority acts.
    LFloat Priority() const { return BelongPartInfo->GetResultValue3(1); }

    /// Deals the part that is passed on, and returns all that the holder is spared.
    LFloat ShareDamage(const Hit& hit);

private:
    /// Evenly among the heroes that have a buff of this skill, or else a fixed share to the buff's giver.
    bool SplitsAmongTeam() const { return BelongPartInfo->ResultSelector != 0; }
    ScratchList<CAttribute*> Receivers() const;
};

/// Leaves its holder 1 hit point where damage would take the last.
class CannotDieBuff final : public BuffOfKind<BuffType::CannotDie> {};

/// Makes revival pass its holder over.
class CannotReviveBuff final : public BuffOfKind<BuffType::CannotRevive> {};

/// Lets its holder's hits ignore a share of the defence.
class IgnoreDefBuff final : public BuffOfKind<BuffType::IgnoreDef> {
public:
    LFloat GetIgnoreDefRate(SkillType skillType) const { return Covers(skillType) ? Context.Value1() : LFloat(); }
};

/// Forces or forbids that its holder's hits are critical, or that they are parried.
class SureCritBuff final : public BuffOfKind<BuffType::SureCrit> {
public:
    SureCritParryType SureCrit() const { return Verdict(Subject::Crit); }
    SureCritParryType SureParry() const { return Verdict(Subject::Parry); }

private:
    enum class Subject : int32_t { Crit = 0, Parry = 1 };

    SureCritParryType Verdict(Subject subject) const;
};

/// Lets its holder's heals be critical.
class HealCritBuff final : public BuffOfKind<BuffType::HealCrit> {
public:
    /// Rolls, and returns the heal raised or as it was.
    LFloat CheckCrit(LFloat heal, LFloat critProbability);
};

}  // namespace tavro
