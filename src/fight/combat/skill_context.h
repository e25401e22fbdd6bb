#pragma once

#include <optional>

#include "fight/framework/records/skill_info.h"
#include "math/lfloat.h"

namespace tavro {

class IGameConfigService;

/// One part of one skill as its caster holds it. It travels from the cast to its bullets, results and buffs.
struct SkillContext {
    const SkillInfo* Info = nullptr;
    const SkillPartInfo* PartInfo = nullptr;
    int Level = 1;
    LFloat Effect{};      ///< The caster's modifier of this skill. Handed along; no formula reads it.
    LFloat ExtraValue{};  ///< Stands in for the first value in parts with UseExtraValue.

    /// A part named by ids, at level 1. A missing skill or part is logged and gives nothing.
    static std::optional<SkillContext> Find(IGameConfigService& config, int skillId, int partId);

    /// The part's five values and its duration at this level.
    LFloat Value1() const { return PartInfo->GetResultValue(Level); }
    LFloat Value2() const { return PartInfo->GetResultValue2(Level); }
    LFloat Value3() const { return PartInfo->GetResultValue3(Level); }
    LFloat Value4() const { return PartInfo->GetResultValue4(Level); }
    LFloat Value5() const { return PartInfo->GetResultValue5(Level); }
    int Duration() const { return PartInfo->GetResultDuration(Level); }

    /// The fixed term of a formula: the caster's extra value when the part asks for it, else the first value.
    LFloat FlatValue() const { return PartInfo->UseExtraValue ? ExtraValue : Value1(); }

    int BuffId() const { return MakeBuffId(Info->SkillId, PartInfo->SkillPartId); }

    /// Part ids above 9 run into the next skill's ids; such buffs then stack onto each other.
    static int MakeBuffId(int skillId, int partId) { return skillId * 10 + partId; }
};

}  // namespace tavro
