#pragma once

#include "core/record.h"
#include "math/lfloat.h"

namespace tavro {

/// An attribute template: the values of an enemy or a wingman before the difficulty scales them.
struct EnemyAttributeData {
    int32_t LootCoin = 0;
    int32_t AssistPoint = 0;  ///< Assist-skill points given for its death.
    LFloat Atk;
    LFloat Def;
    LFloat Hp;
    LFloat Crit;
    LFloat AntiCrit;
    LFloat Parry;
    LFloat AntiParry;
    LFloat MakeDamageIncrease;
    LFloat TakeDamageDecrease;
    LFloat BreakDef;
    LFloat AntiBreakDef;
    LFloat CritDamageRate;
    LFloat ParryDamageRate;
    LFloat SpMakeDamageIncrease;
    LFloat SpTakeDamageDecrease;
    LFloat TargetMakeDamageIncrease;
    LFloat TargetTakeDamageDecrease;
    LFloat SkillTakeDamageDecrease;
    LFloat SkillSpTakeDamageDecrease;
};
TAVRO_RECORD(EnemyAttributeData, LootCoin, AssistPoint, Atk, Def, Hp, Crit, AntiCrit, Parry, AntiParry,
             MakeDamageIncrease, TakeDamageDecrease, BreakDef, AntiBreakDef, CritDamageRate, ParryDamageRate,
             SpMakeDamageIncrease, SpTakeDamageDecrease, TargetMakeDamageIncrease, TargetTakeDamageDecrease,
             SkillTakeDamageDecrease, SkillSpTakeDamageDecrease);

}  // namespace tavro
