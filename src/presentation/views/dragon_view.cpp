/*
 * Moves and scales a dragon's view after its entity, and starts an animation only when the
 * entity's state changes. OnLink resets the figure together with the remembered state, because the
 * update compares against that state.
 */
#include "presentation/views/dragon_view.h"

#include "fight/entities/dragon_entity.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {

const DragonEntity& DragonView::DragonData() const { return static_cast<const DragonEntity&>(*EntityData); }

void DragonView::FindParts() {
    const Node& root = GetNode();
    m_Figure = Figure(root.GetInChildren<Skeleton>(), root.Name);
    if (!m_Figure) ReportMissingContent(root.Name, "behaviour", "Skeleton");
}

void DragonView::OnLink() {
    m_Figure.Reset();
    m_LastAnimationState = DragonAnimationState::Normal;
    UpdateByData(true, 0);
}

void DragonView::UpdateByData(bool onShow, float elapseSeconds) {
    const DragonEntity& dragon = DragonData();
    // A dead dragon's view hides itself and skips the rest of the update.
    if (dragon.IsDead) return Hide();

    SmoothTransform(dragon.Transform.Pos, elapseSeconds, onShow);
    GetNode().Scale = Vector2(dragon.PrefabScale.ToFloat());
    // The exchange stores the new state and returns the old, so a skill lasting many updates is
    // started once.
    if (std::exchange(m_LastAnimationState, dragon.AnimationState) != dragon.AnimationState) {
        m_Figure.Play(dragon.AnimationState == DragonAnimationState::Skill ? ANIMATION_SKILL : ANIMATION_NORMAL);
    }
}

}  // namespace tavro
