/*
 * Declares the view of a dragon, which follows its entity and switches between two animations.
 */
#pragma once

#include "presentation/views/entity_logic_view.h"
#include "presentation/views/figure.h"

namespace tavro {

class DragonEntity;

/// A player's dragon. Its skeleton is left to move by itself.
class DragonView final : public EntityLogicView {
public:
    static constexpr const char* ANIMATION_NORMAL = "idle_1";
    static constexpr const char* ANIMATION_SKILL = "skill";

    DragonView() : EntityLogicView(EntityType::Dragon, 0.3f) {}

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;

    const DragonEntity& DragonData() const;

    Figure m_Figure;
    // The state shown last. OnLink sets it to Normal, so a dragon linked while in Skill still
    // starts its skill animation.
    DragonAnimationState m_LastAnimationState = DragonAnimationState::Normal;
};

}  // namespace tavro
