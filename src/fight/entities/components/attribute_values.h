/*
 * Holds a fighter's combat numbers as plain fields, which can be reached by name or, through
 * `FieldOf`, by a code known only at run time. `CAttribute` sets them by name when a fighter is
 * set up and changes them by code afterwards.
 */
#pragma once

#include <cstdint>

#include "math/lfloat.h"

namespace tavro {

/// The combat numbers that an attribute code (`AttrType`) can both read and change. Rates and chances are percent.
struct AttributeValues {
    /// The value with that code, or null when the code names none of these.
    static LFloat AttributeValues::* FieldOf(int32_t code);

    // A field is out of reach for codes until `FieldOf` has a line for it.
    LFloat Atk;
    LFloat Def;
    // Writing this directly leaves the current hit points as they are;
    // `CAttribute::TakeChangeAttr` moves them along.
    LFloat MaxHp;
    LFloat CritProbability;
    LFloat AntiCritProbability;
    // `CAttribute::Init` starts this at 50 and an enemy's template adds to it, so a scaled 20
    // makes 70. `ParryDamageRate` works the same way.
    LFloat CritDamageRate;
    LFloat AntiCritDamageRate;
    LFloat ParryProbability;
    LFloat AntiParryProbability;
    LFloat ParryDamageRate;
    LFloat AntiParryDamageRate;
    LFloat MakeDamageIncrease;
    LFloat TakeDamageDecrease;
    LFloat MakeHealIncrease;
    LFloat TakeHealIncrease;
    LFloat MakeControlIncreaseProbability;
    LFloat TakeControlDecreaseProbability;
    LFloat BreakDef;
    LFloat AntiBreakDef;
    LFloat AutoSkillCdRate;
    LFloat GeneralSkillCdRate;
    LFloat ShieldArmorIncrease;
    LFloat PhysicalMakeIncrease;
    LFloat PhysicalTakeDecrease;
    LFloat MagicMakeIncrease;
    LFloat MagicTakeDecrease;
    LFloat ChaosMakeIncrease;
    LFloat ChaosTakeDecrease;
    LFloat MakeControlTimeIncrease;
    LFloat TakeControlTimeDecrease;
    LFloat SpMakeDamageIncrease;
    LFloat SpTakeDamageDecrease;
    LFloat BossMakeDamageIncrease;
    LFloat BossTakeDamageDecrease;
    LFloat EnemyMakeDamageIncrease;
    LFloat EnemyTakeDamageDecrease;
    // For enemies, this and the next are filled from the template's `Target` values.
    LFloat PvpMakeDamageIncrease;
    LFloat PvpTakeDamageDecrease;
    LFloat DotMakeDamageIncrease;
    LFloat DotTakeDamageDecrease;
    LFloat ShieldMakeDamageIncrease;
    LFloat ShieldTakeDamageDecrease;
    LFloat AssistSkillMakeDamageIncrease;
    LFloat AssistSkillTakeDamageDecrease;
    LFloat DragonMakeDamageIncrease;
    LFloat DragonTakeDamageDecrease;
    LFloat PhysicalSpMakeIncrease;
    LFloat PhysicalSpTakeDecrease;
    LFloat MagicSpMakeIncrease;
    LFloat MagicSpTakeDecrease;
    LFloat ChaosSpMakeIncrease;
    LFloat ChaosSpTakeDecrease;
    LFloat DotSpMakeIncrease;
    LFloat DotSpTakeDecrease;
    LFloat PhysicalCrit;
    LFloat MagicCrit;
    LFloat ChaosCrit;
    LFloat PhysicalCritDamageRate;
    LFloat MagicCritDamageRate;
    LFloat ChaosCritDamageRate;
    LFloat SkillSpMakeIncrease;
    LFloat SkillSpTakeDecrease;
    LFloat PvpModeMakeIncrease;
    LFloat PvpModeTakeDecrease;
};

}  // namespace tavro
