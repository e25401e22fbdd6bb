#pragma once

#include <memory>
#include <string>

#include "fight/entities/team/charging_entity.h"

namespace tavro {

/// The invisible caster on a player's ship. It owns the skills that belong to the player rather than to one hero, and
/// keeps the assist gauge.
class AssistSkillerEntity final : public ChargingEntity {
public:
    static constexpr const char* NAME = "Assist";

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    /// Does nothing: the caster lasts as long as the fight.
    void DoDestroy() override {}
    std::string Name() const override { return NAME; }
    void ListState(StateFields& fields) const override;

    /// Installs the two assist skills, unless the level forbids them. An id of 0 leaves its slot empty.
    void AddSkill(int32_t skill1, int32_t skillLv1, int32_t skill2, int32_t skillLv2);
    /// Casts the assist skill of slot 1 or 2, if the gauge can pay for it.
    void TriggerSkill(int32_t slot);
    /// Whether this is a good moment for the automatic controller to cast that skill.
    bool CheckAutoCast(int32_t slot) const;

    void SetExtraSkill(int32_t skillId);
    void RemoveExtraSkill(int32_t skillId);

    std::shared_ptr<const FightAssistSkill> Data;  ///< Set by the ship before the start; may be null.

    int32_t Skill1 = 0;
    int32_t Skill2 = 0;
    // The part that a cast starts, or null.
    SkillPart* Skill1MainPart = nullptr;
    SkillPart* Skill2MainPart = nullptr;
    SkillPart* ExtraSkillMainPart = nullptr;

    LFloat ReturnPointRate;  ///< The share of a cast's cost that is refunded.
    LFloat CdRate;           ///< The percentage by which assist-skill cooldowns run faster.

private:
    bool HasSkillToCharge() const override { return Skill1 != 0; }

    void ApplyLevelRules();
    void InitAttribute();
    void AddModeSkills();
    void ExecuteInput();
    void Cast(int32_t skillId, const SkillPart* mainPart);
    bool AreAssistSkillsForbidden() const;
    bool DoHeroesNeedHealing() const;
};

}  // namespace tavro
