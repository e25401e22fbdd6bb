#pragma once

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

/// A pool that absorbs damage before the hit points do. An empty pool ends at its next update.
class ArmorBuff final : public BuffOfKind<BuffType::Armor> {
public:
    void BuffUpdate(LFloat deltaTime) override;

    LFloat Armor{};

private:
    void OnBuffAdd() override;
    void OnBuffRemove() override;

    /// Whether the pool drains evenly over the buff's time.
    bool Decays() const;
    void Announce(BaseEntity& listener, SkillTriggerType type, int otherSideId, LFloat amount) const;

    LFloat m_AutoReduce{};  ///< Armour lost per second.
};

/// Enlarges the armour that its holder gives or receives.
class ArmorRangeBuff final : public BuffOfKind<BuffType::ArmorRange> {
public:
    /// The extra armour. `isTarget` says whether the holder is the one receiving it.
    LFloat ChangeResult(LFloat val, bool isTarget);
};

/// Enlarges the shields that its holder makes.
class ShieldRangeBuff final : public BuffOfKind<BuffType::ShieldRange> {
public:
    /// The extra hit points.
    LFloat ChangeResult(LFloat val);
};

/// Lets the shields that its holder makes ignore their first hits.
class ShieldIgnoreDamageBuff final : public BuffOfKind<BuffType::ShieldIgnoreDamage> {
public:
    int GetIgnoreCount() const { return Context.Value1().ToInt(); }
};

}  // namespace tavro
