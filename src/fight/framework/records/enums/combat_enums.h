#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// The kinds of buff; each has the class of its name with `Buff` appended.
TAVRO_ENUM(BuffType,
    ChangeAttr = 0,
    MultiCast = 1,
    ChangeAttrRange = 2,
    SureCrit = 3,
    Dot = 4,
    LockTarget = 5,
    IgnoreControl = 6,
    Armor = 7,
    IgnoreDot = 8,
    IgnoreBadAttr = 9,
    Control = 10,
    ShieldRange = 11,
    ArmorRange = 12,
    IgnoreDef = 13,
    IgnoreDamage = 14,
    ShareTakeDamage = 15,
    DotRange = 16,
    Counting = 17,
    CannotDie = 18,
    CannotRevive = 19,
    ShieldIgnoreDamage = 20,
    SkillPrepare = 21,
    Energy = 22,
    HealCrit = 23,
    DotGap = 24,
    ControlBeIgnored = 25,
    Record = 26);

/// When a buff ends.
TAVRO_ENUM(DurationType,
    Time = 0,
    Infinite = 1,
    CalDamageOver = 2,  ///< After a damage formula has run with the holder on either side.
    CalHealOver = 3,
    CalShieldOver = 4,
    CalArmorOver = 5,
    ArmorClear = 6,     ///< When the holder's last armour is gone.
    SwitchStage = 7,
    TakeDamage = 8,
    HpPerHigh = 9,      ///< When the holder's share of hit points is at or above the duration, read as raw.
    HpPerLow = 10,
    SkillPrepareEnd = 11);

/// The kinds of control effect. Value n is bit n of an actor's control mask.
TAVRO_ENUM(ControlType,
    Any = 0,
    Stun = 1,
    Confuse = 2,
    Fetter = 3,
    Silence = 4,
    Blind = 5,
    CannotHeal = 6,
    CannotUltra = 7);

/// The kinds of damage over time. As a filter, `Undefined` matches every kind.
TAVRO_ENUM(DotType, Undefined = 0, Poison = 1, Bleed = 2, Burn = 3);

/// How a hit landed.
TAVRO_ENUM(DamageType, Normal = 1, Crit = 2, Parry = 3, Dot = 5);

/// Selects the crit and ratio attributes that apply to a damage.
TAVRO_ENUM(DamageSeries, None = 0, Physical = 1, Magic = 2, Chaos = 3, Dot = 4);

/// Whether a buff decides a crit or a parry in advance.
TAVRO_ENUM(SureCritParryType, None = 0, Sure = 1, SureNot = 2);

}  // namespace tavro
// clang-format on
