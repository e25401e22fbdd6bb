#pragma once

#include "fight/framework/records/enums/combat_enums.h"
#include "math/lfloat.h"

namespace tavro {

class BaseEntity;
struct SkillInfo;
struct SkillPartInfo;

/// Damage on its way to a fighter. The formulas have already run.
struct Hit {
    LFloat Damage{};
    DamageType Type = DamageType::Normal;
    BaseEntity& Giver;
    const SkillInfo& Skill;
    const SkillPartInfo& Part;
    bool IgnoreArmor = false;
    bool IgnoreTrigger = false;  ///< Raises no after-damage events.
    bool IsDot = false;
};

}  // namespace tavro
