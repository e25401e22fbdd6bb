#pragma once

#include <string>

#include "fight/entities/team/hero_team_entity.h"

namespace tavro {

/// An escort that holds a station in front of or behind the ship. It has one skill per level, of which only the
/// current one is enabled. It cannot be targeted and takes no part in the state hash.
class WingmanEntity final : public HeroTeamEntity {
public:
    static constexpr const char* NAME = "Wingman";
    static constexpr int32_t MAX_LEVEL = 5;

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    /// Does nothing: a wingman's template may well have no hit points.
    void DoDie() override {}
    std::string Name() const override { return NAME; }

    void LevelUp();
    /// Its station; the origin when it has no player.
    LVector2 GetTargetPos() const;

    // Set by the hero system before the start.
    int32_t WingmanTypeId = 0;
    bool IsFront = false;
    int32_t Level = 0;

    const WingmanConfigInfo* ConfigInfo = nullptr;

private:
    void InitAttribute();
    void ApplyLevelSkills();
    void HandlePos(LFloat deltaTime);
    /// 0 when that level has none.
    int32_t SkillOfLevel(int32_t level) const;
};

}  // namespace tavro
