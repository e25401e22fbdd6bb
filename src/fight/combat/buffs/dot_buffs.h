#pragma once

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

class CSkiller;

/// Damage over time. The damage of one stack is worked out at the start and at each restack, not at each tick.
class DotBuff final : public BuffOfKind<BuffType::Dot> {
public:
    int ShowNum() const override { return m_DotStackCount; }
    bool IsDebuff() const override { return !BelongPartInfo->NotDebuff; }
    bool CheckStartValid() override { return !IsIgnoredByHolder(); }
    bool CheckStackValid() override { return !IsIgnoredByHolder() && IsStackable(); }
    void BuffStart() override;
    void BuffStack() override;
    void BuffUpdate(LFloat deltaTime) override;
    void RemoveStack() override { --m_DotStackCount; }

    int GetStackCount() const { return m_DotStackCount; }
    /// The damage of the whole gaps that remain.
    LFloat GetLeftDamage() const;
    /// Purges the dot when it is of that type (Undefined: any), and tells the remover how much damage it spared.
    void CheckRemove(tavro::DotType type, BaseEntity& remover);

    tavro::DotType DotType = tavro::DotType::Undefined;

private:
    void OnBuffRemove() override;

    bool IsIgnoredByHolder() const;
    void AddStack();
    void UpdateAutoStack();
    void CalDamage();
    LFloat RollDamage();
    void CalNextDamageTime();
    void TakeDamage();

    tavro::DotType ConfiguredType() const { return static_cast<tavro::DotType>(BelongPartInfo->ResultSelector); }
    /// Milliseconds between ticks, before any DotGapBuff.
    int PlainGap() const { return Context.Value3().ToInt(); }

    LFloat m_Damage{};  ///< Of one stack, at each tick.
    int m_NextDamageTime = 0;
    int m_DotStackCount = 0;
    int m_AutoStackCount = 0;
    CSkiller* m_SourceSkiller = nullptr;
    CSkiller* m_TargetSkiller = nullptr;
};

/// By chance lengthens or strengthens the dots that its holder gives or receives. Both answers are the extra alone.
class DotRangeBuff final : public BuffOfKind<BuffType::DotRange> {
public:
    bool ActsOn(RangeSide side, DotType dotType) const { return IsSetTo(side) && Covers(dotType); }
    LFloat ChangeTimeResult(LFloat val);
    LFloat ChangeDamageResult(LFloat val);
};

/// Makes the dots that its holder gives tick faster.
class DotGapBuff final : public BuffOfKind<BuffType::DotGap> {
public:
    LFloat GetTimeRate(DotType dotType) const { return Covers(dotType) ? Context.Value1() : LFloat(); }
};

/// Keeps new dots and new stacks off its holder.
class IgnoreDotBuff final : public BuffOfKind<BuffType::IgnoreDot> {
public:
    bool CheckIgnore(DotType dotType) const { return Covers(dotType); }
};

}  // namespace tavro
