#pragma once

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

/// Marks its holder as preparing a skill; its end starts the part that was being prepared.
class SkillPrepareBuff final : public BuffOfKind<BuffType::SkillPrepare> {
public:
    /// The kind of preparation.
    int CheckType() const { return BelongPartInfo->ResultSelector; }

private:
    void OnBuffAdd() override;
    void OnBuffRemove() override;
};

/// Gives its holder's skills the chance of a second or third cast. All such buffs of a holder share one roll.
class MultiCastBuff final : public BuffOfKind<BuffType::MultiCast> {
public:
    bool CheckType(SkillType skillType) const;
    bool CheckSecond(LFloat random) const { return Context.Value1() > random; }
    bool CheckThird(LFloat random) const { return Context.Value2() > random; }
};

/// Marks its Target as locked by the holder, and ends with that target.
class LockTargetBuff final : public BuffOfKind<BuffType::LockTarget> {
public:
    void BuffUpdate(LFloat deltaTime) override;
};

}  // namespace tavro
