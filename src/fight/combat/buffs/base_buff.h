#pragma once

#include <memory>

#include "fight/combat/skill_context.h"
#include "fight/framework/ref.h"

namespace tavro {

class BaseEntity;
class CAttribute;
class WorldSystem;

/// Whose buffs adjust an amount that passes from one fighter to another.
enum class RangeSide : int32_t { Giver = 0, Receiver = 1 };

/// A state that a skill part lays on a fighter. It lives in the holder's BuffList, which adds, stacks and ticks it.
///
/// To add a kind: name it in BuffType, derive it from BuffOfKind and list it in BuffFactory.
class BaseBuff : public std::enable_shared_from_this<BaseBuff> {
public:
    virtual ~BaseBuff() = default;
    BaseBuff(const BaseBuff&) = delete;
    BaseBuff& operator=(const BaseBuff&) = delete;

    void BuffInit(CAttribute& self, CAttribute& source, CAttribute& target, const SkillContext& context,
                  LFloat customVal);

    /// The number on the buff's icon; 0 shows none.
    virtual int ShowNum() const { return 0; }
    virtual bool IsDebuff() const { return false; }

    /// Asked before a new buff enters the list, and of a running one when its part is applied again. Both may draw
    /// random numbers and raise events.
    virtual bool CheckStartValid() { return true; }
    virtual bool CheckStackValid() { return true; }

    /// Runs once the buff is in the list.
    virtual void BuffStart();
    /// The part was applied again. The buff keeps its first giver, level, target and custom value.
    virtual void BuffStack();
    virtual void RemoveStack() {}
    virtual void BuffUpdate(LFloat deltaTime);

    /// Takes the buff out of the list and undoes it. Does nothing when it has already ended.
    void BuffEnd();
    /// Ends the buff when it lasts until this kind of event.
    void CheckBuffEnd(DurationType type) {
        if (BelongPartInfo->ResultDurationType == type) BuffEnd();
    }

    /// This buff as that kind, or null when it is of another.
    template <class Buff>
    Buff* As() {
        return m_Kind == Buff::Kind ? static_cast<Buff*>(this) : nullptr;
    }
    template <class Buff>
    const Buff* As() const {
        return m_Kind == Buff::Kind ? static_cast<const Buff*>(this) : nullptr;
    }

    WorldSystem& World() const;
    int EntityId() const;
    int SourceEntityId() const;

    int BuffId = 0;
    const SkillInfo* BelongSkillInfo = nullptr;
    const SkillPartInfo* BelongPartInfo = nullptr;
    SkillContext Context;
    CAttribute* Self = nullptr;    ///< The holder. Not pinned: whatever outlives the holder reads only IsEnd.
    CAttribute* Source = nullptr;  ///< The giver, who may be long dead.
    CAttribute* Target = nullptr;  ///< The skill's target: the holder, unless the giver buffed itself.
    int CurDuration = 0;           ///< Milliseconds since the start or the last refresh.
    int TotalDuration = 0;
    bool IsEnd = false;
    LFloat CustomVal{};

protected:
    explicit BaseBuff(BuffType kind) : m_Kind(kind) {}

    /// Runs at the start and, unless the kind stacks in its own way, at every stack.
    virtual void OnBuffAdd() {}
    /// Runs when the buff has left the list.
    virtual void OnBuffRemove() {}

    BaseEntity& Holder() const;
    BaseEntity& Giver() const;

    /// Whether the part's first selector names this kind of dot, control or skill, or is 0 for every kind.
    template <class Enum>
    bool Covers(Enum kind) const {
        return BelongPartInfo->ResultSelector == 0 || BelongPartInfo->ResultSelector == ToInt(kind);
    }

    /// Whether a range buff is set to act when its holder is on that side.
    bool IsSetTo(RangeSide side) const { return BelongPartInfo->ResultSelector3 == ToInt(side); }

    /// 0 is no limit and -1 refuses stacks. Below -1 a stack is accepted and changes nothing.
    int StackLimit() const { return BelongPartInfo->StackCount; }
    bool IsStackable() const { return StackLimit() != -1; }
    /// Restarts the time, unless the part says that stacking does not.
    void RefreshDurationForStack();
    void RefreshIcon() const;

    /// Draws one roll against the part's first value, a chance in percent. A chance of 0 never succeeds.
    bool RollChance() const;
    /// What scaling `val` by a factor drawn between the two bounds would add to it.
    LFloat DrawExtra(LFloat val, LFloat minFactor, LFloat maxFactor) const;
    LFloat RollExtra(LFloat val, LFloat minFactor, LFloat maxFactor) const {
        return RollChance() ? DrawExtra(val, minFactor, maxFactor) : LFloat();
    }

private:
    bool HasRunOut() const;

    const BuffType m_Kind;
    Ref<BaseEntity> m_SourcePin;
    Ref<BaseEntity> m_TargetPin;
};

/// The base of each kind of buff: it ties the class to its number.
template <BuffType Number>
class BuffOfKind : public BaseBuff {
public:
    static constexpr BuffType Kind = Number;

    BuffOfKind() : BaseBuff(Kind) {}
};

}  // namespace tavro
