#pragma once

#include "fight/combat/buffs/base_buff.h"

namespace tavro {

/// Stuns, confuses or otherwise controls its holder, if the roll succeeds and the holder is not immune.
class ControlBuff final : public BuffOfKind<BuffType::Control> {
public:
    bool IsDebuff() const override { return !BelongPartInfo->NotDebuff; }
    bool CheckStartValid() override;
    bool CheckStackValid() override;
    void BuffStart() override;
    void BuffUpdate(LFloat deltaTime) override;

    ControlType Type = ControlType::Any;
    bool Removed = false;  ///< Purged: it ends at its next update.

private:
    void OnBuffAdd() override;
    void OnBuffRemove() override;

    ControlType ConfiguredType() const { return static_cast<ControlType>(BelongPartInfo->ResultSelector); }
    bool IsInfinite() const { return BelongPartInfo->ResultDurationType == DurationType::Infinite; }
    bool IsIgnored() const;
    /// The control's time in ms; 0 when the roll fails, or when it is ignored, which the giver is told.
    int CalControl();
};

/// Purges its holder's controls and makes it immune to new ones.
class IgnoreControlBuff final : public BuffOfKind<BuffType::IgnoreControl> {
public:
    bool CheckIgnore(int sourceEntityId) const;

private:
    void OnBuffAdd() override;
};

/// Makes the controls that its holder gives come to nothing.
class ControlBeIgnoredBuff final : public BuffOfKind<BuffType::ControlBeIgnored> {
public:
    bool Check(ControlType type) const { return Covers(type); }
};

}  // namespace tavro
