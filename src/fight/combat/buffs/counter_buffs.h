#pragma once

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

/// A count that skills raise, spend and test. It ends at the first update that finds it at exactly 0.
class CountingBuff final : public BuffOfKind<BuffType::Counting> {
public:
    int ShowNum() const override { return Count; }
    void BuffStart() override;
    void BuffStack() override;
    void BuffUpdate(LFloat deltaTime) override;
    void RemoveStack() override { AddCount(-1); }

    /// Keeps the count between 0 and the maximum.
    void AddCount(int val);
    /// Does not clamp.
    void SetCount(int val);

    int Count = 0;

private:
    void AnnounceCount();

    int m_MaxCount = 0;  ///< 0 or less: no maximum.
};

/// The energy gauge of a skill.
class EnergyBuff final : public BuffOfKind<BuffType::Energy> {
public:
    void BuffStart() override;

    /// Keeps the energy between 0 and the maximum.
    void AddEnergy(LFloat val);
    /// Does not clamp.
    void SetEnergy(LFloat val) { CurEnergy = val; }

    LFloat CurEnergy{};
    LFloat MaxEnergy{};
};

/// Adds up recorded amounts and turns each full threshold into another buff, one a tick.
class RecordBuff final : public BuffOfKind<BuffType::Record> {
public:
    void BuffUpdate(LFloat deltaTime) override;

    void RecordValue(LFloat val) { Value += val; }

    LFloat Value{};

private:
    void GiveReward();
};

}  // namespace tavro
