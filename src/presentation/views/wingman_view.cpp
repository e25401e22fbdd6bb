/*
 * Moves a wingman with its entity and shows the child node that matches its level. The nodes are
 * switched only on a show or a change of level, not on every update.
 */
#include "presentation/views/wingman_view.h"

#include "fight/entities/wingman_entity.h"

namespace tavro {

const WingmanEntity& WingmanView::WingmanData() const { return static_cast<const WingmanEntity&>(*EntityData); }

void WingmanView::UpdateByData(bool onShow, float elapseSeconds) {
    const WingmanEntity& wingman = WingmanData();
    if (wingman.IsDead) return Hide();

    SmoothTransform(wingman.Transform.Pos, elapseSeconds, onShow);
    // A show applies the level even if it equals the last one.
    if (onShow || wingman.Level != m_LastLevel) ApplyLevelNode(wingman.Level);
}

void WingmanView::ApplyLevelNode(int32_t level) {
    m_LastLevel = level;
    for (int32_t nodeLevel = 1; nodeLevel <= WingmanEntity::MAX_LEVEL; ++nodeLevel) {
        if (Node* node = GetNode().Find(std::to_string(nodeLevel))) node->SetActive(nodeLevel == level);
    }
}

}  // namespace tavro
