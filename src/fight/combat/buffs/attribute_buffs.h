#pragma once

#include <span>
#include <vector>

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

/// Changes one attribute of its holder while it lasts. Every stack adds a value of its own.
class ChangeAttrBuff final : public BuffOfKind<BuffType::ChangeAttr> {
public:
    int ShowNum() const override { return m_StackCount + 1; }
    bool IsDebuff() const override;
    bool CheckStackValid() override { return IsStackable(); }
    void BuffStack() override;
    void BuffUpdate(LFloat deltaTime) override;

    /// Marks the buff to end at its next update. Type 0 purges any, 1 only debuffs, 2 only the others.
    void CheckRemoveByType(int type);

private:
    void OnBuffAdd() override;
    void OnBuffRemove() override;

    int AttrCode() const { return BelongPartInfo->ResultSelector; }
    void TakeBackOldestValue();

    std::vector<LFloat> m_BuffValue;  ///< The changes in force, oldest first.
    LFloat m_TotalValue{};
    int m_StackCount = 0;  ///< Stacks beyond the first.
    bool m_Removed = false;
};

/// By chance scales the size and the duration of the attribute changes that its holder gives or receives.
class ChangeAttrRangeBuff final : public BuffOfKind<BuffType::ChangeAttrRange> {
public:
    struct Adjustment {
        LFloat Extra{};         ///< Added to the change.
        LFloat DurationRate{};  ///< 0.5 makes the change last half as long again.
    };

    bool ActsOn(RangeSide side) const { return IsSetTo(side); }
    bool CheckSkillFlag(std::span<const int> skillFlag) const;
    Adjustment ChangeResult(LFloat val);
};

/// Turns the attribute debuffs that its holder receives into changes of 0.
class IgnoreBadAttrBuff final : public BuffOfKind<BuffType::IgnoreBadAttr> {};

}  // namespace tavro
