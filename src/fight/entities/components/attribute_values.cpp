/*
 * Maps an attribute code to the member that holds its value. The result is a pointer to member and
 * so is tied to no object: `CAttribute` applies it to itself, to read in `GetAttr` and to add in
 * `TakeChangeAttr`. A code without a case gives null, which both of them log as an error.
 */
#include "fight/entities/components/attribute_values.h"

#include "fight/framework/records/enums/attr_type.h"

namespace tavro {

// Each value is named like its code.
#define TAVRO_ATTRIBUTE(Name) \
    case AttrType::Name: return &AttributeValues::Name

// A new attribute needs a field and an `AttrType` constant of the same name, plus a line here.
// Without the line everything still compiles, but the code is treated as unknown when the fight
// runs. Two constants with the same number fail to compile, as they would make a duplicate case.
LFloat AttributeValues::* AttributeValues::FieldOf(int32_t code) {
    switch (code) {
        TAVRO_ATTRIBUTE(Atk);
        TAVRO_ATTRIBUTE(Def);
        // `CAttribute` catches this code before it gets here, because reading the maximum takes
        // out a scale and changing it also moves the current hit points.
        TAVRO_ATTRIBUTE(MaxHp);
        TAVRO_ATTRIBUTE(CritProbability);
        TAVRO_ATTRIBUTE(AntiCritProbability);
        TAVRO_ATTRIBUTE(CritDamageRate);
        TAVRO_ATTRIBUTE(AntiCritDamageRate);
        TAVRO_ATTRIBUTE(ParryProbability);
        TAVRO_ATTRIBUTE(AntiParryProbability);
        TAVRO_ATTRIBUTE(ParryDamageRate);
        TAVRO_ATTRIBUTE(AntiParryDamageRate);
        TAVRO_ATTRIBUTE(MakeDamageIncrease);
        TAVRO_ATTRIBUTE(TakeDamageDecrease);
        TAVRO_ATTRIBUTE(MakeHealIncrease);
        TAVRO_ATTRIBUTE(TakeHealIncrease);
        TAVRO_ATTRIBUTE(MakeControlIncreaseProbability);
        TAVRO_ATTRIBUTE(TakeControlDecreaseProbability);
        TAVRO_ATTRIBUTE(BreakDef);
        TAVRO_ATTRIBUTE(AntiBreakDef);
        TAVRO_ATTRIBUTE(AutoSkillCdRate);
        TAVRO_ATTRIBUTE(GeneralSkillCdRate);
        TAVRO_ATTRIBUTE(ShieldArmorIncrease);
        TAVRO_ATTRIBUTE(PhysicalMakeIncrease);
        TAVRO_ATTRIBUTE(PhysicalTakeDecrease);
        TAVRO_ATTRIBUTE(MagicMakeIncrease);
        TAVRO_ATTRIBUTE(MagicTakeDecrease);
        TAVRO_ATTRIBUTE(ChaosMakeIncrease);
        TAVRO_ATTRIBUTE(ChaosTakeDecrease);
        TAVRO_ATTRIBUTE(MakeControlTimeIncrease);
        TAVRO_ATTRIBUTE(TakeControlTimeDecrease);
        TAVRO_ATTRIBUTE(SpMakeDamageIncrease);
        TAVRO_ATTRIBUTE(SpTakeDamageDecrease);
        TAVRO_ATTRIBUTE(BossMakeDamageIncrease);
        TAVRO_ATTRIBUTE(BossTakeDamageDecrease);
        TAVRO_ATTRIBUTE(EnemyMakeDamageIncrease);
        TAVRO_ATTRIBUTE(EnemyTakeDamageDecrease);
        TAVRO_ATTRIBUTE(PvpMakeDamageIncrease);
        TAVRO_ATTRIBUTE(PvpTakeDamageDecrease);
        TAVRO_ATTRIBUTE(DotMakeDamageIncrease);
        TAVRO_ATTRIBUTE(DotTakeDamageDecrease);
        TAVRO_ATTRIBUTE(ShieldMakeDamageIncrease);
        TAVRO_ATTRIBUTE(ShieldTakeDamageDecrease);
        TAVRO_ATTRIBUTE(AssistSkillMakeDamageIncrease);
        TAVRO_ATTRIBUTE(AssistSkillTakeDamageDecrease);
        TAVRO_ATTRIBUTE(DragonMakeDamageIncrease);
        TAVRO_ATTRIBUTE(DragonTakeDamageDecrease);
        TAVRO_ATTRIBUTE(PhysicalSpMakeIncrease);
        TAVRO_ATTRIBUTE(PhysicalSpTakeDecrease);
        TAVRO_ATTRIBUTE(MagicSpMakeIncrease);
        TAVRO_ATTRIBUTE(MagicSpTakeDecrease);
        TAVRO_ATTRIBUTE(ChaosSpMakeIncrease);
        TAVRO_ATTRIBUTE(ChaosSpTakeDecrease);
        TAVRO_ATTRIBUTE(DotSpMakeIncrease);
        TAVRO_ATTRIBUTE(DotSpTakeDecrease);
        TAVRO_ATTRIBUTE(PhysicalCrit);
        TAVRO_ATTRIBUTE(MagicCrit);
        TAVRO_ATTRIBUTE(ChaosCrit);
        TAVRO_ATTRIBUTE(PhysicalCritDamageRate);
        TAVRO_ATTRIBUTE(MagicCritDamageRate);
        TAVRO_ATTRIBUTE(ChaosCritDamageRate);
        TAVRO_ATTRIBUTE(SkillSpMakeIncrease);
        TAVRO_ATTRIBUTE(SkillSpTakeDecrease);
        TAVRO_ATTRIBUTE(PvpModeMakeIncrease);
        TAVRO_ATTRIBUTE(PvpModeTakeDecrease);
        // Codes such as `CurHp`, `InitAtk` or `HpPercent` end here too, so `CAttribute::GetAttr`
        // has to answer them before it asks for a field.
        default: return nullptr;
    }
}

#undef TAVRO_ATTRIBUTE

}  // namespace tavro
